/*
 * Reports activations and completed levels to SocialService. ActivateApp serves both start and
 * resume, and passes the report as the callback of Init when the service is not initialised yet.
 */
#include "game/services/FacebookManager.hpp"

#include <string>

#include "game/services/SocialService.hpp"

void FacebookManager::Awake() {
    gameObject().DontDestroyOnLoad();
    ActivateApp();
}

void FacebookManager::OnApplicationPause(bool isPaused) {
    if (!isPaused) ActivateApp();
}

void FacebookManager::ActivateApp() {
    if (SocialService::IsInitialized()) {
        SocialService::ActivateApp();
    } else {
        SocialService::Init([] { SocialService::ActivateApp(); });
    }
}

void FacebookManager::TrackingCompleteLevel(int level) {
    // Level 49 is the last one reported.
    if (level >= 50) return;
    SocialService::LogAppEvent(COMPLETE_LEVEL + std::to_string(level));
}
