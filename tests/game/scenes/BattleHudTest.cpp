// The battle's HUD played as a player plays it: the counters, the troop bar, pause and resume with the ad
// on the third resume, the speed toggle, the way home, the next-level routing, the win panel's count and
// doubled reward, the immortality offer, the key slots, and the game speed a battle starts at.
#include <algorithm>
#include <functional>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/anim/SkeletonCache.hpp"
#include "engine/app/Input.hpp"
#include "engine/app/Screen.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Camera.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SkeletonGraphic.hpp"
#include "game/battle/BattleLevelBuilder.hpp"
#include "game/battle/CameraManager.hpp"
#include "game/battle/CoinText.hpp"
#include "game/battle/EnemyController.hpp"
#include "game/battle/GameController.hpp"
#include "game/battle/Health.hpp"
#include "game/battle/ObjectKey.hpp"
#include "game/battle/PlayerController.hpp"
#include "game/battle/TextSpawner.hpp"
#include "game/core/GameExtension.hpp"
#include "game/core/ISpawnable.hpp"
#include "game/core/MainController.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/rewards/CurrencyEffect.hpp"
#include "game/rewards/IngameQuestHint.hpp"
#include "game/rewards/QuestProgress.hpp"
#include "game/screens/ButtonBuyUI.hpp"
#include "game/screens/BuyTroopUI.hpp"
#include "game/screens/InGameCanvas.hpp"
#include "game/screens/MainMenu.hpp"
#include "game/screens/PopupImmortal.hpp"
#include "game/screens/SupportAdsButton.hpp"
#include "game/screens/VectorIcon.hpp"
#include "game/screens/WinPanelUI.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/HouseAdOverlay.hpp"
#include "tests/game/scenes/GameScenesFixture.hpp"

namespace {

// Handing a fixed moment to Start keeps day-dependent state, such as today's quest list and the
// daily records, from following the date of the machine that runs the tests.
const bf::LocalDateTime kToday = Moment(2026, 12, 22, 10);

// Fixture for tests that play in a live battle. A test first sets what the boot reads (stored
// values, adsFillRate), then calls OpenBattle, which boots the game, walks through the menu and
// fills hud, gc and player. From there it acts through clicks or direct calls, lets time pass with
// Run, and reads labels, objects and the static state of MainModel. Because that state is static,
// it outlives the scene, and some tests put it back themselves.
class BattleHudTest : public GameScenesTest {
protected:
    // Only registers the screen services; the engine starts later, in OpenBattle. That gap is what
    // lets a test write to store or set adsFillRate first and have the boot see it.
    void SetUp() override { addServices = AddScreenServices; }
    // Boots a returning player on the stored level and opens its battle from the menu.
    void OpenBattle(int level, int completed = 0) {
        // Both values go into the store before Start, because the boot takes the level and the
        // progress from there.
        store.SetInt("level", level);
        store.SetInt("completed_level", completed);
        Start(kToday);
        Run(3.2);
        // With ads on, the first open shows an app-open ad over the loading screen: close it.
        for (int i = 0; i < 20 && SceneName() != "Menu"; ++i) {
            // Adds at most 20 rounds of half a second, about 10 s, and stops as soon as the menu
            // is up. The bound turns a boot that hangs into a failed assertion below instead of an
            // endless loop.
            CloseAd();
            Run(0.5);
        }
        ASSERT_EQ(SceneName(), "Menu");
        PlayFromMenu();
        ASSERT_EQ(SceneName(), "Level");
        // These pointers are fetched only once the Level scene is confirmed, since they come from
        // objects of that scene. Calling OpenBattle again in the same test refreshes them for the
        // new battle.
        hud = InGameCanvas::instance.Get();
        ASSERT_NE(hud, nullptr);
        gc = hud->gameController.Get();
        player = hud->playerController.Get();
        ASSERT_TRUE(gc && player);
    }
    // The menu's way into the normal battle: the battle button, the normal mode, the level map's start.
    void PlayFromMenu() {
        // Checks nothing itself, so callers assert the scene name afterwards. It is shared by
        // OpenBattle and by the test that returns to the menu and plays again.
        Click("MenuCanvas/mainContent/OnBattleClick");
        Click("MenuCanvas/modeSelection/SelectOnClick_0");
        Run(3.1);
        Run(2 * kFrame);
    }
    float TimeScale() const { return engine->time().timeScale; }
    bool Active(const std::string& path) {
        // A path that finds nothing also gives false. EXPECT_FALSE(Active(...)) therefore holds
        // for a missing object as well as a hidden one, so a renamed object can slip through such
        // a check.
        bf::GameObject* go = Find(path);
        return go && go->activeInHierarchy();
    }
    // The 0.6 s lets the panel finish opening; after it the panel is active and the time scale is
    // 0. Run still advances real time while the battle stands still.
    void Pause() {
        Click("*/OnPauseButtonClicked");
        Run(0.6);
    }
    // Closes at once, so a rewarded video ended this way counts as closed early and pays nothing.
    // To get the pay-out, tests let RewardedSeconds() run out instead. The extra frame lets the
    // game react to the close.
    void CloseAd() {
        HouseAdOverlay::Get(*engine).OnCloseButtonClicked();
        Run(kFrame);
    }

