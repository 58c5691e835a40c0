/*
 * Drives one battle unit of either army, from spawning to its death or its side's victory. Awake
 * links the unit to the army above it and copies that army's positions and order; Start then takes
 * a place in the formation, carries out the order and listens to the skeleton. After that, Update
 * works from four shared values: the army's order (status), target, m_destination and bodyState.
 * It walks until the target is in reach and then asks the unit's IFightable to strike. A strike
 * plays out through the animation callbacks: OnAnimEvent produces its effect and OnAnimComplete
 * chains the next animation or frees bodyState, without which Update does not move on. isDead
 * shuts off nearly all of this, for the fallen and for the winners alike.
 */
#include "game/battle/CharacterController2D.hpp"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/physics/CapsuleCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SkeletonRenderer.hpp"
#include "game/battle/Archer.hpp"
#include "game/battle/DefencePositionConfig.hpp"
#include "game/battle/EnemyController.hpp"
#include "game/battle/GameController.hpp"
#include "game/battle/Health.hpp"
#include "game/battle/MapManager.hpp"
#include "game/battle/Miner.hpp"
#include "game/battle/Mover.hpp"
#include "game/battle/ObservationArea.hpp"
#include "game/battle/PlayerController.hpp"
#include "game/battle/Projectile.hpp"
#include "game/battle/WeaponCollider.hpp"
#include "game/battle/Wizard.hpp"
#include "game/core/GameExtension.hpp"
#include "game/core/GameSound.hpp"
#include "game/core/IFightable.hpp"
#include "game/core/ISpawnable.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/WinStreak.hpp"
#include "game/core/PlayerPrefController.hpp"

namespace {
template <class T>
bool OneOf(T value, std::initializer_list<T> list) {
    return std::find(list.begin(), list.end(), value) != list.end();
}
// These two shoot through the same chain of attack animations and may hit a target at any height,
// so the range tests waive the vertical limit for them.
bool IsArcherLike(CharacterClass c) { return c == CharacterClass::Archer || c == CharacterClass::Archer_Tower; }
}  // namespace

// ---------------------------------------------------------------------------------------------- stats

const StatManager& CharacterController2D::GetBaseStat() const { return baseStat ? *baseStat : MainModel::baseStat; }

// Adds a share of the base value that grows with the level: a base of 200 gives 220 at level 2,
// 230 at level 3 and 260 at level 4. Any other level, 1 included, gives the plain base.
float CharacterController2D::GetStatByLevel(Stat stat, int level) const {
    const float b = GetBaseStat().GetStat(characterClass, stat);
    float k = 0.0f;
    if (level == 2) k = 0.1f;
    if (level == 3) k = 0.15f;
    if (level == 4) k = 0.3f;
    return b + k * b;
}

int CharacterController2D::GetLevel(CharacterClass c) const {
    return PlayerPrefController::GetCharacterClassLevel(c, isPlayerTrooper);
}

// The first entry for the class wins. With no enemy army or no entry the result is 0, which
// LoadSkin uses directly as the number of the skin.
int CharacterController2D::GetEnemyLevel(CharacterClass c) const {
    if (const EnemyController* army = enemy.Get()) {
        for (const auto& entry : army->enemyCharacterLevelConfigs) {
            if (entry.characterClass == c) return static_cast<int>(entry.level);
        }
    }
    return 0;
}

// Works each value out afresh from the table, so a repeated call does not pile bonuses up. Player
// units get the level share plus their upgrades. For enemies, statRatio and the win streak bonus
// raise damage and health alone: a base damage of 10 with ratio 1.5 and bonus 0.2 gives 10 * 1.5 *
// 1.2 = 18.
void CharacterController2D::SetupStats(float statRatio) {
    // The template's own reach, kept so that a second set-up (the enemy's strength records) or a later
    // battle does not shorten an archer's range on the fog map again.
    if (editorAttackRange < 0.0f) editorAttackRange = attackRange;
    attackRange = editorAttackRange;
    const StatManager& table = GetBaseStat();
    const CharacterClass c = characterClass;
    Health* health = GetHealth();
    ISpawnable* spawnable = GetSpawnable();
    if (isPlayerTrooper) {
        const int level = GetLevel(c);
        // The upgrade bonus is linear: an impact of 2 at upgrade level 3 adds 6, and at level 0
        // nothing.
        auto up = [c](Stat s) {
            return PlayerPrefController::GetImpactAmount(c, s) *
                   static_cast<float>(PlayerPrefController::GetUpgradeLevel(c, s));
        };
        damage = GetStatByLevel(Stat::Damage, level) + up(Stat::Damage);
        cost = table.GetStat(c, Stat::Cost);
        movementSpeed = GetStatByLevel(Stat::MovementSpeed, level) + up(Stat::MovementSpeed);
        attackSpeed = GetStatByLevel(Stat::AttackSpeed, level) + up(Stat::AttackSpeed);
        bagSize = table.GetStat(c, Stat::BagSize) + up(Stat::BagSize);
        summonLimit = table.GetStat(c, Stat::SummonLimit) + up(Stat::SummonLimit);
        // Here the upgrade is subtracted, since a better unit trains faster: a table time of 10
        // with a bonus of 3 gives 7.
        if (spawnable) spawnable->SetTrainingTime(table.GetStat(c, Stat::TrainingTime) - up(Stat::TrainingTime));
        if (health) health->healthPoints = GetStatByLevel(Stat::Health, level) + up(Stat::Health);
    } else {
        const auto w = static_cast<float>(win_streak::EnemyBonus(MainModel::winStreark, MainModel::enemyStatBonus));
        damage = table.GetStat(c, Stat::Damage) * statRatio * (1.0f + w);
        cost = table.GetStat(c, Stat::Cost);
        movementSpeed = table.GetStat(c, Stat::MovementSpeed);
        attackSpeed = table.GetStat(c, Stat::AttackSpeed);
        bagSize = table.GetStat(c, Stat::BagSize);
        summonLimit = table.GetStat(c, Stat::SummonLimit);
        if (spawnable) spawnable->SetTrainingTime(table.GetStat(c, Stat::TrainingTime));
        if (health) health->healthPoints = table.GetStat(c, Stat::Health) * statRatio * (1.0f + w);
    }
    // Has to come last, because it changes the values assigned above in place.
    UpdateStatByMap();
}

