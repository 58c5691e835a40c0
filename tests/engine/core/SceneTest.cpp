/*
 * Covers scene loading, object lookup and transform parenting. Scenes are registered as builder
 * functions, and a load requested during a frame is carried out when that frame ends, moving
 * persistent roots into the new scene. The lookup tests build small trees and search them by path,
 * by path ending or by component type, switching parts off to see which searches skip inactive
 * objects.
 */
#include <gtest/gtest.h>

#include "CoreTestSupport.hpp"

using namespace bf;
using namespace bf::test;

namespace {
// Asks for a scene load from inside Update, as a menu button would.
class Loader : public Component {
    BF_COMPONENT(Loader)
public:
    std::string target;
    Log* log = nullptr;
    void Update() override {
        // An empty target means no request is pending; clearing it below limits each target to one
        // request.
        if (target.empty()) return;
        engine().scenes().LoadScene(target);
        target.clear();
        // Comes after LoadScene has returned, so the log can show that the call only queues the
        // load.
        log->Add("requested");
    }
};
}  // namespace

TEST(Scenes, LoadHappensAtEndOfFrameAndKeepsPersistentRoots) {
    Log log;  // outlives the engine, whose teardown still logs
    Engine engine;
    // The builders capture log by reference and run at load time, so it must still be alive then.
    engine.scenes().Register("Boot", [&](Scene& s) {
        GameObject* service = s.CreateGameObject("Service");
        service->AddComponent<Recorder>(&log, "service");
        service->DontDestroyOnLoad();
        s.CreateGameObject("Ui")->AddComponent<Recorder>(&log, "bootUi");
        s.CreateGameObject("Loader")->AddComponent<Loader>()->log = &log;
    });
    engine.scenes().Register("Menu", [&](Scene& s) {
        s.CreateGameObject("First")->AddComponent<Recorder>(&log, "m1");
        s.CreateGameObject("Second")->AddComponent<Recorder>(&log, "m2");
    });
    // Builds Boot, registered first and so index 0, without waiting for a frame to end.
    engine.scenes().LoadNow(0);
    engine.Frame(kFrame);
    // A Ref instead of a raw pointer, so that the test can ask whether the object survived the
    // load.
    Ref<GameObject> service(engine.ActiveScene().Find("Service"));
    // Set only now, so the first frame passes without a request and the load falls into the next
    // one.
    engine.ActiveScene().Find("Loader")->GetComponent<Loader>()->target = "Menu";
    log.lines.clear();

    engine.Frame(kFrame);
    EXPECT_EQ(engine.ActiveScene().name(), "Menu");
    EXPECT_EQ(engine.ActiveScene().buildIndex(), 1);
    // The rest of the old frame still ran, then the old scene went, then the new one was built whole.
    const int lateUpdate = log.IndexOf("bootUi.LateUpdate");
    const int destroyed = log.IndexOf("bootUi.OnDestroy");
    const int built = log.IndexOf("m2.OnEnable");
    EXPECT_LT(log.IndexOf("requested"), lateUpdate);
    EXPECT_LT(lateUpdate, destroyed);
    EXPECT_LT(destroyed, built);
    // The new scene's objects are awake and enabled by now, but their Start waits for the next
    // frame.
    EXPECT_FALSE(log.Has("m1.Start"));
    EXPECT_FALSE(log.Has("service.OnDestroy"));
    ASSERT_TRUE(service.IsAlive());
    // The surviving object itself is moved to the new scene, where Find returns the same pointer.
    EXPECT_EQ(&service->scene(), &engine.ActiveScene());
    EXPECT_EQ(engine.ActiveScene().Find("Service"), service.Get());

    log.lines.clear();
    engine.Frame(kFrame);
    EXPECT_LT(log.IndexOf("m1.Start"), log.IndexOf("m1.Update"));
    EXPECT_TRUE(log.Has("service.Update"));
    EXPECT_FALSE(engine.scenes().LoadScene("Nowhere"));
    // Only indices 0 and 1 are registered; an unknown name or index is refused with false.
    EXPECT_FALSE(engine.scenes().LoadScene(7));
}

TEST(Scenes, FindByPathAndByType) {
    Log log;
    Engine engine;
    Scene& s = engine.ActiveScene();
    GameObject* canvas = s.CreateGameObject("InGameCanvas");
    GameObject* bar = s.CreateGameObject("TroopBar", &canvas->transform());
    GameObject* button = s.CreateGameObject("Button0", &bar->transform());
    button->AddComponent<Recorder>(&log, "b");
    EXPECT_EQ(s.Find("InGameCanvas/TroopBar/Button0"), button);
    EXPECT_EQ(s.Find("InGameCanvas/Nope"), nullptr);
    EXPECT_EQ(s.FindObjectOfType<Recorder>(), button->GetComponent<Recorder>());
    bar->SetActive(false);
    // The button's own flag is still on, but an inactive parent is enough to hide it from lookups
    // by type. Passing true below includes it again.
    EXPECT_EQ(s.FindObjectOfType<Recorder>(), nullptr);
    EXPECT_EQ(s.FindObjectsOfType<Recorder>(true).size(), 1u);
    EXPECT_EQ(s.Find("InGameCanvas/TroopBar/Button0"), button);  // hidden objects are still found by path
}

