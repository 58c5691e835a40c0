#pragma once
// The social app-events bridge, on a kept-alive object of the boot scene: when it is created, and each time
// the game returns to the foreground, it reports an app activation (initialising the social service first
// when needed). Completed levels below 50, of either mode, are reported as "COMPLETE_LEVEL_" + level.
#include "engine/core/Core.hpp"

class FacebookManager : public bf::Component {
    BF_COMPONENT(FacebookManager)
public:
    static constexpr const char* COMPLETE_LEVEL = "COMPLETE_LEVEL_";

    void Awake() override;
    // The boot forwards the application's pause (true) and resume (false).
    void OnApplicationPause(bool isPaused);

    static void TrackingCompleteLevel(int level);

private:
    static void ActivateApp();
};
