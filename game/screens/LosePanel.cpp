/*
 * Plays the defeat screen and takes the player back to the menu. OnEnable restarts the animation,
 * tip and grow-in at each showing and then ends the game, while Start hooks the switch to the idle
 * loop. Both ways home meet in GoToMenu, which hands its choice to the menu through static fields
 * before the scene loads.
 */
#include "game/screens/LosePanel.hpp"

#include "engine/tween/TweenManager.hpp"
#include "engine/ui/SkeletonGraphic.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameSound.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/SceneLoader.hpp"
#include "game/screens/InGameCanvas.hpp"
#include "game/screens/MainMenu.hpp"

void LosePanel::Start() {
    if (bf::SkeletonGraphic* figure = skeleton.Get()) {
        if (bf::AnimationState* state = figure->state()) {
            bf::Ref<bf::SkeletonGraphic> ref = figure;
            subscriptions_.Add(state->complete.Subscribe([ref](bf::TrackEntry& entry) {
                // The name check lets only the end of "defeat" start the idle loop, not each
                // finished pass of the loop itself. The captured reference is tested because the
                // figure may be gone by then.
                if (entry.AnimationName() == "defeat" && ref) ref->SetAnimation(0, "defeat_idle", true);
            }));
        }
    }
}

void LosePanel::OnDestroy() { subscriptions_.Clear(); }

void LosePanel::OnEnable() {
    if (bf::SkeletonGraphic* figure = skeleton.Get()) figure->SetAnimation(0, "defeat", false);
    if (bf::Text* t = tipText.Get(); t && !MainModel::listTips.empty()) {
        const int n = static_cast<int>(MainModel::listTips.size());
        t->text = MainModel::listTips[static_cast<std::size_t>(engine().random().Range(0, n))];
    }
    if (bf::GameObject* body = content.Get()) {
        if (auto* tweens = engine().GetService<bf::TweenManager>()) {
            // Shrunk to zero only once a tween service is found; otherwise nothing would grow the
            // body back and it would stay invisible.
            body->transform().localScale = {0.0f, 0.0f};
            tweens->Scale(body->transform(), bf::Vec2{1.0f, 1.0f}, duration).SetEase(bf::Ease::OutBack).SetRealTime();
        }
    }
    MainController::EndGame();
}

void LosePanel::GoToMenu(int panel) {
    GameSound::Play("ui_click");
    StopAllRoutines();
    MainModel::loadMenuFromGame = true;
    MainMenu::panelToShow = panel;
    // Time scale outlives this panel, so a freeze or a changed speed from the battle must be
    // undone before the menu runs.
    engine().time().timeScale = MainModel::baseTimeScale;
    SceneLoader::LoadMenuScene();
}

// The shop button gives panel 3, the other one panel 1.
void LosePanel::OnBackHomeClick(bool isToShop) { GoToMenu(PanelFor(false, isToShop)); }

void LosePanel::HomeOnClick() { GoToMenu(PanelFor(true, false)); }
