/*
 * Prepares a statue for battle and plays its reactions to gold and immortality. Setup does the
 * preparation once, whether it is called directly or from Start, and subscribes to the
 * controller's events; those events then drive the coin texts and the timed shield. The
 * subscriptions capture this, so OnDestroy drops them.
 */
#include "game/battle/Statue.hpp"

#include "engine/render/ParticleSystem.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "game/battle/GoldTextPopup.hpp"
#include "game/battle/Health.hpp"
#include "game/battle/PlayerController.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"

void Statue::Setup() {
    if (setUp_) return;
    setUp_ = true;
    if (shieldStartEff && shieldEndEff) {
        shieldStartEff->Stop();
        shieldEndEff->Stop();
    }
    state = StatueBrokenState::None;
    const int level = PlayerPrefController::GetLevel();
    // An enemy statue below level 3 keeps the health already on its component. Otherwise the table
    // value grows by 100 per level: at level 5 it gets 500 on top.
    if (isPlayer || level >= 3) {
        if (auto* health = GetComponent<Health>()) {
            const StatManager& table = baseStat ? *baseStat : MainModel::baseStat;
            health->healthPoints = table.GetStat(CharacterClass::Statue, Stat::Health) + level * 100.0f;
        }
    }
    if (auto* canvas = goldCanvas.Get()) canvas->SetActive(false);
    coinAdded = false;
    subscriptions_.Add(MainController::getImmortalEvent.Subscribe([this] { OnImmortal(); }));
    if (isPlayer)
        subscriptions_.Add(MainController::bonusCoinEvent.Subscribe([this](int value) {
            if (auto* spawner = textSpawner.Get()) spawner->SpawnCoinText(static_cast<float>(value));
        }));
}

void Statue::Start() { Setup(); }

void Statue::OnDestroy() { subscriptions_.Clear(); }

void Statue::OnImmortal() {
    if (auto* spawner = textSpawner.Get(); spawner && isPlayer)
        spawner->SpawnCoinText(static_cast<float>(PlayerController::IMMORTAL_GOLD));
    if (!shieldStartEff || !shieldEndEff) return;
    StartRoutine(ShieldRoutine());
}

// Runs 15 s of shield, then 3 s of its ending effect. OnImmortal has checked both effects before
// the start; after each wait they are tested again, since they may be gone by then.
bf::Routine Statue::ShieldRoutine() {
    shieldStartEff->gameObject().SetActive(true);
    shieldEndEff->gameObject().SetActive(true);
    shieldStartEff->Play();
    shieldEndEff->Stop();
    co_await bf::WaitSeconds(15.0f);
    if (shieldStartEff) shieldStartEff->Stop();
    if (shieldEndEff) shieldEndEff->Play();
    co_await bf::WaitSeconds(3.0f);
    if (shieldEndEff) shieldEndEff->Stop();
}

void Statue::ShowGoldText(int goldAmount) {
    bf::GameObject* canvas = goldCanvas.Get();
    bf::Text* text = goldText.Get();
    if (!canvas || !text) return;
    bf::RectTransform* rect = GoldTextPopup::Show(*canvas, *text, goldAmount);
    auto* tweens = engine().GetService<bf::TweenManager>();
    if (!tweens || !rect) return;
    const float x = static_cast<float>(engine().random().Range(-2, 2));
    tweens->To(
        *rect, [rect] { return rect->anchoredPosition; }, [rect](bf::Vec2 v) { rect->anchoredPosition = v; },
        bf::Vec2{x, 1.0f}, 2.0f);
    // Fades over the same 2 s as the drift, so both end together.
    GoldTextPopup::FadeAndHide(*tweens, *canvas, *text, 2.0f);
}
