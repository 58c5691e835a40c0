#pragma once
// Wizard: the wizard's troop type. A strike is "magic_attack" at the unit's attack speed, aimed from afar;
// the spell's event makes a blast at the target for a second that hurts every enemy in it once and knocks
// the light ones down. Every evocationDuration seconds without a target (the timer stands still under the
// Back order) it stops and plays "magic_evocation", whose event summons a soldier beside it, up to maxSoldier
// (its summonLimit stat) in its life. Summoned soldiers join its army but not its population.
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "game/battle/Troop.hpp"

class Wizard : public Troop {
    BF_COMPONENT(Wizard)
public:
    static constexpr float BLAST_SECONDS = 1.0f;

    bf::Ref<bf::GameObject> soldierTemplate;
    bf::Ref<bf::GameObject> explosionTemplate;
    bf::Ref<bf::GameObject> magic;  // where soldiers appear
    bf::Ref<bf::ParticleSystem> magicFX;
    int maxSoldier = 5;
    int soldierSpawned = 0;
    float evocationDuration = 5.0f;
    float evoTimer = 0.0f;
    bf::Ref<bf::Rigidbody2D> m_rigidbody2D;

    void Attack() override;
    void SummonSoldier();
    // The summoned soldier, or null without a template.
    CharacterController2D* SpawnSoldier();
    void Explode(bf::GameObject* target);
    void StopMagic();
    void OnAnimEvent(bf::TrackEntry& entry, const bf::EventData& event) override;

    void Start() override;
    void Update() override;
};
