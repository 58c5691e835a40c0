#pragma once
// The quest panel of the main menu: two tabs (0 daily quests, 1 achievements) chosen by ShowObject_0 and
// ShowObject_1, the player's gold and diamonds, and the close button. It always opens on the daily tab;
// closing it after a daily claim made while it was open asks for the "CLAIM_QUEST" interstitial with the
// closing press itself (the window shrinks away behind the ad, and home shows once it has).
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/OwnedSubscriptions.hpp"
#include "game/rewards/BonusCurrencyEff.hpp"
#include "game/rewards/DailyQuestUI.hpp"
#include "game/rewards/MiniRewardEff.hpp"

class QuestManager : public bf::Component {
    BF_COMPONENT(QuestManager)
public:
    static constexpr float POP_SECONDS = 0.3f;  // the window pops in and shrinks away on real time

    bf::Ref<DailyQuestUI> dailyQuest;
    bf::Ref<bf::GameObject> panel;
    std::vector<bf::Ref<bf::GameObject>> showableObjects;  // [0] daily tab, [1] achievement tab
    std::vector<bf::Ref<bf::Image>> tabButtons;
    bf::Ref<BonusCurrencyEff> bonusCurrencyObject;  // the shower of gains, from the claimed row or chest
    bf::Ref<MiniRewardEff> miniRewardEff;           // the icons of a row's rewards
    bf::Ref<bf::Text> goldText, diamondText;
    int showingObj = -1;
    int questClaimedTemp = 0;

    void OnEnable() override;
    void OnDisable() override;
    void ShowObject(int objIndex);
    void OnCloseButtonClick();
    DailyQuestUI* GetDailyQuestUI() { return dailyQuest.Get(); }
    void UpdateGoldAndDiamondText();
    void PlaySoundClick();

    // Below 100000 in full, otherwise thousands followed by "k".
    static std::string CurrencyText(int value);

private:
    static int ClaimedToday();
    bf::Vec2 ShowerFrom() const;
    void Closed();  // the window has shrunk away: back to the home panel
    bool closing_ = false;
    OwnedSubscriptions subs_;
};