    // Plain pointers into the current battle's scene, not owned here. After a restart or a trip to
    // the menu they still point at the old scene, so tests that go on from there fetch the objects
    // again through InGameCanvas::instance or Find.
    InGameCanvas* hud = nullptr;
    GameController* gc = nullptr;
    PlayerController* player = nullptr;
};

// Battle gold and population are picked up by the HUD on the next frame, hence the Run(kFrame)
// after each change. The gold and diamond totals are set directly here and appear once
// UpdateGoldAndDiamondText is called.
TEST_F(BattleHudTest, CountersShowBattleGoldPopulationAndTotalsInCurrencyText) {
    OpenBattle(2);
    player->coins = 12.5f;
    Run(kFrame);
    EXPECT_EQ(LabelText("*/coinsText/Text"), "12.5");
    player->coins = 300.0f;
    player->numberOfTroops = 12;
    Run(kFrame);
    EXPECT_EQ(LabelText("*/coinsText/Text"), "300");
    EXPECT_EQ(LabelText("*/numberOfTroopText/Text"), "12/50");
    // Totals stay written out up to 99999 and switch to thousands from 100000. The rest is cut
    // off, not rounded: 1234567 is 1234.567 thousands and shows as 1234k, where rounding would
    // give 1235k.
    const std::pair<int, const char*> cases[] = {{99999, "99999"}, {100000, "100k"}, {1234567, "1234k"}, {0, "0"}};
    for (const auto& [total, shown] : cases) {
        MainModel::totalGold = total;
        MainModel::totalDiamond = total;
        hud->UpdateGoldAndDiamondText();
        EXPECT_EQ(LabelText("*/gold/Text"), shown) << total;
        EXPECT_EQ(LabelText("*/diamond/Text"), shown) << total;
    }
}

// A booked bonus counts its counter up from the old total to the new one over 1.5 s of real time, so it runs
// on in a paused battle; a second bonus restarts the count from its own old total, and gold leaves the
// diamond counter alone.
TEST_F(BattleHudTest, ABonusCountsItsCounterUpOverOneAndAHalfSecondsOfRealTimeEvenWhilePaused) {
    OpenBattle(3);
    MainModel::totalGold = 1000;
    MainModel::totalDiamond = 40;
    hud->UpdateGoldAndDiamondText();
    // Stopping time before the booking means the count can only move if it runs on real time.
    engine->time().timeScale = 0.0f;
    MainModel::BonusCurrency(600, true);
    EXPECT_EQ(LabelText("*/gold/Text"), "1000");
    Run(0.75);
    const int halfway = std::stoi(LabelText("*/gold/Text"));
    // Half of the 1.5 s should show about 1000 + 600 / 2 = 1300. The band of 50 on each side
    // leaves room for frame steps.
    EXPECT_GT(halfway, 1250);
    EXPECT_LT(halfway, 1350);
    // 0.75 + 0.8 = 1.55 s, just past the end of the count, so the label must sit exactly on the
    // new total.
    Run(0.8);
    EXPECT_EQ(LabelText("*/gold/Text"), "1600");
    EXPECT_EQ(LabelText("*/diamond/Text"), "40");

    // The first bonus takes the diamonds from 40 to 90 and is interrupted halfway, when the label
    // is still below 90. The second starts its own count at its old total, so the label jumps to
    // 90 at once and then climbs to 100.
    MainModel::BonusCurrency(50, false);
    Run(0.75);
    MainModel::BonusCurrency(10, false);
    EXPECT_EQ(LabelText("*/diamond/Text"), "90");
    Run(1.55);
    EXPECT_EQ(LabelText("*/diamond/Text"), "100");
    MainModel::BonusCurrency(5, std::nullopt);  // books nothing, counts nothing
    Run(kFrame);
    EXPECT_EQ(LabelText("*/diamond/Text"), "100");
}

// The quest hint follows the quest nearest completion, fills and blinks once it is done, claims it once (the
// same daily count as the quest screen), moves on to the next quest, and slides out when nothing is left;
// the next battle then opens with it hidden.
TEST_F(BattleHudTest, TheQuestHintClaimsTheNearestQuestOnceAndHidesWhenNothingIsLeft) {
    OpenBattle(3);
    auto hintAt = [this] {
        bf::GameObject* go = Find("*/IngameQuestHint");
        return go ? go->GetComponent<IngameQuestHint>() : nullptr;
    };
    IngameQuestHint* hint = hintAt();
    ASSERT_NE(hint, nullptr);
    ASSERT_TRUE(MainModel::todayQuestClass && !MainModel::todayQuestClass->todayQuestList.empty());
    ASSERT_TRUE(hint->dailyQuestConfig);
    EXPECT_EQ(hint->rt->anchoredPosition.y, IngameQuestHint::SHOWN_X);
    const DailyQuestConfig first = *hint->dailyQuestConfig;
    const int counter = QuestProgress::Counter(first, false);
    EXPECT_EQ(hint->descriptionText->text,
              first.description + "\n(" + std::to_string(counter) + "/" + std::to_string(first.condition) + ")");

    auto completeFollowed = [&] {
        const DailyQuestConfig& q = *hint->dailyQuestConfig;
        MainModel::UpdateDailyRecord(q.type, std::max(1, q.condition));
        MainController::UpdateIngameUI();
        Run(1.6);
    };
    completeFollowed();
    EXPECT_TRUE(hint->blinking);
    EXPECT_TRUE(hint->claimButton->interactable);
    EXPECT_FLOAT_EQ(hint->completeImage->fillAmount, 1.0f);
    const int gold = MainModel::totalGold, diamonds = MainModel::totalDiamond, claims = MainModel::questCompletedInDay;
    Click("*/IngameQuestHint/rt/OnClick");
    Click("*/IngameQuestHint/rt/OnClick");  // a second click pays nothing
    EXPECT_TRUE(QuestProgress::IsClaimed(first, false));
    EXPECT_EQ(MainModel::questCompletedInDay, claims + 1);
    EXPECT_EQ(PlayerPrefController::GetQuestCompletedInDay(), claims + 1);
    EXPECT_EQ(MainModel::totalGold, gold + first.goldReward);
    EXPECT_EQ(MainModel::totalDiamond, diamonds + first.diamondReward);
    EXPECT_FALSE(hint->blinking);

    // It slides out and comes back with another quest.
    Run(0.5);
    EXPECT_GT(hint->rt->anchoredPosition.y, hint->hiddenX - 10.0f);
    Run(1.6);
    EXPECT_NEAR(hint->rt->anchoredPosition.y, IngameQuestHint::SHOWN_X, 0.01f);
    ASSERT_TRUE(hint->dailyQuestConfig);
    EXPECT_FALSE(hint->dailyQuestConfig->SameRecord(first));

    // Everything else of today is claimed elsewhere; claiming the last one hides the hint.
    for (const DailyQuestConfig& q : MainModel::todayQuestClass->todayQuestList)
        if (!q.SameRecord(*hint->dailyQuestConfig) && !QuestProgress::IsClaimed(q, false))
            MainModel::AddClaimedQuest(q);
    completeFollowed();
    ASSERT_TRUE(hint->blinking);
    Click("*/IngameQuestHint/rt/OnClick");
    EXPECT_EQ(hint->rt->anchoredPosition.y, hint->hiddenX);

    Pause();
    Click("*/pausePanel/Frame/RestartLevel");
    Run(0.4);
    ASSERT_EQ(SceneName(), "Level");
    hint = hintAt();
    ASSERT_NE(hint, nullptr);
    EXPECT_FALSE(hint->dailyQuestConfig);
    EXPECT_EQ(hint->rt->anchoredPosition.y, hint->hiddenX);
}

// A booked bonus shows its "+N" label over the burst of its currency, and the label goes after its animation.
TEST_F(BattleHudTest, ABookedBonusShowsItsAmountOverTheBurstOfItsCurrency) {
    // The cases call the effect's handler directly to check which currency lights which burst.
    // They follow each other without waiting for the label to end, so each one also shows that the
    // previous burst was switched off: exactly one of the three may be active.
    OpenBattle(3);
    bf::GameObject* go = Find("*/CurrencyEffect");
    ASSERT_NE(go, nullptr);
    auto* effect = go->GetComponent<CurrencyEffect>();
    EXPECT_FALSE(Active("*/CurrencyEffect/valueText"));
    // The optional has three meanings here: false is diamonds, true is gold, and no value selects
    // goldEff, a burst of its own. In the counter test above, a booking without a value leaves the
    // totals alone.
    const struct {
        std::optional<bool> isGold;
        const char* burst;
    } cases[] = {{false, "diamondEff"}, {true, "coinEff"}, {std::nullopt, "goldEff"}};
    for (const auto& c : cases) {
        effect->OnBonusCurrency(50, c.isGold);
        Run(kFrame);
        EXPECT_EQ(LabelText("*/CurrencyEffect/valueText"), "+50") << c.burst;
        EXPECT_EQ(effect->textAnimatorState, "bonus_currency_anim");
        for (const char* burst : {"coinEff", "diamondEff", "goldEff"})
            EXPECT_EQ(Active(std::string("*/CurrencyEffect/") + burst), std::string(burst) == c.burst) << c.burst;
    }
    MainModel::BonusCurrency(7, false);  // the booking itself reaches the effect
    EXPECT_EQ(LabelText("*/CurrencyEffect/valueText"), "+7");
    engine->time().timeScale = 0.0f;  // real time: it ends in a paused battle too
    Run(CurrencyEffect::LABEL_SECONDS + 0.1);
    EXPECT_FALSE(Active("*/CurrencyEffect/valueText"));
    EXPECT_FALSE(Active("*/CurrencyEffect/diamondEff"));
}

// Gold handed to a side at once rises as "+N" beside its statue, on the field's side: the player's bonus
// gold, the immortality's reward, the enemy's last-stand bonus (once); the texts go after their short life.
TEST_F(BattleHudTest, GoldHandedOverAtOnceRisesBesideItsStatue) {
    OpenBattle(3);
    // Collects the texts standing 1.0 to 3.5 units from a statue towards the field. The sign turns
    // the offset so that the field is positive on both sides: for the enemy, a text 2 units to the
    // left gives -2 * -1 = 2 and counts, while one 2 units to the right gives -2 and is passed
    // over. A statue that isn't found gives an empty list.
    auto coinTexts = [&](const char* statue) {
        std::vector<std::string> shown;
        bf::GameObject* go = Find(std::string("*/") + statue);
        if (!go) return shown;
        const float x = go->transform().position().x;
        const float fieldSide = statue == std::string("PlayerStatue") ? 1.0f : -1.0f;
        for (CoinText* t : engine->ActiveScene().FindObjectsOfType<CoinText>()) {
            const float out = (t->transform().position().x - x) * fieldSide;
            if (out < 1.0f || out > 3.5f) continue;
            shown.push_back(t->coinText->text);
        }
        return shown;
    };
    MainController::BonusCoinIngame(250);
    Run(kFrame);
    EXPECT_EQ(coinTexts("PlayerStatue"), std::vector<std::string>{"+250"});
    EXPECT_TRUE(coinTexts("EnemyStatue").empty());
    Run(TextSpawner::LIFETIME + 0.1);
    EXPECT_TRUE(coinTexts("PlayerStatue").empty()) << "gone after its life";

    Health* enemyStatue = Find("*/EnemyStatue")->GetComponent<Health>();
    // The hit is sized to leave 50 health points, which brings on the last stand while the statue
    // still stands. The later hit of 10 keeps it in that low range, so a bonus tied only to low
    // health would pay again there.
    enemyStatue->TakeDamage(enemyStatue->healthPoints - 50.0f);
    Run(kFrame);
    EXPECT_EQ(coinTexts("EnemyStatue"), std::vector<std::string>{"+" + std::to_string(MainModel::enemyGoldBonus)});
    Run(TextSpawner::LIFETIME + 0.1);
    enemyStatue->TakeDamage(10.0f);
    Run(kFrame);
    EXPECT_TRUE(coinTexts("EnemyStatue").empty()) << "the last stand pays once";
}

// The costs are compared through the same decimal formatting as the player's own GetCost, so a
// change of prices doesn't break the test.
TEST_F(BattleHudTest, ARefusedPurchaseFlashesTheGoldIconAndEveryButtonShowsItsCost) {
    OpenBattle(2);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(LabelText("Level/InGameCanvas/BuyTroopUI/BuyTroop_" + std::to_string(i) + "/Cost/Text"),
                  GameExtension::ShortestDecimal(player->GetCost(i)));
    }
    // With no gold at all the purchase must be refused. The last check confirms that the click
    // left nothing in the training queue.
    player->coins = 0.0f;
    Click("*/BuyTroop_0");
    Run(0.1);
    const bf::Color flashed = player->coinIcon->color;
    // Read 0.1 s into the flash, while the colour is still on its way, so the limits are loose:
    // plenty of red and reduced green. Half a second later green must be back at full.
    EXPECT_GT(flashed.r, 0.5f);
    EXPECT_LT(flashed.g, 0.7f) << "the gold icon turns red";
    Run(0.5);
    EXPECT_FLOAT_EQ(player->coinIcon->color.g, 1.0f) << "and back";
    EXPECT_TRUE(player->troopTypeToSpawn.empty());
}

