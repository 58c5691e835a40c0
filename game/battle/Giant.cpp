/*
 * Gives the giant two random swings whose animation events set off a blast. Attack starts the
 * swing, OnAnimEvent waits for its event and Explode creates the blast as the giant's child, which
 * lets Explosion find its caster.
 */
#include "game/battle/Giant.hpp"

#include "game/battle/CharacterController2D.hpp"

void Giant::Start() {
    Troop::Start();
    // Set after the base Start, so these names replace any the base has put there.
    fightAnims = {"attack_2", "attack_3"};
}

void Giant::Attack() {
    CharacterController2D* unit = characterController2D.Get();
    // A running swing is not restarted by further calls.
    if (!unit || unit->bodyState == BodyState::Attacking) return;
    const int pick = engine().random().Range(0, static_cast<int>(fightAnims.size()));
    unit->bodyState = BodyState::Attacking;
    unit->SetAnimation(0, fightAnims[static_cast<std::size_t>(pick)], false);
    unit->SetAnimationSpeed(unit->attackSpeed);
}

void Giant::OnAnimEvent(bf::TrackEntry& entry, const bf::EventData&) {
    const CharacterController2D* unit = characterController2D.Get();
    if (!unit || unit->isDead) return;
    const std::string& name = entry.AnimationName();
    if (name == "attack_2" || name == "attack_3") Explode();
}

void Giant::Explode() {
    const bf::GameObject* templ = explosionTemplate.Get();
    if (!templ) return;
    const bf::Vec2 at = boneEff ? boneEff->transform().position() : transform().position();
    if (bf::GameObject* blast = engine().Instantiate(*templ, at, &transform())) {
        blast->transform().SetRotation(0.0f);
        engine().Destroy(blast, BLAST_SECONDS);
    }
}
