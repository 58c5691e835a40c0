#pragma once
// Our app-analytics service: events with a name and optional typed parameters, kept in the app_analytics
// table of AnalyticsDatabase. Sending never fails and returns at once.
#include <cstdint>
#include <string>
#include <variant>
#include <vector>

// One typed event parameter.
struct AnalyticsParameter {
    std::string name;
    std::variant<std::int64_t, double, std::string> value;
};

class AppAnalyticsService {
public:
    // The service's standard names for ad impressions.
    static constexpr const char* EVENT_AD_IMPRESSION = "ad_impression";
    static constexpr const char* PARAMETER_AD_PLATFORM = "ad_platform";
    static constexpr const char* PARAMETER_AD_SOURCE = "ad_source";
    static constexpr const char* PARAMETER_AD_UNIT_NAME = "ad_unit_name";
    static constexpr const char* PARAMETER_AD_FORMAT = "ad_format";
    static constexpr const char* PARAMETER_CURRENCY = "currency";
    static constexpr const char* PARAMETER_VALUE = "value";

    static void LogEvent(const std::string& name);
    static void LogEvent(const std::string& name, const std::string& parameter, std::int64_t value);
    // Parameters in the order given (a repeated name keeps its last value).
    static void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters);
};
