#pragma once
// Our social app-events service: app activations and named events (no value, no parameters), kept in the
// social table of AnalyticsDatabase. It must be initialised before it reports; initialisation is local and
// completes at once, but callers still go through the completion as with any such service.
#include <functional>
#include <string>

class SocialService {
public:
    // The row name of an app activation.
    static constexpr const char* EVENT_ACTIVATE_APP = "activate_app";

    static bool IsInitialized();
    // Initialises (once) and then runs onInitComplete.
    static void Init(const std::function<void()>& onInitComplete);
    // Reports an app activation; dropped before initialisation.
    static void ActivateApp();
    // Reports a named event; dropped before initialisation.
    static void LogAppEvent(const std::string& name);
    // Back to uninitialised (a fresh process in tests).
    static void Shutdown();
};
