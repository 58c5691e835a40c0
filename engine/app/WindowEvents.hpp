#pragma once
// The real-time loop of the windowed game: pumps SDL's events into the engine (pointer, keys, focus,
// resize, close, F11 for fullscreen) and runs one Engine::Frame per displayed frame at about 60 frames a
// second. All SDL event handling lives in WindowEvents.cpp.
#include <string>

namespace bf {

class Application;

class WindowEvents {
public:
    explicit WindowEvents(Application& app) : app_(app) {}
    // Returns when the window is closed or the game asks to quit.
    void RunLoop();

    // Shows message in a desktop dialog, for a player who started the game from the desktop menu and sees
    // no terminal. Returns at once, doing nothing, when there is no desktop to show it on.
    static void ShowErrorDialog(const std::string& message);

private:
    // Handles everything SDL queued since the last frame.
    void Pump();
    Application& app_;
    bool focused_ = true;
};

}  // namespace bf
