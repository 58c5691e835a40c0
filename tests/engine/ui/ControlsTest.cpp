#include "UiTestScene.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/ToggleGroup.hpp"

namespace bf::test {
namespace {

TEST_F(UiScene, ButtonTintFollowsNormalPressedAndDisabled) {
    GameObject* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    Button* b = MakeButton("B", canvas, {0, 0, 100, 100}, &clicks);
    b->colors.pressedColor = Color(0.5f, 0.5f, 0.5f, 1.0f);
    b->colors.disabledColor = Color(0.25f, 0.25f, 0.25f, 0.5f);
    Image* img = b->GetComponent<Image>();
    img->color = Color(1.0f, 0.0f, 0.0f, 1.0f);
    Frame();
    EXPECT_EQ(img->tint, Color::White());

    Down({50, 50});
    EXPECT_TRUE(b->isPressed());
    EXPECT_EQ(img->tint, Color(0.5f, 0.5f, 0.5f, 1.0f));
    EXPECT_EQ(img->DrawColor(), Color(0.5f, 0.0f, 0.0f, 1.0f));  // the authored colour is kept
    Up({50, 50});
    EXPECT_EQ(img->tint, Color::White());
    EXPECT_EQ(clicks, 1);

    b->interactable = false;
    Frame();
    EXPECT_EQ(img->tint, Color(0.25f, 0.25f, 0.25f, 0.5f));
    Down({50, 50});  // a disabled button is never pressed
    EXPECT_FALSE(b->isPressed());
    EXPECT_EQ(img->tint, Color(0.25f, 0.25f, 0.25f, 0.5f));
    Up({50, 50});
    EXPECT_EQ(clicks, 1);  // unchanged

    // A separate target graphic takes the tint instead.
    b->interactable = true;
    GameObject* icon = Box("Icon", &b->gameObject(), {10, 10, 20, 20});
    b->targetGraphic = icon->GetComponent<Graphic>();
    Down({50, 50});
    EXPECT_EQ(icon->GetComponent<Image>()->tint, Color(0.5f, 0.5f, 0.5f, 1.0f));
    Up({50, 50});
}

TEST_F(UiScene, SliderTakesItsValueFromThePointer) {
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* root = Box("Slider", canvas, {100, 500, 200, 40});
    Slider* s = root->AddComponent<Slider>();
    GameObject* area = scene().CreateGameObject("HandleArea", &root->transform());
    area->AddComponent<RectTransform>()->SetStretch();
    GameObject* handle = Box("Handle", area, {0, 0, 20, 40});
    GameObject* fill = Box("Fill", root, {0, 0, 0, 40}, true);
    fill->GetComponent<RectTransform>()->SetStretch();
    s->handleRect = handle->GetComponent<RectTransform>();
    s->fillRect = fill->GetComponent<RectTransform>();
    s->minValue = 0;
    s->maxValue = 10;
    s->wholeNumbers = true;
    std::vector<float> seen;
    s->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
    Frame();

    Down({200, 520});  // the middle of the track: no threshold for sliders
    EXPECT_FLOAT_EQ(s->value(), 5.0f);
    Move({283, 560});  // 91.5%: rounds to 9; leaving the slider vertically does not matter
    EXPECT_FLOAT_EQ(s->value(), 9.0f);
    Move({900, 520});  // past the end
    EXPECT_FLOAT_EQ(s->value(), 10.0f);
    Up({900, 520});
    EXPECT_EQ(seen, (std::vector<float>{5.0f, 9.0f, 10.0f}));
    // The fill spans the value and the handle sits on it.
    ExpectRect(fill->GetComponent<RectTransform>()->ScreenRect(), {100, 500, 200, 40});
    s->SetValue(2.5f);  // whole numbers: rounds
    EXPECT_FLOAT_EQ(s->value(), 3.0f);
    ExpectRect(fill->GetComponent<RectTransform>()->ScreenRect(), {100, 500, 60, 40});
    EXPECT_NEAR(handle->GetComponent<RectTransform>()->ScreenRect().x, 160.0f, 1e-3f);

    s->interactable = false;
    Tap({120, 520});
    EXPECT_FLOAT_EQ(s->value(), 3.0f);
}

TEST_F(UiScene, TogglesFlipAndAGroupKeepsOneOn) {
    GameObject* canvas = MakeCanvas("Canvas");
    ToggleGroup* group = canvas->AddComponent<ToggleGroup>();
    Toggle* tabs[2];
    Image* checks[2];
    std::vector<std::pair<int, bool>> changes;
    for (int i = 0; i < 2; ++i) {
        GameObject* go = Box("Tab" + std::to_string(i), canvas, {100.0f + 200.0f * i, 100, 150, 80});
        tabs[i] = go->AddComponent<Toggle>();
        checks[i] = Box("Check", go, {10, 10, 30, 30})->GetComponent<Image>();
        checks[i]->raycastTarget = false;
        tabs[i]->graphic = checks[i];
        tabs[i]->group = group;
        tabs[i]->onValueChanged.AddListener([&changes, i](bool on) { changes.push_back({i, on}); });
    }
    tabs[0]->SetIsOnWithoutNotify(true);
    Frame();
    EXPECT_TRUE(checks[0]->enabled());
    EXPECT_FALSE(checks[1]->enabled());

    Tap({375, 140});  // the second tab
    EXPECT_TRUE(tabs[1]->isOn());
    EXPECT_FALSE(tabs[0]->isOn());
    EXPECT_FALSE(checks[0]->enabled());
    EXPECT_TRUE(checks[1]->enabled());
    Tap({375, 140});  // the one that is on cannot be clicked off in this group
    EXPECT_TRUE(tabs[1]->isOn());
    // The group turns the old one off before the new one reports.
    EXPECT_EQ(changes, (std::vector<std::pair<int, bool>>{{0, false}, {1, true}}));

    group->allowSwitchOff = true;
    Tap({375, 140});
    EXPECT_FALSE(group->AnyTogglesOn());
}

class ScrollView : public UiScene {
protected:
    void SetUp() override {
        GameObject* canvas = MakeCanvas("Canvas");
        view = Box("View", canvas, {100, 100, 400, 300});
        content = Box("Content", view, {0, 0, 1200, 900})->GetComponent<RectTransform>();
        scroll = view->AddComponent<ScrollRect>();
        scroll->content = content;
        scroll->onValueChanged.AddListener([this](Vec2 v) { reported.push_back(v); });
        Frame();
    }
    GameObject* view = nullptr;
    RectTransform* content = nullptr;
    ScrollRect* scroll = nullptr;
    std::vector<Vec2> reported;
};

TEST_F(ScrollView, NormalizedPositionMapsTheContentEdges) {
    Vec2 n = scroll->normalizedPosition();
    EXPECT_FLOAT_EQ(n.x, 0.0f);  // left edge shown
    EXPECT_FLOAT_EQ(n.y, 1.0f);  // top edge shown

    scroll->SetNormalizedPosition({0.5f, 0.5f});
    ExpectRect(content->ScreenRect(), {100 - 400, 100 - 300, 1200, 900});
    scroll->SetNormalizedPosition({1.0f, 0.0f});
    ExpectRect(content->ScreenRect(), {100 - 800, 100 - 600, 1200, 900});
    n = scroll->normalizedPosition();
    EXPECT_NEAR(n.x, 1.0f, 1e-5f);
    EXPECT_NEAR(n.y, 0.0f, 1e-5f);
    scroll->SetNormalizedPosition({7.0f, -3.0f});  // clamped to 0..1
    ExpectRect(content->ScreenRect(), {100 - 800, 100 - 600, 1200, 900});

    Frame();  // the change is reported once, at LateUpdate
    ASSERT_EQ(reported.size(), 1u);
    EXPECT_NEAR(reported[0].x, 1.0f, 1e-5f);
    Frame();
    EXPECT_EQ(reported.size(), 1u);
}

TEST_F(ScrollView, DraggingIsClampedToTheViewport) {
    DragPath({300, 200}, {100, 150}, 4);  // 200 left, 50 up
    ExpectRect(content->ScreenRect(), {-100, 50, 1200, 900});
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 200.0f / 800.0f, 1e-5f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f - 50.0f / 600.0f, 1e-5f);

    DragPath({300, 200}, {1900, 1000}, 4);  // far right and down: the left/top edges stop at the viewport's
    ExpectRect(content->ScreenRect(), {100, 100, 1200, 900});
    DragPath({450, 350}, {0, 0}, 4);
    DragPath({450, 350}, {0, 0}, 4);  // far left and up: the right/bottom edges stop at the viewport's
    ExpectRect(content->ScreenRect(), {100 - 800, 100 - 600, 1200, 900});
    EXPECT_FALSE(reported.empty());

    // Content smaller than the viewport sits at its top-left corner and does not move.
    content->sizeDelta = {300, 200};
    Frame();
    ExpectRect(content->ScreenRect(), {100, 100, 300, 200});
    DragPath({150, 150}, {400, 350}, 4);
    ExpectRect(content->ScreenRect(), {100, 100, 300, 200});
}

}  // namespace
}  // namespace bf::test