TEST_F(BattleHudTest, TroopBarBadgeAndRefundFollowTheQueueAndTheOutlineMarksTheTroopInTraining) {
    OpenBattle(2);
    // Enough gold for both purchases, so the queue length depends on the clicks alone.
    player->coins = 10000.0f;
    Click("*/BuyTroop_0");
    Click("*/BuyTroop_0");
    EXPECT_EQ(LabelText("*/BuyTroop_0/Badge/Count"), "2");
    EXPECT_TRUE(Active("*/BuyTroop_0/RefundOnClick_0"));
    auto* bar = Find("*/BuyTroopUI")->GetComponent<BuyTroopUI>();
    bf::GameObject& outline = bar->outlineImage->gameObject();
    EXPECT_EQ(outline.transform().parent(), &bar->sword->transform());
    EXPECT_EQ(outline.transform().GetSiblingIndex(), 0) << "drawn beneath the icon";
    // Training has only just begun, so the outline is still nearly full.
    EXPECT_GT(bar->outlineImage->fillAmount, 0.8f);
    // The first comes out: one left.
    const float training = player->troopTemplate[0]->GetComponent<ISpawnable>()->GetTrainingTime();
    // The small margin past the training time lets the first troop leave the queue and the second
    // take its place in training. The refund that follows therefore hits the troop being trained,
    // which is why the outline must go together with the badge.
    Run(training + 0.1f);
    EXPECT_EQ(LabelText("*/BuyTroop_0/Badge/Count"), "1");
    Click("*/BuyTroop_0/RefundOnClick_0");
    Run(kFrame);
    EXPECT_FALSE(Active("*/BuyTroop_0/Badge"));
    EXPECT_FALSE(Active("*/BuyTroop_0/RefundOnClick_0"));
    EXPECT_FALSE(outline.activeSelf()) << "the refunded troop was the one in training";
}

