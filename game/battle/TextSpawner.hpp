#pragma once
// Spawns the floating numbers of the field at its own position: a damage number or a coin amount, made from
// its templates under the spawner's root object, unrotated, rising RISE units and gone LIFETIME seconds
// later. Each statue carries one for the gold its side is handed at once (a bonus, the immortality reward,
// the enemy's last stand).
#include "engine/core/Core.hpp"

class TextSpawner : public bf::Component {
    BF_COMPONENT(TextSpawner)
public:
    static constexpr float LIFETIME = 0.5f;
    static constexpr float RISE = 0.6f;

    bf::Ref<bf::GameObject> damageTextTemplate;  // carries a DamageText
    bf::Ref<bf::GameObject> coinTextTemplate;    // carries a CoinText

    bf::GameObject* SpawnDamageText(float amount);
    bf::GameObject* SpawnCoinText(float amount);

private:
    bf::GameObject* Spawn(const bf::GameObject* templ);
};
