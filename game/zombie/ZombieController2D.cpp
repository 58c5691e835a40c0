/*
 * Runs a zombie as a loop of choosing a target, walking to it and striking it. Start links it to
 * its director and sends it at the statue; later SetTarget, the reach callbacks and
 * OnCharacterDead change the target. Update walks while chasingTarget is set, and Fight and
 * OnBlowEnded alternate while the target stays in reach. bodyState keeps blows from overlapping:
 * ChaseTarget, SetMoveAnim and Fight return early on Attacking, so code that breaks off a blow
 * clears it first. Die ends the loop through isDead.
 */
#include "game/zombie/ZombieController2D.hpp"

#include <cmath>

#include "engine/anim/SkeletonAnimation.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/battle/CharacterController2D.hpp"
#include "game/battle/GameController.hpp"
#include "game/battle/Health.hpp"
#include "game/battle/Mover.hpp"
#include "game/core/GameSound.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/StatManager.hpp"
#include "game/zombie/ObjectFence.hpp"
#include "game/zombie/ZombieGiant.hpp"

namespace {

void PlayOneOf(bf::Engine& engine, const std::vector<std::string>& sounds) {
    if (sounds.empty()) return;
    GameSound::Play(sounds[static_cast<std::size_t>(engine.random().Range(0, static_cast<int>(sounds.size())))]);
}

}  // namespace

void ZombieController2D::Awake() {
    if (!myZombie) myZombie = GetComponent<Zombie>();
    if (!mover) mover = GetComponent<Mover>();
    if (!zombieEnemyController) zombieEnemyController = gameObject().GetComponentInParent<ZombieEnemyController>();
}

void ZombieController2D::OnDestroy() { subscriptions_.Clear(); }

Health* ZombieController2D::GetHealth() const { return GetComponent<Health>(); }

// Scales damage, both speeds and health by r but leaves the cost alone: with r = 1.5, 100 health
// becomes 150. Current and maximum health are both set, so a call also heals the zombie fully.
void ZombieController2D::SetupStats(float r) {
    const StatManager& b = baseStat ? *baseStat : MainModel::baseStat;
    damage = b.GetStat(characterClass, Stat::Damage) * r;
    attackSpeed = b.GetStat(characterClass, Stat::AttackSpeed) * r;
    movementSpeed = b.GetStat(characterClass, Stat::MovementSpeed) * r;
    cost = b.GetStat(characterClass, Stat::Cost);
    if (Health* h = GetHealth()) {
        h->healthPoints = b.GetStat(characterClass, Stat::Health) * r;
        h->maxHealthPoint = h->healthPoints;
    }
}

void ZombieController2D::Start() {
    isDead = false;
    chasingTarget = true;
    growlTimer = 0.0f;
    if (const auto* range = attackRangeCollider.Get()) {
        if (const auto* box = range->gameObject().GetComponent<bf::BoxCollider2D>()) {
            attackRange = box->size.x + box->offset.x;
        }
    }
    bodyState = BodyState::None;
    if (bf::Collider2D* w = weaponCollider.Get()) {
        if (!weaponComp) weaponComp = w->gameObject().GetComponent<ZombieWeaponCollider>();
        if (ZombieWeaponCollider* wc = weaponComp.Get()) {
            // This is a copy, so SetupStats has to run before Start for the weapon to carry the
            // scaled damage.
            wc->damage = characterClass == CharacterClass::Zombie_Archer ? 0.0f : damage;
            wc->zombieController = this;
        }
        w->gameObject().SetActive(false);
    }
    // Looked up again for a zombie that had no director above it during Awake.
    if (!zombieEnemyController) zombieEnemyController = gameObject().GetComponentInParent<ZombieEnemyController>();
    if (ZombieEnemyController* director = zombieEnemyController.Get()) {
        oppositeStatue = director->oppositeStatue.Get();
        // The statue and border positions are copied once here; a later move of either object is
        // not followed through them.
        if (const bf::GameObject* s = director->oppositeStatue.Get()) oppositeStatuePos = s->transform().position();
        if (const bf::GameObject* b = director->oppositeBorder.Get()) oppositeBorderPos = b->transform().position();
    }
    status = ArmyStatus::Attack;
    if (Health* h = GetHealth()) {
        subscriptions_.Add(h->dieEvent.Subscribe([this] { Die(); }));
    }
    // Must come after the director is read, because Attack aims at oppositeStatue.
    Attack();
    if (Zombie* z = myZombie.Get()) z->LoadSkin();
    // The event is static and outlives the zombie, which is why OnDestroy has to drop the
    // subscription.
    subscriptions_.Add(MainController::deadEvent.Subscribe([this](bf::GameObject* o) { OnCharacterDead(o); }));
}