// Applies the field's rule to the finished stats. It multiplies and adds in place, so it must
// follow a fresh SetupStats: run twice on snow, a speed of 5 would drop to 4 and then to 3.2. With
// no played map the stats stay as they are.
void CharacterController2D::UpdateStatByMap() {
    const MapConfig* map = MapManager::PlayedMap();
    if (!map) return;
    switch (map->type) {
        case MapType::Meadow:
            // The meadow favours the player's side alone, while snow slows both armies.
            if (isPlayerTrooper) {
                if (Health* health = GetHealth()) health->healthPoints += 20.0f;
            }
            break;
        case MapType::Snow:
            attackSpeed *= 0.8f;
            movementSpeed *= 0.8f;
            break;
        case MapType::Fog:
            // An archer's range of 10 becomes 7 in fog; other classes, tower archers included,
            // keep theirs.
            if (characterClass == CharacterClass::Archer) attackRange *= 0.7f;
            baseAttackRange = attackRange;
            break;
        case MapType::Normal:
        case MapType::Lava:
            break;
    }
}

int CharacterController2D::GetValueByClass(CharacterClass c) {
    // What a death gives back to its army's population: the troop value, counted down.
    return -MainModel::GetTroopValueByClass(c);
}

// ------------------------------------------------------------------------------------------ lookups

Health* CharacterController2D::GetHealth() const { return GetComponent<Health>(); }
IFightable* CharacterController2D::GetFightable() const { return GetComponent<IFightable>(); }
ISpawnable* CharacterController2D::GetSpawnable() const { return GetComponent<ISpawnable>(); }
// A unit without an ISpawnable gets -1, below any priority of 0 or more, so the formation treats
// it as the lowest.
int CharacterController2D::GetPriority() const {
    ISpawnable* s = GetSpawnable();
    return s ? s->GetPriority() : -1;
}

// These two classes stay out of the defence formation and do not leave their work to help an
// attacked ally.
bool CharacterController2D::IsTowerOrMiner() const {
    return characterClass == CharacterClass::Archer_Tower || characterClass == CharacterClass::Miner;
}

bool CharacterController2D::TargetIsFighter() const {
    const bf::GameObject* t = target.Get();
    // Troops and zombies fight through their kind (IFightable); a statue has none.
    return t && (t->GetComponent<CharacterController2D>() || t->GetComponent<IFightable>());
}

// Gives the army's own list, not a copy, so Die can remove the unit from it. It is null for a unit
// that found no army in Awake.
std::vector<bf::Ref<CharacterController2D>>* CharacterController2D::ArmyTroops() const {
    if (PlayerController* p = player.Get()) return &p->spawnedTroops;
    if (EnemyController* e = enemy.Get()) return &e->enemySpawnedTroops;
    return nullptr;
}

// ---------------------------------------------------------------------------------------- lifecycle

void CharacterController2D::Awake() {
    // Until an order moves it, a unit stays where it was made.
    m_destination = transform().position();
    // References already set are kept; only missing ones are looked up.
    if (!mover) mover = GetComponent<Mover>();
    if (!m_rigidbody2D) m_rigidbody2D = GetComponent<bf::Rigidbody2D>();
    if (!skeleton) skeleton = gameObject().GetComponentInChildren<bf::SkeletonAnimation>(true);
    const bf::Transform* parent = transform().parent();
    // A unit without a parent belongs to no army: it gets no orders and keeps the default
    // positions.
    if (!parent) return;
    if (isPlayerTrooper) {
        if (auto* army = parent->gameObject().GetComponentInParent<PlayerController>()) {
            player = army;
            config = army->GetComponent<DefencePositionConfig>();
            homePos = army->GetHomePos();
            defencePos = army->GetDefencePos();
            oppositeStatuePos = army->GetOppositeStatuePos();
            borderPos = army->GetBorderPos();
            oppositeBorderPos = army->GetOppositeBorderPos();
            // The order in force is read once here, because the event reports only later changes.
            // Start then acts on it.
            status = army->armyStatus;
            armySubscriptions_.Add(
                army->playerChangeStatusEvent.Subscribe([this](ArmyStatus s) { OnChangeStatus(s); }));
        }
    } else if (auto* army = parent->gameObject().GetComponentInParent<EnemyController>()) {
        enemy = army;
        config = army->GetComponent<DefencePositionConfig>();
        homePos = army->GetHomePos();
        defencePos = army->GetDefencePos();
        oppositeStatuePos = army->GetOppositeStatuePos();
        borderPos = army->GetBorderPos();
        oppositeBorderPos = army->GetOppositeBorderPos();
        status = army->armyStatus;
        armySubscriptions_.Add(army->changeStatusEvent.Subscribe([this](ArmyStatus s) { OnChangeStatus(s); }));
    }
    if (auto* go = observer.Get()) myObserver = go->GetComponent<ObservationArea>();
}

