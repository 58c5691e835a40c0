/*
 * Builds the parameter list of one impression once, flattens it to texts for attribution, then
 * sends it with its types kept to app-analytics under two names. A parameter added to the list
 * therefore reaches all three reports.
 */
#include "game/services/AnalyticsRevenueAds.hpp"

#include <charconv>
#include <map>
#include <string>
#include <vector>

#include "engine/core/CharConv.hpp"
#include "game/services/AppAnalyticsService.hpp"
#include "game/services/AttributionService.hpp"

namespace {

// The shortest plain decimal that reads back as the same double ("0.0125", "0.000001"), never an exponent.
std::string DecimalText(double value) {
    // The longest fixed forms of a double run to some 330 characters (the largest has 309 digits),
    // so 512 leaves room.
    char text[512];
    auto [end, error] = bf::ToChars(text, text + sizeof text, value, std::chars_format::fixed);
    if (error != std::errc()) return "0";
    return std::string(text, end);
}

}  // namespace

void AnalyticsRevenueAds::SendEventRealtime(const ImpressionData* impression) {
    if (!impression) return;
    const std::vector<AnalyticsParameter> parameters = {
        {AppAnalyticsService::PARAMETER_AD_PLATFORM, std::string(AD_PLATFORM)},
        {AppAnalyticsService::PARAMETER_AD_SOURCE, impression->adNetwork},
        {AppAnalyticsService::PARAMETER_AD_UNIT_NAME, impression->adUnit},
        {AppAnalyticsService::PARAMETER_AD_FORMAT, impression->instanceName},
        {AppAnalyticsService::PARAMETER_CURRENCY, std::string(CURRENCY)},
        {AppAnalyticsService::PARAMETER_VALUE, impression->revenue},
        {"precision", impression->precision},
    };
    // The map sorts by name, so the list's order reaches app-analytics only. A revenue of 0.0
    // becomes "0" here.
    std::map<std::string, std::string> texts;
    for (const AnalyticsParameter& p : parameters) {
        if (const auto* number = std::get_if<double>(&p.value)) {
            texts[p.name] = DecimalText(*number);
        } else {
            // Whatever is not a double must be a text: std::get throws on an integer, which would
            // need its own branch.
            texts[p.name] = std::get<std::string>(p.value);
        }
    }
    AttributionService::TrackEvent(AppAnalyticsService::EVENT_AD_IMPRESSION, texts);
    AppAnalyticsService::LogEvent("ad_impression", parameters);
    AppAnalyticsService::LogEvent("ad_impression_pyxo", parameters);
}
