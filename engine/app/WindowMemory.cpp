/*
 * Puts window sizes through the same bounds check when saving and when restoring, so a size that
 * Restore would refuse is not written here.
 */
#include "engine/app/WindowMemory.hpp"

namespace bf {

namespace {

bool SaneSize(int width, int height) {
    return width >= WindowMemory::MIN_WIDTH && height >= WindowMemory::MIN_HEIGHT && width <= WindowMemory::MAX_SIZE &&
           height <= WindowMemory::MAX_SIZE;
}

}  // namespace

void WindowMemory::Restore(KeyValueStore& store, WindowOptions& window) {
    const int width = store.GetInt(WIDTH_KEY, -1);
    const int height = store.GetInt(HEIGHT_KEY, -1);
    // A missing key reads as -1 and fails the check, so width and height are replaced together or
    // not at all.
    if (SaneSize(width, height)) {
        window.width = width;
        window.height = height;
    }
    const int fullscreen = store.GetInt(FULLSCREEN_KEY, -1);
    // Anything but 0 or 1, including the -1 of a missing key, leaves the flag as it was.
    if (fullscreen == 0 || fullscreen == 1) window.fullscreen = fullscreen == 1;
}

void WindowMemory::RememberSize(KeyValueStore& store, int width, int height) {
    if (!SaneSize(width, height)) return;
    if (store.GetInt(WIDTH_KEY, -1) != width) store.SetInt(WIDTH_KEY, width);
    if (store.GetInt(HEIGHT_KEY, -1) != height) store.SetInt(HEIGHT_KEY, height);
}

void WindowMemory::RememberFullscreen(KeyValueStore& store, bool fullscreen) {
    store.SetInt(FULLSCREEN_KEY, fullscreen ? 1 : 0);
}

}  // namespace bf
