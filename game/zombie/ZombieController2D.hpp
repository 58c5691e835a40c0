#pragma once
// ZombieController2D: the behaviour every zombie shares. No orders: it walks at the player's statue, turns
// to a player unit (or the fence) its noticing area reports, stops and strikes when the target is in
// reach, strikes again after every blow while the target stays in reach, and walks after it when it steps
// out; a blow lands only within reach. When the target dies it looks for the next one. Units that retreat
// into the player's home area are left alone: the zombie goes back to the statue.
//
// A zombie is a child of the wave director (ZombieEnemyController), which gives it the player's statue and
// border. Its kind (a Zombie on the same object) supplies the animations and how a blow lands.
#include <string>
#include <vector>

#include "engine/core/Core.hpp"
#include "game/core/GameTypes.hpp"
#include "game/core/OwnedSubscriptions.hpp"

namespace bf {
class Collider2D;
}
class Zombie;
class ZombieObserver;
class ZombieAttackRange;
class ZombieWeaponCollider;
class ZombieEnemyController;
class Mover;
class Health;
class StatManager;

class ZombieController2D : public bf::Component {
    BF_COMPONENT(ZombieController2D)
public:
    // ---- template values ----
    CharacterClass characterClass = CharacterClass::Zombie_Normal;
    bf::Ref<bf::Collider2D> observerCollider, attackRangeCollider, weaponCollider;
    bf::Ref<bf::Collider2D> bodyCollider;
    const StatManager* baseStat = nullptr;  // MainModel::baseStat when null

    // ---- stats ----
    float attackRange = 1.0f;
    float damage = 0.0f;
    float attackSpeed = 1.0f;
    float movementSpeed = 1.0f;
    float cost = 0.0f;

    // ---- state ----
    BodyState bodyState = BodyState::None;
    bf::Ref<bf::GameObject> target;
    bool chasingTarget = true;
    bf::Ref<bf::GameObject> oppositeStatue;
    bf::Vec2 oppositeStatuePos{}, oppositeBorderPos{};
    bf::Vec2 m_destination{};
    bool isDead = false;
    float growlTimer = 0.0f;
    ArmyStatus status = ArmyStatus::Attack;
    bf::Ref<Zombie> myZombie;
    bf::Ref<Mover> mover;
    bf::Ref<ZombieEnemyController> zombieEnemyController;
    bf::Ref<ZombieWeaponCollider> weaponComp;

    CharacterClass MyClass() const { return characterClass; }
    bf::GameObject* Target() const { return target.Get(); }
    // Setting a target: none looks around for one; anything else is chased (Algorithms of the kinds).
    void SetTarget(bf::GameObject* t);
    bool ChasingTarget() const { return chasingTarget; }
    void SetChasingTarget(bool value) { chasingTarget = value; }
    bf::GameObject* OppositeStatue() const { return oppositeStatue.Get(); }
    bool IsDead() const { return isDead; }
    void SetIsDead(bool value) { isDead = value; }

    // Damage, attack speed, movement speed and hit points from the class table times statRatio.
    void SetupStats(float statRatio);
    void Attack();
    // Walks after the target (every kind), or strikes at once when it is already in reach.
    void ChaseTarget();
    // Whether the reach area overlaps the target now.
    bool TargetInReach();
    // A fight animation ended: strike again while the target is in reach, else walk after it.
    void OnBlowEnded();
    void TargetExit();
    void Fight();
    void DetectNearByEnemies();
    void Die();
    void OnCharacterDead(bf::GameObject* o);
    void Growl();
    void SetMoveAnim();
    void SetScale();
    bool IsTargetInHome() const;
    bool IsTargetInHome(const bf::Transform& t) const;
    bool ReachDestination() const;
    void SetDestination(bf::Vec2 d) { m_destination = d; }
    bf::Vec2 GetDestination() const { return m_destination; }
    bf::Vec2 MyDestination() const { return m_destination; }
    void SetTargetDestination();
    bf::Vec2 MoveDirection() const;
    void ActivateWeapon(bool active);
    void ActivateAttackRange(bool active);
    void SetOrderInLayer(int order);
    void UpdateDailyRecord();
    ZombieObserver* MyObserver() const;
    ZombieAttackRange* MyAttackRangeCollider() const;
    Health* GetHealth() const;
    // Whether the object is one a zombie hunts: a living player unit or the fence, outside the home area.
    bool IsPrey(const bf::GameObject& go) const;
    static bool IsFence(const bf::GameObject& go);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    OwnedSubscriptions subscriptions_;
};

#include "game/zombie/Zombie.hpp"
#include "game/zombie/ZombieAttackRange.hpp"
#include "game/zombie/ZombieEnemyController.hpp"
#include "game/zombie/ZombieObserver.hpp"
#include "game/zombie/ZombieWeaponCollider.hpp"