void CharacterController2D::Start() {
    armySubscriptions_.Add(MainController::statueFallEvent.Subscribe(
        [this](bf::Transform* statue, bool isPlayerSide) { OnStatueFall(statue, isPlayerSide); }));
    // This and the next subscription sit in the group that Die clears, so a fallen unit stops
    // reacting to attacked allies and to other deaths. The army's group lasts until OnDestroy.
    subscriptions_.Add(MainController::teammateHasBeenAttackEvent.Subscribe(
        [this](CharacterController2D* u) { OnAllyHasBeenAttacked(u); }));
    subscriptions_.Add(MainController::deadEvent.Subscribe([this](bf::GameObject* o) { OnTroopDead(o); }));
    isDead = false;
    attackTimer = 0.0f;
    baseAttackRange = attackRange;
    bodyState = BodyState::None;
    if (auto* go = weapon.Get()) {
        if (auto* w = go->GetComponent<WeaponCollider>()) {
            // The weapon receives its damage here, so SetupStats has to have run before Start.
            w->SetDamage(damage);
            w->SetController2D(this);
        }
    }
    ActiveWeapon(false);
    if (IsArcherLike(characterClass) || characterClass == CharacterClass::Healer) ActiveObserver(false);
    SetMoveAnim();
    // The enemy's list is left as it is, and Die plays no voice when the list is empty.
    if (isPlayerTrooper) listSoundDie = {"voice_human_die_1", "voice_human_die_2", "voice_human_die_3"};
    // Must precede DoAction: a defence order walks to defencePos, which the slot found here
    // replaces.
    if (!IsTowerOrMiner()) FindEmptySlot();
    DoAction();
    // A little extra reach, different for each unit, so that units of one class do not all stop at
    // the same distance: a range of 2 becomes 2.01 to 2.1.
    rangeOffset = engine().random().Range(0.01f, 0.1f);
    if (auto* sk = skeleton.Get(); sk && sk->state()) {
        animSubscriptions_.Add(
            sk->state()->event.Subscribe([this](bf::TrackEntry& e, const bf::EventData& ev) { OnAnimEvent(e, ev); }));
        animSubscriptions_.Add(sk->state()->complete.Subscribe([this](bf::TrackEntry& e) { OnAnimComplete(e); }));
    }
    // The animations whose end sets bodyState back to None in OnAnimComplete's strikeEnd. A new
    // strike that ends there must be listed, or its unit stays in the state it struck in.
    fightAnims = {"stab", "slash", "jump_attack", "low_stab", "stab", "magic_attack", "attack_2", "attack_3"};
    LoadSkin();
    SetScale();
}

// The handlers hold a pointer to this unit, so they have to be dropped before it is gone.
void CharacterController2D::OnDestroy() {
    subscriptions_.Clear();
    armySubscriptions_.Clear();
    animSubscriptions_.Clear();
}

// The order of steps matters: recall a strayed defender, renew the attack order, walk, then stop
// here if a strike or fall is running, and only then idle, aim or strike.
void CharacterController2D::Update() {
    if (isDead || GameController::isPause) return;
    // Runs on while walking too, so a unit that arrives after a long march can strike at once.
    attackTimer += engine().time().deltaTime;
    const bf::Vec2 pos = transform().position();
    if (status == ArmyStatus::Defence) {
        const bool enemySide = isPlayerTrooper ? pos.x > defencePos.x : pos.x < defencePos.x;
        // Recalls a defender that chased too far ahead of its post. With the post at x = 10, a
        // player unit at x = 22 and the same height is 12 away and turns back; one that is 12
        // behind the post is left alone.
        if (bf::Vec2::Distance(pos, defencePos) >= 11.0f && enemySide) {
            Defence();
            // Defence may just have switched the observer on. It goes off again so that the way
            // back is not broken by a new target; a fighter's Idle turns it on at the post.
            ActiveObserver(false);
        }
    }
    // Renewed every frame without a target, so a unit whose target has fallen resumes its march to
    // the statue.
    if (status == ArmyStatus::Attack && !target) Attack();
    // With a target, ReachDestination means the target is in reach, so the walk stops at striking
    // distance and not on top of it. Units that are Working, Attacking or Falling do not walk.
    if (!ReachDestination() &&
        OneOf(bodyState, {BodyState::Moving, BodyState::Defending, BodyState::Idle, BodyState::None})) {
        if (Mover* m = mover.Get()) m->MoveTo(m_destination, movementSpeed);
        SetMoveAnim();
        SetScale();
    }
    // A strike or a fall runs to its end: a knocked-down unit neither stands, moves nor strikes until then.
    if (bodyState == BodyState::Attacking || bodyState == BodyState::Falling) return;
    if (ReachDestination() && !target && bodyState != BodyState::Idle) Idle();
    if (!target) return;
    // A target that has withdrawn behind its own border is given up, otherwise the unit would
    // follow it into its home.
    if (IsTargetInHome()) {
        target.Reset();
        return;
    }
    const std::optional<bool> inRange = IsTargetInRange();
    if (inRange.has_value() && !*inRange && bodyState != BodyState::Attacking) {
        // Aimed anew each frame because the target may be moving.
        SetTargetDestination();
        SetMoveAnim();
        return;
    }
    if (inRange.value_or(false) && ReachDestination()) AttackBehaviour();
}

// ------------------------------------------------------------------------------------------- orders

void CharacterController2D::OnChangeStatus(ArmyStatus s) {
    if (isDead) return;
    status = s;
    DoAction();
    if (s == ArmyStatus::Attack || s == ArmyStatus::Back) slotIndex = 0;
}

void CharacterController2D::DoAction() {
    if (isDead) return;
    switch (status) {
        case ArmyStatus::Defence:
            Defence();
            break;
        case ArmyStatus::Attack:
            Attack();
            break;
        case ArmyStatus::Back:
            GoHome();
            break;
    }
}

// An id of 0 means that no routine runs. FollowArmyRoutine also sets it to 0 when it ends by
// itself, so a finished routine is not stopped again.
void CharacterController2D::StopFollow() {
    if (followArmyRoutine != 0) StopRoutine(followArmyRoutine);
    followArmyRoutine = 0;
}

