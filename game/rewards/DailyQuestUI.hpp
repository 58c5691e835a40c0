#pragma once
// The daily quest tab: today's rows, the bar of quests claimed today, the three daily chests and the renew
// button. Its statics are the day's rules the boot and the menu use without the screen: the list draw, the
// claimable test and the chests.
#include <optional>
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "engine/ui/SkeletonGraphic.hpp"
#include "engine/ui/Text.hpp"
#include "game/core/GameTypes.hpp"
#include "game/core/OwnedSubscriptions.hpp"
#include "game/rewards/Quest.hpp"

class DailyQuestUI : public bf::Component {
    BF_COMPONENT(DailyQuestUI)
public:
    static constexpr int CHESTS = 3;
    static constexpr int FIRST_CHEST_ITEM_ID = 11;  // quest-configuration ids 11, 12, 13

    // Appends to today's list 5 quests drawn from the classic pool, then 5 from the general pool, then 5 from
    // the zombie pool (distinct within each pool, in draw order, from the gameplay generator), stores the
    // list and stamps "last-day" with the current local moment. A pool holding fewer than 5 quests adds
    // nothing (and is reported); the others still do.
    static void CreateListQuest();
    // Whether one of today's quests can be claimed now: its counter has reached its condition and it is not
    // claimed yet. Quests without a counter get one at 0.
    static bool HasQuestClaimable();
    // A daily claim on this screen (or the battle's hint): one more quest completed today.
    static void OnQuestClaim();
    // Whether chest c can open now: not opened today and at least condition quests claimed today.
    static bool ChestReady(int chest, int condition);
    // Marks chest c opened when ready (stored at once), false otherwise.
    // Why a chest does not open now: opened already, or how many claims today it still waits for.
    static std::string ChestRefusal(int chest, int condition);
    static bool OpenChest(int chest, int condition);
    // Pays an opened chest: ratio × the gold and diamonds of quest-configuration id 11 + c, and ratio of the
    // chest's battle item when it has one.
    static void PayChest(int chest, int ratio, std::optional<BonusType> item);

    // ---- the tab ----
    // A chest opens in steps on real time: "open" plays at once, the reward frame grows out of the chest
    // OPEN_WAIT later, and after the claim the frame shrinks away, the coins fly and, for the chests with a
    // battle item, the item rises into view. The chest is stored as opened together with its payment, so a
    // game closed while the frame shows leaves the chest ready to open again, and nothing is paid twice.
    static constexpr float OPEN_WAIT = 1.1f;
    static constexpr float FRAME_SECONDS = 0.25f;
    static constexpr float FRAME_SCALE = 0.7f;
    static constexpr float PAYOUT_WAIT = 1.0f;
    static constexpr float ITEM_RISE_SECONDS = 1.0f;
    static constexpr float ITEM_PULSE_SECONDS = 0.5f;

    std::vector<bf::Ref<Quest>> questItems;  // the row slots, in display order
    bf::Ref<bf::Image> megaProcessImage;     // 600 wide at 15 claims
    bf::Ref<bf::Text> megaText;
    std::vector<bf::Ref<bf::Button>> chests;               // OnChestClick_0..2
    std::vector<bf::Ref<bf::SkeletonGraphic>> chestAnims;  // "idle", "ready", "open", "open_loop"
    std::vector<bf::Ref<bf::Text>> chestTexts;
    std::vector<int> chestConditions = {5, 10, 15};
    std::vector<BonusType> bonusItems = {BonusType::IncreaseAttackSpeed, BonusType::SummonGiantKing};
    bf::Ref<bf::GameObject> secondBg, chestRewardFrame;
    std::vector<float> chestFrameX;  // the frame grows at the chest's x, at chestFrameY
    float chestFrameY = -120.0f;
    bf::Ref<bf::Text> goldChestText, diamondChestText, itemChestText;
    // The pictures of bonusItems[0] and [1]: in the frame, and in the light that brings the item.
    std::vector<bf::Ref<bf::GameObject>> chestItemIcons, bonusIcons;
    // The item pay-out: the light rises from lightFrom to lightToY with the item's icon and "+ratio", then
    // pulses.
    bf::Ref<bf::GameObject> bonusIconLight;
    bf::Ref<bf::Text> bonusItemAmount;
    bf::Vec2 lightFrom{0.0f, -700.0f};
    float lightToY = 220.0f;
    bf::Ref<bf::Button> closeButton, renewButton;
    // The burst of gems at the renew button when a renewal is paid (beside the button, which may hide).
    bf::Ref<bf::GameObject> gemEff;
    // The rows' scroll view (its rectangle, scrollRT, clips them) and the height it unrolls to.
    static constexpr float SCROLL_DOWN_SECONDS = 1.0f;
    bf::Ref<bf::ScrollRect> scrollRect;
    bf::Ref<bf::RectTransform> scrollRT;
    bf::Vec2 scrollSize{0.0f, 0.0f};
    int chestChoosen = -1;
    // Set from the click to the end of the pay-out; the chest being opened keeps its own animation.
    bool opening = false;

    void OnEnable() override;
    void OnDisable() override;
    void OnChestClick(int chestType);
    void OnClaimChestClick(int ratio);
    void OnRenewClick();
    void RenewQuests(int questCompleted);
    void CreateAllQuestItem();
    void UpdateMegaProcess();
    void UpdateChestAnim();
    void ClaimChest(int ratio);
    // The list unrolls: the view is switched off, its height grows from 0 to scrollSize.y over
    // SCROLL_DOWN_SECONDS of real time, and it is switched on again at the end. A renewed list comes in so.
    void ScrollDown();
    void ActivateScrollRect(bool on);

private:
    std::optional<BonusType> ChestItem(int chest) const;
    void PlayChest(int chest, const char* animation);
    void SetButtonsUsable(bool chestsToo);
    bf::Routine ShowChestReward(int chest);
    bf::Routine ShowClaimEff(int chest, int ratio);
    static void ShowItemIcon(const std::vector<bf::Ref<bf::GameObject>>& icons, int chest);
    OwnedSubscriptions subs_;
};
