#pragma once
// The window's size and fullscreen state, kept in the player's profile so the game opens the way the
// player left it. Sizes are window pixels of the windowed (not fullscreen) state. A stored value that makes
// no sense (a hand-edited or damaged profile) is ignored and the default stays.
#include "engine/render/Renderer.hpp"
#include "engine/store/KeyValueStore.hpp"

namespace bf {

class WindowMemory {
public:
    static constexpr const char* WIDTH_KEY = "window_width";
    static constexpr const char* HEIGHT_KEY = "window_height";
    static constexpr const char* FULLSCREEN_KEY = "window_fullscreen";
    // Sizes outside these bounds are not remembered nor restored.
    static constexpr int MIN_WIDTH = 320;
    static constexpr int MIN_HEIGHT = 180;
    static constexpr int MAX_SIZE = 16384;

    // Overwrites window's size and fullscreen flag with what the profile remembers, where it remembers.
    static void Restore(KeyValueStore& store, WindowOptions& window);
    static void RememberSize(KeyValueStore& store, int width, int height);
    static void RememberFullscreen(KeyValueStore& store, bool fullscreen);
};

}  // namespace bf
