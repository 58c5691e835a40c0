#pragma once
// CharacterController2D: one unit of either army. It follows its army's order (Defence, Attack, Back),
// walks where the order sends it, turns to the enemies its sensing area reports, closes to striking
// distance and strikes on its timer through its troop type (IFightable), idles and relaxes, celebrates a
// fallen enemy statue, and on death hands back its population and its formation slot.
//
// A unit is a child of its army's object (PlayerController or EnemyController) and finds the army, the
// army's DefencePositionConfig and the anchors through its parents when it awakes. Its figure is a child
// object with a SkeletonAnimation; the weapon and sensing area are child objects switched on and off.
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/core/Core.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "game/battle/ComponentEvent.hpp"
#include "game/core/GameTypes.hpp"
#include "game/core/OwnedSubscriptions.hpp"

namespace bf {
class SkeletonAnimation;
class Rigidbody2D;
class TrackEntry;
struct EventData;
}  // namespace bf
class Mover;
class ObservationArea;
class PlayerController;
class EnemyController;
class DefencePositionConfig;
class StatManager;
class Health;
class IFightable;
class ISpawnable;

class CharacterController2D : public bf::Component {
    BF_COMPONENT(CharacterController2D)
public:
    // ---- template values ----
    CharacterClass characterClass = CharacterClass::Sword;
    bool isPlayerTrooper = true;
    bool isClone = false;
    bf::Ref<Mover> mover;
    bf::Ref<bf::SkeletonAnimation> skeleton;
    const StatManager* baseStat = nullptr;  // MainModel::baseStat when null
    bf::Ref<bf::GameObject> observer;
    bf::Ref<ObservationArea> myObserver;
    bf::Ref<bf::GameObject> weapon;
    float attackRange = 1.0f;
    float baseAttackRange = 1.0f;
    float rangeOffset = 0.0f;
    float attackDuration = 5.0f;
    float editorAttackRange = -1.0f;  // the template's reach before any map adjustment (set at the first SetupStats)

    // ---- state ----
    float attackTimer = 0.0f;
    ArmyStatus status = ArmyStatus::Defence;
    ArmyStatus lastStatus = ArmyStatus::Defence;
    BodyState bodyState = BodyState::None;
    bool isDead = false;
    bf::Ref<bf::GameObject> target;
    bf::Vec2 m_destination{};
    bf::Vec2 homePos{}, defencePos{}, oppositeStatuePos{}, borderPos{}, oppositeBorderPos{};
    bf::Ref<PlayerController> player;
    bf::Ref<EnemyController> enemy;
    bf::Ref<DefencePositionConfig> config;
    int slotIndex = 0;
    bf::Ref<bf::Rigidbody2D> m_rigidbody2D;
    bf::RoutineId followArmyRoutine = 0;
    bf::RoutineId relaxRoutine = 0;

    // ---- stats (filled by SetupStats on the army's templates) ----
    float bagSize = 0.0f;
    float attackSpeed = 1.0f;
    float movementSpeed = 1.0f;
    float summonLimit = 0.0f;
    float damage = 0.0f;
    float cost = 0.0f;

    std::vector<std::string> fightAnims;
    std::vector<std::string> listSoundDie;
    ComponentEvent<> reachDestinationEvent;

    // ---- stats ----
    float GetStatByLevel(Stat stat, int level) const;
    void SetupStats(float statRatio = 1.0f);
    void UpdateStatByMap();
    int GetLevel(CharacterClass c) const;
    int GetEnemyLevel(CharacterClass c) const;
    const StatManager& GetBaseStat() const;
    static int GetValueByClass(CharacterClass c);

    // ---- orders ----
    void OnChangeStatus(ArmyStatus s);
    void DoAction();
    void Defence();
    void Attack();
    void GoHome();
    void ArcherTowerBackHome();
    void ArcherTowerOut();
    void GoToBorder();
    void SupportAlly();
    void FollowArmy();

    // ---- per frame and geometry ----
    bool ReachDestination();
    std::optional<bool> IsTargetInRange();
    bool IsTargetInHome() const;
    void SetTargetDestination();
    void SetMoveAnim();
    void SetScale();
    void Idle();

    // ---- formation ----
    void FindEmptySlot();
    void UpdateDefencePos(int slotIndex, int row, bool isPlayer);
    void MoveToBackRow();

    // ---- combat and death ----
    void AttackBehaviour();
    void OnAnimEvent(bf::TrackEntry& entry, const bf::EventData& event);
    void OnAnimComplete(bf::TrackEntry& entry);
    // Archers: the shot of a bow strike, an arrow flying from the shot point to the target.
    void LaunchProjectile();
    void Heal(float percent);
    void Fall();
    void Die();
    void UpdateDailyRecord();

    // ---- events ----
    void OnTroopDead(bf::GameObject* o);
    void OnAllyHasBeenAttacked(CharacterController2D* u);
    void OnStatueFall(bf::Transform* statue, bool isPlayerSide);

    // ---- body helpers ----
    void SetAnimation(int track, const std::string& name, bool loop);
    void SetAnimationSpeed(float speed);
    void FreezeX();
    void UnFreezeX();
    void ActiveObserver(bool active);
    void ActiveWeapon(bool active);
    void SetOrderInLayer(int order);
    void ClearAnimationTracks();
    void LoadSkin();
    // The skin a troop of class c wears on its side: `look` is the player's class level - 1, the enemy's
    // strength record for its class (the enemy's tower: its own class level - 1).
    static std::string TroopSkin(CharacterClass c, bool isPlayer, int look);

    // ---- accessors ----
    bool IsDead() const { return isDead; }
    bool IsPlayerTrooper() const { return isPlayerTrooper; }
    bf::GameObject* GetTarget() const { return target.Get(); }
    void SetTarget(bf::GameObject* t) { target = t; }
    void SetBodyState(BodyState s) { bodyState = s; }
    CharacterClass GetCharacterClass() const { return characterClass; }
    ArmyStatus GetStatus() const { return status; }
    void SetDestination(bf::Vec2 d) { m_destination = d; }
    bf::Vec2 GetDestination() const { return m_destination; }
    bf::Vec2 MyDestination() const { return m_destination; }
    bf::Vec2 MoveDirection();
    float AttackRange() const { return attackRange; }
    void SetAttackRange(float r) { attackRange = r; }
    float MovementSpeed() const { return movementSpeed; }
    ObservationArea* MyObserver() const { return myObserver.Get(); }
    bf::SkeletonAnimation* GetSkeleton() const { return skeleton.Get(); }
    Health* GetHealth() const;
    IFightable* GetFightable() const;
    ISpawnable* GetSpawnable() const;
    int GetPriority() const;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Whether the target is a unit or a zombie (not a statue).
    bool TargetIsFighter() const;

private:
    bool IsTowerOrMiner() const;
    // A miner back from a Back order goes to dig again.
    void ResumeMining();
    bf::Routine RelaxTimer(float seconds);
    bf::Routine FollowArmyRoutine();
    void StopFollow();
    std::vector<bf::Ref<CharacterController2D>>* ArmyTroops() const;

    OwnedSubscriptions subscriptions_;      // hub events, dropped at death
    OwnedSubscriptions armySubscriptions_;  // the army's order and the statue fall
    OwnedSubscriptions animSubscriptions_;
};

// The classes held by reference above, complete for every user of this header.
#include "game/battle/DefencePositionConfig.hpp"
#include "game/battle/EnemyController.hpp"
#include "game/battle/Mover.hpp"
#include "game/battle/ObservationArea.hpp"
#include "game/battle/PlayerController.hpp"
