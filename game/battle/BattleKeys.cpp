/*
 * Builds a battle and drives it from the keyboard. StartBattle creates the level first and the key
 * object only if that worked. Update announces the start once, then reads either the end-of-battle
 * key or the buying and order keys. The global time scale and pause flag choose between them; a
 * pause with time still running reads neither.
 */
#include "game/battle/BattleKeys.hpp"

#include <string>

#include "engine/app/Input.hpp"
#include "engine/content/Content.hpp"
#include "game/battle/BattleLevelBuilder.hpp"
#include "game/battle/GameController.hpp"
#include "game/battle/PlayerController.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"

GameController* BattleKeys::StartBattle(bf::Engine& engine, bf::ContentError& error) {
    return StartBattle(engine, bf::Content(bf::Content::FindRoot()), error);
}

GameController* BattleKeys::StartBattle(bf::Engine& engine, const bf::Content& content, bf::ContentError& error) {
    GameController* gc = BattleLevelBuilder::Build(engine, content, error);
    if (!gc) return nullptr;
    bf::GameObject* keys = engine.ActiveScene().CreateGameObject("BattleKeys");
    keys->AddComponent<BattleKeys>()->gameController = gc;
    return gc;
}

void BattleKeys::Update() {
    GameController* gc = gameController.Get();
    if (!gc) return;
    // Rebuilding in place clears this flag, so the next Update announces the new battle too.
    if (!started_) {
        started_ = true;
        MainController::StartGame();
    }
    auto* input = engine().GetService<bf::Input>();
    if (!input) return;
    PlayerController* player = gc->player.Get();
    const bool battleOver = engine().time().timeScale == 0.0f && GameController::isPause;
    if (battleOver) {
        if (!input->GetKeyDown("N")) return;
        // Only a win pays the level reward; after a loss N fights the same level again.
        const bool won = gc->winPanel && gc->winPanel->activeSelf();
        if (won) gc->NextLevel();
        // Restored before either path below, since the finished battle left the time scale at
        // zero.
        engine().time().timeScale = MainModel::baseTimeScale;
        if (openNextBattle) {
            // Dropped before the call, so later Updates return early instead of driving the
            // finished battle.
            gameController.Reset();
            openNextBattle();
            return;
        }
        bf::GameObject* level = gc->transform().root() ? &gc->transform().root()->gameObject() : nullptr;
        if (level) engine().Destroy(level);
        bf::ContentError error;
        // A failed rebuild stores null here, and Update then does nothing.
        gameController = BattleLevelBuilder::Build(engine(), bf::Content(bf::Content::FindRoot()), error);
        started_ = false;
        return;
    }
    if (!player || GameController::isPause) return;
    const bool shift = input->GetKey("Left Shift") || input->GetKey("Right Shift");
    // Key numbers are one above the troop index: key 3 buys type 2, or refunds it with shift.
    for (int i = 1; i <= 6; ++i) {
        if (!input->GetKeyDown(std::to_string(i))) continue;
        if (shift) {
            player->RefundTroop(i - 1);
        } else {
            player->BuyTroop(i - 1);
        }
    }
    // The button of the current order is disabled, so an order is never given twice in a row.
    if (input->GetKeyDown("D") && player->armyStatus != ArmyStatus::Defence) player->OnDefenceButtonClicked();
    if (input->GetKeyDown("A") && player->armyStatus != ArmyStatus::Attack && MainModel::playMode == PlayMode::Normal) {
        player->OnAttackButtonClicked();
    }
    if (input->GetKeyDown("B") && player->armyStatus != ArmyStatus::Back) player->OnBackButtonClicked();
}
