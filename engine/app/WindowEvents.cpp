/*
 * Feeds SDL's event queue to the engine and drives one engine frame per pass until a quit is
 * requested. RunLoop calls Pump before each frame, so the frame sees the input that has arrived
 * since the last one, then passes on the measured time and waits for the next frame. Pointer
 * positions are converted from window to logical pixels before Input gets them. In a browser, page
 * resizes are turned into SDL window resizes and so come back through Pump.
 */
#include "engine/app/WindowEvents.hpp"

#include <SDL.h>

#include <algorithm>

#include "engine/app/Application.hpp"
#include "engine/app/Input.hpp"
#include "engine/app/Screen.hpp"
#include "engine/app/WindowMemory.hpp"
#include "engine/render/RenderSystem.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>

#include "engine/web/Browser.hpp"
#endif

namespace bf {

// Empties the queue completely, even after a quit event.
void WindowEvents::Pump() {
    Renderer& renderer = app_.render().renderer();
    Input& input = app_.input();
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                app_.RequestQuit(0);
                break;
            case SDL_WINDOWEVENT:
                // focused_ lets through only real changes, so a repeated focus event does not
                // pause or resume the game twice.
                if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST && focused_) {
                    focused_ = false;
                    app_.applicationPaused.Raise();
                } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !focused_) {
                    focused_ = true;
                    app_.applicationResumed.Raise();
                } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // SDL reports this for resizes by the player and by the program alike, so
                    // fullscreen switches and browser resizes also arrive here. The Screen service
                    // is optional.
                    if (Screen* screen = Screen::Of(app_.engine())) screen->SetWindowSize(e.window.data1, e.window.data2);
                    // The next start opens at the player's windowed size; a fullscreen size is the screen's.
                    if (!renderer.fullscreen())
                        WindowMemory::RememberSize(app_.store(), e.window.data1, e.window.data2);
                } else if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    app_.RequestQuit(0);
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // SDL can also report a touch as a mouse event. Those are skipped here and in the
                // two cases below, because the finger events already deliver them and a tap would
                // otherwise press twice.
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    input.PointerDown(
                        renderer.WindowToLogical({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    input.PointerUp(
                        renderer.WindowToLogical({static_cast<float>(e.button.x), static_cast<float>(e.button.y)}));
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) {
                    input.PointerMove(
                        renderer.WindowToLogical({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)}));
                }
                break;
            case SDL_MOUSEWHEEL: {
                // With a flipped ("natural") wheel SDL reports the opposite sign; this undoes it,
                // so y = -1 becomes 1.
                const float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                input.Scroll({static_cast<float>(e.wheel.x) * flip, static_cast<float>(e.wheel.y) * flip});
                break;
            }
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION: {
                // Touch coordinates are 0..1 of the window.
                int w = 0, h = 0;
                // Scales the fraction to window pixels first, as WindowToLogical is given for the
                // mouse: 0.5 in a window 1280 wide is 640.
                renderer.WindowSize(w, h);
                const Vec2 p = renderer.WindowToLogical(
                    {e.tfinger.x * static_cast<float>(w), e.tfinger.y * static_cast<float>(h)});
                if (e.type == SDL_FINGERDOWN) input.PointerDown(p);
                if (e.type == SDL_FINGERUP) input.PointerUp(p);
                if (e.type == SDL_FINGERMOTION) input.PointerMove(p);
                break;
            }
            case SDL_KEYDOWN:
                // F11 is used up here and its press does not reach Input. Repeats are ignored, or
                // holding the key would keep toggling.
                if (e.key.keysym.sym == SDLK_F11 && !e.key.repeat) {
                    renderer.SetFullscreen(!renderer.fullscreen());
                    // Stores the state read back from the renderer, not the one asked for.
                    WindowMemory::RememberFullscreen(app_.store(), renderer.fullscreen());
                } else if (!e.key.repeat) {
                    // A held key gives one KeyDown. Keys go by SDL's names, such as "Left Shift".
                    input.KeyDown(SDL_GetKeyName(e.key.keysym.sym));
                }
                break;
            case SDL_KEYUP:
                input.KeyUp(SDL_GetKeyName(e.key.keysym.sym));
                break;
            default:
                break;
        }
    }
}

#ifdef __EMSCRIPTEN__
namespace {

// The page is the window: when the browser window changes size, so does the game's (SDL then reports it as
// any window's resize, and the letterbox follows).
EM_BOOL OnBrowserResize(int, const EmscriptenUiEvent* event, void* user) {
    // Looks the window up by id, which gives null once the window is gone, where a stored pointer
    // would dangle.
    const std::uint32_t id = *static_cast<const std::uint32_t*>(user);
    if (SDL_Window* window = SDL_GetWindowFromID(id)) {
        SDL_SetWindowSize(window, std::max(1, event->windowInnerWidth), std::max(1, event->windowInnerHeight));
    }
    // False leaves the event unconsumed, so the page can still handle it.
    return EM_FALSE;
}

}  // namespace
#endif

void WindowEvents::RunLoop() {
#ifdef __EMSCRIPTEN__
    // Static because the browser keeps this address for the callback, beyond the life of a local
    // variable.
    static std::uint32_t windowId = 0;
    windowId = app_.render().renderer().WindowId();
    emscripten_set_resize_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, &windowId, EM_FALSE, OnBrowserResize);
#endif
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    while (!app_.quitRequested()) {
        Pump();
        // Pump may have just received the quit; without this test one more frame would run.
        if (app_.quitRequested()) break;
        const Uint64 now = SDL_GetPerformanceCounter();
        // Covers the whole previous pass, waiting included. The counters are subtracted as
        // integers, before the conversion can lose precision. No upper limit is applied here, so a
        // stall reaches Frame as one long step.
        const double elapsed = static_cast<double>(now - last) / frequency;
        last = now;
        app_.engine().Frame(static_cast<float>(elapsed));
#ifdef __EMSCRIPTEN__
        // In a browser its display paces the frames; waiting for it also lets the page run.
        Browser::AwaitDisplay();
#else
        // Vsync usually paces us; without it, sleep off the rest of the 1/60 s.
        constexpr double kTarget = 1.0 / 60.0;
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        // After a frame of 4 ms about 12.67 ms remain; less 0.5 and cut to whole milliseconds,
        // that sleeps 12. Sleeping slightly short allows for a late wake-up. max keeps a remainder
        // under 0.5 ms from going negative before the unsigned cast.
        if (spent < kTarget) SDL_Delay(static_cast<Uint32>(std::max(0.0, (kTarget - spent) * 1000.0 - 0.5)));
#endif
    }
}

// Needs no window of its own (the parent is null), so it also works when start-up failed before
// one was opened. It blocks until the player closes the dialog.
void WindowEvents::ShowErrorDialog(const std::string& message) {
    // Without a desktop this fails quietly; the message on stderr is all there is then.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Bannerfall", message.c_str(), nullptr);
}

}  // namespace bf
