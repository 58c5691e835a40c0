#pragma once
// InGameCanvas: the overlay of a battle. It shows the battle gold and population, the player's total gold,
// diamonds and treasure keys, the level banner at the start, and hosts the battle's pop-ups (pause, win and
// lose panels, the statue immortality offer, and those of later features: dragon chest, surviving troops,
// fence repair, map description, rank-up, in-battle shop — each optional: a missing pop-up is skipped).
// Its buttons pause and resume, change the game speed, mute music or sound, leave, go on, restart or retry,
// and ask for rewarded ads. It starts the battle: once set up it raises MainController::StartGame().
//
// Pop-ups and panels freeze game time; resuming and closing them restore MainModel::baseTimeScale. Screen
// moves and count-ups run on real time.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Core.hpp"
#include "game/battle/IBattleHud.hpp"
#include "game/battle/OwnedSubscriptions.hpp"
#include "game/core/DragonReward.hpp"
#include "game/core/GameConstant.hpp"

namespace bf {
class Button;
class Text;
}  // namespace bf
class PlayerController;
class EnemyController;
class GameController;
class ObjectKey;
class SupportAdsButton;
class VectorIcon;

class InGameCanvas : public bf::Component, public IBattleHud {
    BF_COMPONENT(InGameCanvas)
public:
    bf::Ref<PlayerController> playerController;
    bf::Ref<EnemyController> enemyController;
    bf::Ref<GameController> gameController;
    bf::Ref<bf::Text> coinsText, numberOfTroopText, goldText, diamondText, levelText;
    // The win streak and its hold on the enemy: a small plate under the counters (hidden without a streak)
    // and a line of the level banner.
    bf::Ref<bf::Text> winStreakText, bannerStreakText;
    bf::Ref<bf::GameObject> levelBanner;
    bf::Ref<bf::Button> x2RewardButton, bonusDiamondButton;
    bf::Ref<SupportAdsButton> supportAdsButton;
    bf::Ref<bf::Button> musicControlButton, soundControlButton;
    bf::Ref<bf::GameObject> gold, diamond, noAdsNotice;
    std::vector<bf::Ref<VectorIcon>> treasureKeys;
    std::array<std::string, 2> spritesKey{"key", "key_empty"};
    bf::Ref<bf::GameObject> helpfulItemButton, pauseButton, shopIngame, popupBackground;
    bf::Ref<bf::GameObject> popupDragonChest, popupStatueImmortal, popupRemainTroop, popupMapDescription,
        popupUserLevelUp, popupFixFence;
    bf::Ref<bf::GameObject> doorGlow;
    bf::Ref<VectorIcon> x2Button;
    std::array<std::string, 2> x2Sprite{"speed_on", "speed_off"};
    bf::Ref<bf::GameObject> diamondEff;
    bf::Ref<bf::GameObject> winPanel, losePanel, pausePanel;
    int ingameSupportTroopType = 0;
    int ingameSupportTroopAmount = 0;
    int keyQuantity = 0;
    int resumeCounter = 0;
    int level = 0;
    bf::Ref<bf::GameObject> bonusCurrencyObject;
    bf::RoutineId delayHideKeyRoutine = 0;
    bf::Ref<bf::GameObject> keyContainer;
    std::vector<bf::Ref<ObjectKey>> keysInFlight;

    // The no-video notice slides from NOTICE_OFF_Y to NOTICE_SHOWN_Y, stays NOTICE_SECONDS and slides back.
    static constexpr float NOTICE_OFF_Y = 1000.0f;
    static constexpr float NOTICE_SHOWN_Y = 300.0f;
    static constexpr float NOTICE_SECONDS = 1.0f;

    // The HUD of the running battle (null outside one): the ad layer pays support troops through it.
    static inline bf::Ref<InGameCanvas> instance;

    // ---- buttons ----
    void OnResumeButtonClicked();
    void OnQuitButtonClick(bool isVictory);
    void OnNextLevelButtonClicked();
    void RestartLevel();
    void RetryLevel();
    void OnSupportAdsClick();
    void OnBonusDiamondClick(bool isInGame);
    void OnBonusGoldClick(bool isInGame);
    void OnX2GoldClick();
    void OnControlSoundClick(bool music);
    void OnSpeedUp();
    // The win streak's plate and banner line from MainModel's streak and bonus.
    void ShowWinStreak();
    void OnPauseButtonClicked();

    // ---- the ad layer's two requests, as the battle's screens make them ----
    // A rewarded ad: false when none could start (the player was told no video is available; neither
    // action runs).
    static bool RequestRewarded(const std::string& placement, GameConstant::GameCallback doAction,
                                GameConstant::GameCallback trackingAction);
    // An interstitial; its follow-up runs exactly once, at once when no ad can be shown.
    static void RequestInterstitial(const std::string& placement, GameConstant::GameCallback doAction,
                                    GameConstant::GameCallback trackingAction);

    // ---- used by the battle and the panels ----
    void ShowHideLevelBanner(const std::string& level, bool toShow) override;
    void ShowHidePopup(bf::GameObject* popup, bool toShow);
    // Where a dropped key flies: the world point under the first slot that neither a held key nor a key
    // still on its way fills (at most slot 2).
    bf::Vec2 GetKeyTreasurePos() const;
    int KeyTargetSlot() const;
    // Keys dropped in this battle that have not landed yet.
    int KeysInFlight() const;
    void ActivateGoldDiamondObject(bool active);
    void UpdateGoldAndDiamondText();
    void ReloadGameScene();
    void QuitToMenu();
    void Resume();
    // Desktop: closes the pop-up on top (true), or says there is none.
    bool CloseTopPopup();
    bool IsPaused() const;

    // ---- handlers ----
    void OnX2Reward();
    void OnNewBonusCurrency(int value, std::optional<bool> isGold);
    void OnNoAds(const std::string& message);
    void OnUpdateKey();
    void OnOpenDragonChest(const std::vector<DragonReward>& rewards);
    void OnCloseDragonChest();
    void OnCloseTroopRemainPopup();
    void OnClosePopupImmortal();
    void OnClosePopupLevelUp();
    void OnStatueImmortal();
    void OnOpenShopIngame();
    void OnCloseMapDescription();
    void OnClosePopupFixZombieFence();
    void OnStatueFall(bf::Transform* statue, bool isPlayerStatue);
    void OnUserLevelUp();
    // A key the enemy army dropped: it pops up in the middle of the view and flies to its slot, where it
    // is credited (null key: credited at once).
    void OnDropKey(bf::GameObject* key);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnStart();
    void LoadMenuOnPanel(int panel);
    void StopBattleRoutines();
    bf::Routine DelayInterStart();
    bf::Routine ShowHideBonusDiamondAds(int lv);
    bf::Routine DelayHideKey();
    bf::Routine DelayNextLevel();
    bf::Routine DelayLoadPanel(int panelIndex);
    bf::Routine DelayReload(float seconds);
    bool leaving_ = false;
    OwnedSubscriptions subscriptions_;
};