// Sends a fighter to its place in the formation. One that had a target loses it and keeps its
// observer as it was; one without a target gets the observer switched on and may find an enemy on
// the way.
void CharacterController2D::Defence() {
    if (isDead) return;
    if (characterClass == CharacterClass::Archer_Tower) {
        if (isPlayerTrooper) ArcherTowerBackHome();
        return;
    }
    if (characterClass == CharacterClass::Miner) {
        ResumeMining();
        // Set after ResumeMining, which reads the previous order from lastStatus to learn whether
        // the miner was called home.
        lastStatus = ArmyStatus::Defence;
        return;
    }
    StopFollow();
    if (target) {
        target.Reset();
    } else {
        ActiveObserver(true);
    }
    m_destination = defencePos;
    SetMoveAnim();
    lastStatus = ArmyStatus::Defence;
}

void CharacterController2D::Attack() {
    if (isDead) return;
    if (characterClass == CharacterClass::Archer_Tower) {
        if (isPlayerTrooper) ArcherTowerBackHome();
        return;
    }
    if (characterClass == CharacterClass::Miner) {
        ResumeMining();
        lastStatus = ArmyStatus::Attack;
        return;
    }
    // A running strike is not broken off. If the unit has no target afterwards, Update gives the
    // order again.
    if (bodyState == BodyState::Attacking) return;
    // Keeps the unit's own height, so the army advances side by side and does not converge on one
    // point.
    m_destination = {oppositeStatuePos.x, transform().position().y};
    if (characterClass == CharacterClass::Healer) {
        FollowArmy();
    } else {
        ActiveObserver(true);
    }
    if (bodyState != BodyState::Working) SetMoveAnim();
    lastStatus = ArmyStatus::Attack;
}

// Calls the unit back and, unlike Attack, cuts a strike short: with bodyState at None, SetMoveAnim
// may replace the strike's animation. The player's tower archers do the opposite of the others and
// come out to the border.
void CharacterController2D::GoHome() {
    if (isDead) return;
    if (characterClass == CharacterClass::Archer_Tower) {
        if (isPlayerTrooper) ArcherTowerOut();
    } else {
        StopFollow();
        // A unit on the ground gets up first; the order's walk starts when its fall ends.
        if (bodyState != BodyState::Falling) bodyState = BodyState::None;
        ActiveObserver(false);
        target.Reset();
        m_destination = homePos;
        SetMoveAnim();
        // Work tied to a place ends with the retreat: the spell stops and the mining slot becomes
        // free for another miner. ResumeMining chooses an ore again later.
        if (auto* wizard = GetComponent<Wizard>()) wizard->StopMagic();
        if (auto* miner = GetComponent<Miner>()) miner->FreeMiningSlot();
    }
    lastStatus = ArmyStatus::Back;
}

// Picks an ore only after a retreat, since GoHome gave the slot up. A change between attack and
// defence leaves the miner at its work.
void CharacterController2D::ResumeMining() {
    if (lastStatus != ArmyStatus::Back) return;
    if (auto* miner = GetComponent<Miner>()) miner->ChooseOre(true);
}

void CharacterController2D::ArcherTowerBackHome() {
    ActiveObserver(false);
    m_destination = homePos;
    SetMoveAnim();
}

void CharacterController2D::ArcherTowerOut() {
    // One unit to the home side of the army's own border: a player border at x = -10 gives -11.
    // The random height keeps several archers from standing on one spot.
    const float x = borderPos.x + (isPlayerTrooper ? -1.0f : 1.0f);
    m_destination = {x, engine().random().Range(-4.0f, 0.0f)};
    SetMoveAnim();
    bodyState = BodyState::None;
    target.Reset();
}

void CharacterController2D::GoToBorder() {
    if (isDead) return;
    target.Reset();
    m_destination = borderPos;
    SetMoveAnim();
}

// Heads for the enemy statue to get into the fight, with the observer on to pick up a target along
// the way. The order is still defence, so Update calls the unit back once it is 11 or more ahead
// of its post.
void CharacterController2D::SupportAlly() {
    if (IsTowerOrMiner() || bodyState == BodyState::Attacking) return;
    if (characterClass != CharacterClass::Healer) ActiveObserver(true);
    m_destination = oppositeStatuePos;
    if (bodyState != BodyState::Working) SetMoveAnim();
}

// Stops the earlier routine first, so two of them do not set the destination in turn.
void CharacterController2D::FollowArmy() {
    StopFollow();
    followArmyRoutine = StartRoutine(FollowArmyRoutine());
}

// Every 3 seconds moves the destination to the x its army reports, at the unit's own height.
bf::Routine CharacterController2D::FollowArmyRoutine() {
    for (;;) {
        co_await bf::WaitSeconds(3.0f);
        PlayerController* army = player.Get();
        // Without an army x is the largest float, so the same test that catches a huge reported
        // position ends the routine.
        const float x = army ? army->GetLastPosX() : 3.4028235e38f;
        if (x > 10000.0f) break;
        m_destination = {x, transform().position().y};
    }
    followArmyRoutine = 0;
}

void CharacterController2D::OnAllyHasBeenAttacked(CharacterController2D* u) {
    if (isDead || u == this || !u || u->isPlayerTrooper != isPlayerTrooper) return;
    // Only a defender standing idle answers. Once it sets off its bodyState is Moving, so further
    // alarms pass it by until it idles again.
    if (status == ArmyStatus::Defence && bodyState == BodyState::Idle) SupportAlly();
}

void CharacterController2D::OnTroopDead(bf::GameObject* o) {
    // The fallen unit's object stays in the scene for some seconds, so the reference would not
    // clear by itself in time and the unit would go on striking a corpse.
    if (o && target.Get() == o) target.Reset();
}

void CharacterController2D::OnStatueFall(bf::Transform*, bool isPlayerSide) {
    // The side whose statue fell does nothing here. For the winners isDead serves as a stop:
    // Update, orders and animation callbacks return early, Die has no effect, and the victory
    // animation loops undisturbed.
    if (isPlayerSide == isPlayerTrooper) return;
    isDead = true;
    bodyState = BodyState::None;
    SetAnimation(0, "win_game", true);
}

// ----------------------------------------------------------------------------------------- geometry

