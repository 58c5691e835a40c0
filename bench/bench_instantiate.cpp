// Cost of copying a unit-sized template: six objects (body, weapon, sensing area, health bar, shadow,
// blood point), each with a couple of components holding values and references inside the tree.
#include <benchmark/benchmark.h>

#include "engine/core/Core.hpp"

namespace {
class Stats : public bf::Component {
    BF_COMPONENT(Stats)
public:
    float health = 100, damage = 12, speed = 1.5f;
    bf::Ref<bf::Transform> weapon;
    bf::Ref<bf::GameObject> bar;
};
class Part : public bf::Component {
    BF_COMPONENT(Part)
public:
    int value = 1;
    bf::Ref<bf::Component> owner;
};

void BM_InstantiateSixObjectTemplate(benchmark::State& state) {
    bf::Engine engine;
    bf::GameObject* tmpl = engine.CreateTemplate("Swordsman");
    auto* stats = tmpl->AddComponent<Stats>();
    const char* names[] = {"Weapon", "Sensing", "HealthBar", "Shadow", "BloodPoint"};
    for (const char* n : names) {
        bf::GameObject* child = engine.TemplateScene().CreateGameObject(n, &tmpl->transform());
        child->AddComponent<Part>()->owner = stats;
        child->AddComponent<Part>();
    }
    stats->weapon = &tmpl->transform().children()[0]->gameObject().transform();
    stats->bar = &tmpl->transform().children()[2]->gameObject();
    std::vector<bf::GameObject*> made;
    for (auto _ : state) {
        made.push_back(engine.Instantiate(*tmpl, bf::Vec2{1.0f, -2.0f}));
        if (made.size() == 256) {
            state.PauseTiming();
            for (auto* go : made) engine.Destroy(go);
            made.clear();
            engine.Frame(1.0f / 60.0f);
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InstantiateSixObjectTemplate);
}  // namespace

BENCHMARK_MAIN();
