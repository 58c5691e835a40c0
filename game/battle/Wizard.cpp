/*
 * Drives two animation-timed spells, a blast and a summon. Attack and SummonSoldier start an
 * animation and mark bodyState; the effect comes later, when OnAnimEvent sees which animation
 * fired and calls Explode or SpawnSoldier. Update runs the summon timer, and soldierSpawned,
 * raised in SpawnSoldier, stops both the timer and new summons once it reaches maxSoldier.
 */
#include "game/battle/Wizard.hpp"

#include "game/battle/CharacterController2D.hpp"
#include "game/battle/GameController.hpp"

void Wizard::Start() {
    Troop::Start();
    if (!m_rigidbody2D) m_rigidbody2D = GetComponent<bf::Rigidbody2D>();
    evoTimer = 0.0f;
    soldierSpawned = 0;
    StopMagic();
    if (const CharacterController2D* unit = characterController2D.Get()) {
        maxSoldier = static_cast<int>(unit->summonLimit);
    }
}

void Wizard::Update() {
    const CharacterController2D* unit = characterController2D.Get();
    if (!unit || unit->isDead || GameController::isPause) return;
    if (unit->status == ArmyStatus::Back || soldierSpawned >= maxSoldier) return;
    evoTimer += engine().time().deltaTime;
    // The timer keeps running while there is a target, so with 5 seconds set, a wizard that fought
    // for 7 can summon on the first update after its target is gone.
    if (!unit->target && evoTimer >= evocationDuration) SummonSoldier();
}

void Wizard::Attack() {
    CharacterController2D* unit = characterController2D.Get();
    if (!unit || unit->bodyState == BodyState::Attacking) return;
    unit->bodyState = BodyState::Attacking;
    unit->SetAnimation(0, "magic_attack", false);
    unit->SetAnimationSpeed(unit->attackSpeed);
}

void Wizard::SummonSoldier() {
    CharacterController2D* unit = characterController2D.Get();
    if (!unit || unit->bodyState == BodyState::Working || soldierSpawned >= maxSoldier) return;
    if (auto* fx = magicFX.Get()) fx->Play();
    unit->FreezeX();
    unit->SetAnimation(0, "magic_evocation", false);
    evoTimer = 0.0f;
    unit->bodyState = BodyState::Working;
}

CharacterController2D* Wizard::SpawnSoldier() {
    // Counted before the checks below, so a call that yields no soldier still uses up one of
    // maxSoldier.
    soldierSpawned += 1;
    const bf::GameObject* templ = soldierTemplate.Get();
    CharacterController2D* unit = characterController2D.Get();
    if (!templ || !unit) return nullptr;
    const bf::Vec2 m = magic ? magic->transform().position() : transform().position();
    bf::GameObject* go = engine().Instantiate(*templ, {m.x, m.y - 0.5f}, transform().parent());
    auto* soldier = go ? go->GetComponent<CharacterController2D>() : nullptr;
    if (!soldier) return nullptr;
    go->transform().SetRotation(0.0f);
    soldier->isClone = true;
    // The soldier goes into the list of whichever side the wizard belongs to; the player's is
    // tried first.
    if (PlayerController* army = unit->player.Get()) {
        army->spawnedTroops.emplace_back(soldier);
    } else if (EnemyController* army = unit->enemy.Get()) {
        army->enemySpawnedTroops.emplace_back(soldier);
    }
    return soldier;
}

void Wizard::Explode(bf::GameObject* target) {
    const bf::GameObject* templ = explosionTemplate.Get();
    if (!target || !templ) return;
    if (bf::GameObject* blast = engine().Instantiate(*templ, target->transform().position(), &transform())) {
        blast->transform().SetRotation(0.0f);
        engine().Destroy(blast, BLAST_SECONDS);
    }
}

void Wizard::StopMagic() {
    if (auto* fx = magicFX.Get()) fx->Stop();
}

void Wizard::OnAnimEvent(bf::TrackEntry& entry, const bf::EventData&) {
    CharacterController2D* unit = characterController2D.Get();
    if (!unit || unit->isDead) return;
    const std::string& name = entry.AnimationName();
    // The event's own data is ignored: the animation's name alone picks the effect, so two events
    // in one magic_evocation would summon two soldiers.
    if (name == "magic_evocation") {
        SpawnSoldier();
    } else if (name == "magic_attack") {
        Explode(unit->target.Get());
    }
}
