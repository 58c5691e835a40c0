#include <gtest/gtest.h>

#include "CoreTestSupport.hpp"

using namespace bf;
using namespace bf::test;

namespace {
// A unit-like component: a stat, a reference to a part of its own tree and one to the outside world.
class Unit : public Component {
    BF_COMPONENT(Unit)
public:
    float health = 10.0f;
    Ref<Transform> weapon;      // inside the template: remapped to the copy's weapon
    Ref<GameObject> home;       // outside the template: kept
    Ref<Component> selfRef;     // itself: remapped
    int awakeCount = 0;
    Vec2 positionAtAwake;
    void Awake() override {
        ++awakeCount;
        positionAtAwake = transform().position();
    }
};
}  // namespace

TEST(Instantiate, CopiesCurrentValuesAndRemapsReferencesInsideTheTree) {
    Engine engine;
    GameObject* home = engine.ActiveScene().CreateGameObject("Home");
    GameObject* tmpl = engine.CreateTemplate("Swordsman");
    tmpl->tag = "Player Trooper";
    tmpl->layer = 3;
    GameObject* weapon = engine.TemplateScene().CreateGameObject("Weapon", &tmpl->transform());
    weapon->transform().localPosition = {0.5f, 1.0f};
    Unit* u = tmpl->AddComponent<Unit>();
    EXPECT_EQ(u->awakeCount, 0);  // templates never run
    u->weapon = &weapon->transform();
    u->home = home;
    u->selfRef = u;

    u->health = 42.0f;  // changing the template changes later copies
    GameObject* copy = engine.Instantiate(*tmpl, Vec2{3.0f, -2.0f});
    Unit* cu = copy->GetComponent<Unit>();
    ASSERT_NE(cu, nullptr);
    EXPECT_NE(cu, u);
    EXPECT_FLOAT_EQ(cu->health, 42.0f);
    EXPECT_EQ(copy->tag, "Player Trooper");
    EXPECT_EQ(copy->layer, 3);
    EXPECT_TRUE(copy->activeSelf());
    EXPECT_EQ(&copy->scene(), &engine.ActiveScene());
    EXPECT_EQ(cu->awakeCount, 1);
    EXPECT_EQ(cu->positionAtAwake, (Vec2{3.0f, -2.0f}));  // placed before it awoke

    ASSERT_TRUE(cu->weapon);
    EXPECT_NE(cu->weapon.Get(), &weapon->transform());
    EXPECT_EQ(&cu->weapon->gameObject(), &copy->transform().GetChild(0)->gameObject());
    EXPECT_EQ(cu->weapon->position(), (Vec2{3.5f, -1.0f}));
    EXPECT_EQ(cu->home.Get(), home);
    EXPECT_EQ(cu->selfRef.Get(), cu);

    u->health = 7.0f;
    EXPECT_FLOAT_EQ(engine.Instantiate(*tmpl)->GetComponent<Unit>()->health, 7.0f);
    EXPECT_FLOAT_EQ(cu->health, 42.0f);
}

TEST(Instantiate, CopyOfASceneObjectKeepsItsActiveFlagAndOrder) {
    Log log;  // outlives the engine, whose teardown still logs
    Engine engine;
    GameObject* src = engine.ActiveScene().CreateGameObject("Src");
    src->AddComponent<Recorder>(&log, "a");
    src->AddComponent<Recorder>(&log, "b");
    src->SetActive(false);
    log.lines.clear();
    GameObject* copy = engine.Instantiate(*src);
    EXPECT_FALSE(copy->activeSelf());
    EXPECT_TRUE(log.lines.empty());
    copy->SetActive(true);
    EXPECT_EQ(log.lines, (std::vector<std::string>{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
}

namespace {
class LaterPart;  // only declared here: a Ref to it must still copy
class Holder : public Component {
    BF_COMPONENT(Holder)
public:
    Ref<LaterPart> part;
};
class LaterPart : public Component {
    BF_COMPONENT(LaterPart)
public:
    int marker = 0;
};
}  // namespace

TEST(Instantiate, RemapsRefsToClassesDeclaredAfterTheHolder) {
    Engine engine;
    GameObject* tmpl = engine.CreateTemplate("T");
    GameObject* child = engine.TemplateScene().CreateGameObject("Part", &tmpl->transform());
    LaterPart* lp = child->AddComponent<LaterPart>();
    lp->marker = 5;
    tmpl->AddComponent<Holder>()->part = lp;
    GameObject* copy = engine.Instantiate(*tmpl);
    Ref<LaterPart> ref = copy->GetComponent<Holder>()->part;
    LaterPart* copied = ref.Get();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied, lp);
    EXPECT_EQ(copied, copy->transform().GetChild(0)->gameObject().GetComponent<LaterPart>());
    EXPECT_EQ(copied->marker, 5);
    engine.Destroy(copy);
    engine.Frame(1.0f / 60.0f);
    EXPECT_FALSE(ref.IsAlive());  // the copy's life, not the template's, decides
    EXPECT_EQ(lp->marker, 5);
}