void ZombieController2D::Attack() {
    if (isDead) return;
    if (bf::Collider2D* o = observerCollider.Get()) o->gameObject().SetActive(true);
    SetTarget(oppositeStatue.Get());
    if (bodyState != BodyState::Working) SetMoveAnim();
}

// Null means "find something": the search then calls back here with what it chose.
void ZombieController2D::SetTarget(bf::GameObject* t) {
    target = t;
    if (!t) {
        DetectNearByEnemies();
    } else {
        ChaseTarget();
    }
}

void ZombieController2D::ChaseTarget() {
    // During a blow just the target changes; the swing runs on, and OnBlowEnded checks the reach
    // against the new target.
    if (isDead || bodyState == BodyState::Attacking) return;
    // Every kind walks after a target out of reach; one already in reach is struck at once (its entering
    // the reach area may have come while something else was the target).
    chasingTarget = true;
    SetMoveAnim();
    if (TargetInReach()) Fight();
}

bool ZombieController2D::TargetInReach() {
    const bf::GameObject* t = target.Get();
    ZombieAttackRange* range = MyAttackRangeCollider();
    return t && range && range->Reaches(*t);
}

void ZombieController2D::OnBlowEnded() {
    if (isDead) return;
    // Cleared first, or Fight and SetMoveAnim below would return at once.
    bodyState = BodyState::None;
    // Already sent after something else, so Update does the walking.
    if (chasingTarget) return;
    // The next blow only if the target is still in reach; otherwise walk after it.
    if (TargetInReach()) {
        Fight();
    } else {
        chasingTarget = true;
        SetMoveAnim();
    }
}

void ZombieController2D::TargetExit() { DetectNearByEnemies(); }

void ZombieController2D::Update() {
    if (isDead || GameController::isPause) return;
    growlTimer += engine().time().deltaTime;
    if (growlTimer >= 5.0f) Growl();
    if (chasingTarget && bodyState != BodyState::Attacking) {
        SetMoveAnim();
        // Read again on each walking frame, so a moving target is followed.
        SetTargetDestination();
        if (Mover* m = mover.Get()) m->MoveTo(m_destination, movementSpeed);
    }
    // A target that slips behind its border is given up for the statue. The statue itself is
    // exempt, or it would be dropped and chosen again each frame if it stood there.
    if (bf::GameObject* t = target.Get(); t && t != oppositeStatue.Get() && IsTargetInHome(t->transform())) {
        target = oppositeStatue.Get();
        ActivateAttackRange(false);
        ActivateAttackRange(true);
    }
    SetScale();
}

void ZombieController2D::SetTargetDestination() {
    if (const bf::GameObject* t = target.Get()) {
        m_destination = t->transform().position();
    } else {
        m_destination = oppositeBorderPos;
    }
}

bf::Vec2 ZombieController2D::MoveDirection() const {
    const bf::Vec2 d = m_destination - transform().position();
    // A zombie standing on its destination gets a zero vector instead of a division by zero
    // length.
    return d.Length() > 1e-6f ? d.Normalized() : bf::Vec2{};
}

