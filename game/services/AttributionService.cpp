/*
 * Copies the event's texts into a JSON object, in the map's key order, and sends it to the
 * attribution table.
 */
#include "game/services/AttributionService.hpp"

#include "game/services/AnalyticsDatabase.hpp"

void AttributionService::TrackEvent(const std::string& name, const std::map<std::string, std::string>& values) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const auto& [key, value] : values) params[key] = value;
    AnalyticsDatabase::Send(AnalyticsDatabase::Table::Attribution, name, params);
}
