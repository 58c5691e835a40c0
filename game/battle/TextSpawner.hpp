#pragma once
// Spawns the floating numbers of the field at its own position: a damage number or a coin amount, made from
// its templates under the spawner's root object, unrotated, rising RISE units (never into the HUD's band at the
// top of the view) and gone LIFETIME seconds later. Each statue carries one for the gold its side is handed at once (a bonus, the
// immortality reward, the enemy's last stand).
#include "engine/core/Core.hpp"
#include "engine/render/Camera.hpp"

class TextSpawner : public bf::Component {
    BF_COMPONENT(TextSpawner)
public:
    static constexpr float LIFETIME = 0.5f;
    static constexpr float RISE = 0.6f;
    // The share of the view's height along its top that the HUD keeps (counters, quest strip): numbers stay
    // under it.
    static constexpr float HUD_BAND = 240.0f / 1080.0f;

    bf::Ref<bf::GameObject> damageTextTemplate;  // carries a DamageText
    bf::Ref<bf::GameObject> coinTextTemplate;    // carries a CoinText

    bf::GameObject* SpawnDamageText(float amount);
    bf::GameObject* SpawnCoinText(float amount);
    // A battle's view: the camera its floating numbers stay inside, kept between hits so that the scene is not
    // walked for the main camera on every hit. The kept camera serves while it is still the live main one; a
    // battle with no camera at its first number (the simulator's) has no view at all, since the battle scene
    // puts its camera up before the fight.
    struct View {
        bf::Ref<bf::Camera> camera;
        bool looked = false;
        bool none = false;
    };
    static const bf::Camera* ViewCamera(bf::Engine& engine, View& view);

    // The one way a floating number comes into the field: a copy of templ at `at` (under parent, unrotated),
    // showing amount, rising RISE units and gone LIFETIME seconds later. A unit's Health places its own
    // damage numbers through it, with its battle's view (without one the main camera is looked up).
    static bf::GameObject* SpawnDamageText(bf::Engine& engine, const bf::GameObject& templ, bf::Vec2 at, float amount,
                                           bf::Transform* parent = nullptr, View* view = nullptr);

private:
    static bf::GameObject* Rise(bf::Engine& engine, const bf::GameObject& templ, bf::Vec2 at, bf::Transform* parent,
                                View* view);
};
