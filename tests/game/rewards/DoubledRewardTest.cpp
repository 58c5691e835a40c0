// A doubled calendar gift or wheel reward is paid only when its rewarded video pays out: closing the video
// early, or having no video, pays nothing and leaves the claim open.
#include <memory>

#include <gtest/gtest.h>

#include "RewardsFixture.hpp"
#include "engine/app/Screen.hpp"
#include "engine/core/Engine.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/rewards/BonusCurrencyEff.hpp"
#include "game/rewards/PopupDailyReward.hpp"
#include "game/rewards/PopupLuckySpin.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/HouseAdOverlay.hpp"

namespace {
constexpr float kFrame = 1.0f / 60.0f;
}

class DoubledRewardTest : public GameCoreTest {
protected:
    void SetUp() override {
        GameCoreTest::SetUp();
        MainModel::diamondAdsBonus = 0;  // the layer's own bonus for any video, not under test here
        engine = std::make_unique<bf::Engine>();
        engine->AddService(std::make_unique<bf::Screen>());
        engine->AddService(std::make_unique<bf::TweenManager>(*engine));
        PlayerPrefController::SetLevel(1);
    }
    void TearDown() override {
        engine.reset();
        GameCoreTest::TearDown();
    }
    void CreateAds() {
        auto* ads = engine->ActiveScene().CreateGameObject("AdsManager")->AddComponent<AdsManager>();
        ads->fillRateOverride = 1.0;
        ads->secondsOverride = 2.0;
        Run(kFrame);
    }
    void Run(double seconds) {
        for (double t = 0.0; t < seconds - 1e-6; t += kFrame) engine->Frame(kFrame);
    }
    void CloseAd() {
        HouseAdOverlay::Get(*engine).OnCloseButtonClicked();
        Run(kFrame);
    }
    PopupDailyReward& Calendar() {
        bf::GameObject* go = engine->ActiveScene().CreateGameObject("calendar");
        go->SetActive(false);
        auto* popup = go->AddComponent<PopupDailyReward>();
        for (int i = 0; i < 7; ++i) {
            auto* day = engine->ActiveScene().CreateGameObject("day", &go->transform())->AddComponent<DailyItem>();
            day->diamondReward = 5 * (i + 1);
            day->coinReward = 100;
            popup->items.push_back(day);
        }
        go->SetActive(true);
        return *popup;
    }
    std::unique_ptr<bf::Engine> engine;
};

TEST_F(DoubledRewardTest, TheCalendarDoublesOnlyOnAPaidVideo) {
    PopupDailyReward& calendar = Calendar();
    calendar.ClaimOnClick(2);  // no ad layer: the notice, nothing paid
    EXPECT_EQ(MainModel::totalDiamond, 0);
    CreateAds();
    calendar.ClaimOnClick(2);
    Run(1.0);
    CloseAd();
    EXPECT_EQ(MainModel::totalDiamond, 0) << "closed early";
    EXPECT_EQ(PlayerPrefController::GetDailyRewardGot(), 0);
    calendar.ClaimOnClick(2);
    Run(2.5);
    EXPECT_EQ(MainModel::totalDiamond, 10);
    EXPECT_EQ(MainModel::totalGold, 200);
    EXPECT_EQ(PlayerPrefController::GetDailyRewardGot(), 1);
    calendar.ClaimOnClick(1);
    EXPECT_EQ(MainModel::totalDiamond, 10) << "one gift a day";
}

TEST_F(DoubledRewardTest, TheWheelDoublesOnlyOnAPaidVideoAndPaysOnce) {
    bf::GameObject* go = engine->ActiveScene().CreateGameObject("wheel");
    auto* wheel = go->AddComponent<PopupLuckySpin>();
    for (int i = 0; i < 8; ++i) {
        auto* slot = engine->ActiveScene().CreateGameObject("slot", &go->transform())->AddComponent<SpinReward>();
        slot->slot = {SpinSlot::SpinRewardType::Coin, 20.0f, 100 * (i + 1)};
        wheel->rewardColliders.push_back(slot);
    }
    CreateAds();
    wheel->myReward = 2;  // the slot that stopped under the needle
    wheel->ClaimOnClick(2);
    Run(1.0);
    CloseAd();
    EXPECT_EQ(MainModel::totalGold, 0) << "closed early";
    EXPECT_EQ(wheel->myReward, 2) << "the reward still waits";
    wheel->ClaimOnClick(2);
    Run(2.5);
    EXPECT_EQ(MainModel::totalGold, 600);
    EXPECT_EQ(wheel->myReward, -1);
    wheel->ClaimOnClick(1);
    EXPECT_EQ(MainModel::totalGold, 600) << "paid once";
    EXPECT_EQ(PlayerPrefController::GetSpinCompleted(), 1);
}

TEST_F(DoubledRewardTest, ATurnStopsOnTheDrawnSlot) {
    bf::GameObject* go = engine->ActiveScene().CreateGameObject("wheel");
    auto* wheel = go->AddComponent<PopupLuckySpin>();
    for (int i = 0; i < 8; ++i) {
        auto* slot = engine->ActiveScene().CreateGameObject("slot", &go->transform())->AddComponent<SpinReward>();
        slot->slot = {SpinSlot::SpinRewardType::Coin, i % 2 ? 20.0f : 5.0f, i};
        wheel->rewardColliders.push_back(slot);
    }
    for (int turn = 0; turn < 6; ++turn) {
        wheel->Spin();
        EXPECT_TRUE(wheel->spinning);
        Run(PopupLuckySpin::SPIN_SECONDS + 0.1);
        ASSERT_FALSE(wheel->spinning) << turn;
        EXPECT_EQ(wheel->myReward, wheel->targetReward) << turn;
        EXPECT_EQ(PopupLuckySpin::SlotUnderNeedle(wheel->diskAngle), wheel->targetReward) << turn;
        wheel->Claim(1);
    }
}

TEST_F(DoubledRewardTest, ACoinShowerEndsAfterAboutTwoSecondsLeavingNothingEvenWithTimeStopped) {
    engine->time().timeScale = 0.0f;
    bf::GameObject* go = engine->ActiveScene().CreateGameObject("bonusCurrencyObject");
    auto* eff = go->AddComponent<BonusCurrencyEff>();
    eff->goldEndPos = {300.0f, 400.0f};
    eff->Reset(0, 0);
    eff->Watch(50, 0, {0.0f, 0.0f});  // 50 gold booked
    EXPECT_TRUE(go->activeSelf());
    Run(1.2);
    EXPECT_GT(eff->PiecesFlying(), 0);
    Run(0.9);
    EXPECT_EQ(eff->PiecesFlying(), 0);
    EXPECT_EQ(go->transform().childCount(), 0) << "every piece removed on arrival";
    Run(0.3);
    EXPECT_FALSE(go->activeSelf());
    eff->Watch(50, 0, {0.0f, 0.0f});
    EXPECT_FALSE(go->activeSelf()) << "no gain, no shower";
}
