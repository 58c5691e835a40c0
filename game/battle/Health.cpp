/*
 * Turns damage, burning and healing into changes of one point count and passes the results on.
 * Burning ticks go through TakeDamage like any other hit, so immortality, effects and death apply
 * to them too. From there a hit either ends the owner, moves a statue through its break stages, or
 * raises hitEvent for anything else. A statue's end spans two steps: TakeDamage starts the "dead"
 * animation, and its completion pauses the battle and opens the end panel.
 */
#include "game/battle/Health.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Image.hpp"
#include "game/battle/CharacterController2D.hpp"
#include "game/battle/EnemyController.hpp"
#include "game/battle/GameController.hpp"
#include "game/battle/Statue.hpp"
#include "game/battle/TextSpawner.hpp"
#include "game/core/GameSound.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"

void Health::Start() {
    if (!characterController2D) characterController2D = GetComponent<CharacterController2D>();
    if (!statue) statue = GetComponent<Statue>();
    if (!gameController) gameController = scene().FindObjectOfType<GameController>();
    immortal = false;
    isBurning = false;
    burningDamage = 0.0f;
    burningTimer = 0.0f;
    dropBloodCount = 0;
    if (auto* fx = healFX.Get()) fx->Stop();
    if (auto* bar = healthBar.Get()) bar->SetActive(false);
    if (auto* fx = statueDestroyEff.Get()) fx->gameObject().SetActive(false);
    if (Statue* s = statue.Get()) {
        // The statue's own set-up decides its points; the maximum is taken from them.
        s->Setup();
        if (!skeleton) skeleton = gameObject().GetComponentInChildren<bf::SkeletonAnimation>(true);
        if (auto* sk = skeleton.Get(); sk && sk->state()) {
            subscriptions_.Add(sk->state()->complete.Subscribe([this](bf::TrackEntry& e) { OnAnimComplete(e); }));
        }
        // Only statues subscribe here; units never hear the immortality event.
        subscriptions_.Add(MainController::getImmortalEvent.Subscribe([this] { OnImmortal(); }));
    }
    // This must follow the statue's Setup and precede the carried-over points, or a wounded
    // survivor's reduced points would become its maximum.
    maxHealthPoint = healthPoints;
    // The maximum is the unit's own; a carried-over survivor starts with what it ended with, never more.
    if (carriedHealthPoint > 0.0f) healthPoints = std::min(carriedHealthPoint, maxHealthPoint);
}

void Health::OnDestroy() { subscriptions_.Clear(); }

bool Health::IsEnemyStatue() const {
    if (!statue) return false;
    // Both sides' statues carry the same components, so the side is told by an EnemyController on
    // the direct parent. TakeDamage relies on this check before it uses the parent without testing
    // it.
    const bf::Transform* parent = transform().parent();
    return parent && parent->gameObject().GetComponent<EnemyController>() != nullptr;
}

