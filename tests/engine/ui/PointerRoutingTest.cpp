#include "UiTestScene.hpp"
#include "engine/ui/Mask.hpp"
#include "engine/ui/ScrollRect.hpp"

namespace bf::test {
namespace {

// The battlefield's drag surface either lives in the world or is a full-screen UI background behind the HUD;
// the routing rules are the same.
class SurfaceKinds : public UiScene, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        canvas = MakeCanvas("Canvas");
        if (GetParam()) {
            GameObject* bg = Box("Background", canvas, {0, 0, 1920, 1080});
            bg->GetComponent<Image>()->color = Color::Clear();
            log.Attach(*bg->AddComponent<DragSurface>());
        } else {
            WorldSurface(log);
        }
        button = MakeButton("Button", canvas, {100, 100, 200, 100}, &clicks);
    }
    GameObject* canvas = nullptr;
    Button* button = nullptr;
    SurfaceLog log;
    int clicks = 0;
};

TEST_P(SurfaceKinds, ButtonOverTheSurfaceTakesTheTapAndTheSurfaceHearsNothing) {
    Tap({150, 150});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.heardNothing());

    Tap({1000, 700});  // beside the button: the surface is touched, the button is not clicked
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(log.touches, 1);
    EXPECT_EQ(log.drags, 0);
}

TEST_P(SurfaceKinds, NonInteractableButtonStillCoversTheSurface) {
    button->interactable = false;
    Tap({150, 150});
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(log.heardNothing());
}

TEST_P(SurfaceKinds, DragStartingOnAButtonDragsTheSurfaceWithoutAClick) {
    DragPath({150, 150}, {400, 160}, 5);
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(log.touches, 1);
    EXPECT_EQ(log.ends, 1);
    EXPECT_GE(log.drags, 4);
    // The steps add up to the whole way, the part below the drag threshold included.
    EXPECT_NEAR(log.dragSum.x, 250.0f, 1e-3f);
    EXPECT_NEAR(log.dragSum.y, 10.0f, 1e-3f);
}

TEST_P(SurfaceKinds, SmallWobbleIsStillAClick) {
    Down({150, 150});
    Move({155, 153});  // within the drag threshold
    Up({156, 152});
    EXPECT_EQ(clicks, 1);
    EXPECT_TRUE(log.heardNothing());
}

INSTANTIATE_TEST_SUITE_P(Surfaces, SurfaceKinds, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "UiSurface" : "WorldSurface"; });

TEST_F(UiScene, ReleaseOutsideThePressedButtonDoesNotClick) {
    GameObject* canvas = MakeCanvas("Canvas");
    int a = 0, b = 0;
    MakeButton("A", canvas, {100, 100, 50, 50}, &a);
    MakeButton("B", canvas, {156, 100, 50, 50}, &b);  // 6 px to the right: within a small move
    input.dragThreshold = 100.0f;
    Down({140, 120});
    Move({170, 120});
    Up({170, 120});
    EXPECT_EQ(a, 0);
    EXPECT_EQ(b, 0);
}

TEST_F(UiScene, TopmostElementTakesThePointer) {
    // Later siblings over earlier ones, children over parents, higher sort order over lower, masks clip hits.
    GameObject* low = MakeCanvas("Low", 5);
    GameObject* high = MakeCanvas("High", 10);
    GameObject* behind = MakeCanvas("Behind", 0);
    int lowClicks = 0, highClicks = 0, behindClicks = 0, first = 0, second = 0, child = 0, parent = 0;
    MakeButton("OnLow", low, {0, 0, 100, 100}, &lowClicks);
    MakeButton("OnHigh", high, {0, 0, 100, 100}, &highClicks);
    MakeButton("OnBehind", behind, {0, 0, 100, 100}, &behindClicks);
    Tap({50, 50});
    EXPECT_EQ(highClicks, 1);
    EXPECT_EQ(lowClicks + behindClicks, 0);

    GameObject* c = MakeCanvas("C", 20);
    MakeButton("First", c, {300, 0, 100, 100}, &first);
    MakeButton("Second", c, {300, 0, 100, 100}, &second);
    Button* p = MakeButton("Parent", c, {500, 0, 100, 100}, &parent);
    MakeButton("Child", &p->gameObject(), {50, 0, 100, 100}, &child);  // sticks out to the right
    Tap({350, 50});
    Tap({560, 50});
    Tap({620, 50});  // outside the parent, inside the child
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(child, 2);
    EXPECT_EQ(parent, 0);

    p->gameObject().AddComponent<Mask>();
    Tap({620, 50});  // the child is clipped to its parent there: nothing takes it
    Tap({560, 50});
    EXPECT_EQ(child, 3);

    // Hidden objects are not hit.
    c->SetActive(false);
    Tap({50, 50});
    EXPECT_EQ(highClicks, 2);
    high->SetActive(false);
    Tap({50, 50});
    EXPECT_EQ(lowClicks, 1);
}

