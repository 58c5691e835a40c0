#pragma once
// The main menu: switches between its panels (0 home, always shown; 1 blacksmith; 5 daily quests; 6 daily
// reward; 7 lucky spin; 8 mode selection; 9 zombie menu; 10 level map), keeps the red notice badges of its
// buttons (0 upgrades, 1 shop, 2 daily quests, 3 daily reward, 4 lucky spin), slides in the "no video"
// notice, tells a rank too low on the menu's Notify banner ("Unlocks at rank N"), offers the rewarded-video
// currency offers and shows the rank-up popup when the rank rises while the menu is open.
#include <string>
#include <vector>

#include "engine/core/Core.hpp"
#include "game/core/GameTypes.hpp"
#include "game/core/OwnedSubscriptions.hpp"

namespace bf {
class Text;
}

class MainMenu : public bf::Component {
    BF_COMPONENT(MainMenu)
public:
    static constexpr int PANEL_HOME = 0;
    static constexpr int PANEL_UPGRADE = 1;
    static constexpr int PANEL_MODE_SELECTION = 8;
    static constexpr int PANEL_ZOMBIE = 9;
    static constexpr int PANEL_LEVEL_MAP = 10;
    static constexpr float NOTICE_OFF_Y = 1000.0f;
    static constexpr float NO_ADS_NOTICE_Y = 300.0f;
    static constexpr float REVIEW_DELAY = 0.5f;

    // The panel to open when the menu is entered from a battle (set by the battle screens).
    static inline int panelToShow = 0;

    bf::Ref<bf::GameObject> mainContent;
    bf::Ref<bf::GameObject> upgradePanel;
    bf::Ref<bf::GameObject> shopPanel;
    bf::Ref<bf::GameObject> noAdsNotice;
    bf::Ref<bf::GameObject> playButton;
    bf::Ref<bf::GameObject> upgradeButton;
    std::vector<bf::Ref<bf::GameObject>> iconsNotice;
    std::vector<bf::Ref<bf::GameObject>> panels;
    // A screen other than home is showing (a panel of the list, the blacksmith or the shop).
    bool AnyScreenOpen() const;
    std::string lastTimeSpinFree;
    bf::Ref<bf::GameObject> popupLevelUp;

    // Whether the free spin is available: freeSpinDuration has passed since the stored last free spin (never
    // taken counts as 1 January 1970).
    static bool CheckSpinAvailable();

    // Buttons.
    void OnUpgradeButtonClicked();
    void OnShopButtonClick();
    void OnBattleClick();
    void OnReadyButtonClicked();
    void OnBackButtonClick();
    void ShowMainContent();
    void OnBonus1000GoldClick();
    void OnBonusGoldClick();
    void OnBonusDiamondClick();
    void ShowPanel(int panelIndex);

    // Whether a review request is waiting out its delay.
    bool IsReviewPending() const { return reviewRoutine_ != 0 && IsRoutineRunning(reviewRoutine_); }

    // The menu opens as soon as the scene is built (the scene builder wakes it up once its fields are set),
    // so it is ready before the first frame's input.
    void Awake() override;
    void OnDestroy() override;

private:
    void UpdateBadges(bool hideFirst);
    void ShowBadge(int index, bool shown);
    void SlideNotice(const bf::Ref<bf::GameObject>& notice, float shownY);
    void OnModeSelect(PlayMode mode);
    void OnRankUp();
    void OnRankUpClosed();
    bf::Routine RequestReview();

    OwnedSubscriptions subs_;
    bf::RoutineId reviewRoutine_ = 0;
    bool rankUpWaiting_ = false;
};