TEST_F(BattleHudTest, LockedButtonsShowTheLockAndDoNothing) {
    OpenBattle(2);
    auto* bar = Find("*/BuyTroopUI")->GetComponent<BuyTroopUI>();
    bar->Deactivate({4, 5});
    for (int i : {4, 5}) {
        auto* button = bar->transform().GetChild(i)->gameObject().GetComponent<ButtonBuyUI>();
        EXPECT_TRUE(button->IsLocked());
        EXPECT_FALSE(button->GetComponent<bf::Button>()->interactable);
        EXPECT_TRUE(button->lockIcon->enabled());
        for (bf::Transform* child : button->transform().children()) EXPECT_FALSE(child->gameObject().activeSelf());
    }
    auto* sword = bar->transform().GetChild(0)->gameObject().GetComponent<ButtonBuyUI>();
    EXPECT_FALSE(sword->IsLocked());
    EXPECT_TRUE(sword->GetComponent<bf::Button>()->interactable);
    // Gold enough for anything: a locked button still buys nothing (its binding is gone with the lock).
    player->coins = 10000.0f;
    const std::size_t queued = player->troopTypeToSpawn.size();
    Click("*/BuyTroop_4");
    Click("*/BuyTroop_5");
    Run(kFrame);
    EXPECT_FLOAT_EQ(player->coins, 10000.0f);
    EXPECT_EQ(player->troopTypeToSpawn.size(), queued);
    // The open one does buy.
    Click("*/BuyTroop_0");
    Run(kFrame);
    EXPECT_LT(player->coins, 10000.0f);
    EXPECT_EQ(player->troopTypeToSpawn.size(), queued + 1);
}

// The lose panel's ways back: home, the shop, the blacksmith.
TEST_F(BattleHudTest, TheLosePanelLeadsHomeToTheShopOrToTheBlacksmith) {
    struct Way {
        const char* button;
        bool shop, upgrades;
    };
    const Way ways[] = {
        {"HomeOnClick", false, false}, {"OnBackHomeClick_1", true, false}, {"OnBackHomeClick_0", false, true}};
    for (const Way& way : ways) {
        SCOPED_TRACE(way.button);
        OpenBattle(4, 3);
        gc->ShowEndGamePanel(false);
        Run(1.6);
        ASSERT_TRUE(Active("*/losePanel"));
        Click(std::string("*/losePanel/Content/") + way.button);
        Run(2 * kFrame);
        ASSERT_EQ(SceneName(), "Menu");
        EXPECT_TRUE(Active("MenuCanvas/mainContent") || way.upgrades);
        EXPECT_EQ(Active("MenuCanvas/shopPanel"), way.shop);
        EXPECT_EQ(Active("MenuCanvas/upgradePanel"), way.upgrades);
    }
}

TEST_F(BattleHudTest, SupportOffersComeFromTheirPools) {
    OpenBattle(2);
    auto* offer = hud->supportAdsButton.Get();
    ASSERT_NE(offer, nullptr);
    std::set<int> early, late;
    // Offers are random, so the test gathers them over many draws: 120 from the early pool and 240
    // from the late one. With even odds, missing one of six troops in 240 draws is practically
    // impossible, which allows the exact comparison below.
    for (int round = 0; round < 60; ++round) {
        offer->clickedTime = 0;
        offer->Init();  // the offer at battle start, after which the count starts again
        early.insert(offer->troopType);
        offer->clickedTime = 0;
        offer->Init();  // after the first paid video
        early.insert(offer->troopType);
        EXPECT_GE(offer->amount, 3);
        EXPECT_LE(offer->amount, 5);
        // Without the reset of clickedTime these draws are past the early offers, so they come
        // from the wider pool.
        for (int k = 0; k < 4; ++k) {
            offer->Init();
            late.insert(offer->troopType);
        }
    }
    // Comparing whole sets checks both directions: each listed troop turned up, and none outside
    // the list did.
    EXPECT_EQ(early, (std::set<int>{0, 2, 4}));
    EXPECT_EQ(late, (std::set<int>{0, 1, 2, 4, 5, 8}));
    EXPECT_EQ(LabelText("*/OnSupportAdsClick/Amount"), "+" + std::to_string(offer->amount));
    EXPECT_EQ(Find("*/OnSupportAdsClick/icon")->GetComponent<VectorIcon>()->icon,
              VectorIcon::TroopIcon(offer->troopType));
}

TEST_F(BattleHudTest, TheThirdResumeAsksForAnInterstitialAndResumesEitherWay) {
    // Set before the boot so that ads are available from the start. OpenBattle then has the
    // opening ad to close on its way to the menu.
    adsFillRate = 1.0;
    OpenBattle(2);
    // The first two resumes go straight back to the battle, and the ad check comes right after the
    // click, before time passes. The wait of 0.4 s is for the panel to close.
    for (int i = 1; i <= 2; ++i) {
        Pause();
        EXPECT_TRUE(Active("*/pausePanel"));
        EXPECT_EQ(TimeScale(), 0.0f);
        Click("*/pausePanel/Frame/OnResumeButtonClicked");
        EXPECT_FALSE(AdsManager::Instance()->IsAdShowing()) << "resume " << i;
        Run(0.4);
        EXPECT_FALSE(Active("*/pausePanel"));
        EXPECT_EQ(TimeScale(), 1.0f);
    }
    Pause();
    Click("*/pausePanel/Frame/OnResumeButtonClicked");
    EXPECT_TRUE(AdsManager::Instance()->IsAdShowing());
    EXPECT_TRUE(Active("*/pausePanel")) << "the battle waits for the ad";
    // Closing the ad is what lets the resume go on; until then the panel stays open. The counter
    // ends at 3, so showing the ad doesn't set it back.
    CloseAd();
    Run(0.4);
    EXPECT_FALSE(Active("*/pausePanel"));
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(hud->resumeCounter, 3);
}