bool ZombieController2D::ReachDestination() const { return (transform().position() - m_destination).Length() <= 0.01f; }

bool ZombieController2D::IsTargetInHome() const {
    const bf::GameObject* t = target.Get();
    return t && IsTargetInHome(t->transform());
}

// Home is everything left of the border: with the border at x = -5, a unit at -6 is out of bounds
// for the zombies and one at -5 is not.
bool ZombieController2D::IsTargetInHome(const bf::Transform& t) const { return t.position().x < oppositeBorderPos.x; }

void ZombieController2D::Growl() {
    // The draw is 0 to 99 and 20 still passes, so 21 draws in 100 growl. The timer restarts either
    // way, giving one chance about every 5 s.
    if (engine().random().Range(0, 100) <= 20) PlayOneOf(engine(), MainModel::listSoundZombieGrowl);
    growlTimer = 0.0f;
}

void ZombieController2D::SetMoveAnim() {
    // Update calls this each walking frame; without the Moving check the walk would restart each
    // time and never get past its first frame.
    if (bodyState == BodyState::Moving || bodyState == BodyState::Attacking) return;
    if (Zombie* z = myZombie.Get()) z->SetMoveAnim();
    bodyState = BodyState::Moving;
}

void ZombieController2D::SetScale() {
    Zombie* z = myZombie.Get();
    bf::SkeletonAnimation* sk = z ? z->skeleton.Get() : nullptr;
    // A skeleton on this same object is left alone, as writing its scale would wipe out the facing
    // that Fight keeps in the sign of localScale.x.
    if (!sk || &sk->gameObject() == &gameObject()) return;
    const float y = transform().position().y;
    // Lower on the field is nearer and drawn larger: y = 1 gives 0.7, y = -4 gives 0.9 and y =
    // -6.5 gives 1.0.
    const float k = (y + 5.0f - 1.0f) / -25.0f + 0.9f;
    sk->transform().localScale = {k, k};
}

void ZombieController2D::Fight() {
    // The Attacking check lets the reach callbacks call this freely without restarting a swing.
    if (isDead || bodyState == BodyState::Falling || bodyState == BodyState::Attacking) return;
    chasingTarget = false;
    PlayOneOf(engine(), MainModel::listSoundZombieAttack);
    if (bf::GameObject* t = target.Get()) {
        // Face what is struck.
        const float sx = std::fabs(transform().localScale.x);
        transform().localScale.x = t->transform().position().x < transform().position().x ? -sx : sx;
    }
    if (Zombie* z = myZombie.Get()) {
        // A speed of 1.5 brings the blow's event and its end 1.5 times sooner. Zero would freeze
        // the animation and the blow would never end, hence the fallback to 1. The scale stays
        // after the blow until Die resets it.
        if (auto* sk = z->skeleton.Get()) sk->timeScale = attackSpeed > 0.0f ? attackSpeed : 1.0f;
        z->Attack();
    }
    bodyState = BodyState::Attacking;
}

bool ZombieController2D::IsFence(const bf::GameObject& go) { return go.GetComponent<ObjectFence>() != nullptr; }

// Prey is a living player's unit or a fence with hit points left, and in both cases outside the
// home area.
bool ZombieController2D::IsPrey(const bf::GameObject& go) const {
    const Health* h = go.GetComponent<Health>();
    if (!h || h->healthPoints <= 0.0f) return false;
    const auto* unit = go.GetComponent<CharacterController2D>();
    const bool isUnit = unit && unit->isPlayerTrooper && !unit->isDead;
    if (!isUnit && !IsFence(go)) return false;
    return !IsTargetInHome(go.transform());
}

