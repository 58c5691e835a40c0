#pragma once
// The game's notification hub: process-wide multicast events, each with a static raise operation. Screens,
// battle objects and services that hold no reference to each other talk through it. A listener subscribes
// when it starts or becomes active and keeps the bf::Subscription as a member, so it is unsubscribed when it
// stops or is destroyed. A raise calls the current subscribers at once, in subscription order; a raise with
// no subscriber is lost. Main thread only.
//
// Pointer payloads (the statue, the dead object, the attacked unit) are valid during the raise only; a
// listener that keeps one wraps it in a bf::Ref.
#include <string>
#include <vector>

#include "engine/core/Event.hpp"
#include "engine/core/Random.hpp"
#include "game/core/DragonReward.hpp"
#include "game/core/GameTypes.hpp"

namespace bf {
class GameObject;
class Transform;
}  // namespace bf
class CharacterController2D;

class MainController {
public:
    // Battle notifications.
    static inline bf::Event<> startGameEvent;
    static inline bf::Event<> endgameEvent;
    static inline bf::Event<bf::Transform*, bool> statueFallEvent;  // (statue, isPlayerStatue)
    static inline bf::Event<bf::GameObject*> deadEvent;
    static inline bf::Event<CharacterController2D*> teammateHasBeenAttackEvent;
    static inline bf::Event<> statueImmortalEvent;
    static inline bf::Event<> getImmortalEvent;
    static inline bf::Event<int> bonusCoinEvent;
    static inline bf::Event<const std::vector<DragonReward>&> openDragonChestEvent;
    static inline bf::Event<> closeDragonPopupEvent;
    static inline bf::Event<> closeDragonUpgradeEvent;
    static inline bf::Event<> playerBuyMinerEvent;
    static inline bf::Event<> openShopIngameEvent;
    static inline bf::Event<> stopSwipeTutorialEvent;
    static inline bf::Event<> closeMapDescriptionEvent;
    static inline bf::Event<> closeImmortalPopupEvent;
    static inline bf::Event<> updateKeyTreasureEvent;

    // Zombie-mode notifications.
    static inline bf::Event<float> setupZombiePrepareTimeEvent;
    static inline bf::Event<> winSurvivalDay;
    static inline bf::Event<const std::vector<RemainTroopData>&> spawnRemainTroopEvent;
    static inline bf::Event<> closeTroopRemainPopupEvent;
    static inline bf::Event<> fixZombieFenceEvent;
    static inline bf::Event<> closePopupFixZombieFenceEvent;

    // Menu, progression and reward notifications.
    static inline bf::Event<int> showPanelEvent;
    static inline bf::Event<int> panelShowedEvent;
    static inline bf::Event<int> turnNoticeOffEvent;
    static inline bf::Event<const std::string&> noticeEvent;
    static inline bf::Event<const std::string&> notifyEvent;
    static inline bf::Event<PlayMode> modeSelectEvent;  // raised directly by the mode selection
    static inline bf::Event<int> notEnoughLevelEvent;
    static inline bf::Event<CharacterClass> upgradeClickEvent;
    static inline bf::Event<> upgradedEvent;
    static inline bf::Event<> skipUpgradeEvent;
    static inline bf::Event<bool> upgradeTabClickEvent;  // isMega
    static inline bf::Event<CharacterClass> upgradeTroopSelectEvent;
    static inline bf::Event<CharacterClass> megaUpgradeEvent;
    static inline bf::Event<int> updateExpEvent;  // experience gained
    static inline bf::Event<> userLevelUpEvent;
    static inline bf::Event<> closePopupLevelUpEvent;
    static inline bf::Event<int> renewDailyQuestEvent;  // quests completed
    static inline bf::Event<> claimDailyQuestEvent;
    static inline bf::Event<> claimDailyGiftCompleteEvent;
    static inline bf::Event<> spinCompleteEvent;
    static inline bf::Event<> updateIngameUIEvent;

    static void StartGame();
    static void EndGame();
    static void StatueFall(bf::Transform* statue, bool isPlayerStatue);
    static void TroopDead(bf::GameObject* objDead);
    static void AllyHasBeenAttacked(CharacterController2D* unit);
    static void StatueImmortal();
    static void Immortal();
    static void BonusCoinIngame(int value);
    static void OpenDragonChest(const std::vector<DragonReward>& reward);
    static void CloseDragonPopup();
    static void CloseDragonUpgrade();
    static void PlayerBuyMiner();
    static void OpenShopIngame();
    static void StopSwipeTut();
    static void CloseMapDescription();
    static void ClosePopupImmortal();
    // Adds keys (at most 3 held, saved), then raises updateKeyTreasureEvent.
    static void UpdateKeyTreasure(int key);

    static void SetupZombiePrepareTime(float value);
    // Counts the survived day in the daily record, then raises winSurvivalDay.
    static void WinSurvivalDay();
    static void SpawnRemainTroop(const std::vector<RemainTroopData>& list);
    static void CloseTroopRemainPopup();
    // Moves the fence one stage towards intact (state kept within 1..4), then raises fixZombieFenceEvent.
    static void FixZombieFence();
    static void ClosePopupFixZombieFence();

    static void ShowPanel(int panelIndex);
    static void PanelShowed(int panelIndex);
    static void TurnNoticeOff(int noticeIndex);
    static void ShowNotice(const std::string& message);
    static void Notify(const std::string& notiText);
    // The text of the last ShowNotice or Notify since the handlers were last cleared ("" for none): what the
    // player was last told (scripts check it).
    static const std::string& LastNotice();
    static void NotEnoughLevel(int levelToUnlock);
    static void UpgradeOnClick(CharacterClass characterClass);
    static void Upgraded();
    static void SkipUpgrade();
    static void UpgradeTabClick(bool isMega);
    // Raises upgradeTroopSelectEvent, then sets MainModel::currentUpgradeClass (listeners see the old one).
    static void UpgradeTroopSelect(CharacterClass characterClass);
    static void MegaUpgrade(CharacterClass characterClass);
    // Adds experience, raises updateExpEvent, gains at most one rank, and lets the leaderboard position
    // improve by 50..200 places (kept within 1..10000, stored).
    static void UpdateExp(int value);
    // One rank up: raises userLevelUpEvent, then saves the profile batch.
    static void UserLevelUp();
    static void ClosePopupLevelUp();
    static void RenewDailyQuest(int questCompleted);
    static void ClaimDailyQuest();
    static void ClaimDailyGiftComplete();
    static void SpinComplete();
    static void UpdateIngameUI();

    // The gameplay generator the rank drift draws from (not owned); without one a private generator is used.
    static void SetRandom(bf::Random* random);
    // That generator (or the private one): for game rules outside the hub that draw, such as today's quests.
    static bf::Random& GetRandom();
    // Drops every handler of every event (a fresh game in tests; a listener's Subscription becomes inert).
    static void ClearAllHandlers();
};
