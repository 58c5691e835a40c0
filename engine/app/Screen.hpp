#pragma once
// The screen as the game sees it: the logical size everything is laid out in (1920x1080, fixed), the real
// window size (set by the window loop; the logical size when headless), the density in dots per inch
// (default 96, settable, so density-dependent rules can be tried) and whether the internet is reachable
// (a setting, default reachable, so the game's "no internet" paths can be tried).
//
// Add it to the engine once:  engine.AddService(std::make_unique<Screen>());
#include "engine/core/Engine.hpp"

namespace bf {

class Screen : public EngineService {
public:
    static constexpr int LogicalWidth = 1920;
    static constexpr int LogicalHeight = 1080;
    static constexpr float DefaultDpi = 96.0f;

    // The logical screen, in the pixels the UI and the renderer use.
    int width() const { return LogicalWidth; }
    int height() const { return LogicalHeight; }

    // The window's real size in window pixels. Values below 0 are taken as 0.
    int windowWidth() const { return windowWidth_; }
    int windowHeight() const { return windowHeight_; }
    void SetWindowSize(int w, int h);

    float dpi() const { return dpi_; }
    // A value that is not positive (or not a number) restores the default.
    void SetDpi(float dotsPerInch);

    bool internetReachable() const { return internetReachable_; }
    void SetInternetReachable(bool reachable) { internetReachable_ = reachable; }

    // The engine's Screen service, or null.
    static Screen* Of(const Engine& engine) { return engine.GetService<Screen>(); }

private:
    int windowWidth_ = LogicalWidth;
    int windowHeight_ = LogicalHeight;
    float dpi_ = DefaultDpi;
    bool internetReachable_ = true;
};

}  // namespace bf
