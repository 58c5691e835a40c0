/*
 * Checks that key and pointer events become per-frame state in Input, and that Screen keeps one
 * logical size while its window, dpi and reachability settings change. The event calls only queue,
 * so each input test queues an event, runs Frame(), then reads. Down and up edges hold for that
 * one frame, while held state lasts from press to release.
 */
#include "UiTestScene.hpp"
#include "engine/app/Screen.hpp"

namespace bf::test {
namespace {

TEST_F(UiScene, KeysAreHeldPressedAndReleasedByNameForOneFrame) {
    std::vector<std::string> pressed, released;
    Subscription a = input.keyPressed.Subscribe([&](const std::string& k) { pressed.push_back(k); });
    Subscription b = input.keyReleased.Subscribe([&](const std::string& k) { released.push_back(k); });

    input.KeyDown("Left Shift");
    EXPECT_FALSE(input.GetKey("Left Shift"));  // queued until the frame's input phase
    Frame();
    // Key names match regardless of case, so all three spellings here read the same key.
    EXPECT_TRUE(input.GetKey("left shift"));
    EXPECT_TRUE(input.GetKeyDown("LEFT SHIFT"));
    input.KeyDown("Left Shift");  // a repeat while held is not a new press
    input.KeyDown("1");
    Frame();
    EXPECT_TRUE(input.GetKey("Left Shift"));
    EXPECT_FALSE(input.GetKeyDown("Left Shift"));
    EXPECT_TRUE(input.GetKeyDown("1"));
    input.KeyUp("Left Shift");
    Frame();
    EXPECT_FALSE(input.GetKey("Left Shift"));
    EXPECT_TRUE(input.GetKeyUp("Left Shift"));
    EXPECT_TRUE(input.GetKey("1"));
    Frame();
    EXPECT_FALSE(input.GetKeyUp("Left Shift"));
    // "Left Shift" appears once although KeyDown was called twice for it, because the repeat
    // raised no event. "1" is never let go, so it is missing from the released list.
    EXPECT_EQ(pressed, (std::vector<std::string>{"Left Shift", "1"}));
    EXPECT_EQ(released, (std::vector<std::string>{"Left Shift"}));
}

TEST_F(UiScene, PointerStateIsVisibleForTheFrameOfTheEvent) {
    input.PointerDown({10, 20});
    Frame();
    EXPECT_TRUE(input.GetPointerDown());
    EXPECT_TRUE(input.pointerHeld());
    EXPECT_EQ(input.pointerPosition(), Vec2(10, 20));
    input.PointerMove({30, 40});
    Frame();
    EXPECT_FALSE(input.GetPointerDown());
    EXPECT_EQ(input.pointerPosition(), Vec2(30, 40));
    input.PointerUp({30, 40});
    Frame();
    EXPECT_TRUE(input.GetPointerUp());
    EXPECT_FALSE(input.pointerHeld());
}

TEST(Screen, LogicalSizeIsFixedAndSettingsHaveDefaults) {
    Screen s;
    EXPECT_EQ(s.width(), 1920);
    EXPECT_EQ(s.height(), 1080);
    EXPECT_FLOAT_EQ(s.dpi(), 96.0f);
    EXPECT_TRUE(s.internetReachable());
    s.SetWindowSize(1280, 720);
    s.SetDpi(320.0f);
    s.SetInternetReachable(false);
    EXPECT_EQ(s.width(), 1920);  // the window does not change the logical screen
    EXPECT_EQ(s.windowWidth(), 1280);
    EXPECT_FLOAT_EQ(s.dpi(), 320.0f);
    EXPECT_FALSE(s.internetReachable());
    // Zero, negative and NaN values put the dpi back to the default 96. The first pass proves that
    // the earlier 320 is not kept.
    for (float bad : {0.0f, -5.0f, std::nanf("")}) {
        s.SetDpi(bad);
        EXPECT_FLOAT_EQ(s.dpi(), 96.0f);
    }
}

}  // namespace
}  // namespace bf::test