// Two values are in play: timeScale is the speed running now, 0 in a pause, and baseTimeScale is
// the chosen speed that a resume goes back to.
TEST_F(BattleHudTest, SpeedToggleDoublesAndRestoresButLeavesAPausedGamePaused) {
    OpenBattle(2);
    Click("*/OnSpeedUp");
    EXPECT_EQ(TimeScale(), 2.0f);
    EXPECT_EQ(MainModel::baseTimeScale, 2.0f);
    EXPECT_EQ(hud->x2Button->icon, "speed_on");
    Pause();
    // The click during a pause is ignored, not saved up: the base stays at 2 rather than flipping
    // to 1, and the resume then brings back 2.
    Click("*/OnSpeedUp");
    EXPECT_EQ(TimeScale(), 0.0f);
    EXPECT_EQ(MainModel::baseTimeScale, 2.0f);
    Click("*/pausePanel/Frame/OnResumeButtonClicked");
    EXPECT_EQ(TimeScale(), 2.0f) << "resume restores the double speed";
    Click("*/OnSpeedUp");
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_EQ(MainModel::baseTimeScale, 1.0f);
    EXPECT_EQ(hud->x2Button->icon, "speed_off");
}

// The time scale belongs to the engine and not to the scene, so a pause would carry over into the
// menu and the next battle if leaving didn't set it back to 1.
TEST_F(BattleHudTest, LeavingAFrozenBattleForTheMenuAndPlayingAgainRunsAtTheGameSpeed) {
    OpenBattle(2);
    // The end of a battle freezes time; the pause panel's home button is the way out.
    Pause();
    Click("*/pausePanel/Frame/OnQuitButtonClick");
    ASSERT_EQ(SceneName(), "Menu");
    EXPECT_EQ(TimeScale(), 1.0f);
    PlayFromMenu();
    ASSERT_EQ(SceneName(), "Level");
    EXPECT_EQ(TimeScale(), 1.0f);
    // Fetched again because the fixture's player belongs to the battle that was left.
    PlayerController* army = InGameCanvas::instance->playerController.Get();
    const float coins = army->coins;
    Run(5.5);
    EXPECT_GT(army->coins, coins) << "the passive income runs";
}

TEST_F(BattleHudTest, RestartDropsTheKeysOfTheAttemptAndOpensTheBattleAfreshAtTheGameSpeed) {
    store.SetInt("key_treasure", 1);
    OpenBattle(4);
    // Changes only the value in memory, while the store still holds 1. The restart has to return
    // to the stored count, and the last check shows that the store itself wasn't touched.
    MainModel::keyTreasure = 2;  // picked up in this attempt
    Pause();
    Click("*/pausePanel/Frame/RestartLevel");
    EXPECT_EQ(MainModel::keyTreasure, 1);
    Run(0.4);
    ASSERT_EQ(SceneName(), "Level");
    ASSERT_NE(InGameCanvas::instance.Get(), nullptr);
    EXPECT_FALSE(Active("*/pausePanel")) << "a new battle, not the paused one";
    EXPECT_EQ(InGameCanvas::instance->resumeCounter, 0);
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_FALSE(GameController::isPause);
    EXPECT_EQ(PlayerPrefController::GetKeyTreasure(), 1);
}

// As checked here, the pause button shows on level 2 and is hidden on level 1. The second
// OpenBattle boots again with the other level.
TEST_F(BattleHudTest, TheBattleHasNoMenuButtonAndThePauseButtonIsHiddenOnTheFirstTwoLevels) {
    OpenBattle(2);
    EXPECT_EQ(Find("BattleCanvas/BackButton"), nullptr);
    EXPECT_TRUE(Active("*/OnPauseButtonClicked"));
    OpenBattle(1);
    EXPECT_FALSE(Active("*/InGameCanvas/OnPauseButtonClicked"));
}

// One way on from a won battle: the progress, keys and flag going in, then the scene and menu
// panel expected. A panel of -1 means that no menu panel was asked for.
struct Route {
    int completed;
    int keys;
    bool backToMain;
    const char* scene;
    int panel;
};

TEST_F(BattleHudTest, NextLevelGoesToTheBattleOrTheMenuPanelAfterTwoSeconds) {
    const Route routes[] = {
        {0, 0, true, "Level", -1},  // early levels: straight on
        {3, 3, true, "Menu", 4},    // three keys: the treasure chest
        {3, 0, true, "Menu", 0},    // home
        {3, 0, false, "Level", -1},
    };
    for (const Route& r : routes) {
        OpenBattle(4, r.completed);
        MainModel::keyTreasure = r.keys;
        MainModel::nextLevelBackToMain = r.backToMain;
        const int gold = MainModel::totalGold;
        hud->OnNextLevelButtonClicked();
        hud->OnNextLevelButtonClicked();  // a second press pays nothing more
        Run(1.9);
        EXPECT_EQ(SceneName(), "Level");
        Run(0.3);
        EXPECT_EQ(SceneName(), r.scene) << r.completed << " " << r.keys;
        if (r.panel >= 0) {
            // The menu opened on the panel asked for: the treasure room over home, or home alone.
            EXPECT_EQ(Active("MenuCanvas/popupTreasure"), r.panel == 4);
            EXPECT_TRUE(Active("MenuCanvas/mainContent"));
            EXPECT_FALSE(Active("MenuCanvas/upgradePanel"));
        }
        EXPECT_EQ(MainModel::totalGold, gold + MainModel::levelConfig.GetGoldReward(4));
        MainModel::nextLevelBackToMain = true;
    }
}

TEST_F(BattleHudTest, WinPanelCountsTheRewardHoldsNextForTwoSecondsAndPaysTheDoubleOnce) {
    adsFillRate = 1.0;
    OpenBattle(2);
    const int reward = gc->GetLevelReward();
    // A reward of 0 would make the single and the doubled amount equal and the checks below
    // meaningless.
    ASSERT_GT(reward, 0);
    gc->ShowEndGamePanel(true);
    Run(1.6);
    ASSERT_TRUE(Active("*/winPanel"));
    auto* win = Find("*/winPanel")->GetComponent<WinPanelUI>();
    EXPECT_EQ(LabelText("*/winPanel/Body/OnX2GoldClick/Label"), std::to_string(2 * reward));
    // Measured from ShowEndGamePanel, the next button is still hidden at 1.6 + 1.8 = 3.4 s and
    // there at 3.7 s. By then the count must also have reached the full reward.
    Run(1.8);
    EXPECT_FALSE(Active("*/winPanel/Body/OnNextLevelButtonClicked")) << "held for 2 s";
    Run(0.3);
    EXPECT_EQ(win->ShownReward(), reward);
    EXPECT_EQ(LabelText("*/winPanel/Body/bonusGoldText"), std::to_string(reward));
    EXPECT_TRUE(Active("*/winPanel/Body/OnNextLevelButtonClicked"));
    EXPECT_EQ(win->skeleton->state()->GetCurrent(0)->AnimationName(), "win_idle");

    // A double-reward video closed early changes nothing.
    Click("*/winPanel/Body/OnX2GoldClick");
    ASSERT_TRUE(AdsManager::Instance()->IsAdShowing());
    CloseAd();
    EXPECT_FALSE(GameController::x2Reward);
    EXPECT_EQ(win->ShownReward(), reward);
    // One that runs to its end counts on to the double and goes on by itself, paying it once.
    const int gold = MainModel::totalGold;
    Click("*/winPanel/Body/OnX2GoldClick");
    Run(AdsManager::CurrentSettings().RewardedSeconds() + 0.5);
    EXPECT_TRUE(GameController::x2Reward);
    EXPECT_FALSE(Active("*/winPanel/Body/OnNextLevelButtonClicked"));
    Run(1.2);
    EXPECT_EQ(win->ShownReward(), 2 * reward);
    EXPECT_EQ(MainModel::totalGold, gold + 2 * reward);
    // Waits past the delay of the automatic move to the next level, where a second payment would
    // show.
    Run(2.5);
    EXPECT_EQ(MainModel::totalGold, gold + 2 * reward);
}