bool CharacterController2D::ReachDestination() {
    // With a target this is a range test, without one a distance test against m_destination. For a
    // range of 2 and an offset of 0.05, a target 2.04 away sideways and 0.4 higher counts as
    // reached; at 0.6 higher it does so only for archers.
    const bf::Vec2 pos = transform().position();
    if (const bf::GameObject* t = target.Get()) {
        const bf::Vec2 tp = t->transform().position();
        const float reach = attackRange + rangeOffset;
        const bool reached =
            std::fabs(tp.x - pos.x) <= reach && (std::fabs(tp.y - pos.y) <= 0.5f || IsArcherLike(characterClass));
        // Raised on every call made while in reach, not once per arrival, and Update may ask
        // several times in a frame.
        if (reached && characterClass == CharacterClass::Miner) reachDestinationEvent.Raise();
        return reached;
    }
    return bf::Vec2::Distance(pos, m_destination) <= 0.01f;
}

// Has three answers: yes, no, and empty while a strike runs, when Update should neither walk nor
// strike. It also turns the unit towards its target, so it is more than a query.
std::optional<bool> CharacterController2D::IsTargetInRange() {
    const bf::GameObject* t = target.Get();
    if (!t) return false;
    // Returns before the turn below, so a unit does not flip round in the middle of a strike.
    if (bodyState == BodyState::Attacking) return std::nullopt;
    if (characterClass != CharacterClass::Miner) {
        const float sx = std::fabs(transform().localScale.x);
        // The sign of the x scale mirrors the body; taking the absolute value first keeps its
        // size. Miners are left out and keep their facing.
        transform().localScale.x = t->transform().position().x < transform().position().x ? -sx : sx;
    }
    const bf::Vec2 pos = transform().position();
    const bf::Vec2 tp = t->transform().position();
    return std::fabs(tp.x - pos.x) <= attackRange + rangeOffset &&
           (std::fabs(tp.y - pos.y) <= 0.5f || IsArcherLike(characterClass));
}

// Tests whether the target stands beyond the opposite border: with that border at x = 30, a player
// unit gives up a target at 31.
bool CharacterController2D::IsTargetInHome() const {
    const bf::GameObject* t = target.Get();
    if (!t) return false;
    const float x = t->transform().position().x;
    return isPlayerTrooper ? x > oppositeBorderPos.x : x < oppositeBorderPos.x;
}

void CharacterController2D::SetTargetDestination() {
    const bf::GameObject* t = target.Get();
    if (!t) return;
    const bf::Vec2 pos = transform().position();
    const bf::Vec2 tp = t->transform().position();
    // Once near enough sideways the unit only corrects its height. With a range of 2, a target 1.5
    // aside and 3 above is approached straight up. The 0.01 margin keeps the stopping point inside
    // the reach that ReachDestination tests.
    const float x = std::fabs(tp.x - pos.x) <= attackRange - 0.01f ? pos.x : tp.x;
    m_destination = {x, tp.y};
}

bf::Vec2 CharacterController2D::MoveDirection() {
    if (ReachDestination()) return {};
    const bf::Vec2 d = m_destination - transform().position();
    // The target can be out of reach while the destination lies underfoot; a vector that short has
    // no usable direction.
    if (d.Length() < 0.00001f) return {};
    return d.Normalized();
}

void CharacterController2D::SetMoveAnim() {
    // Moving is not in the list, so calling this every frame does not restart the walk, and
    // Working and Falling are left to finish. Attacking is in it: a call during a strike replaces
    // the strike, which is why Attack and SupportAlly check for that first.
    if (!OneOf(bodyState, {BodyState::Attacking, BodyState::Defending, BodyState::Idle, BodyState::None})) return;
    const char* anim = "run_30fr";
    switch (characterClass) {
        case CharacterClass::Giant:
        case CharacterClass::Giant_King:
        case CharacterClass::Wizard:
        case CharacterClass::Healer:
            anim = "walk";
            break;
        case CharacterClass::Miner:
            anim = "go_back";
            break;
        default:
            break;
    }
    SetAnimation(0, anim, true);
    bodyState = BodyState::Moving;
}

void CharacterController2D::SetScale() {
    bf::SkeletonAnimation* sk = skeleton.Get();
    // A skeleton on the unit's own object is skipped, because the scale written would be read back
    // as the input of the next call and shrink further each time.
    if (!sk || &sk->gameObject() == &gameObject()) return;
    const float y = transform().position().y;
    // Gives depth: the higher a unit stands on the field, the smaller it is drawn. At y = -4 the
    // factor is 0.9, at y = 0 it is -0.16 + 0.9 = 0.74.
    const float k = (y + 5.0f - 1.0f) / -25.0f + 0.9f;
    const bf::Vec2 s = transform().localScale;
    sk->transform().localScale = {std::fabs(k * s.x), std::fabs(k * s.y)};
}

void CharacterController2D::Idle() {
    // Work and a fall have their own animations, which standing still must not replace.
    if (isDead || bodyState == BodyState::Working || bodyState == BodyState::Falling) return;
    SetAnimation(0, "idle", true);
    const float sx = std::fabs(transform().localScale.x);
    // A standing unit faces the opposing side: the player's towards positive x, the enemy's
    // towards negative x.
    transform().localScale.x = isPlayerTrooper ? sx : -sx;
    ActiveWeapon(false);
    // Tower archers need this line of their own, since they stand outside under the Back order,
    // for which the general rule below leaves the observer off.
    if (characterClass == CharacterClass::Archer_Tower) ActiveObserver(true);
    if (characterClass == CharacterClass::Miner || characterClass == CharacterClass::Healer) {
        bodyState = BodyState::Idle;
        return;
    }
    if (status != ArmyStatus::Back) ActiveObserver(true);
    if (OneOf(characterClass,
              {CharacterClass::Archer, CharacterClass::Sword, CharacterClass::Wizard, CharacterClass::Spear})) {
        // Keeps a single timer running. The random 10 to 20 seconds stop a row of units from
        // stretching all at once.
        if (relaxRoutine != 0) StopRoutine(relaxRoutine);
        relaxRoutine = StartRoutine(RelaxTimer(engine().random().Range(10.0f, 20.0f)));
    }
    bodyState = BodyState::Idle;
}

