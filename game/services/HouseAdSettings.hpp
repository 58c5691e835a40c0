#pragma once
// How our house-ad network behaves: how often a request finds an ad, and how long each kind of ad runs.
// Read from the remote configuration ("ADS_FILL_RATE", "ADS_SECONDS") unless the command line overrides
// them (--ads-fill-rate, --ads-seconds; scripts use a short countdown). The network also sets the pace of
// interstitials, as a mediation service does: at most one every "ADS_INTERSTITIAL_INTERVAL" seconds, and
// none for "ADS_INTERSTITIAL_AFTER_VIDEO" seconds after a rewarded video ends.
#include <algorithm>
#include <cmath>

struct HouseAdSettings {
    static constexpr double DEFAULT_FILL_RATE = 1.0;  // every request finds an ad
    static constexpr double DEFAULT_SECONDS = 5.0;    // a rewarded video's countdown
    static constexpr double MAX_SECONDS = 60.0;
    static constexpr double DEFAULT_INTERSTITIAL_INTERVAL = 90.0;
    static constexpr double DEFAULT_INTERSTITIAL_AFTER_VIDEO = 30.0;
    static constexpr double MAX_PACE_SECONDS = 3600.0;
    // Interstitials and app-open ads are shorter than a rewarded video by this factor.
    static constexpr double SHORT_AD_FACTOR = 0.6;

    double fillRate = DEFAULT_FILL_RATE;  // 0..1: the share of requests (loads) that find an ad
    double seconds = DEFAULT_SECONDS;     // 0..MAX_SECONDS: a rewarded video's length
    double interstitialInterval = DEFAULT_INTERSTITIAL_INTERVAL;      // real seconds from one interstitial's start
    double interstitialAfterVideo = DEFAULT_INTERSTITIAL_AFTER_VIDEO;  // real seconds from a video's end

    double RewardedSeconds() const { return seconds; }
    double ShortAdSeconds() const { return seconds * SHORT_AD_FACTOR; }

    // A fill rate in 0..1; anything else (NaN included) falls back to the default.
    static double ValidFillRate(double value) {
        return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : DEFAULT_FILL_RATE;
    }
    // A pause in 0..MAX_PACE_SECONDS; NaN falls back to the given default.
    static double ValidPace(double value, double fallback) {
        if (std::isnan(value)) return fallback;
        return std::clamp(value, 0.0, MAX_PACE_SECONDS);
    }
    // A length in 0..MAX_SECONDS; NaN falls back to the default.
    static double ValidSeconds(double value) {
        if (std::isnan(value)) return DEFAULT_SECONDS;
        return std::clamp(value, 0.0, MAX_SECONDS);
    }
};