TEST_F(BattleHudTest, TheImmortalityOfferClosesInEveryOutcomeAndGrantsOnlyOnPayout) {
    adsFillRate = 1.0;
    OpenBattle(2);
    Health* statue = gc->playerStatue->GetComponent<Health>();
    // Opens the offer and confirms that it freezes the battle. The wait covers the popup's
    // opening; expectClosed waits as long for its closing and requires the time scale to be back
    // at 1.
    auto openOffer = [&] {
        MainController::StatueImmortal();
        Run(0.6);
        ASSERT_TRUE(Active("*/popupStatueImmortal"));
        EXPECT_EQ(TimeScale(), 0.0f);
    };
    auto expectClosed = [&] {
        Run(0.6);
        EXPECT_FALSE(Active("*/popupStatueImmortal"));
        EXPECT_EQ(TimeScale(), 1.0f);
    };
    openOffer();
    Click("*/popupStatueImmortal/ClosePopup");
    expectClosed();
    EXPECT_FALSE(statue->immortal);

    openOffer();
    Click("*/popupStatueImmortal/GetOnClick");
    CloseAd();  // closed before its end: no pay-out
    expectClosed();
    EXPECT_FALSE(statue->immortal);

    // The paid outcome comes last on purpose: all three share one battle and one statue, and once
    // immortal is true the checks for false would no longer mean anything.
    openOffer();
    Click("*/popupStatueImmortal/GetOnClick");
    Run(AdsManager::CurrentSettings().RewardedSeconds() + 0.5);
    expectClosed();
    EXPECT_TRUE(statue->immortal);
}

// Each video the battle offers counts one watched video for the day's quests when it pays out, and none when
// it fails to show or is closed before its end: the support troops, the bonus diamonds, the shop page's gold, the
// doubled level reward.
TEST_F(BattleHudTest, EachPaidVideoOfTheBattleCountsOneWatchedVideoAndAClosedOneNone) {
    adsFillRate = 1.0;
    OpenBattle(2);
    const struct {
        const char* offer;
        std::function<void()> ask;
    } cases[] = {{"support troops", [&] { hud->OnSupportAdsClick(); }},
                 {"bonus diamonds", [&] { hud->OnBonusDiamondClick(true); }},
                 {"bonus gold", [&] { hud->OnBonusGoldClick(false); }},
                 {"doubled reward", [&] {
                      if (!Active("*/winPanel")) {
                          gc->ShowEndGamePanel(true);
                          Run(4.0);
                      }
                      hud->OnX2GoldClick();
                  }}};
    int watched = Daily("WatchAds");
    for (const auto& c : cases) {
        // The ad network failing to show the video: its follow-up runs, but nothing was watched.
        c.ask();
        ASSERT_TRUE(AdsManager::Instance()->IsAdShowing()) << c.offer;
        AdsManager::Instance()->network().rewardedVideoShowFailed.Raise("failed");
        CloseAd();
        Run(0.5);
        EXPECT_EQ(Daily("WatchAds"), watched) << c.offer << ": failed to show";
        c.ask();
        ASSERT_TRUE(AdsManager::Instance()->IsAdShowing()) << c.offer;
        CloseAd();
        Run(0.5);
        EXPECT_EQ(Daily("WatchAds"), watched) << c.offer << ": closed early";
        c.ask();
        ASSERT_TRUE(AdsManager::Instance()->IsAdShowing()) << c.offer;
        Run(AdsManager::CurrentSettings().RewardedSeconds() + 0.5);
        EXPECT_FALSE(AdsManager::Instance()->IsAdShowing()) << c.offer;
        EXPECT_EQ(Daily("WatchAds"), ++watched) << c.offer << ": paid out";
        Run(0.5);
    }
}

TEST_F(BattleHudTest, TheOfferAlsoClosesWhenNoVideoIsAvailable) {
    // adsFillRate is left as the fixture has it. The offer must still close and restart the
    // battle, or the player would be stuck in a frozen game; the notice tells them why nothing was
    // granted.
    OpenBattle(2);  // no fill: no video
    MainController::StatueImmortal();
    Run(0.6);
    Click("*/popupStatueImmortal/GetOnClick");
    Run(0.6);
    EXPECT_FALSE(Active("*/popupStatueImmortal"));
    EXPECT_EQ(TimeScale(), 1.0f);
    EXPECT_TRUE(Active("*/noAdsNotice"));
}

// After an order the view keeps the front line in sight until the player drags it; a falling statue is
// reached by an eased glide, never a jump.
TEST_F(BattleHudTest, TheCameraFollowsTheFrontAfterAnOrderAndGlidesToAFallenStatue) {
    OpenBattle(3);
    auto* manager = engine->ActiveScene().FindObjectOfType<CameraManager>();
    bf::Camera* camera = bf::Camera::Main(engine->ActiveScene());
    ASSERT_TRUE(manager && camera);
    const auto cameraX = [&] { return camera->transform().position().x; };
    player->coins = 3000.0f;
    for (int i = 0; i < 3; ++i) Click("*/BuyTroop_0");
    Run(8.0);
    EXPECT_FALSE(manager->FollowingFront()) << "no order yet";
    const float before = cameraX();
    Click("*/OnAttackButtonClicked");
    Run(8.0);
    EXPECT_TRUE(manager->FollowingFront());
    float front = 0.0f;
    ASSERT_TRUE(manager->FrontX(front));
    EXPECT_GT(cameraX(), before + 2.0f) << "the view went with the army";
    EXPECT_LT(std::fabs(front - cameraX()), camera->orthographicSize) << "the front is in view";

    // A drag hands the view back to the player: the army walks on without it.
    auto* input = engine->GetService<bf::Input>();
    input->PointerDown({960.0f, 560.0f});
    Run(kFrame);
    input->PointerMove({1000.0f, 560.0f});
    Run(kFrame);
    input->PointerUp({1000.0f, 560.0f});
    Run(1.0);
    EXPECT_FALSE(manager->FollowingFront());
    const float left = manager->camTarget->position().x;
    Run(3.0);
    EXPECT_FLOAT_EQ(manager->camTarget->position().x, left);

    bf::Transform& statue = gc->enemyStatue->transform();
    const float from = cameraX(), to = statue.position().x;
    ASSERT_GT(std::fabs(to - from), 3.0f);
    MainController::StatueFall(&statue, false);
    Run(kFrame);
    EXPECT_LT(std::fabs(cameraX() - from), 0.05f * std::fabs(to - from)) << "eases off, no jump";
    Run(CameraManager::STATUE_GLIDE_SECONDS * 0.5);
    EXPECT_GT(std::fabs(cameraX() - from), 0.3f * std::fabs(to - from));
    Run(CameraManager::STATUE_GLIDE_SECONDS * 0.5 + 0.2);
    EXPECT_NEAR(cameraX(), to, 0.1f);
}

