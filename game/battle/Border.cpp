/*
 * Reacts to a unit touching an army's border, in two separate steps. The archer step comes first
 * and only switches sensing on. The miner step then needs gold, the right army and its tag before
 * it pays out.
 */
#include "game/battle/Border.hpp"

#include "engine/physics/Collider2D.hpp"
#include "game/battle/CharacterController2D.hpp"
#include "game/battle/Miner.hpp"
#include "game/core/GameConstant.hpp"

void Border::OnTriggerEnter2D(bf::Collider2D& other) {
    bf::GameObject& body = other.gameObject();
    auto* unit = body.GetComponent<CharacterController2D>();
    if (!unit || unit->isDead) return;
    const float bx = transform().position().x;
    if (unit->characterClass == CharacterClass::Archer && unit->isPlayerTrooper == isPlayerSide) {
        // The player's home lies to the left, so an x smaller than the border's means the archer
        // is coming from home.
        const float x = body.transform().position().x;
        if (isPlayerSide ? x < bx : x > bx) unit->ActiveObserver(true);
    }
    Miner* miner = body.GetComponent<Miner>();
    if (!miner || miner->GetNumberOfGold() == 0) return;
    ArmyStatus order = ArmyStatus::Defence;
    if (isPlayerSide) {
        PlayerController* army = playerController.Get();
        if (!army || body.tag != GameConstant::PLAYER_TROOPER_TAG) return;
        unit->target.Reset();
        army->AddCoins(static_cast<float>(miner->GetNumberOfGold()));
        const bf::Vec2 at = transform().position();
        miner->ShowGoldText({at.x, at.y + 4.0f});
        miner->ResetGold();
        order = army->armyStatus;
    } else {
        EnemyController* army = enemyController.Get();
        if (!army || body.tag != GameConstant::ENEMY_TROOPER_TAG) return;
        unit->target.Reset();
        army->AddCoins(static_cast<float>(miner->GetNumberOfGold()));
        // Raised after the coins are added, so that a purchase attempt can count on them.
        addCoinEvent.Raise();
        miner->ResetGold();
        order = army->armyStatus;
    }
    if (order != ArmyStatus::Back) miner->ChooseOre(true);
}
