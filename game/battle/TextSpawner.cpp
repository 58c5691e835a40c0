#include "game/battle/TextSpawner.hpp"

#include "engine/tween/TweenManager.hpp"
#include "game/battle/CoinText.hpp"
#include "game/battle/DamageText.hpp"

bf::GameObject* TextSpawner::Spawn(const bf::GameObject* templ) {
    if (!templ) return nullptr;
    bf::GameObject* go = engine().Instantiate(*templ, transform().position(), transform().root());
    if (!go) return nullptr;
    go->transform().SetRotation(0.0f);
    if (auto* tweens = engine().GetService<bf::TweenManager>())
        tweens->MoveY(go->transform(), go->transform().position().y + RISE, LIFETIME);
    engine().Destroy(go, LIFETIME);
    return go;
}

bf::GameObject* TextSpawner::SpawnDamageText(float amount) {
    bf::GameObject* go = Spawn(damageTextTemplate.Get());
    if (auto* text = go ? go->GetComponent<DamageText>() : nullptr) text->SetValue(amount);
    return go;
}

bf::GameObject* TextSpawner::SpawnCoinText(float amount) {
    bf::GameObject* go = Spawn(coinTextTemplate.Get());
    if (auto* text = go ? go->GetComponent<CoinText>() : nullptr) text->SetValue(amount);
    return go;
}
