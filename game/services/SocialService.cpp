/*
 * Gates events behind one flag: until Init raises it, and again after Shutdown, events are dropped
 * rather than queued.
 */
#include "game/services/SocialService.hpp"

#include "game/services/AnalyticsDatabase.hpp"

namespace {
bool& Initialized() {
    static bool initialized = false;
    return initialized;
}
}  // namespace

bool SocialService::IsInitialized() { return Initialized(); }

void SocialService::Init(const std::function<void()>& onInitComplete) {
    // The flag goes up before the completion runs, so the completion can already report events.
    Initialized() = true;
    if (onInitComplete) onInitComplete();
}

void SocialService::ActivateApp() { LogAppEvent(EVENT_ACTIVATE_APP); }

void SocialService::LogAppEvent(const std::string& name) {
    if (!Initialized()) return;
    AnalyticsDatabase::Send(AnalyticsDatabase::Table::Social, name, nlohmann::ordered_json::object());
}

void SocialService::Shutdown() { Initialized() = false; }
