// What the battle's physics costs a frame: 200 walking units in a 54-unit strip, each a kinematic body with
// a body capsule, a sensing circle and a weapon box (both triggers), spread over both halves so that many
// areas overlap. One iteration is one engine.Frame(1/60): fixed steps (0 or 1 at 0.02 s, 5 in 6 frames),
// pose sync, the Box2D step, trigger pairing and dispatch, and the units' Updates.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/core/Core.hpp"
#include "engine/physics/Physics.hpp"

namespace {

using namespace bf;

constexpr int kBodyLayer = 8;
constexpr int kSenseLayer = 9;
constexpr int kWeaponLayer = 10;
constexpr float kHalfWidth = 27.0f;

// Walks back and forth along the strip, moving its Transform as the game's units do.
class Walker : public Component {
    BF_COMPONENT(Walker)
public:
    float speed = 1.5f;
    float direction = 1.0f;
    void Update() override {
        Vec2 p = transform().position();
        p.x += direction * speed * engine().time().deltaTime;
        if (p.x > kHalfWidth || p.x < -kHalfWidth) direction = -direction;
        transform().SetPosition(p);
    }
};

// Looks at every body that stays in the area, as the sensing rules do (tag test first).
class Sensing : public Component {
    BF_COMPONENT(Sensing)
public:
    long enemiesSeen = 0;
    void OnTriggerStay2D(Collider2D& other) override {
        const GameObject& go = other.gameObject();
        if (go.tag != gameObject().transform().parent()->gameObject().tag) ++enemiesSeen;
    }
    void OnTriggerExit2D(Collider2D& other) override { enemiesSeen -= other.gameObject().layer == kBodyLayer ? 0 : 1; }
};

class WeaponHits : public Component {
    BF_COMPONENT(WeaponHits)
public:
    long hits = 0;
    void OnTriggerEnter2D(Collider2D& other) override { hits += other.gameObject().tag == "Enemy Trooper" ? 1 : 0; }
};

struct Battle {
    explicit Battle(bool realisticLayers) {
        physics = &engine.AddService(std::make_unique<PhysicsWorld>());
        if (realisticLayers) {
            // Areas only see bodies.
            for (int a : {kBodyLayer, kSenseLayer, kWeaponLayer}) {
                for (int b : {kBodyLayer, kSenseLayer, kWeaponLayer}) physics->SetLayerCollision(a, b, false);
            }
            physics->SetLayerCollision(kSenseLayer, kBodyLayer, true);
            physics->SetLayerCollision(kWeaponLayer, kBodyLayer, true);
        }
        Random& rnd = engine.random();
        Scene& scene = engine.ActiveScene();
        for (int i = 0; i < 200; ++i) {
            const bool player = i % 2 == 0;
            GameObject* unit = scene.CreateGameObject(player ? "Player unit" : "Enemy unit");
            unit->tag = player ? "Player Trooper" : "Enemy Trooper";
            unit->layer = kBodyLayer;
            unit->transform().SetPosition({rnd.Range(-kHalfWidth, kHalfWidth), rnd.Range(-4.0f, 1.0f)});
            unit->transform().localScale = {player ? 1.0f : -1.0f, 1.0f};
            unit->AddComponent<Rigidbody2D>(RigidbodyType2D::Kinematic);
            unit->AddComponent<CapsuleCollider2D>(Vec2{0.6f, 1.6f}, CapsuleDirection2D::Vertical, Vec2{0.0f, 0.8f});
            auto* walker = unit->AddComponent<Walker>();
            walker->direction = player ? 1.0f : -1.0f;
            walker->speed = rnd.Range(1.0f, 2.0f);

            GameObject* observer = scene.CreateGameObject("observer", &unit->transform());
            observer->layer = kSenseLayer;
            observer->AddComponent<CircleCollider2D>(4.0f, Vec2{0.0f, 0.8f})->isTrigger = true;
            observer->AddComponent<Sensing>();

            GameObject* weapon = scene.CreateGameObject("weapon", &unit->transform());
            weapon->layer = kWeaponLayer;
            weapon->AddComponent<BoxCollider2D>(Vec2{1.2f, 1.0f}, Vec2{0.8f, 0.8f})->isTrigger = true;
            weapon->AddComponent<WeaponHits>();
        }
        // Settle: Starts, first pairs.
        for (int i = 0; i < 30; ++i) engine.Frame(1.0f / 60.0f);
    }
    Engine engine;
    PhysicsWorld* physics = nullptr;
};

void RunBattle(benchmark::State& state, bool realisticLayers) {
    Battle battle(realisticLayers);
    std::size_t pairs = 0;
    long frames = 0;
    for (auto _ : state) {
        battle.engine.Frame(1.0f / 60.0f);
        pairs += battle.physics->triggerPairCount();
        ++frames;
    }
    state.counters["triggerPairs"] = benchmark::Counter(static_cast<double>(pairs) / static_cast<double>(frames ? frames : 1));
    state.counters["colliders"] = static_cast<double>(battle.physics->colliderCount());
}

// Sensing and weapon areas see only unit bodies, as the battle's layers are set up.
void BM_Battle200UnitsFrame(benchmark::State& state) { RunBattle(state, true); }
BENCHMARK(BM_Battle200UnitsFrame)->Unit(benchmark::kMicrosecond);

// Every layer collides with every other: areas also pair with each other (the worst case).
void BM_Battle200UnitsFrameAllLayers(benchmark::State& state) { RunBattle(state, false); }
BENCHMARK(BM_Battle200UnitsFrameAllLayers)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