// A second request while the notice shows starts it over: the first one's slide-back must not hide it early.
TEST_F(BattleHudTest, ASecondNoVideoNoticeStaysItsFullTime) {
    OpenBattle(2);
    const auto y = [&] { return bf::RectTransform::Of(*Find("*/noAdsNotice")).anchoredPosition.y; };
    MainController::ShowNotice(AdsManager::NO_VIDEO_NOTICE);
    Run(1.0);
    EXPECT_FLOAT_EQ(y(), InGameCanvas::NOTICE_SHOWN_Y);
    MainController::ShowNotice(AdsManager::NO_VIDEO_NOTICE);
    Run(1.3);  // past the first one's end, inside the second one's stay
    EXPECT_FLOAT_EQ(y(), InGameCanvas::NOTICE_SHOWN_Y);
    Run(1.0);
    EXPECT_FLOAT_EQ(y(), InGameCanvas::NOTICE_OFF_Y);
}

TEST_F(BattleHudTest, ADroppedKeyFliesToTheNextFreeSlot) {
    store.SetInt("key_treasure", 0);
    OpenBattle(4);
    // Pairs of keys held and target slot. The slot equals the count until the last one, where it
    // stays: with 3 keys held the target is still slot 2, which keeps the index inside the three
    // slots.
    const std::pair<int, int> cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 2}};
    for (const auto& [keys, slot] : cases) {
        MainModel::keyTreasure = keys;
        EXPECT_EQ(hud->KeyTargetSlot(), slot) << keys;
        // The target is given in world units while the slot is laid out on the screen. Projecting
        // it through the main camera must land on the centre of the slot, within one pixel.
        const bf::Vec2 at = hud->GetKeyTreasurePos();
        const bf::RectF r = hud->treasureKeys[static_cast<std::size_t>(slot)]->ComputeLayout().ScreenRect();
        const bf::Vec2 screen = bf::Camera::Main(engine->ActiveScene())->WorldToScreen(at);
        EXPECT_NEAR(screen.x, r.x + r.w * 0.5f, 1.0f);
        EXPECT_NEAR(screen.y, r.y + r.h * 0.5f, 1.0f);
    }
}

TEST_F(BattleHudTest, KeysDroppedTogetherFlyToSeparateSlots) {
    store.SetInt("key_treasure", 0);
    OpenBattle(4);
    EnemyController* enemy = hud->enemyController.Get();
    ASSERT_NE(enemy, nullptr);
    enemy->maxKeyDropable = 3;
    enemy->keyDropped = 0;
    // Both keys drop before a frame passes, while the counter still says 0. The target must
    // therefore count keys in the air as well: 0 held + 2 flying gives slot 2 for a third.
    enemy->DropKey();
    enemy->DropKey();
    Run(kFrame);
    ASSERT_EQ(hud->keysInFlight.size(), 2u);
    EXPECT_EQ(hud->KeysInFlight(), 2);
    EXPECT_EQ(hud->KeyTargetSlot(), 2) << "a third key would go to the last slot";
    // Where each slot sits in the canvas's units, as the flight aims.
    auto goal = [&](std::size_t slot) {
        const bf::RectF r = hud->treasureKeys[slot]->ComputeLayout().ScreenRect();
        return bf::Vec2{r.x + r.w * 0.5f - bf::Canvas::Width * 0.5f, bf::Canvas::Height * 0.5f - (r.y + r.h * 0.5f)};
    };
    Run(ObjectKey::WAIT_TIME + ObjectKey::FLY_TIME - 0.05);
    for (std::size_t i = 0; i < 2; ++i) {
        ObjectKey* key = hud->keysInFlight[i].Get();
        ASSERT_NE(key, nullptr);
        const bf::Vec2 at = bf::RectTransform::Of(key->gameObject()).anchoredPosition;
        // Just before landing each key must be nearer to its own slot than to the other's.
        // Comparing the two distances avoids tying the test to the exact shape of the flight.
        const float own = (at - goal(i)).Length(), other = (at - goal(1 - i)).Length();
        EXPECT_LT(own, other) << "key " << i << " heads for slot " << i;
    }
    EXPECT_EQ(MainModel::keyTreasure, 0);
    Run(0.3);
    EXPECT_EQ(MainModel::keyTreasure, 2);
    EXPECT_EQ(hud->KeysInFlight(), 0);
    EXPECT_EQ(hud->treasureKeys[0]->icon, "key");
    EXPECT_EQ(hud->treasureKeys[1]->icon, "key");
    EXPECT_EQ(hud->treasureKeys[2]->icon, "key_empty");
}

TEST_F(BattleHudTest, ADroppedKeyWaitsAFlightOnRealTimeAndCountsWhereItLands) {
    // Paused, at play speed and at double speed the key lands after the same real second and a half.
    for (const float speed : {0.0f, 1.0f, 2.0f}) {
        store.SetInt("key_treasure", 1);
        OpenBattle(4);
        ASSERT_EQ(MainModel::keyTreasure, 1);
        EnemyController* enemy = hud->enemyController.Get();
        ASSERT_NE(enemy, nullptr);
        enemy->maxKeyDropable = 1;
        enemy->keyDropped = 0;
        // Set after the battle is open, so the boot and the menu run at their usual speed and only
        // the key's wait and flight are tested at this one.
        engine->time().timeScale = speed;
        enemy->DropKey();
        Run(kFrame);
        bf::GameObject* key = Find("*/InGameCanvas/keyTreasure");
        ASSERT_NE(key, nullptr) << "the key is on the HUD";
        EXPECT_TRUE(Active("*/keyContainer"));
        // A Ref turns false once its object is destroyed, which the raw pointer can't show. The
        // check after the landing relies on that.
        bf::Ref<bf::GameObject> flying = key;
        const bf::Vec2 start = bf::RectTransform::Of(*key).anchoredPosition;
        Run(ObjectKey::WAIT_TIME - 0.1);
        EXPECT_EQ(bf::RectTransform::Of(*key).anchoredPosition, start) << "it waits before it flies, speed " << speed;
        // The total is now 0.2 s short of WAIT_TIME + FLY_TIME, so the key must not count yet. The
        // next 0.4 s takes it about 0.2 s past the landing.
        Run(ObjectKey::FLY_TIME - 0.1);
        EXPECT_EQ(MainModel::keyTreasure, 1) << "not yet: it is still flying, speed " << speed;
        Run(0.4);
        EXPECT_EQ(MainModel::keyTreasure, 2) << "speed " << speed;
        EXPECT_FALSE(flying) << "gone where it landed";
        EXPECT_EQ(hud->treasureKeys[1]->icon, "key");
        EXPECT_EQ(hud->treasureKeys[2]->icon, "key_empty");
        // Shuts the game down so that the next speed boots afresh with one stored key.
        Stop();
    }
}

