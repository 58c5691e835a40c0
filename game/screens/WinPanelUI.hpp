#pragma once
// WinPanelUI: the win panel. When shown it grows in, counts the level's gold reward up from 0, plays its
// character's "win" then "win_idle", shows the doubled amount on the x2 button and keeps the next button
// hidden for 2 s. After a paid double-reward ad it counts on to the doubled amount and goes on by itself.
// Everything runs on real time: the game is frozen while it is up.
#include "engine/core/Core.hpp"
#include "engine/tween/Ease.hpp"
#include "game/battle/OwnedSubscriptions.hpp"

namespace bf {
class SkeletonGraphic;
class Text;
}  // namespace bf
class GameController;
class InGameCanvas;

class WinPanelUI : public bf::Component {
    BF_COMPONENT(WinPanelUI)
public:
    bf::Ref<GameController> gameController;
    bf::Ref<InGameCanvas> inGameCanvas;
    bf::Ref<bf::Text> bonusGoldText, x2RewardText;
    bf::Ref<bf::GameObject> nextButton, x2Button;
    bf::Ref<bf::SkeletonGraphic> skeleton;
    float duration = 0.4f;
    bf::Ease ease = bf::Ease::OutBack;

    void OnX2();
    void OnNextButtonClick();
    // The amount the reward text shows now.
    int ShownReward() const { return shown_; }

    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

private:
    int Reward() const;
    bf::Routine Open();
    bf::Routine Count(int from, int to, bool thenNext);
    bf::Routine ShowNextLater();
    int shown_ = 0;
    bf::RoutineId countRoutine_ = 0;
    OwnedSubscriptions subscriptions_;
};
