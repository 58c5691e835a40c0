#pragma once
// Health: the hit points of everything that can be destroyed in a battle (units, statues). Takes damage,
// heals, burns over time, shows a small bar after hits, and at zero hands over to its owner's death. On a
// statue it also drives the break stages, the collapse, the enemy's last-stand gold and the immortality of
// the player's statue.
#include <vector>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Core.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/ui/Image.hpp"
#include "game/battle/ComponentEvent.hpp"
#include "game/core/OwnedSubscriptions.hpp"

namespace bf {
class Image;
class ParticleSystem;
class SkeletonAnimation;
class TrackEntry;
}  // namespace bf
class CharacterController2D;
class Statue;
class GameController;

class Health : public bf::Component {
    BF_COMPONENT(Health)
public:
    float healthPoints = 100.0f;
    float maxHealthPoint = 100.0f;
    float showHealthBarTime = 2.0f;
    bf::Ref<bf::GameObject> healthBar;  // optional; hidden at start
    bf::Ref<bf::Image> image;           // the bar's fill
    bf::Ref<bf::ParticleSystem> statueDestroyEff;
    bf::Ref<bf::ParticleSystem> bloodEff;                // living beings
    std::vector<bf::Ref<bf::ParticleSystem>> brokenEff;  // statues: one of the first three per hit
    bf::Ref<bf::ParticleSystem> burningEff;
    bf::Ref<bf::GameObject> bloodDeadTemplate;
    bf::Ref<bf::GameObject> bloodTemplate;
    bf::Ref<bf::ParticleSystem> healFX;
    // Optional: a DamageText placed over the object for every hit that lands, gone 0.5 s later.
    bf::Ref<bf::GameObject> damageTextTemplate;

    bf::Ref<CharacterController2D> characterController2D;
    bf::Ref<Statue> statue;
    bf::Ref<GameController> gameController;
    bf::Ref<bf::SkeletonAnimation> skeleton;  // statues only

    // A survivor of the last zombie day: the points it ended with, capped by its maximum at start (-1: none).
    float carriedHealthPoint = -1.0f;
    // After every hit that leaves points: points ÷ maximum. At zero, after the owner's death: dieEvent. Owners
    // that are not units (zombies, the fence) hear their hits and their end through these.
    ComponentEvent<float> hitEvent;
    ComponentEvent<> dieEvent;

    bool immortal = false;
    bool isBurning = false;
    float burningDamage = 0.0f;
    float burningTimer = 0.0f;
    int dropBloodCount = 0;
    bf::RoutineId showHealthBarRoutine = 0;

    // Subtracts damage unless immortal; shows the bar, plays hit effects, and at zero or below dies (units)
    // or collapses (statues).
    void TakeDamage(float damage);
    // Adds reGenPercent per cent of the maximum, capped at the maximum.
    void Heal(float reGenPercent);
    void Burned(bool toBurn, float damagePerSecond);
    void Die();
    bool IsDead() const { return healthPoints <= 0.0f; }
    bool IsFullHP() const { return healthPoints >= maxHealthPoint; }
    float GetFraction() const { return healthPoints / maxHealthPoint; }
    float GetHealthPoint() const { return healthPoints; }
    void SetHealthPoint(float value) { healthPoints = value; }
    void SetMaxHP(float value) { maxHealthPoint = value; }
    // Orders by current points, lowest first; a missing other orders before this one (1).
    int CompareTo(const Health* other) const;
    void DropBlood();

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void BreakStatue(float fraction);
    void OnAnimComplete(bf::TrackEntry& entry);
    void OnImmortal();
    bool IsEnemyStatue() const;
    void ShowDamageText(float damage);
    bf::Routine ShowHealthBar();
    bf::Routine ImmortalFor15Seconds();

    // Hits close together fan their numbers out instead of printing them on top of each other.
    double lastDamageTextTime_ = -1.0;
    int damageTextStack_ = 0;
    OwnedSubscriptions subscriptions_;
};

// The classes held by reference above, complete for every user of this header.
#include "game/battle/CharacterController2D.hpp"
#include "game/battle/GameController.hpp"
#include "game/battle/Statue.hpp"