void Health::TakeDamage(float damage) {
    // An immortal owner shows no number, bar or effect either.
    if (immortal) return;
    healthPoints -= damage;
    ShowDamageText(damage);
    if (healthBar) {
        if (showHealthBarRoutine != 0) StopRoutine(showHealthBarRoutine);
        showHealthBarRoutine = StartRoutine(ShowHealthBar());
    }
    if (IsEnemyStatue()) {
        auto* enemyArmy = transform().parent()->gameObject().GetComponent<EnemyController>();
        Statue* s = statue.Get();
        // The gold is paid once, on the first hit that leaves the enemy statue at 100 points or
        // fewer; coinAdded blocks later hits.
        if (!s->coinAdded && healthPoints <= 100.0f) {
            enemyArmy->AddCoins(static_cast<float>(MainModel::enemyGoldBonus));
            s->coinAdded = true;
            if (auto* spawner = s->textSpawner.Get())
                spawner->SpawnCoinText(static_cast<float>(MainModel::enemyGoldBonus));
        }
        // The first hit on the statue calls out the towers.
        if (!enemyArmy->archerTowerSpawned) enemyArmy->SpawnArcherTower();
    }
    // An object with a blood effect never plays the broken ones, even if it has both.
    if (auto* fx = bloodEff.Get()) {
        fx->Play();
        ++dropBloodCount;
        if (auto* unit = characterController2D.Get()) MainController::AllyHasBeenAttacked(unit);
    } else if (!brokenEff.empty()) {
        // The draw is over three places whatever the list's length: with two effects, a draw of 2
        // plays nothing.
        const int index = engine().random().Range(0, 3);
        if (index < static_cast<int>(brokenEff.size())) {
            if (auto* fx = brokenEff[static_cast<std::size_t>(index)].Get()) fx->Play();
        }
    }
    if (healthPoints <= 0.0f) {
        Statue* s = statue.Get();
        if (!s) {
            // A unit's last hit ends here, so it raises dieEvent through Die and no hitEvent.
            Die();
            return;
        }
        if (auto* box = GetComponent<bf::BoxCollider2D>()) box->SetEnabled(false);
        // An empty bar over the rubble says nothing.
        if (auto* bar = healthBar.Get()) bar->SetActive(false);
        if (auto* fx = statueDestroyEff.Get()) {
            fx->gameObject().SetActive(true);
            fx->Play();
            // The effect's object is removed after 3 seconds, leaving it time to play.
            engine().Destroy(&fx->gameObject(), 3.0f);
        }
        // The end of this animation is what OnAnimComplete waits for; without it the end panel
        // would not be opened from here.
        if (auto* sk = skeleton.Get()) sk->SetAnimation(0, "dead", false);
        GameSound::Play("statue_collapse");
        if (IsEnemyStatue() && PlayerPrefController::GetMaxLevel() >= MainModel::levelDropKeyTreasure) {
            transform().parent()->gameObject().GetComponent<EnemyController>()->DropKey();
        }
        MainController::StatueFall(&transform(), s->isPlayer);
    } else if (statue) {
        BreakStatue(healthPoints / maxHealthPoint);
    } else if (maxHealthPoint > 0.0f) {
        hitEvent.Raise(healthPoints / maxHealthPoint);
    }
}

// Moves at most one stage per hit and never skips one, because each test also asks for the stage
// before it. A fresh statue struck down to 0.2 plays only "break_1"; the next hit plays "break_2"
// and the one after that "break_3". Healing does not bring a stage back.
void Health::BreakStatue(float f) {
    Statue* s = statue.Get();
    auto* sk = skeleton.Get();
    if (f <= 0.25f && s->state == StatueBrokenState::Break_2) {
        if (s->isPlayer) MainController::StatueImmortal();
        if (sk) sk->SetAnimation(0, "break_3", false);
        s->state = StatueBrokenState::Break_3;
    } else if (f <= 0.5f && s->state == StatueBrokenState::Break_1) {
        if (sk) sk->SetAnimation(0, "break_2", false);
        s->state = StatueBrokenState::Break_2;
    } else if (f <= 0.75f && s->state == StatueBrokenState::None) {
        if (sk) sk->SetAnimation(0, "break_1", false);
        s->state = StatueBrokenState::Break_1;
    }
}

void Health::OnAnimComplete(bf::TrackEntry& entry) {
    // The break animations complete through this handler as well, so the name has to be checked.
    if (entry.AnimationName() != "dead" || !statue) return;
    GameController::isPause = true;
    // The argument is true when the fallen statue is the enemy's.
    if (auto* gc = gameController.Get()) gc->ShowEndGamePanel(!statue->isPlayer);
}

void Health::OnImmortal() {
    // The enemy's statue is subscribed too and must ignore the event.
    if (!statue || !statue->isPlayer) return;
    StartRoutine(ImmortalFor15Seconds());
}

bf::Routine Health::ImmortalFor15Seconds() {
    immortal = true;
    co_await bf::WaitSeconds(15.0f);
    immortal = false;
}