TEST(Scenes, StarPathsFindTheFirstActiveObjectWhosePathEndsWithTheRest) {
    Engine engine;
    Scene& s = engine.ActiveScene();
    GameObject* level = s.CreateGameObject("Level");
    GameObject* canvas = s.CreateGameObject("InGameCanvas", &level->transform());
    GameObject* win = s.CreateGameObject("winPanel", &canvas->transform());
    GameObject* next = s.CreateGameObject("OnNextLevelButtonClicked", &win->transform());
    GameObject* pause = s.CreateGameObject("pausePanel", &canvas->transform());
    GameObject* pauseNext = s.CreateGameObject("OnNextLevelButtonClicked", &pause->transform());
    // Hiding the panel also hides the button under it, although that button is active itself.
    win->SetActive(false);
    EXPECT_EQ(s.Find("*/OnNextLevelButtonClicked"), pauseNext) << "the hidden one is skipped";
    EXPECT_EQ(s.Find("*/winPanel/OnNextLevelButtonClicked"), nullptr);
    // The true argument lets hidden objects match, which the star form of Find does not.
    EXPECT_EQ(s.FindEndingWith("winPanel/OnNextLevelButtonClicked", true), next);
    win->SetActive(true);
    EXPECT_EQ(s.Find("*/OnNextLevelButtonClicked"), next) << "first in hierarchy order";
    EXPECT_EQ(s.Find("*/InGameCanvas/winPanel"), win);
    // The star may stand for nothing at all, so a root object matches too.
    EXPECT_EQ(s.Find("*/Level"), level);
    // The text is the tail of OnNextLevelButtonClicked, but matching compares complete path
    // segments.
    EXPECT_EQ(s.Find("*/LevelButtonClicked"), nullptr) << "whole names only";
    EXPECT_EQ(s.Find("*/Canvas/winPanel"), nullptr);
    EXPECT_EQ(s.Find("*/"), nullptr);
}

TEST(Transforms, WorldPoseFollowsParentsAndReparentingKeepsIt) {
    Engine engine;
    Scene& s = engine.ActiveScene();
    GameObject* parent = s.CreateGameObject("P");
    parent->transform().localPosition = {10, 0};
    parent->transform().localRotation = 90;
    parent->transform().localScale = {2, 2};
    GameObject* child = s.CreateGameObject("C", &parent->transform());
    child->transform().localPosition = {1, 0};
    // Scale, rotation and offset apply in that order: (1, 0) doubles to (2, 0), turns by 90
    // degrees to (0, 2) and moves by (10, 0) to (10, 2).
    const Vec2 p = child->transform().position();
    EXPECT_NEAR(p.x, 10.0f, 1e-5f);
    EXPECT_NEAR(p.y, 2.0f, 1e-5f);
    // With true the world pose is kept, so the local values must absorb what the parent
    // contributed: the local scale goes from 1 to 2.
    child->transform().SetParent(nullptr, true);
    EXPECT_NEAR(child->transform().position().x, 10.0f, 1e-5f);
    EXPECT_NEAR(child->transform().position().y, 2.0f, 1e-5f);
    EXPECT_NEAR(child->transform().localScale.x, 2.0f, 1e-5f);
}

// Two components of one kind, to tell which of two a lookup answers with.
class Marker : public Component {
    BF_COMPONENT(Marker)
};
class SubMarker : public Marker {
    BF_COMPONENT(SubMarker)
};

TEST(Scenes, ComponentLookupsFollowAddsAndDestructionsAndRefsFollowTheObject) {
    Engine engine;
    GameObject* go = engine.ActiveScene().CreateGameObject("Unit");
    // The miss must not stick: the same lookup has to succeed right after the component is added.
    EXPECT_EQ(go->GetComponent<Marker>(), nullptr);  // asked before there is one
    auto* first = go->AddComponent<SubMarker>();
    EXPECT_EQ(go->GetComponent<Marker>(), first);  // a subclass answers for its base
    auto* second = go->AddComponent<Marker>();
    // With two matches the earlier one wins, even though the later one is exactly a Marker.
    EXPECT_EQ(go->GetComponent<Marker>(), first);
    EXPECT_EQ(go->GetComponent<SubMarker>(), first);

    Ref<Marker> watch = second;
    Ref<Marker> copy = watch;
    // Removing the first match makes the lookup move on to the second, while SubMarker has no
    // other candidate.
    engine.Destroy(first);
    EXPECT_EQ(go->GetComponent<Marker>(), second);  // a queued destruction hides it at once
    EXPECT_EQ(go->GetComponent<SubMarker>(), nullptr);
    engine.Frame(kFrame);
    EXPECT_EQ(go->GetComponent<Marker>(), second);

    engine.Destroy(go);
    EXPECT_EQ(copy.Get(), second);  // alive until the destruction is carried out
    engine.Frame(kFrame);
    EXPECT_EQ(watch.Get(), nullptr);
    EXPECT_EQ(copy.Get(), nullptr);
    // Assigning from a dead Ref is allowed and leaves a dead Ref.
    watch = copy;
    EXPECT_FALSE(watch);
}
