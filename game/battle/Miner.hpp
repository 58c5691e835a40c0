#pragma once
// Miner: the miner's troop type, the economy of both armies. A miner never fights: its sensing area stays
// off and it takes no formation slot. It walks to the nearest gold ore with a free digging slot, swings its
// pick ("attack", looping at its attack speed; the swing's events arm the pick, the weapon tagged
// "Pick axe", and every loop's end disarms it) until its bag is full, carries the gold to its own border,
// where the Border pays it to its army, and goes back to digging. A Back order sends it home at once; it
// gives up its slot and keeps what it carries until it crosses its border.
#include <string>
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/render/ParticleSystem.hpp"
#include "engine/ui/Text.hpp"
#include "game/battle/Troop.hpp"

class GoldOre;

class Miner : public Troop {
    BF_COMPONENT(Miner)
public:
    int maxGold = 100;
    int numberOfGold = 0;
    std::vector<bf::Ref<GoldOre>> goldOres;  // every deposit in the scene, found when the miner is made
    bf::Ref<GoldOre> targetOre;
    bool lastSlot = false;  // false: the ore's left slot; true: its right slot
    // The figure's slot that holds the pick; hidden while the bag is full.
    std::string pickaxe = "weapon";
    bf::Ref<bf::GameObject> goldBag;  // drawn on the back while the miner carries gold (optional)
    bf::Ref<bf::GameObject> goldCanvas;
    bf::Ref<bf::Text> goldText;
    bool isBuffing = false;
    float bonusAnimSpeed = 0.0f;  // the miner's own attack speed while the mining boost is on, else 0
    bf::Ref<bf::ParticleSystem> speedBuffFX, speedFX;

    void ChooseOre(bool fromHome);
    void FindNearestOre();
    void TakeGold(int amount);
    void FreeMiningSlot();
    void CallAnotherMiner(bool isPlayer);
    void ShowGoldText(bf::Vec2 endPos);
    int GetNumberOfGold() const { return numberOfGold; }
    void ResetGold();
    bool IsFull() const { return numberOfGold >= maxGold; }
    void SetBonusMaxGold(int bonus) { maxGold += bonus; }
    GoldOre* GetTargetOre() const { return targetOre.Get(); }
    void RemoveTargetOre() { targetOre.Reset(); }
    void ShowGoldBag(bool shown);
    void PlaySpeedFX();
    void StopSpeedFX();
    void Attack() override;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnReachDestination();
    void ShowPickaxe(bool shown);
    bool IsBack() const;

    OwnedSubscriptions reachSubscription_;
};

// The classes held by reference above, complete for every user of this header.
#include "game/battle/GoldOre.hpp"
