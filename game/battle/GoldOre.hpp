#pragma once
// GoldOre: one gold deposit on the battlefield. Two miners dig it at once, one from each side (its left and
// right digging slots); every swing of a miner's pick that lands takes 20 gold from it into that miner's
// bag. Below a third of its gold it looks worn (ore2); empty, its picture and trigger vanish and it is never
// chosen again. Miners of both armies share the deposits.
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/render/ParticleSystem.hpp"

class Miner;

class GoldOre : public bf::Component {
    BF_COMPONENT(GoldOre)
public:
    static constexpr int GOLD_PER_SWING = 20;

    int amount = 5000;  // gold the deposit starts with
    int remainingGold = 0;
    bf::Ref<bf::GameObject> leftSlot, rightSlot;  // where a miner stands to dig, one on each side
    bool isLSAvailable = true;
    bool isRSAvailable = true;
    std::vector<bf::Ref<Miner>> workers;  // miners holding one of the two slots
    bf::Ref<bf::GameObject> ore2;         // the worn-out look
    bf::Ref<bf::ParticleSystem> hitEff;   // chips flying on every swing that lands

    // A slot is free and gold is left.
    bool CanMine() const;
    bool IsEmpty() const { return remainingGold <= 0; }
    void AddWorker(Miner& miner);
    void RemoveWorker(const Miner& miner);

    void Start() override;
    // A miner's pick ("Pick axe") landing on the deposit.
    void OnTriggerEnter2D(bf::Collider2D& other) override;

private:
    void Exhaust();
};

// The classes held by reference above, complete for every user of this header.
#include "game/battle/Miner.hpp"
