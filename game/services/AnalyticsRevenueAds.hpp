#pragma once
// The revenue report of every ad impression (called by the ad layer). Seven parameters, in this order: the
// app-analytics service's ad platform ("ironSource"), ad source (the network), ad unit name (the ad unit),
// ad format (the instance name), currency ("USD"), value (the revenue) and "precision". They go as texts
// to attribution under the app-analytics service's standard ad-impression name, then as typed parameters to
// app-analytics as "ad_impression" and again as "ad_impression_pyxo". No impression, no report.
#include "game/services/ImpressionData.hpp"

class AnalyticsRevenueAds {
public:
    static constexpr const char* AD_PLATFORM = "ironSource";
    static constexpr const char* CURRENCY = "USD";

    static void SendEventRealtime(const ImpressionData* impression);
    static void SendEvent(const ImpressionData* impression) { SendEventRealtime(impression); }
};
