/*
 * Checks how anchors, pivot, anchored position and size delta become a rectangle in logical screen
 * pixels, for plain, nested, scaled and world-space elements. Each test builds a small tree under
 * a canvas, sets the layout fields and compares ScreenRect() with numbers worked out by hand.
 * Layout values count y upwards, while the expected rectangles count y down from the top-left
 * corner, so vertical signs flip between the two. The last test covers looking up components by a
 * slash-separated path and building such a path from an object.
 */
#include "UiTestScene.hpp"
#include "engine/render/Camera.hpp"

namespace bf::test {
namespace {

struct LayoutCase {
    const char* what;
    // Anchors and pivot are fractions of the parent's and the element's own rectangle, with (0, 0)
    // at the bottom-left and (1, 1) at the top-right. The other two are in canvas pixels.
    Vec2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
    RectF screen;  // expected, logical screen pixels (top-left, y down) on the 1920x1080 canvas
};

class RectTransformLayout : public UiScene, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectTransformLayout, PlacesTheRectangleOnTheCanvas) {
    const LayoutCase& c = GetParam();
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* go = scene().CreateGameObject("E", &canvas->transform());
    RectTransform* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = c.anchorMin;
    rt->anchorMax = c.anchorMax;
    rt->pivot = c.pivot;
    rt->anchoredPosition = c.anchoredPosition;
    rt->sizeDelta = c.sizeDelta;
    ExpectRect(rt->ScreenRect(), c.screen);
}

// The anchored position moves the pivot away from the anchor, and sizeDelta is added to the span
// between the anchors. Bottom-right case: the anchor is at screen (1920, 1080), {-5, 5} puts the
// pivot at (1915, 1075), and a 100 by 100 box ending there starts at (1815, 975). Horizontal
// stretch: the width is 1920 - 100 = 1820, centred from x = 50, and the height of 60 around y =
// 540 starts at 510.
INSTANTIATE_TEST_SUITE_P(
    Cases, RectTransformLayout,
    ::testing::Values(
        LayoutCase{"centred point", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {200, 100}, {860, 490, 200, 100}},
        LayoutCase{"centred point moved up-right (+y is up)",
                   {.5f, .5f},
                   {.5f, .5f},
                   {.5f, .5f},
                   {100, 50},
                   {200, 100},
                   {960, 440, 200, 100}},
        LayoutCase{"top-left point, top-left pivot", {0, 1}, {0, 1}, {0, 1}, {10, -20}, {100, 50}, {10, 20, 100, 50}},
        LayoutCase{"bottom-right point, bottom-right pivot",
                   {1, 0},
                   {1, 0},
                   {1, 0},
                   {-5, 5},
                   {100, 100},
                   {1815, 975, 100, 100}},
        LayoutCase{"pivot shifts the rectangle, not the anchor",
                   {.5f, .5f},
                   {.5f, .5f},
                   {0, 0},
                   {0, 0},
                   {200, 100},
                   {960, 440, 200, 100}},
        LayoutCase{"full stretch", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {0, 0}, {0, 0, 1920, 1080}},
        LayoutCase{"horizontal stretch, fixed height",
                   {0, .5f},
                   {1, .5f},
                   {.5f, .5f},
                   {0, 0},
                   {-100, 60},
                   {50, 510, 1820, 60}},
        LayoutCase{"top band: stretch across, pinned to the top",
                   {0, 1},
                   {1, 1},
                   {.5f, 1},
                   {0, 0},
                   {0, 120},
                   {0, 0, 1920, 120}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST_F(UiScene, StretchInsetsAreMeasuredFromEachEdge) {
    GameObject* canvas = MakeCanvas("Canvas");
    RectTransform& rt = RectTransform::Of(*scene().CreateGameObject("E", &canvas->transform()));
    rt.pivot = {0.25f, 0.8f};  // the insets do not depend on the pivot
    // The insets go left, bottom, right, top: the width is 1920 - 10 - 30 = 1880, the height 1080
    // - 20 - 40 = 1020, and the top edge sits at y = 40.
    rt.SetStretch(10, 20, 30, 40);
    ExpectRect(rt.ScreenRect(), {10, 40, 1880, 1020});
}

TEST_F(UiScene, NestedElementsLayOutInsideTheirParentAndScaleAboutItsPivot) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* panel = Box("Panel", canvas, {100, 100, 400, 200});
    GameObject* right = scene().CreateGameObject("RightHalf", &panel->transform());
    RectTransform* rt = right->AddComponent<RectTransform>();
    rt->anchorMin = {0.5f, 0.0f};
    rt->anchorMax = {1.0f, 1.0f};
    rt->sizeDelta = {0, 0};
    // The panel spans x 100 to 500, so anchors from 0.5 to 1 cover x 300 to 500. With a zero
    // sizeDelta the element fills exactly that half.
    ExpectRect(rt->ScreenRect(), {300, 100, 200, 200});

    // An object without a RectTransform takes its parent's rectangle.
    GameObject* plain = scene().CreateGameObject("Plain", &right->transform());
    GameObject* inner = Box("Inner", plain, {10, 10, 50, 50});
    ExpectRect(inner->GetComponent<RectTransform>()->ScreenRect(), {310, 110, 50, 50});

    // Scaling the panel (pivot at its top-left) doubles everything from that corner.
    panel->transform().localScale = {2, 2};
    // Distances from the panel's corner (100, 100) double: the left edge goes from 300 to 100 +
    // 200 * 2 = 500.
    ExpectRect(rt->ScreenRect(), {500, 100, 400, 400});
    // The scale reaches through the object that has no RectTransform: x is 100 + 210 * 2 = 520 and
    // y is 100 + 10 * 2 = 120.
    ExpectRect(inner->GetComponent<RectTransform>()->ScreenRect(), {520, 120, 100, 100});
}

TEST_F(UiScene, WorldCanvasFollowsItsObjectThroughTheCamera) {
    scene().CreateGameObject("Camera")->AddComponent<Camera>();  // at the origin: 100 pixels a unit
    GameObject* unit = scene().CreateGameObject("Unit");
    unit->transform().localPosition = {2, 1};
    GameObject* bar = scene().CreateGameObject("HealthBar", &unit->transform());
    bar->transform().localPosition = {0, 0.5f};
    RectTransform* rt = bar->AddComponent<RectTransform>();
    rt->sizeDelta = {100, 20};
    Canvas* canvas = bar->AddComponent<Canvas>();
    canvas->renderMode = CanvasRenderMode::WorldSpace;
    canvas->worldUnitsPerPixel = 0.01f;  // 100 canvas pixels = 1 world unit = 100 screen pixels
    // Children of a world-space canvas still lay out in canvas pixels from its top-left corner, so
    // this box covers the left half of the bar.
    GameObject* fill = Box("Fill", bar, {0, 0, 50, 20});

    // Centre at world (2, 1.5) = screen (960 + 200, 540 - 150).
    ExpectRect(rt->ScreenRect(), {1110, 380, 100, 20});
    ExpectRect(fill->GetComponent<RectTransform>()->ScreenRect(), {1110, 380, 50, 20});
    // No Frame() is needed before the next check, as ScreenRect() reflects the object's current
    // position. The centre moves to 960 - 100 = 860, and half the width of 100 puts the left edge
    // at 810.
    unit->transform().localPosition = {-1, 1};
    ExpectRect(rt->ScreenRect(), {810, 380, 100, 20});
}

TEST_F(UiScene, FindsComponentsByPathAndNamesPaths) {
    GameObject* canvas = MakeCanvas("InGameCanvas");
    GameObject* bar = Box("TroopBar", canvas, {0, 900, 1920, 180});
    Button* b = MakeButton("Button0", bar, {10, 10, 100, 100}, nullptr);
    EXPECT_EQ(UiSystem::Find<Button>(scene(), "InGameCanvas/TroopBar/Button0"), b);
    // The path leads to a real object, but one without a Button. The result is null, just as for
    // the missing step in the next check.
    EXPECT_EQ(UiSystem::Find<Button>(scene(), "InGameCanvas/TroopBar"), nullptr);
    EXPECT_EQ(UiSystem::Find<Button>(scene(), "InGameCanvas/Nope/Button0"), nullptr);
    EXPECT_EQ(UiSystem::PathOf(b->gameObject()), "InGameCanvas/TroopBar/Button0");
}

}  // namespace
}  // namespace bf::test
