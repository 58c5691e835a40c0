#pragma once
// How our house-ad network behaves: how often a request finds an ad, and how long each kind of ad runs.
// Read from the remote configuration ("ADS_FILL_RATE", "ADS_SECONDS") unless the command line overrides
// them (--ads-fill-rate, --ads-seconds; scripts use a short countdown).
#include <algorithm>
#include <cmath>

struct HouseAdSettings {
    static constexpr double DEFAULT_FILL_RATE = 1.0;  // every request finds an ad
    static constexpr double DEFAULT_SECONDS = 5.0;    // a rewarded video's countdown
    static constexpr double MAX_SECONDS = 60.0;
    // Interstitials and app-open ads are shorter than a rewarded video by this factor.
    static constexpr double SHORT_AD_FACTOR = 0.6;

    double fillRate = DEFAULT_FILL_RATE;  // 0..1: the share of requests (loads) that find an ad
    double seconds = DEFAULT_SECONDS;     // 0..MAX_SECONDS: a rewarded video's length

    double RewardedSeconds() const { return seconds; }
    double ShortAdSeconds() const { return seconds * SHORT_AD_FACTOR; }

    // A fill rate in 0..1; anything else (NaN included) falls back to the default.
    static double ValidFillRate(double value) {
        return std::isfinite(value) ? std::clamp(value, 0.0, 1.0) : DEFAULT_FILL_RATE;
    }
    // A length in 0..MAX_SECONDS; NaN falls back to the default.
    static double ValidSeconds(double value) {
        if (std::isnan(value)) return DEFAULT_SECONDS;
        return std::clamp(value, 0.0, MAX_SECONDS);
    }
};
