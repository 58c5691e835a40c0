/*
 * Runs a deposit from full to exhausted. Miners register through AddWorker, each pick that
 * triggers the collider moves 20 gold into its owner's bag, and the swing that takes the last gold
 * calls Exhaust, which sends the remaining workers off. The slot flags are only set free at start
 * here; on exhaustion the deposit leaves its slots to each miner's FreeMiningSlot.
 */
#include "game/battle/GoldOre.hpp"

#include <algorithm>

#include "engine/physics/Collider2D.hpp"
#include "game/battle/CharacterController2D.hpp"
#include "game/battle/WeaponCollider.hpp"
#include "game/core/GameConstant.hpp"

void GoldOre::Start() {
    remainingGold = amount;
    isLSAvailable = true;
    isRSAvailable = true;
    if (auto* worn = ore2.Get()) worn->SetActive(false);
}

bool GoldOre::CanMine() const { return (isLSAvailable || isRSAvailable) && remainingGold > 0; }

void GoldOre::AddWorker(Miner& miner) {
    for (const auto& w : workers) {
        if (w.Get() == &miner) return;
    }
    workers.emplace_back(&miner);
}

void GoldOre::RemoveWorker(const Miner& miner) {
    // References to miners that no longer exist are dropped along with the one asked for.
    std::erase_if(workers, [&miner](const bf::Ref<Miner>& w) { return !w || w.Get() == &miner; });
}

void GoldOre::OnTriggerEnter2D(bf::Collider2D& other) {
    if (IsEmpty()) return;
    bf::GameObject& body = other.gameObject();
    if (body.tag != GameConstant::PICK_AXE_TAG) return;
    auto* weapon = body.GetComponent<WeaponCollider>();
    CharacterController2D* unit = weapon ? weapon->GetController() : nullptr;
    if (!unit || unit->isDead) return;
    Miner* miner = unit->GetComponent<Miner>();
    if (!miner) return;
    miner->TakeGold(GOLD_PER_SWING);
    if (auto* fx = hitEff.Get()) fx->Play();
    // A miner filled by this swing leaves the list before Exhaust can run, so Exhaust neither
    // clears its target nor frees its slot.
    if (miner->IsFull()) RemoveWorker(*miner);
    remainingGold -= GOLD_PER_SWING;
    if (remainingGold <= 0) {
        Exhaust();
    } else if (remainingGold < amount / 3) {
        // With 5000 gold the limit is 1666 in whole numbers, so swing 167, which leaves 1660,
        // brings on the worn look.
        if (auto* worn = ore2.Get(); worn && !worn->activeSelf()) worn->SetActive(true);
    }
}

void GoldOre::Exhaust() {
    if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(false);
    if (auto* collider = GetComponent<bf::Collider2D>()) collider->SetEnabled(false);
    // Everyone still working here goes on to the next deposit, or home when none is left.
    const std::vector<bf::Ref<Miner>> snapshot = workers;
    // Walking a copy keeps the loop valid if a miner adds or removes workers meanwhile.
    for (const auto& ref : snapshot) {
        Miner* miner = ref.Get();
        if (!miner) continue;
        CharacterController2D* unit = miner->characterController2D.Get();
        if (unit) unit->target.Reset();
        miner->FreeMiningSlot();
        if (!miner->IsFull() && unit && !unit->isDead) {
            // The gold is already at zero or below, so CanMine refuses this deposit during the new
            // choice.
            miner->ChooseOre(false);
            unit->bodyState = BodyState::None;
        }
    }
    workers.clear();
}