TEST_F(BattleHudTest, DropsStopAtTheBattlesLimitAndTheCounterAtThree) {
    struct Case {
        int keysHeld;
        int limit;
        int drops;      // DropKey calls
        int keysAfter;  // once every flight landed
    };
    // In the second case the battle would allow 5 drops, but 1 held + 4 dropped would make 5 keys,
    // so the counter stops at 3. In the first, the limit of 2 stops four calls at 2 keys.
    const Case cases[] = {
        {0, 2, 4, 2},  // the battle's limit
        {1, 5, 4, 3},  // three at most, through drops
        {3, 5, 1, 3},  // a full counter gets nothing more
    };
    for (const Case& c : cases) {
        store.SetInt("key_treasure", c.keysHeld);
        OpenBattle(4);
        EnemyController* enemy = hud->enemyController.Get();
        ASSERT_NE(enemy, nullptr);
        enemy->maxKeyDropable = c.limit;
        enemy->keyDropped = 0;
        // All drops happen without a frame between them, so the flights overlap and the limits
        // have to hold before the first key has landed.
        for (int i = 0; i < c.drops; ++i) enemy->DropKey();
        Run(ObjectKey::WAIT_TIME + ObjectKey::FLY_TIME + 0.3);
        EXPECT_EQ(MainModel::keyTreasure, c.keysAfter) << c.keysHeld << " held, limit " << c.limit;
        EXPECT_EQ(PlayerPrefController::GetKeyTreasure(), c.keysAfter);
        // A key credited on top of a full counter keeps it at three.
        MainController::UpdateKeyTreasure(1);
        EXPECT_LE(MainModel::keyTreasure, 3);
        Stop();
    }
}

TEST_F(BattleHudTest, DesktopKeysPauseResumeToggleSpeedAndBuy) {
    OpenBattle(2);
    auto* input = engine->GetService<bf::Input>();
    // Gives the press and the release a frame each, so a second press of the same key is seen as a
    // new one and not as a key still held.
    auto press = [&](const char* key) {
        input->KeyDown(key);
        Run(kFrame);
        input->KeyUp(key);
        Run(kFrame);
    };
    player->coins = 1000.0f;
    press("1");
    EXPECT_EQ(player->troopTypeToSpawn, std::vector<int>{0});
    press("Tab");
    EXPECT_EQ(TimeScale(), 2.0f);
    // The second Tab goes back to normal speed before the pause and resume checks.
    press("Tab");
    press("Space");
    Run(0.6);
    EXPECT_TRUE(Active("*/pausePanel"));
    press("Space");
    Run(0.4);
    EXPECT_FALSE(Active("*/pausePanel"));
    press("Escape");
    Run(0.6);
    EXPECT_TRUE(Active("*/pausePanel"));
    press("Escape");
    Run(0.4);
    EXPECT_FALSE(Active("*/pausePanel"));
    // The arrow keys and the wheel scroll the field like a drag.
    bf::Transform* target = &Find("Level/CameraRig/CameraTarget")->transform();
    const float start = target->localPosition.x;
    // Held for half a second rather than tapped, since scrolling goes on while the key is down.
    // Right must move the camera target by more than 3 units, and the positive wheel step then
    // takes it back to the left.
    input->KeyDown("Right");
    Run(0.5);
    input->KeyUp("Right");
    Run(kFrame);
    EXPECT_GT(target->localPosition.x, start + 3.0f);
    const float after = target->localPosition.x;
    input->Scroll({0.0f, 2.0f});
    Run(0.5);
    EXPECT_LT(target->localPosition.x, after);
}

}  // namespace

TEST(KeyTreasureContent, TheKeyFlightCurveIsReadFromTheLayoutOrKeptAtItsDefault) {
    struct Case {
        const char* layout;
        bool ok;
        bf::Ease ease;  // after reading, from the key's default
    };
    const Case cases[] = {
        {R"({})", true, ObjectKey::DEFAULT_EASE},
        {R"({"keyTreasure": {}})", true, ObjectKey::DEFAULT_EASE},
        {R"({"keyTreasure": {"ease": 8}})", true, bf::Ease::OutCubic},
        {R"({"keyTreasure": {"ease": 0}})", true, bf::Ease::Linear},
        {R"({"keyTreasure": {"ease": 31}})", false, ObjectKey::DEFAULT_EASE},
        {R"({"keyTreasure": {"ease": -3}})", false, ObjectKey::DEFAULT_EASE},
        {R"({"keyTreasure": {"ease": "OutCubic"}})", false, ObjectKey::DEFAULT_EASE},
        {R"({"keyTreasure": 8})", false, ObjectKey::DEFAULT_EASE},
    };
    for (const Case& c : cases) {
        bf::Ease ease = ObjectKey::DEFAULT_EASE;
        bf::ContentError fault;
        EXPECT_EQ(ObjectKey::ReadEase(nlohmann::json::parse(c.layout), ease, fault), c.ok) << c.layout;
        EXPECT_EQ(ease, c.ease) << c.layout;
        EXPECT_EQ(fault.message.empty(), c.ok) << c.layout;
        EXPECT_EQ(fault.field.rfind("keyTreasure", 0), c.ok ? std::string::npos : 0u) << fault.field;
    }
}

TEST(KeyTreasureContent, TheShippedKeyFlightCurveReadsCleanly) {
    const bf::Content content(ShippedContentRoot());
    const auto layout = content.Load(BattleLevelBuilder::LAYOUT_PATH);
    ASSERT_TRUE(layout.has_value());
    bf::Ease ease = ObjectKey::DEFAULT_EASE;
    bf::ContentError fault;
    EXPECT_TRUE(ObjectKey::ReadEase(*layout, ease, fault)) << fault.What();
}