bf::Routine CharacterController2D::RelaxTimer(float seconds) {
    co_await bf::WaitSeconds(seconds);
    // Cleared before anything else so that Idle does not try to stop a routine that has ended.
    // Walking off does not cancel the timer, hence the check that the unit is still idle.
    relaxRoutine = 0;
    if (!isDead && bodyState == BodyState::Idle) {
        SetAnimation(0, characterClass == CharacterClass::Wizard ? "idle2" : "relax", false);
    }
}

// ---------------------------------------------------------------------------------------- formation

void CharacterController2D::FindEmptySlot() {
    // Slots lie in rows of five, and a row carries the priority of the troops it holds; a negative
    // value means it is not reserved. The search runs from slot 0, skips rows of higher priority,
    // takes over the first row of lower priority and otherwise uses the first available slot. If
    // nothing fits, defencePos stays the army's common one.
    if (isDead || IsTowerOrMiner()) return;
    DefencePositionConfig* cfg = config.Get();
    if (!cfg) return;
    const int p = GetPriority();
    const int count = std::min(cfg->maxPosAmount, static_cast<int>(cfg->defencePositions.size()));
    // Stamps the priority on the whole row that starts at `first`. With freeRest the other four
    // slots are opened as well, because their holders are being sent back a row.
    auto reserveRow = [cfg, count, p](int first, bool freeRest) {
        for (int j = first; j < first + 5 && j < count; ++j) {
            cfg->defencePositions[static_cast<std::size_t>(j)].priorityValue = p;
            if (freeRest && j > first) cfg->defencePositions[static_cast<std::size_t>(j)].available = true;
        }
    };
    for (int i = 0; i < count; ++i) {
        DefencePosition& slot = cfg->defencePositions[static_cast<std::size_t>(i)];
        if (slot.priorityValue >= 0 && slot.priorityValue > p) continue;
        // Takes over a weaker row. If row 0 is held at priority 1, a unit of priority 2 gets slot
        // 0, the row becomes 2, slots 1 to 4 open up and the weaker troops move back.
        if (slot.priorityValue >= 0 && slot.priorityValue < p) {
            defencePos = slot.position;
            slot.available = false;
            slotIndex = i;
            if (i % 5 == 0) reserveRow(i, true);
            UpdateDefencePos(i, i / 5, isPlayerTrooper);
            return;
        }
        if (!slot.available) continue;
        defencePos = slot.position;
        slot.available = false;
        slotIndex = i;
        if (i % 5 == 0) reserveRow(i, false);
        return;
    }
}

void CharacterController2D::UpdateDefencePos(int, int, bool) {
    auto* troops = ArmyTroops();
    if (!troops) return;
    const int p = GetPriority();
    const std::vector<bf::Ref<CharacterController2D>> snapshot = *troops;
    for (const auto& ref : snapshot) {
        CharacterController2D* other = ref.Get();
        if (!other || other == this || other->IsTowerOrMiner()) continue;
        // Every weaker troop goes back one row, not just those of the row taken, so the rows
        // behind make room in turn.
        if (other->GetPriority() < p) other->MoveToBackRow();
    }
}

void CharacterController2D::MoveToBackRow() {
    DefencePositionConfig* cfg = config.Get();
    if (!cfg) return;
    const int count = std::min(cfg->maxPosAmount, static_cast<int>(cfg->defencePositions.size()));
    // The last row has none behind it: the unit stays where it is.
    if (slotIndex + 5 >= count) return;
    // Five further on is the same column one row back: slot 3 becomes slot 8. Only defencePos
    // follows; the unit walks there when m_destination is next set from it.
    slotIndex += 5;
    defencePos = cfg->defencePositions[static_cast<std::size_t>(slotIndex)].position;
    // The unit landing in the first column claims the row for its priority: moving from 0 to 5
    // stamps slots 5 to 9 and opens 6 to 9.
    if (slotIndex % 5 == 0) {
        const int p = GetPriority();
        for (int j = slotIndex; j < slotIndex + 5 && j < count; ++j) {
            cfg->defencePositions[static_cast<std::size_t>(j)].priorityValue = p;
            if (j > slotIndex) cfg->defencePositions[static_cast<std::size_t>(j)].available = true;
        }
    }
    cfg->defencePositions[static_cast<std::size_t>(slotIndex)].available = false;
}

// ----------------------------------------------------------------------------------- combat and death

void CharacterController2D::AttackBehaviour() {
    // attackTimer holds the seconds since the last strike, so with an attackDuration of 1.5 a unit
    // strikes at most once in 1.5 seconds.
    if (isDead || attackTimer < attackDuration) return;
    if (IFightable* f = GetFightable()) f->Attack();
    attackTimer = 0.0f;
}

