// The zombie day's pop-ups in the real scene: the fence repaired for gold, then by a video that pays only
// on its payout; the survivors offered at the start of the day, their list scrolling when it is long. And the
// zombie menu before it: the moon's loading bar, then the rain.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonCache.hpp"
#include "engine/app/Input.hpp"
#include "engine/app/Screen.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/ScrollRect.hpp"
#include "game/battle/GameController.hpp"
#include "game/battle/Health.hpp"
#include "game/battle/PlayerController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "engine/render/Camera.hpp"
#include "game/battle/CameraManager.hpp"
#include "game/rewards/IngameQuestHint.hpp"
#include "game/scenes/MenuRain.hpp"
#include "game/services/AdsManager.hpp"
#include "game/services/HouseAdOverlay.hpp"
#include "game/zombie/TroopRemainManager.hpp"
#include "game/zombie/ZombieEnemyController.hpp"
#include "tests/game/scenes/GameScenesFixture.hpp"

namespace {
const bf::LocalDateTime kDay = Moment(2026, 3, 14, 10);
}

class ZombieHudTest : public GameScenesTest {
protected:
    void SetUp() override { addServices = AddScreenServices; }
    // A returning player far enough on for the zombie mode, at the zombie menu's loading bar.
    void OpenZombieMenu(int gold) {
        store.SetInt("level", 12);
        store.SetInt("completed_level", 11);
        Start(kDay);
        ASSERT_NO_FATAL_FAILURE(RunToMenu());
        MainModel::totalGold = gold;
        Click("MenuCanvas/mainContent/OnBattleClick");
        Click("MenuCanvas/modeSelection/SelectOnClick_1");
    }
    // ... and on into the day.
    void OpenDay(int gold) {
        OpenZombieMenu(gold);
        Run(2.1);  // the moon's loading bar
        Click("MenuCanvas/zombiePanel/mainZombie/Window/PlayOnClick");
        ASSERT_EQ(SceneName(), "Level_Zombie");
        Run(2.6);  // the day banner, then the pop-ups
    }
    bool Active(const std::string& path) {
        bf::GameObject* go = Find(path);
        return go && go->activeInHierarchy();
    }
    PlayerController& Army() {
        auto* gc = engine->ActiveScene().FindObjectOfType<GameController>();
        EXPECT_TRUE(gc && gc->player);
        return *gc->player;
    }
    // While a pop-up is up the night stands still: no income, no clock.
    void ExpectTimeHeld(const char* popup) {
        const float coins = Army().coins;
        Run(8.0);
        EXPECT_EQ(engine->time().timeScale, 0.0f) << popup;
        EXPECT_FLOAT_EQ(Army().coins, coins) << popup;
    }
    int Swordsmen() {
        int n = 0;
        for (const auto& unit : Army().spawnedTroops) {
            if (unit && unit->characterClass == CharacterClass::Sword) ++n;
        }
        return n;
    }
};

TEST_F(ZombieHudTest, FenceRepairsCostGoldThenAVideoThatPaysOnlyOnPayout) {
    adsFillRate = 1.0;
    store.SetInt("zombie_fence_state", 4);
    OpenDay(2500);
    ASSERT_TRUE(Active("*/popupFixFence"));
    ExpectTimeHeld("fence");
    EXPECT_FALSE(Active("*/popupFixFence/FixOnClick/videoIcon"));
    Click("*/popupFixFence/FixOnClick");
    Click("*/popupFixFence/FixOnClick");
    EXPECT_EQ(MainModel::zombieFenceState, 2);
    EXPECT_EQ(MainModel::totalGold, 500);
    EXPECT_EQ(PlayerPrefController::GetZombieFenceState(), 2);
    EXPECT_TRUE(Active("*/popupFixFence/FixOnClick/videoIcon"));  // short of gold: a video
    // A video closed before its end repairs nothing.
    Click("*/popupFixFence/FixOnClick");
    ASSERT_TRUE(AdsManager::Instance() && AdsManager::Instance()->IsAdShowing());
    HouseAdOverlay::Get(*engine).OnCloseButtonClicked();
    Run(0.5);
    EXPECT_EQ(MainModel::zombieFenceState, 2);
    EXPECT_EQ(MainModel::totalGold, 500);
    // One watched to its end does, and the whole fence closes the pop-up.
    Click("*/popupFixFence/FixOnClick");
    ASSERT_TRUE(AdsManager::Instance()->IsAdShowing());
    Run(AdsManager::CurrentSettings().RewardedSeconds() + 0.5);
    EXPECT_EQ(MainModel::zombieFenceState, 1);
    EXPECT_EQ(MainModel::totalGold, 500);
    Run(0.5);
    EXPECT_FALSE(Active("*/popupFixFence"));
}