// Chooses in a fixed order: a body already in reach, then a fence in sight, then a random body in
// sight, and last the statue.
void ZombieController2D::DetectNearByEnemies() {
    if (isDead) return;
    if (ZombieAttackRange* range = MyAttackRangeCollider(); range && range->DetectTargetInRange()) {
        // DetectTargetInRange has set the target; clearing the state lets Fight start even if a
        // blow was under way.
        bodyState = BodyState::None;
        chasingTarget = false;
        Fight();
        return;
    }
    std::vector<bf::GameObject*> found;
    if (ZombieObserver* o = MyObserver()) found = o->Query();
    // Fences are looked for before the random draw, so one in sight is not passed over for a unit.
    for (bf::GameObject* go : found) {
        if (IsFence(*go)) {
            SetTarget(go);
            return;
        }
    }
    if (!found.empty()) {
        SetTarget(found[static_cast<std::size_t>(engine().random().Range(0, static_cast<int>(found.size())))]);
        return;
    }
    SetTarget(oppositeStatue.Get());
}

// Each living zombie hears of each death, and reacts just when its own target fell.
void ZombieController2D::OnCharacterDead(bf::GameObject* o) {
    if (isDead || !o || o != target.Get()) return;
    chasingTarget = true;
    // Without this a zombie in mid-swing would get a new target from the search but no walk
    // towards it.
    bodyState = BodyState::None;
    DetectNearByEnemies();
}

void ZombieController2D::UpdateDailyRecord() {
    switch (characterClass) {
        case CharacterClass::Zombie_Archer:
            MainModel::UpdateDailyRecord(DailyQuestType::KillArcherZombie, 1);
            break;
        case CharacterClass::Zombie_Giant:
            MainModel::UpdateDailyRecord(DailyQuestType::KillGiantZombie, 1);
            break;
        case CharacterClass::Zombie_Normal:
            MainModel::UpdateDailyRecord(DailyQuestType::KillNormalZombie, 1);
            break;
        case CharacterClass::Zombie_Run:
            MainModel::UpdateDailyRecord(DailyQuestType::KillRunZombie, 1);
            break;
        // Other kinds leave the daily record unchanged.
        default:
            break;
    }
}

void ZombieController2D::Die() {
    // Keeps a second call from counting the kill twice.
    if (isDead) return;
    UpdateDailyRecord();
    PlayOneOf(engine(), MainModel::listSoundZombieDie);
    // Set before the areas are switched off, so a trigger callback this causes finds a dead zombie
    // and does nothing.
    isDead = true;
    bodyState = BodyState::None;
    ActivateAttackRange(false);
    if (bf::Collider2D* o = observerCollider.Get()) o->gameObject().SetActive(false);
    ActivateWeapon(false);
    // The corpse stays for 5 s, and its body must not go on colliding meanwhile.
    if (bf::Collider2D* body = bodyCollider.Get()) body->SetEnabled(false);
    if (Zombie* z = myZombie.Get()) {
        // The death animation plays at normal speed, whatever the attack speed was.
        if (auto* sk = z->skeleton.Get()) sk->timeScale = 1.0f;
        z->Die();
    }
    // Announced last, when the zombie is already marked dead and its areas are off.
    MainController::TroopDead(&gameObject());
}

void ZombieController2D::ActivateWeapon(bool active) {
    if (bf::Collider2D* w = weaponCollider.Get()) w->gameObject().SetActive(active);
}

void ZombieController2D::ActivateAttackRange(bool active) {
    if (bf::Collider2D* r = attackRangeCollider.Get()) r->gameObject().SetActive(active);
}

void ZombieController2D::SetOrderInLayer(int order) {
    if (Zombie* z = myZombie.Get()) z->SetOrderInLayer(order);
}

ZombieObserver* ZombieController2D::MyObserver() const {
    const bf::Collider2D* o = observerCollider.Get();
    return o ? o->gameObject().GetComponent<ZombieObserver>() : nullptr;
}

// Null without a collider or component; callers then treat the target as out of reach.
ZombieAttackRange* ZombieController2D::MyAttackRangeCollider() const {
    const bf::Collider2D* r = attackRangeCollider.Get();
    return r ? r->gameObject().GetComponent<ZombieAttackRange>() : nullptr;
}