void CharacterController2D::OnAnimEvent(bf::TrackEntry& entry, const bf::EventData&) {
    if (isDead) return;
    // The animation's name decides, not the event's, so every event placed in an animation has the
    // same effect: two events in the archer's attack_3 would launch two shots.
    const std::string& name = entry.AnimationName();
    const CharacterClass c = characterClass;
    // The wizard's summon and blasts are the troop types' own event handlers.
    if (name == "magic_evocation") {
        GameSound::Play("magic_evocation");
    } else if (name == "attack_3" && IsArcherLike(c)) {
        // Tested before the general attack_3 case below, which would otherwise give the archer the
        // earthquake sound and no arrow.
        LaunchProjectile();
    } else if (name == "magic_attack") {
        GameSound::Play("magic_explosion");
    } else if (name == "attack_2" || name == "attack_3") {
        GameSound::Play("giant_attack_earthquake");
    } else if (name == "stab") {
        GameSound::Play("character_sword_hit");
    } else if (name == "jump_attack") {
        GameSound::Play("character_sword_slash");
    } else if (name == "low_stab") {
        GameSound::Play("spear_low_stab");
    } else if (name == "attack" && isPlayerTrooper && c == CharacterClass::Healer) {
        Heal(20.0f);
    } else if (name == "attack" && isPlayerTrooper && c == CharacterClass::Miner) {
        GameSound::Play("miner_pickaxe_impact");
    }
    // For the classes not listed, the weapon becomes active at the event and goes off when the
    // animation completes, so it does not count during the wind-up.
    if (!OneOf(c, {CharacterClass::Archer, CharacterClass::Giant, CharacterClass::Giant_King, CharacterClass::Wizard,
                   CharacterClass::Healer})) {
        ActiveWeapon(true);
    }
}

void CharacterController2D::OnAnimComplete(bf::TrackEntry& entry) {
    // For archers this is a chain: attack_1, attack_2, attack_3 with the shot, then attack_4,
    // whose end frees the unit. For the giants attack_2 already ends the strike.
    if (isDead) return;
    const std::string& name = entry.AnimationName();
    const CharacterClass c = characterClass;
    auto strikeEnd = [this, &name] {
        if (std::find(fightAnims.begin(), fightAnims.end(), name) != fightAnims.end()) bodyState = BodyState::None;
        ActiveWeapon(false);
        // A defender left without a target after its strike goes back to its place in the
        // formation.
        if (status == ArmyStatus::Defence && !target && !IsTowerOrMiner()) m_destination = defencePos;
    };
    if (name == "relax" || name == "idle2") {
        // Starts the idle loop again and with it a new relax timer, so the gesture recurs as long
        // as the unit stands.
        if (bodyState == BodyState::Idle) Idle();
    } else if (name == "attack") {
        if (c == CharacterClass::Healer) {
            UnFreezeX();
            // Reset before SetMoveAnim, which would refuse a unit that is still Working.
            bodyState = BodyState::None;
            SetMoveAnim();
        } else {
            ActiveWeapon(false);
        }
    } else if (name == "attack_1") {
        if (IsArcherLike(c)) SetAnimation(0, "attack_2", false);
    } else if (name == "attack_2") {
        if (c == CharacterClass::Giant || c == CharacterClass::Giant_King) {
            strikeEnd();
        } else if (IsArcherLike(c)) {
            SetAnimation(0, "attack_3", false);
        }
    } else if (name == "attack_3") {
        if (IsArcherLike(c)) {
            SetAnimation(0, "attack_4", false);
        } else {
            strikeEnd();
        }
    } else if (name == "attack_4") {
        if (IsArcherLike(c)) bodyState = BodyState::None;
    } else if (name == "magic_evocation") {
        UnFreezeX();
        bodyState = BodyState::None;
        if (auto* wizard = GetComponent<Wizard>()) wizard->StopMagic();
        SetMoveAnim();
    } else if (name == "fall") {
        bodyState = BodyState::None;
    } else {
        // Looping animations such as running also arrive here at the end of each round. Their
        // names are not in fightAnims, so bodyState stays, but the weapon is switched off.
        strikeEnd();
    }
}

void CharacterController2D::LaunchProjectile() {
    bf::GameObject* t = target.Get();
    // The target may have been lost between the start of the strike and this event; then there is
    // neither shot nor sound.
    if (!t) return;
    GameSound::Play("archer_fire");
    const Archer* archer = GetComponent<Archer>();
    const bf::GameObject* templ = archer ? archer->projectileTemplate.Get() : nullptr;
    if (!templ) return;
    const bf::GameObject* shot = archer->GetShotPoint();
    // Without a shot point the projectile starts from the unit itself.
    const bf::Transform& from = shot ? shot->transform() : transform();
    bf::GameObject* go = engine().Instantiate(*templ, from.position());
    if (!go) return;
    go->transform().SetRotation(from.rotation());
    if (auto* projectile = go->GetComponent<Projectile>()) {
        projectile->SetTarget(t);
        projectile->SetParent(this);
    }
}

void CharacterController2D::Heal(float percent) {
    PlayerController* army = player.Get();
    if (!isPlayerTrooper || !army) return;
    std::vector<Health*> wounded = army->SortTroopListByHP();
    // At most three are healed, fewer when the list is shorter.
    const std::size_t n = std::min<std::size_t>(3, wounded.size());
    for (std::size_t i = 0; i < n; ++i) wounded[i]->Heal(percent);
}

void CharacterController2D::Fall() {
    if (isDead) return;
    if (!OneOf(characterClass,
               {CharacterClass::Archer, CharacterClass::Sword, CharacterClass::Spear, CharacterClass::Miner}))
        return;
    // A unit already down is not knocked down again, or repeated hits would restart the animation
    // and hold it there.
    if (bodyState == BodyState::Falling) return;
    SetAnimation(0, "fall", false);
    // Stays until OnAnimComplete sees the end of "fall"; until then Update stops before idling,
    // aiming or striking.
    bodyState = BodyState::Falling;
}