TEST_F(ZombieHudTest, StoredSurvivorsAreOfferedAndHalfAreTaken) {
    std::string text;
    for (int i = 0; i < 10; ++i) text += std::string(i ? "/" : "") + "{\"characterClass\":4,\"remainHP\":50.0}";
    store.SetString("troop-remain", text);
    OpenDay(0);
    ASSERT_TRUE(Active("*/popupRemainTroop"));
    ExpectTimeHeld("survivors");
    EXPECT_EQ(LabelText("*/popupRemainTroop/scrollRect/content/TroopRemainUI_1/amount-text"), "x10");
    EXPECT_FALSE(Active("*/popupRemainTroop/scrollRect/content/TroopRemainUI_0"));
    // One class fits the view: no arrows.
    EXPECT_FALSE(Active("*/popupRemainTroop/leftBorderPoint"));
    EXPECT_FALSE(Active("*/popupRemainTroop/rightBorderPoint"));
    ASSERT_EQ(Swordsmen(), 0);
    Click("*/popupRemainTroop/GetHalfOnClick");
    Run(1.5);
    EXPECT_FALSE(Active("*/popupRemainTroop"));
    // Half of the ten, now and then one fewer for a skip; never all of them.
    EXPECT_GE(Swordsmen(), 4);
    EXPECT_LE(Swordsmen(), 5);
    // Taking them leaves the stored list: a restarted day offers them again.
    EXPECT_EQ(PlayerPrefController::GetRemainTroopList(), text);
}

TEST_F(ZombieHudTest, ASurvivorListWiderThanItsViewShowsTheArrowTowardsTheHiddenEntries) {
    std::string text;
    for (int c : {0, 2, 3, 4, 5, 6, 9, 10}) {
        text +=
            std::string(text.empty() ? "" : "/") + "{\"characterClass\":" + std::to_string(c) + ",\"remainHP\":50.0}";
    }
    store.SetString("troop-remain", text);
    OpenDay(0);
    ASSERT_TRUE(Active("*/popupRemainTroop"));
    // Eight entries, six in view, the list at its left end.
    EXPECT_FALSE(Active("*/popupRemainTroop/leftBorderPoint"));
    EXPECT_TRUE(Active("*/popupRemainTroop/rightBorderPoint"));
    auto* scroll = Find("*/popupRemainTroop/scrollRect")->GetComponent<bf::ScrollRect>();
    scroll->SetHorizontalNormalizedPosition(1.0f);
    Run(0.1);
    EXPECT_TRUE(Active("*/popupRemainTroop/leftBorderPoint"));
    EXPECT_FALSE(Active("*/popupRemainTroop/rightBorderPoint"));
}

