// A doubled calendar gift, wheel reward or daily chest is paid only when its rewarded video pays out: closing
// the video early, or having no video, pays nothing and leaves the claim open. Also the steps a chest opens
// in and the shower that flies a reward's currencies home.
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include "RewardsFixture.hpp"
#include "engine/app/Screen.hpp"
#include "engine/core/Engine.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "game/rewards/BonusCurrencyEff.hpp"
#include "game/rewards/DailyQuestUI.hpp"
#include "game/rewards/PopupDailyReward.hpp"
#include "game/rewards/PopupLuckySpin.hpp"
#include "game/rewards/SpinProcess.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/HouseAdOverlay.hpp"

namespace {
// Drives the reward screens frame by frame through an engine of its own and checks what is paid,
// stored and shown. A test builds a screen's objects in the active scene, wires the component's
// fields, clicks, then lets simulated time pass with Run. A video lasts two seconds: CloseAd
// during it gives up the reward, letting it run out earns it. The ad layer exists only after
// CreateAds, so a test calls that before it expects a video to pay. The shower tests book running
// totals with Watch and read the label and the pieces in flight.
constexpr float kFrame = 1.0f / 60.0f;
}

class DoubledRewardTest : public GameCoreTest {
protected:
    void SetUp() override {
        GameCoreTest::SetUp();
        MainModel::diamondAdsBonus = 0;  // the layer's own bonus for any video, not under test here
        // The engine is made after the base fixture is up and, in TearDown, destroyed before it,
        // so scene objects are gone while the base state still stands.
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
        // With every request filled and a fixed length of 2 seconds, the outcome hangs on time
        // alone: closing after Run(1.0) is early, Run(2.5) is past the end.
        ads->fillRateOverride = 1.0;
        ads->secondsOverride = 2.0;
        Run(kFrame);
    }
    void Run(double seconds) {
        // The small margin keeps rounding in the summed time from adding a frame: Run(1.0) is 60
        // frames and Run(kFrame) is exactly one.
        for (double t = 0.0; t < seconds - 1e-6; t += kFrame) engine->Frame(kFrame);
    }
    // A menu screen's shower of gains with its label, the totals shown now at 0.
    BonusCurrencyEff* Shower(bf::Text*& label) {
        bf::GameObject* go = engine->ActiveScene().CreateGameObject("bonusCurrencyObject");
        auto* eff = go->AddComponent<BonusCurrencyEff>();
        label = engine->ActiveScene().CreateGameObject("valueText", &go->transform())->AddComponent<bf::Text>();
        eff->valueText = label;
        // Reset sets the totals that later gains are measured from; Watch takes new totals, not
        // amounts, so Watch(500, 5) after this is a gain of 500 and 5.
        eff->Reset(0, 0);
        return eff;
    }
    void CloseAd() {
        HouseAdOverlay::Get(*engine).OnCloseButtonClicked();
        // The click is followed by one frame before a test looks at what the closing did.
        Run(kFrame);
    }
    PopupDailyReward& Calendar() {
        bf::GameObject* go = engine->ActiveScene().CreateGameObject("calendar");
        // Kept inactive until the seven days are in its list, so the popup is enabled with its
        // items already in place.
        go->SetActive(false);
        auto* popup = go->AddComponent<PopupDailyReward>();
        for (int i = 0; i < 7; ++i) {
            auto* day = engine->ActiveScene().CreateGameObject("day", &go->transform())->AddComponent<DailyItem>();
            // Day one gives 5 diamonds and 100 coins, day seven 35 and 100; the amounts differ by
            // day, so paying the wrong day would show in the diamonds.
            day->diamondReward = 5 * (i + 1);
            day->coinReward = 100;
            popup->items.push_back(day);
        }
        go->SetActive(true);
        return *popup;
    }
    // Runs for `seconds` and tells whether obj showed on any frame of it.
    bool ShownWithin(const bf::GameObject& obj, double seconds) {
        bool shown = false;
        for (double t = 0.0; t < seconds - 1e-6; t += kFrame) {
            engine->Frame(kFrame);
            // Looks after every frame because a burst ends by itself; a single look at the end
            // could miss one that came and went.
            shown = shown || obj.activeSelf();
        }
        return shown;
    }
    bf::GameObject* Burst(const char* name) {
        bf::GameObject* burst = engine->ActiveScene().CreateGameObject(name);
        // Starts hidden, so a burst seen active later was switched on by the code under test.
        burst->SetActive(false);
        return burst;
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
    // The same gift is claimed again after two failed tries, which shows that neither used it up.
    // Day one doubled is 2 * 5 = 10 diamonds and 2 * 100 = 200 gold.
    calendar.ClaimOnClick(2);
    Run(2.5);
    EXPECT_EQ(MainModel::totalDiamond, 10);
    EXPECT_EQ(MainModel::totalGold, 200);
    EXPECT_EQ(PlayerPrefController::GetDailyRewardGot(), 1);
    // An undoubled claim needs no video, so what refuses it here is the gift already taken today.
    calendar.ClaimOnClick(1);
    EXPECT_EQ(MainModel::totalDiamond, 10) << "one gift a day";
}

TEST_F(DoubledRewardTest, TheWheelDoublesOnlyOnAPaidVideoAndPaysOnce) {
    bf::GameObject* go = engine->ActiveScene().CreateGameObject("wheel");
    auto* wheel = go->AddComponent<PopupLuckySpin>();
    for (int i = 0; i < 8; ++i) {
        auto* slot = engine->ActiveScene().CreateGameObject("slot", &go->transform())->AddComponent<SpinReward>();
        // Slot i pays 100 * (i + 1) coins, so slot 2 is worth 300 and its doubled claim 600.
        slot->slot = {SpinSlot::SpinRewardType::Coin, 20.0f, 100 * (i + 1)};
        wheel->rewardColliders.push_back(slot);
    }
    // The bar has to be present and active for the claimed turn to be counted, which the last
    // check relies on.
    engine->ActiveScene().CreateGameObject("processRT", &go->transform())->AddComponent<SpinProcess>();
    CreateAds();
    // Set by hand to skip the turn itself; a claim that pays puts it back to -1, which means
    // nothing is waiting.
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
    // With no reward waiting this click adds neither gold nor a turn: the count below stays at 1.
    wheel->ClaimOnClick(1);
    EXPECT_EQ(MainModel::totalGold, 600) << "paid once";
    EXPECT_EQ(PlayerPrefController::GetSpinCompleted(), 1) << "the wheel's bar counts the claimed turn";
}

// The diamonds burst at a video button only once its video has paid: the calendar's doubling, the wheel's
// turn by video and the quest list's renewal.
TEST_F(DoubledRewardTest, AVideoButtonBurstsOnlyWhenItsVideoPays) {
    CreateAds();
    PopupDailyReward& calendar = Calendar();
    calendar.diamondEff = Burst("calendarBurst");
    bf::GameObject* wheelObject = engine->ActiveScene().CreateGameObject("wheel");
    auto* wheel = wheelObject->AddComponent<PopupLuckySpin>();
    wheel->diamondEff = Burst("wheelBurst");
    bf::GameObject* tabObject = engine->ActiveScene().CreateGameObject("dailyQuest");
    auto* tab = tabObject->AddComponent<DailyQuestUI>();
    tab->gemEff = Burst("renewBurst");
    struct Case {
        const char* what;
        std::function<void()> click;
        bf::GameObject* burst;
    };
    // Each case pairs a click with the burst it should light, so the three buttons go through the
    // same two rounds.
    const Case cases[] = {
        {"calendar x2", [&] { calendar.ClaimOnClick(2); }, calendar.diamondEff.Get()},
        {"spin by video", [&] { wheel->SpinAdsOnClick(); }, wheel->diamondEff.Get()},
        {"renew", [&] { tab->OnRenewClick(); }, tab->gemEff.Get()},
    };
    for (const Case& c : cases) {
        c.click();
        Run(1.0);
        CloseAd();
        // The second of watching after the early close runs past the moment the video would have
        // ended (1.0 + one frame + 1.0 is just over 2 seconds), so a closed video that still paid
        // would be caught.
        EXPECT_FALSE(ShownWithin(*c.burst, 1.0)) << c.what << ": closed early";
        c.click();
        EXPECT_TRUE(ShownWithin(*c.burst, 2.5)) << c.what << ": paid";
        // The video pays about 2 seconds after the click, so the burst has roughly 1.5 seconds to
        // appear and hide itself again.
        Run(1.0);
        EXPECT_FALSE(c.burst->activeSelf()) << c.what << ": the burst ends";
    }
}

TEST_F(DoubledRewardTest, ARenewedListUnrollsOverASecondWithItsScrollingOffMeanwhile) {
    bf::GameObject* go = engine->ActiveScene().CreateGameObject("dailyQuest");
    auto* tab = go->AddComponent<DailyQuestUI>();
    bf::GameObject* view = engine->ActiveScene().CreateGameObject("scrollRect", &go->transform());
    auto& rect = *view->AddComponent<bf::RectTransform>();
    tab->scrollRect = view->AddComponent<bf::ScrollRect>();
    // The viewport's rectangle and its full size are set before the renewal, which collapses the
    // height to 0 and grows it back to 660.
    tab->scrollRT = &rect;
    tab->scrollSize = {1800.0f, 660.0f};
    engine->time().timeScale = 0.0f;  // the panel also opens over a paused battle
    MainController::RenewDailyQuest(0);
    // Checked before any frame runs: the collapse and the switching off of scrolling happen within
    // the renewal call itself.
    EXPECT_FLOAT_EQ(rect.sizeDelta.y, 0.0f);
    EXPECT_FALSE(tab->scrollRect->enabled());
    Run(0.5);
    // Only a height strictly between the ends is asked for at half time, so the test does not
    // depend on the easing curve.
    EXPECT_GT(rect.sizeDelta.y, 0.0f);
    EXPECT_LT(rect.sizeDelta.y, 660.0f);
    // That makes 1.1 seconds in all, a little past the one-second unroll; by then the size is
    // exact and scrolling is back on.
    Run(0.6);
    EXPECT_FLOAT_EQ(rect.sizeDelta.y, 660.0f);
    EXPECT_FLOAT_EQ(rect.sizeDelta.x, 1800.0f);
    EXPECT_TRUE(tab->scrollRect->enabled());
}

TEST_F(DoubledRewardTest, ATurnStopsOnTheDrawnSlot) {
    bf::GameObject* go = engine->ActiveScene().CreateGameObject("wheel");
    auto* wheel = go->AddComponent<PopupLuckySpin>();
    for (int i = 0; i < 8; ++i) {
        auto* slot = engine->ActiveScene().CreateGameObject("slot", &go->transform())->AddComponent<SpinReward>();
        // Odd slots have chance 20 and even ones 5, so the draw has slots of two chance classes to
        // choose from.
        slot->slot = {SpinSlot::SpinRewardType::Coin, i % 2 ? 20.0f : 5.0f, i};
        wheel->rewardColliders.push_back(slot);
    }
    for (int turn = 0; turn < 6; ++turn) {
        wheel->Spin();
        EXPECT_TRUE(wheel->spinning);
        // The extra tenth of a second lets the turn finish even if its last step falls on a later
        // frame.
        Run(PopupLuckySpin::SPIN_SECONDS + 0.1);
        ASSERT_FALSE(wheel->spinning) << turn;
        EXPECT_EQ(wheel->myReward, wheel->targetReward) << turn;
        // The slot is also worked out from the disk's final angle, so the picture the player sees
        // must agree with the reward booked.
        EXPECT_EQ(PopupLuckySpin::SlotUnderNeedle(wheel->diskAngle), wheel->targetReward) << turn;
        // Claims the waiting reward so that the next turn starts with none pending.
        wheel->Claim(1);
    }
}

TEST_F(DoubledRewardTest, ACoinShowerEndsAfterAboutTwoSecondsLeavingNothingEvenWithTimeStopped) {
    // Stopping scaled time shows that both the shower and its glow advance on real time, as every
    // wait below still has to end.
    engine->time().timeScale = 0.0f;
    bf::GameObject* go = engine->ActiveScene().CreateGameObject("bonusCurrencyObject");
    auto* eff = go->AddComponent<BonusCurrencyEff>();
    eff->goldEndPos = {300.0f, 400.0f};
    auto* glow = engine->ActiveScene().CreateGameObject("lightImage")->AddComponent<RotatingGlow>();
    eff->lightImage = glow;
    eff->Reset(0, 0);
    eff->Watch(50, 0, {0.0f, 0.0f});  // 50 gold booked
    EXPECT_TRUE(go->activeSelf());
    Run(1.2);
    EXPECT_GT(eff->PiecesFlying(), 0);
    EXPECT_NEAR(glow->angle, 1.2f * BonusCurrencyEff::GLOW_DEGREES_PER_SECOND, 1.0f) << "the glow turns on real time";
    // 2.1 seconds after booking the last piece has landed; the object itself hides a moment later,
    // by 2.4 seconds.
    Run(0.9);
    EXPECT_EQ(eff->PiecesFlying(), 0);
    EXPECT_EQ(go->transform().childCount(), 0) << "every piece removed on arrival";
    Run(0.3);
    EXPECT_FALSE(go->activeSelf());
    // The same total of 50 is booked again, so the gain is 0 and the object stays hidden.
    eff->Watch(50, 0, {0.0f, 0.0f});
    EXPECT_FALSE(go->activeSelf()) << "no gain, no shower";
}

TEST_F(DoubledRewardTest, AChestOpensInStepsPaysOnceAndSurvivesBeingClosedHalfOpen) {
    BootWithShippedContent();
    CreateAds();
    // Items 11 and 12 of the quest table hold the contents of chests 0 and 1; expected payments
    // are read from there, so the test holds when the content's amounts change.
    const auto wooden = MainModel::questConfig.GetItem(11), silver = MainModel::questConfig.GetItem(12);
    ASSERT_TRUE(wooden && silver);
    bf::Scene& scene = engine->ActiveScene();
    bf::GameObject* go = scene.CreateGameObject("dailyQuest");
    go->SetActive(false);
    auto* tab = go->AddComponent<DailyQuestUI>();
    for (int c = 0; c < DailyQuestUI::CHESTS; ++c)
        tab->chests.push_back(scene.CreateGameObject("OnChestClick", &go->transform())->AddComponent<bf::Button>());
    bf::GameObject* frame = scene.CreateGameObject("chestRewardFrame", &go->transform());
    bf::GameObject* light = scene.CreateGameObject("bonusIconLight", &go->transform());
    tab->chestRewardFrame = frame;
    tab->bonusIconLight = light;
    tab->closeButton = scene.CreateGameObject("OnCloseButtonClick", &go->transform())->AddComponent<bf::Button>();
    // Ten claims make both the first chest (5) and the second (10) ready at once, which is what
    // lets the test see the second locked while the first opens.
    PlayerPrefController::SetQuestCompletedInDay(10);
    go->SetActive(true);

    tab->OnChestClick(0);
    EXPECT_FALSE(tab->chests[1]->interactable) << "one chest at a time";
    Run(1.0);
    EXPECT_FALSE(frame->activeSelf()) << "the frame waits for the chest's opening";
    // The frame shows between 1.0 and 1.5 seconds after the click, hence the 1.5 second wait
    // before each claim below.
    Run(0.5);
    ASSERT_TRUE(frame->activeSelf());
    EXPECT_NEAR(frame->transform().localScale.x, DailyQuestUI::FRAME_SCALE, 1e-3);
    // Closed before claiming (the panel shut, the game quit): nothing stored, nothing paid, still ready.
    go->SetActive(false);
    EXPECT_FALSE(PlayerPrefController::GetDailyChestState(0));
    EXPECT_EQ(MainModel::totalGold, 0);
    // Reopening must start clean: the half-open frame is gone and the chest can be clicked again.
    go->SetActive(true);
    EXPECT_FALSE(frame->activeSelf());
    EXPECT_TRUE(DailyQuestUI::ChestReady(0, 5));

    tab->OnChestClick(0);
    Run(1.5);
    tab->OnClaimChestClick(1);
    EXPECT_TRUE(PlayerPrefController::GetDailyChestState(0)) << "stored with its payment";
    EXPECT_EQ(MainModel::totalGold, wooden->gold_reward);
    EXPECT_EQ(MainModel::totalDiamond, wooden->diamond_reward);
    // A second click while the frame is closing must pay nothing; the gold check further down
    // still expects a single payment.
    tab->OnClaimChestClick(1);
    Run(2.0);
    EXPECT_FALSE(frame->activeSelf());
    EXPECT_FALSE(light->activeSelf()) << "the wooden chest brings no item";
    EXPECT_TRUE(tab->chests[1]->interactable);
    tab->OnChestClick(0);
    Run(1.5);
    EXPECT_FALSE(frame->activeSelf()) << "an opened chest ignores clicks";
    EXPECT_EQ(MainModel::totalGold, wooden->gold_reward) << "paid once";

    // The silver chest doubled: nothing until the video pays out, then twice everything and two items.
    const BonusType item = tab->bonusItems[0];
    tab->OnChestClick(1);
    Run(1.5);
    tab->OnClaimChestClick(2);
    Run(0.5);
    // Closed half a second into the video: the chest stays unopened and no item is given.
    CloseAd();
    EXPECT_FALSE(PlayerPrefController::GetDailyChestState(1));
    EXPECT_EQ(PlayerPrefController::GetItemAmount(item), 0);
    // The claim is repeated without clicking the chest again, since its frame is still waiting
    // after the early close.
    tab->OnClaimChestClick(2);
    Run(2.5);  // the video runs out and pays
    EXPECT_TRUE(PlayerPrefController::GetDailyChestState(1));
    EXPECT_EQ(MainModel::totalGold, wooden->gold_reward + 2 * silver->gold_reward);
    EXPECT_EQ(PlayerPrefController::GetItemAmount(item), 2);
    // The frame first closes and a pause follows before the item shows; the amounts were already
    // booked when the video paid.
    Run(DailyQuestUI::FRAME_SECONDS + DailyQuestUI::PAYOUT_WAIT + 0.1);
    EXPECT_TRUE(light->activeSelf()) << "the item rises into view";
    EXPECT_FALSE(tab->closeButton->interactable) << "the panel stays until the item has arrived";
    // Covers the item's rise and its two pulses, after which the close button works again.
    Run(DailyQuestUI::ITEM_RISE_SECONDS + 2 * DailyQuestUI::ITEM_PULSE_SECONDS + 0.1);
    EXPECT_FALSE(light->activeSelf());
    EXPECT_TRUE(tab->closeButton->interactable);
    EXPECT_EQ(PlayerPrefController::GetItemAmount(item), 2) << "the animation pays nothing more";
}

TEST_F(DoubledRewardTest, GoldAndDiamondsBookedTogetherShowerOneAfterTheOther) {
    bf::Text* label = nullptr;
    BonusCurrencyEff* eff = Shower(label);
    bf::GameObject* go = &eff->gameObject();
    // Both currencies are booked in one call, yet the label shows one gain at a time: the gold at
    // 0.5 seconds, the diamonds by 1.7.
    eff->Watch(500, 5, {0.0f, 0.0f});
    Run(0.5);
    EXPECT_EQ(label->text, "+500");
    Run(1.2);
    EXPECT_EQ(label->text, "+5") << "the diamonds follow the gold";
    EXPECT_TRUE(go->activeSelf());
    Run(2.0);
    EXPECT_FALSE(go->activeSelf());
    EXPECT_EQ(eff->PiecesFlying(), 0);
}

// Five quick claims: the first shower plays, the gains booked meanwhile wait as one shower a currency.
TEST_F(DoubledRewardTest, GainsBookedDuringAShowerWaitAsOneShowerACurrency) {
    bf::Text* label = nullptr;
    BonusCurrencyEff* eff = Shower(label);
    eff->Watch(100, 0, {0.0f, 0.0f});
    // While the first 100 plays the totals climb to 700 gold and 5 diamonds, so what waits is 700
    // - 100 = 600 gold and 5 diamonds. Repeated totals add nothing.
    eff->Watch(300, 2, {0.0f, 0.0f});
    eff->Watch(600, 2, {0.0f, 0.0f});
    eff->Watch(600, 5, {0.0f, 0.0f});
    eff->Watch(700, 5, {50.0f, 0.0f});
    Run(0.5);
    EXPECT_EQ(label->text, "+100");
    Run(1.2);
    EXPECT_EQ(label->text, "+600") << "the gold booked meanwhile, in one shower";
    Run(1.5);
    EXPECT_EQ(label->text, "+5") << "then the diamonds, in one shower";
    Run(2.0);
    EXPECT_FALSE(eff->gameObject().activeSelf()) << "and nothing more";
}

// A gain booked while the screen holding the shower is hidden cannot play then; the next gain of the same
// currency, once the screen is back, shows both together instead of neither.
TEST_F(DoubledRewardTest, AGainBookedWhileTheScreenWasHiddenShowsWithTheNextOne) {
    bf::Text* label = nullptr;
    BonusCurrencyEff* eff = Shower(label);
    bf::GameObject* screen = engine->ActiveScene().CreateGameObject("screen");
    // The shower becomes a child of the screen, so hiding the screen hides it without switching
    // off its own object.
    eff->transform().SetParent(&screen->transform());
    screen->SetActive(false);
    eff->Watch(100, 0, {0.0f, 0.0f});
    Run(0.5);
    screen->SetActive(true);
    eff->Watch(300, 0, {0.0f, 0.0f});
    Run(0.5);
    // The unseen 100 and the later 200 appear as one gain of 300; a label of +200 would mean the
    // first was lost.
    EXPECT_EQ(label->text, "+300");
    EXPECT_GT(eff->PiecesFlying(), 0);
}

TEST_F(DoubledRewardTest, TheSpinBarCountsEachClaimedTurnUpToTenAndMovesItsFillOverASecond) {
    PlayerPrefController::SetSpinCompleted(8);
    bf::GameObject* go = engine->ActiveScene().CreateGameObject("processRT");
    // The bar is enabled only once its fill image is wired; it then takes the stored 8 of 10 and
    // sets the fill to 0.8 of its width at once, without a glide.
    go->SetActive(false);
    auto* bar = go->AddComponent<SpinProcess>();
    bf::GameObject* fill = engine->ActiveScene().CreateGameObject("processImage", &go->transform());
    bar->processImage = fill->AddComponent<bf::Image>();
    go->SetActive(true);
    bf::RectTransform& rect = bf::RectTransform::Of(*fill);
    EXPECT_FLOAT_EQ(rect.sizeDelta.x, 0.8f * bar->processWidth);
    MainController::SpinComplete();
    // The count is stored at once while the fill takes a second to follow it from 0.8 to 0.9.
    EXPECT_EQ(PlayerPrefController::GetSpinCompleted(), 9);
    Run(0.5);
    EXPECT_GT(rect.sizeDelta.x, 0.8f * bar->processWidth);
    EXPECT_LT(rect.sizeDelta.x, 0.9f * bar->processWidth) << "moving, on real time";
    Run(0.6);
    EXPECT_FLOAT_EQ(rect.sizeDelta.x, 0.9f * bar->processWidth);
    MainController::SpinComplete();
    // Two turns arrive with no frame between them: the first brings the count from 9 to 10 and the
    // second leaves it there.
    MainController::SpinComplete();
    Run(1.1);
    EXPECT_EQ(PlayerPrefController::GetSpinCompleted(), 10) << "full for good";
    EXPECT_FLOAT_EQ(rect.sizeDelta.x, bar->processWidth);
    go->SetActive(false);
    MainController::SpinComplete();
    EXPECT_EQ(PlayerPrefController::GetSpinCompleted(), 10) << "a closed screen does not listen";
}
