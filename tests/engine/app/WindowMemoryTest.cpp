/*
 * Checks how window size and fullscreen state are kept in a key-value store and put back into
 * WindowOptions. Restore changes the options it is given only where the stored values are usable,
 * so the defaults of 1280 by 720 in a window survive an empty or damaged store.
 */
#include "engine/app/WindowMemory.hpp"

#include <gtest/gtest.h>

#include "engine/store/MemoryStore.hpp"

namespace bf {
namespace {

TEST(WindowMemoryTest, TheWindowReopensAtTheRememberedSizeAndFullscreenState) {
    MemoryStore store;
    WindowOptions fresh;
    WindowMemory::Restore(store, fresh);
    EXPECT_EQ(1280, fresh.width);  // nothing remembered: the defaults stay
    EXPECT_EQ(720, fresh.height);
    EXPECT_FALSE(fresh.fullscreen);

    WindowMemory::RememberSize(store, 1600, 900);
    WindowMemory::RememberFullscreen(store, true);
    WindowOptions again;
    WindowMemory::Restore(store, again);
    EXPECT_EQ(1600, again.width);
    EXPECT_EQ(900, again.height);
    EXPECT_TRUE(again.fullscreen);

    WindowMemory::RememberFullscreen(store, false);
    // The options still say fullscreen from the last restore, so a stored false has to overwrite
    // them and not merely be skipped.
    WindowMemory::Restore(store, again);
    EXPECT_FALSE(again.fullscreen);
}

TEST(WindowMemoryTest, NonsenseInTheProfileLeavesTheDefaultsAndIsNeverRemembered) {
    struct Case {
        int width, height, fullscreen;
    };
    // Each case has an unusable size, being zero, negative, too large or too small, and a
    // fullscreen value other than 0 or 1.
    for (const Case c : {Case{0, 0, 2}, Case{-1280, 720, -1}, Case{100000, 720, 7}, Case{1280, 10, 1 << 30}}) {
        MemoryStore store;
        store.SetInt(WindowMemory::WIDTH_KEY, c.width);
        store.SetInt(WindowMemory::HEIGHT_KEY, c.height);
        store.SetInt(WindowMemory::FULLSCREEN_KEY, c.fullscreen);
        WindowOptions window;
        WindowMemory::Restore(store, window);
        EXPECT_EQ(1280, window.width) << c.width << "x" << c.height;
        EXPECT_EQ(720, window.height) << c.width << "x" << c.height;
        EXPECT_FALSE(window.fullscreen) << c.fullscreen;

        // A minimised or collapsed window reports sizes like these; they are not worth reopening at.
        MemoryStore fresh;
        WindowMemory::RememberSize(fresh, c.width, c.height);
        // With 1280 by 10 the width alone would be fine, yet it is not stored either: the size is
        // accepted or refused as a pair.
        EXPECT_FALSE(fresh.HasKey(WindowMemory::WIDTH_KEY)) << c.width << "x" << c.height;
    }
}

}  // namespace
}  // namespace bf