TEST_F(ZombieHudTest, TheZombieMenuWaitsBehindItsMoonThenRainFallsSlantedByTheWind) {
    OpenZombieMenu(0);
    ASSERT_TRUE(Active("MenuCanvas/zombiePanel"));
    EXPECT_FALSE(Active("MenuCanvas/zombiePanel/mainZombie"));
    EXPECT_FALSE(Active("MenuCanvas/zombiePanel/rainEff"));
    Run(2.1);
    EXPECT_TRUE(Active("MenuCanvas/zombiePanel/mainZombie"));
    // A first night: nothing killed yet, and the button starts rather than goes on.
    EXPECT_EQ(LabelText("MenuCanvas/zombiePanel/mainZombie/Window/PlayOnClick/Label"), "Start");
    EXPECT_EQ(LabelText("MenuCanvas/zombiePanel/mainZombie/stats/zombieKilledText"),
              "Total number of zombies killed: 0");
    EXPECT_EQ(LabelText("MenuCanvas/zombiePanel/mainZombie/stats/zombieBestScoreText"), "Best score: 0");
    ASSERT_TRUE(Active("MenuCanvas/zombiePanel/rainEff"));
    auto* rain = Find("MenuCanvas/zombiePanel/rainEff")->GetComponent<MenuRain>();
    ASSERT_NE(rain, nullptr);
    EXPECT_FALSE(rain->raycastTarget);
    const std::vector<MenuRain::Drop> before = rain->Drops();
    ASSERT_EQ(before.size(), static_cast<std::size_t>(rain->drops));
    Run(0.1);
    // Every drop that did not start again at the top went down and to the left along the slant.
    const float tangent = std::tan(rain->slant * 3.14159265f / 180.0f);
    int moved = 0;
    for (std::size_t i = 0; i < before.size(); ++i) {
        const bf::Vec2 step = rain->Drops()[i].at - before[i].at;
        if (step.y > 0.0f) continue;  // came back at the top
        ++moved;
        EXPECT_LT(step.y, -100.0f);
        EXPECT_NEAR(step.x, step.y * tangent, 0.5f);
    }
    EXPECT_GT(moved, rain->drops / 2);
}

TEST_F(ZombieHudTest, MoreThanFourSurvivorsBookTheDaysSurviveWithTroopRecord) {
    for (const int survivors : {4, 5}) {
        SCOPED_TRACE(survivors);
        std::string text;
        for (int i = 0; i < survivors; ++i)
            text += std::string(i ? "/" : "") + "{\"characterClass\":4,\"remainHP\":50.0}";
        store.DeleteAll();
        store.SetString("troop-remain", text);
        OpenDay(0);
        ASSERT_TRUE(Active("*/popupRemainTroop"));
        EXPECT_EQ(Daily("SurviveWithTroop"), survivors > 4 ? 1 : 0);
    }
}

TEST_F(ZombieHudTest, ThePreparationBarFillsOverThePrepareTimeThenShrinksAway) {
    OpenDay(0);
    auto* director = engine->ActiveScene().FindObjectOfType<ZombieEnemyController>();
    ASSERT_NE(director, nullptr);
    const float prepare = director->prepareTime;
    ASSERT_GT(prepare, 6.0f);
    auto* fill = Find("*/zombieAttackCountdown/process")->GetComponent<bf::Image>();
    ASSERT_NE(fill, nullptr);
    // The day started 2.6 s before OpenDay returned; the bar fills evenly from there.
    const float since = 2.6f;
    EXPECT_NEAR(fill->fillAmount, since / prepare, 0.02f);
    Run(3.0);
    EXPECT_NEAR(fill->fillAmount, (since + 3.0f) / prepare, 0.02f);
    Run(prepare - since - 3.0f + 0.1f);
    EXPECT_FLOAT_EQ(fill->fillAmount, 1.0f);
    EXPECT_TRUE(director->enemySpawnedTroops.empty()) << "the first zombie comes one interval later";
    Run(0.7);  // shrunk over half a second, then gone
    EXPECT_EQ(Find("*/zombieAttackCountdown"), nullptr);
}