void CharacterController2D::Die() {
    if (isDead) return;
    // Set before the steps below, so that anything they trigger finds the unit dead and a second
    // Die returns at once.
    isDead = true;
    // Cleared before the death is announced, so the unit does not receive the news of its own
    // death.
    subscriptions_.Clear();
    MainController::TroopDead(&gameObject());
    if (MainModel::playMode == PlayMode::Zombie && !listSoundDie.empty()) {
        const int pick = engine().random().Range(0, static_cast<int>(listSoundDie.size()));
        GameSound::Play(listSoundDie[static_cast<std::size_t>(pick)]);
    }
    ActiveObserver(false);
    ActiveWeapon(false);
    bodyState = BodyState::None;
    if (auto* capsule = GetComponent<bf::CapsuleCollider2D>()) capsule->SetEnabled(false);
    SetOrderInLayer(40);
    if (auto* troops = ArmyTroops()) {
        // Also sweeps out references whose unit no longer exists.
        std::erase_if(*troops, [this](const bf::Ref<CharacterController2D>& r) { return r.Get() == this || !r; });
    }
    if (!isPlayerTrooper && !MainModel::PassDay()) UpdateDailyRecord();
    SetAnimation(0, "dead", false);
    // The delay leaves the body on the field long enough for the death animation to be seen.
    engine().Destroy(&gameObject(), 5.0f);
    // A clone's death gives nothing back to the army's population count.
    if (!isClone) {
        if (PlayerController* p = player.Get()) {
            p->UpdateNumberOfTroop(GetValueByClass(characterClass));
        } else if (EnemyController* e = enemy.Get()) {
            e->UpdateNumberOfTroop(GetValueByClass(characterClass));
        }
    }
    if (characterClass == CharacterClass::Miner) {
        if (auto* miner = GetComponent<Miner>()) {
            miner->FreeMiningSlot();
            miner->ShowGoldBag(false);  // what it carried is lost with it
        }
    } else {
        if (DefencePositionConfig* cfg = config.Get()) {
            // Opens the place in the formation for the next unit that looks for one.
            if (DefencePosition* slot = cfg->GetDefencePosition(slotIndex)) slot->available = true;
        }
    }
    // The enemy army weighs its order and a key drop after each loss, its population already given back.
    if (EnemyController* e = enemy.Get()) e->OnTroopDead();
}

void CharacterController2D::UpdateDailyRecord() {
    switch (characterClass) {
        case CharacterClass::Archer:
            MainModel::UpdateDailyRecord(DailyQuestType::KillArcher, 1);
            break;
        case CharacterClass::Giant:
            MainModel::UpdateDailyRecord(DailyQuestType::KillGiant, 1);
            break;
        case CharacterClass::Sword:
            MainModel::UpdateDailyRecord(DailyQuestType::KillSword, 1);
            break;
        case CharacterClass::Wizard:
            MainModel::UpdateDailyRecord(DailyQuestType::KillWizard, 1);
            break;
        case CharacterClass::Spear:
            MainModel::UpdateDailyRecord(DailyQuestType::KillSpear, 1);
            break;
        case CharacterClass::Miner:
            MainModel::UpdateDailyRecord(DailyQuestType::KillMiner, 1);
            break;
        default:
            break;
    }
    // Reached by classes without a quest of their own too, so each counted enemy death refreshes
    // the display and saves.
    MainController::UpdateIngameUI();
    MainModel::SaveAllInfor();
}

// ------------------------------------------------------------------------------------- body helpers

void CharacterController2D::SetAnimation(int track, const std::string& name, bool loop) {
    if (auto* sk = skeleton.Get()) sk->SetAnimation(track, name, loop);
}

void CharacterController2D::SetAnimationSpeed(float speed) {
    if (auto* sk = skeleton.Get()) sk->timeScale = speed;
}

// Adds this one constraint and UnFreezeX removes just that one, so any others on the body stay in
// force.
void CharacterController2D::FreezeX() {
    if (auto* rb = m_rigidbody2D.Get())
        rb->SetConstraints(rb->constraints() | bf::RigidbodyConstraints2D::FreezePositionX);
}

void CharacterController2D::UnFreezeX() {
    if (auto* rb = m_rigidbody2D.Get())
        rb->SetConstraints(rb->constraints() & ~bf::RigidbodyConstraints2D::FreezePositionX);
}

void CharacterController2D::ActiveObserver(bool active) {
    // Attack asks for this every frame while there is no target, so SetActive is called only on a
    // real change.
    if (auto* go = observer.Get(); go && go->activeSelf() != active) go->SetActive(active);
}

void CharacterController2D::ActiveWeapon(bool active) {
    if (auto* go = weapon.Get(); go && go->activeSelf() != active) go->SetActive(active);
}

void CharacterController2D::SetOrderInLayer(int order) {
    if (auto* sk = skeleton.Get()) {
        if (auto* r = sk->GetComponent<bf::SkeletonRenderer>()) r->sortingOrder = order;
    }
}

void CharacterController2D::ClearAnimationTracks() {
    if (auto* sk = skeleton.Get(); sk && sk->state()) sk->state()->ClearTracks();
}

// Builds the skin's name from side, class and number: a player's Sword with look 1 wears
// "black_1", an enemy tower archer with look 0 "tower_red_0". Three of the player's classes have a
// single skin and ignore the number.
std::string CharacterController2D::TroopSkin(CharacterClass c, bool isPlayer, int look) {
    const std::string number = std::to_string(look);
    if (!isPlayer) return c == CharacterClass::Archer_Tower ? "tower_red_" + number : "red_" + number;
    switch (c) {
        case CharacterClass::Giant_King: return "black_king";
        case CharacterClass::Healer: return "default";
        case CharacterClass::Spear_King: return "black_legend";
        case CharacterClass::Archer_Tower: return "tower_black_" + number;
        default: return "black_" + number;
    }
}

void CharacterController2D::LoadSkin() {
    bf::SkeletonAnimation* sk = skeleton.Get();
    if (!sk || !sk->skeleton()) return;
    const CharacterClass c = characterClass;
    int look = 0;
    if (isPlayerTrooper) {
        // Levels count from 1 and skins from 0, so a player unit of level 3 wears number 2. The
        // enemy's configured level is used below without this shift.
        look = GetLevel(c) - 1;
    } else if (c == CharacterClass::Archer_Tower) {
        look = PlayerPrefController::GetCharacterClassLevel(CharacterClass::Archer_Tower, false) - 1;
    } else {
        look = GetEnemyLevel(c);
    }
    GameExtension::SetSkin(*sk, TroopSkin(c, isPlayerTrooper, look));
}