void Health::ShowDamageText(float damage) {
    const bf::GameObject* templ = damageTextTemplate.Get();
    if (!templ) return;
    const bf::Vec2 p = transform().position();
    // Over a unit's head; on a statue at its chest, clear of the counters at the top of the view.
    const float height = statue ? 2.8f : 1.9f;
    const double now = engine().time().time;
    // Six places in two rows around the spot, taken in turn while hits keep coming within 0.4 s.
    static constexpr float kPlaces[6][2] = {{0.0f, 0.0f}, {0.65f, 0.3f}, {-0.65f, 0.3f},
                                            {0.0f, 0.6f}, {0.65f, 0.9f}, {-0.65f, 0.9f}};
    // A hit at 10.0 s takes place 0, one at 10.3 s takes place 1, and one at 10.8 s starts again
    // at 0, being 0.5 s after the last. The negative start value means no hit has been shown yet.
    damageTextStack_ = lastDamageTextTime_ >= 0.0 && now - lastDamageTextTime_ < 0.4 ? (damageTextStack_ + 1) % 6 : 0;
    lastDamageTextTime_ = now;
    const float* place = kPlaces[damageTextStack_];
    // The small random shift keeps numbers from lining up exactly when a place is used again.
    const bf::Vec2 at{p.x + place[0] + engine().random().Range(-0.08f, 0.08f), p.y + height + place[1]};
    GameController* gc = gameController.Get();
    TextSpawner::SpawnDamageText(engine(), *templ, at, damage, nullptr, gc ? &gc->numbersView : nullptr);
}

void Health::Heal(float reGenPercent) {
    if (auto* fx = healFX.Get()) {
        fx->Clear();
        fx->Play();
    }
    if (auto* bar = healthBar.Get(); bar && !bar->activeSelf()) showHealthBarRoutine = StartRoutine(ShowHealthBar());
    // With a maximum of 150, healing by 20 adds 30 points; from 130 the result is held at 150.
    healthPoints = std::min(maxHealthPoint, healthPoints + maxHealthPoint / 100.0f * reGenPercent);
}

void Health::Burned(bool toBurn, float damagePerSecond) {
    isBurning = toBurn;
    burningDamage = damagePerSecond;
    if (auto* fx = burningEff.Get()) {
        if (toBurn) {
            fx->Play();
        } else {
            fx->Stop();
        }
    }
}

void Health::Die() {
    if (auto* bar = healthBar.Get()) bar->SetActive(false);
    // The unit dies first, so listeners of dieEvent find its death already handled.
    if (auto* unit = characterController2D.Get()) unit->Die();
    dieEvent.Raise();
    if (auto* pool = bloodDeadTemplate.Get()) {
        const bf::Vec2 p = transform().position();
        // The pool lies one unit to the left of an owner with positive x scale, and one to the
        // right of a mirrored one.
        const float dx = transform().lossyScale().x > 0.0f ? -1.0f : 1.0f;
        engine().Instantiate(*pool, bf::Vec2{p.x + dx, p.y});
    }
}

int Health::CompareTo(const Health* other) const {
    if (!other) return 1;
    if (healthPoints < other->healthPoints) return -1;
    return healthPoints > other->healthPoints ? 1 : 0;
}

void Health::DropBlood() {
    auto* splash = bloodTemplate.Get();
    if (!splash) return;
    // One random value shifts both axes, so splashes fall along a diagonal through the owner.
    const float r = engine().random().Range(-0.5f, 0.5f);
    const bf::Vec2 p = transform().position();
    engine().Instantiate(*splash, bf::Vec2{p.x + r, p.y + r});
}

void Health::Update() {
    if (isBurning) {
        burningTimer += engine().time().deltaTime;
        if (burningTimer >= 1.0f) {
            TakeDamage(burningDamage);
            // The timer restarts from zero, so one long frame gives a single tick: after 2.5 s
            // burning hurts once, not twice.
            burningTimer = 0.0f;
        }
    }
    // The fill is refreshed only while the bar is visible, which also covers changes made between
    // hits.
    if (auto* bar = healthBar.Get(); bar && bar->activeSelf()) {
        if (auto* fill = image.Get()) fill->fillAmount = healthPoints / maxHealthPoint;
        // A figure turning round must not mirror its bar: undo the owner's flip.
        const float flip = transform().lossyScale().x < 0.0f ? -1.0f : 1.0f;
        // The absolute value drops last frame's sign before the new one is applied; otherwise a
        // mirrored owner's bar would flip every frame.
        bar->transform().localScale.x = std::fabs(bar->transform().localScale.x) * flip;
    }
}

bf::Routine Health::ShowHealthBar() {
    bf::GameObject* bar = healthBar.Get();
    if (!bar || bar->activeSelf()) co_return;
    bar->SetActive(true);
    co_await bf::WaitSeconds(showHealthBarTime);
    if (auto* b = healthBar.Get()) b->SetActive(false);
    showHealthBarRoutine = 0;
}