TEST_F(ZombieHudTest, ThreeDaysInARowCarryTheSurvivorsAndTheMenuShowsTheStoredRecords) {
    // The days are fought for real: sensing and hits need the physics world.
    addServices = [](bf::Engine& e) {
        AddScreenServices(e);
        e.AddService(std::make_unique<bf::PhysicsWorld>());
    };
    OpenDay(0);
    EXPECT_FALSE(Active("*/popupRemainTroop")) << "nobody survived a day yet";
    int killed = 0;
    for (int day = 0; day < 3; ++day) {
        SCOPED_TRACE("day " + std::to_string(day));
        ASSERT_EQ(SceneName(), "Level_Zombie");
        auto* gc = engine->ActiveScene().FindObjectOfType<GameController>();
        auto* director = engine->ActiveScene().FindObjectOfType<ZombieEnemyController>();
        ASSERT_TRUE(gc && gc->player && director);
        PlayerController& player = *gc->player;
        const int zombies = director->ZombieAmount();
        if (day > 0) {
            // Yesterday's survivors are offered; half of them come back with the health they kept.
            const std::vector<RemainTroopData> stored =
                MainModel::GetAllTroopRemainData().value_or(std::vector<RemainTroopData>{});
            ASSERT_GE(stored.size(), 2u);
            ASSERT_TRUE(Active("*/popupRemainTroop"));
            Click("*/popupRemainTroop/GetHalfOnClick");
            // The fence's pop-up that follows holds the game until it is closed.
            Run(0.5);
            if (Active("*/popupFixFence")) Click("*/popupFixFence/CloseOnClick");
            Run(1.5);
            int carried = 0;
            for (const auto& unit : player.spawnedTroops) {
                if (!unit || unit->characterClass == CharacterClass::Miner) continue;
                ++carried;
                const Health* health = unit->GetHealth();
                const bool kept = std::any_of(stored.begin(), stored.end(), [&](const RemainTroopData& r) {
                    return r.characterClass == unit->characterClass &&
                           std::abs(std::min(r.remainHP, health->maxHealthPoint) - health->healthPoints) < 0.01f;
                });
                EXPECT_TRUE(kept) << ToString(unit->characterClass) << " at " << health->healthPoints;
            }
            EXPECT_GE(carried, static_cast<int>(stored.size() / 4)) << "one in five is skipped";
            EXPECT_LE(carried, static_cast<int>(stored.size() / 2));
        }
        player.coins = 100000.0f;
        for (int i = 0; i < 6; ++i) {
            Click("*/BuyTroopUI/BuyTroop_4");
            Click("*/BuyTroopUI/BuyTroop_0");
        }
        // The day is won when its last zombie falls; it is booked with the kills and the survivors.
        for (int second = 0; second < 400 && !Active("*/winPanel"); ++second) Run(1.0);
        ASSERT_TRUE(Active("*/winPanel"));
        killed += zombies;
        EXPECT_EQ(store.GetInt("zombie-level"), day + 1);
        EXPECT_EQ(store.GetInt("zombie_killed"), killed);
        EXPECT_EQ(store.GetInt("zombie_best_score"), killed);
        EXPECT_NE(PlayerPrefController::GetRemainTroopList(), "");

        // Home, and to the zombie menu: it shows what is stored and offers the next day.
        Run(2.1);
        Click("*/winPanel/Body/OnNextLevelButtonClicked");
        Run(3.0);
        ASSERT_EQ(SceneName(), "Menu");
        Click("MenuCanvas/upgradePanel/CloseOnClick");
        Click("MenuCanvas/mainContent/OnBattleClick");
        Click("MenuCanvas/modeSelection/SelectOnClick_1");
        Run(2.1);
        EXPECT_EQ(LabelText("MenuCanvas/zombiePanel/mainZombie/stats/zombieKilledText"),
                  "Total number of zombies killed: " + std::to_string(killed));
        EXPECT_EQ(LabelText("MenuCanvas/zombiePanel/mainZombie/stats/zombieBestScoreText"),
                  "Best score: " + std::to_string(killed));
        EXPECT_EQ(LabelText("MenuCanvas/zombiePanel/mainZombie/Window/Day"), "Day " + std::to_string(day + 2));
        EXPECT_EQ(LabelText("MenuCanvas/zombiePanel/mainZombie/Window/PlayOnClick/Label"), "Next day");
        Click("MenuCanvas/zombiePanel/mainZombie/Window/PlayOnClick");
        Run(2.6);
    }
}

