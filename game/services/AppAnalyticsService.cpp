/*
 * Turns an event's parameters into an ordered JSON object and hands it to AnalyticsDatabase::Send,
 * which drops the event when no database is current.
 */
#include "game/services/AppAnalyticsService.hpp"

#include "game/services/AnalyticsDatabase.hpp"

void AppAnalyticsService::LogEvent(const std::string& name) {
    AnalyticsDatabase::Send(AnalyticsDatabase::Table::AppAnalytics, name, nlohmann::ordered_json::object());
}

void AppAnalyticsService::LogEvent(const std::string& name, const std::string& parameter, std::int64_t value) {
    LogEvent(name, {AnalyticsParameter{parameter, value}});
}

void AppAnalyticsService::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    for (const AnalyticsParameter& p : parameters) {
        // The visit assigns the held alternative itself, so an int64 3 is stored as 3, not "3".
        std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
    }
    AnalyticsDatabase::Send(AnalyticsDatabase::Table::AppAnalytics, name, params);
}
