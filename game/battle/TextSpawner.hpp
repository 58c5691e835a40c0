#pragma once
// Spawns the floating numbers of the field at its own position: a damage number or a coin amount, made from
// its templates under the spawner's root object, unrotated, rising RISE units (never out of the top of the
// view) and gone LIFETIME seconds later. Each statue carries one for the gold its side is handed at once (a bonus, the
// immortality reward, the enemy's last stand).
#include <cstdint>

#include "engine/core/Core.hpp"
#include "engine/render/Camera.hpp"

class TextSpawner : public bf::Component {
    BF_COMPONENT(TextSpawner)
public:
    static constexpr float LIFETIME = 0.5f;
    static constexpr float RISE = 0.6f;

    bf::Ref<bf::GameObject> damageTextTemplate;  // carries a DamageText
    bf::Ref<bf::GameObject> coinTextTemplate;    // carries a CoinText

    bf::GameObject* SpawnDamageText(float amount);
    bf::GameObject* SpawnCoinText(float amount);
    // The one way a floating number comes into the field: a copy of templ at `at` (under parent, unrotated),
    // showing amount, rising RISE units and gone LIFETIME seconds later. A unit's Health places its own
    // damage numbers through it.
    // The camera whose view the numbers stay inside, kept by a caller that spawns often so that the scene is
    // not walked for the main camera on every hit: the kept one while it is still the live main camera, and
    // no camera again for the rest of a frame in which none was found. A battle's view (lookOnce) looks once:
    // the battle scene puts its camera up before the fight, so a battle without one has no view at all (the
    // simulator's).
    struct View {
        bf::Ref<bf::Camera> camera;
        std::int64_t missedFrame = -1;
        bool lookOnce = false;
        bool missedForGood = false;
    };
    static bf::GameObject* SpawnDamageText(bf::Engine& engine, const bf::GameObject& templ, bf::Vec2 at, float amount,
                                           bf::Transform* parent = nullptr, View* view = nullptr);
    static const bf::Camera* ViewCamera(bf::Engine& engine, View& view);

private:
    static bf::GameObject* Rise(bf::Engine& engine, const bf::GameObject& templ, bf::Vec2 at, bf::Transform* parent,
                                View* view);

    View view_;
};