TEST_F(UiScene, DragOverAButtonInsideAScrollViewScrollsIt) {
    SurfaceLog world;
    WorldSurface(world);
    GameObject* canvas = MakeCanvas("Canvas");
    GameObject* view = Box("View", canvas, {100, 100, 400, 300});
    view->AddComponent<Mask>();
    GameObject* content = Box("Content", view, {0, 0, 1200, 300});
    ScrollRect* scroll = view->AddComponent<ScrollRect>();
    scroll->content = content->GetComponent<RectTransform>();
    scroll->vertical = false;
    int clicks = 0;
    MakeButton("Item", content, {0, 0, 200, 300}, &clicks);
    Frame();

    DragPath({200, 200}, {50, 260}, 6);
    EXPECT_EQ(clicks, 0);
    EXPECT_TRUE(world.heardNothing());
    // The content followed the pointer along x only (from its press, the threshold included).
    ExpectRect(content->GetComponent<RectTransform>()->ScreenRect(), {-50, 100, 1200, 300});
}

TEST_F(UiScene, ScriptedClickGoesThroughTheRoutingAndSaysWhyItFailed) {
    GameObject* canvas = MakeCanvas("Canvas");
    int clicks = 0;
    Button* b = MakeButton("Play", canvas, {100, 100, 200, 100}, &clicks);
    GameObject* label = scene().CreateGameObject("Label", &b->transform());
    label->AddComponent<RectTransform>()->SetStretch();

    ClickResult r = input.Click(*label);  // a part of the button clicks the button
    EXPECT_TRUE(r.received) << r.reason;
    EXPECT_EQ(clicks, 1);

    b->interactable = false;
    r = input.Click(b->gameObject());
    EXPECT_FALSE(r.received);
    EXPECT_EQ(r.reason, "not interactable");
    b->interactable = true;

    GameObject* cover = Box("Popup", canvas, {0, 0, 1920, 1080});
    r = input.Click(b->gameObject());
    EXPECT_FALSE(r.received);
    EXPECT_EQ(r.reason, "covered by 'Canvas/Popup'");
    cover->SetActive(false);

    canvas->SetActive(false);
    r = input.Click(b->gameObject());
    EXPECT_FALSE(r.received);
    EXPECT_EQ(r.reason, "hidden ('Canvas' is inactive)");
    canvas->SetActive(true);

    EXPECT_TRUE(input.Click(b->gameObject()).received);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(input.ScriptClick(b->gameObject()), "");
    EXPECT_EQ(clicks, 3);
}

// A button that says why it refuses hears a press while it is not interactable (and a scripted click on it
// counts, since the player sees the answer); one that does not stays silent; neither runs onClick then.
TEST_F(UiScene, ARefusedPressReachesOnlyAButtonThatAnswersIt) {
    GameObject* canvas = MakeCanvas("Canvas");
    int clicks = 0, refusals = 0;
    Button* b = MakeButton("Buy", canvas, {100, 100, 200, 100}, &clicks);
    const struct {
        bool interactable, answers;
        int clicks, refusals;
        bool received;
    } cases[] = {
        {true, false, 1, 0, true},
        {true, true, 1, 0, true},
        {false, false, 0, 0, false},
        {false, true, 0, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "interactable " << c.interactable << ", answers " << c.answers);
        clicks = refusals = 0;
        b->interactable = c.interactable;
        b->onRefused.RemoveAllListeners();
        if (c.answers) b->onRefused.AddListener([&] { ++refusals; });
        Tap({150, 150});
        EXPECT_EQ(clicks, c.clicks);
        EXPECT_EQ(refusals, c.refusals);
        clicks = refusals = 0;
        EXPECT_EQ(input.Click(b->gameObject()).received, c.received);
        EXPECT_EQ(clicks + refusals, c.clicks + c.refusals);
    }
    // A hidden button hears nothing, whatever it answers.
    refusals = 0;
    b->gameObject().SetActive(false);
    Tap({150, 150});
    EXPECT_EQ(refusals, 0);
}

}  // namespace
}  // namespace bf::test