TEST(TroopRemainTest, HalfIsTakenFrontToBackWithOneSkipInFive) {
    bf::Random random(5);
    std::vector<RemainTroopData> ten(10, {CharacterClass::Sword, 40.0f});
    int total = 0;
    for (int round = 0; round < 200; ++round) {
        const auto taken = TroopRemainManager::TakeHalf(ten, random);
        EXPECT_LE(taken.size(), 5u);
        total += static_cast<int>(taken.size());
    }
    EXPECT_GT(total, 200 * 4);  // skips are rare: nearly always five
    EXPECT_TRUE(TroopRemainManager::TakeHalf({{CharacterClass::Sword, 1.0f}}, random).empty());
}

// The night opens with a look at where the zombies come from (as far right as the view goes), then the view
// glides back to the player's side.
TEST_F(ZombieHudTest, TheNightOpensWithALookAtWhereTheZombiesComeFrom) {
    OpenZombieMenu(0);
    Run(2.1);
    Click("MenuCanvas/zombiePanel/mainZombie/Window/PlayOnClick");
    ASSERT_EQ(SceneName(), "Level_Zombie");
    auto* manager = engine->ActiveScene().FindObjectOfType<CameraManager>();
    ASSERT_TRUE(manager && manager->lookout && manager->camTarget);
    const auto cameraX = [&] { return bf::Camera::Main(engine->ActiveScene())->transform().position().x; };
    const float home = manager->camTarget->position().x;
    Run(CameraManager::LOOKOUT_GLIDE_SECONDS + 0.3);
    const float lookout = cameraX();
    EXPECT_GT(lookout, home + 10.0f) << "over at the zombies' side";
    EXPECT_LE(lookout, manager->lookout->position().x + 1e-3f);
    Run(CameraManager::LOOKOUT_SECONDS + CameraManager::LOOKOUT_GLIDE_SECONDS + 0.5);
    EXPECT_NEAR(cameraX(), manager->camTarget->position().x, 0.2f) << "and back home";
}

// The quest hint is a strip in the top band, clear of the field, both statues and the counters, and slid
// out it leaves by the top edge instead of crossing the field.
TEST_F(ZombieHudTest, TheQuestHintIsAStripAtTheTopClearOfTheFieldAndTheCounters) {
    OpenDay(0);
    bf::GameObject* holder = Find("*/IngameQuestHint");
    ASSERT_NE(holder, nullptr);
    auto* hint = holder->GetComponent<IngameQuestHint>();
    ASSERT_NE(hint, nullptr);
    ASSERT_NE(hint->rt.Get(), nullptr);
    hint->SetBannerX(IngameQuestHint::SHOWN_X);
    const bf::RectF shown = bf::RectTransform::LayoutOf(hint->rt->gameObject()).ScreenRect();
    EXPECT_LE(shown.y + shown.h, 240.0f) << "in the top band, above the field";
    for (const char* counter : {"*/coinsText", "*/numberOfTroopText", "*/gold", "*/diamond", "*/OnPauseButtonClicked",
                                "*/OnSpeedUp"}) {
        bf::GameObject* go = Find(counter);
        if (!go || !go->activeInHierarchy()) continue;
        const bf::RectF r = bf::RectTransform::LayoutOf(*go).ScreenRect();
        const bool apart = r.x >= shown.x + shown.w || shown.x >= r.x + r.w || r.y >= shown.y + shown.h ||
                           shown.y >= r.y + r.h;
        EXPECT_TRUE(apart) << counter;
    }
    hint->SetBannerX(hint->hiddenX);
    const bf::RectF hidden = bf::RectTransform::LayoutOf(hint->rt->gameObject()).ScreenRect();
    EXPECT_LE(hidden.y + hidden.h, 0.0f);
}
