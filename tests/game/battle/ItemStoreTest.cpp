// Battle items: the two boosts last their time in game time (frozen by a pause, halved by double speed),
// give the troops back their own upgraded training time and end when a statue falls; summons place free troops one by
// one, even past the population cap, and a falling statue cuts them short; every use takes one item and an empty stock
// does nothing.
#include <cmath>

#include "game/battle/ItemStore.hpp"
#include "game/battle/ItemTimer.hpp"
#include "game/battle/Miner.hpp"
#include "game/core/GameClock.hpp"
#include "game/core/GameConstant.hpp"
#include "tests/game/battle/BattleFixture.hpp"

// Each battle test here runs on a started battle at level 3: it puts stock into the saved item
// counts, calls UseItem on the player's ItemStore and lets time pass with Frames. Results are read
// from the troop templates, the live units, the saved stock and the daily record. Frames counts
// real seconds, and the engine's timeScale turns them into game time. The fall of a statue is
// played by raising statueFallEvent directly, so no statue has to be fought down. The last test
// drives an ItemTimer on its own objects instead.
class ItemStoreTest : public BattleTest {
protected:
    void SetUp() override {
        BattleTest::SetUp();
        PlayerPrefController::SetLevel(3);
        // The last day is set to now before the battle is built, so the daily record counts as
        // today's and the "UseItem" checks can expect exact numbers.
        PlayerPrefController::SetLastDay(GameClock::NowText());
        BuildBattle();
        MainController::StartGame();
        store = player->GetComponent<ItemStore>();
        ASSERT_NE(store, nullptr);
        Frames(0.05f);
    }
    // Returns the first record of the type from the loaded item data, so durations and squad sizes
    // follow that data instead of being fixed here. A missing record throws, which fails the test
    // at once.
    static const BonusItem& Item(BonusType type) {
        for (const BonusItem& item : MainModel::helpfulItems)
            if (item.bonusType == type) return item;
        throw std::runtime_error("no item record");
    }
    // Reads the template, not a living unit. In these tests index 0 is compared with the Sword
    // base time and index 5 with the Giant one.
    float TrainingTime(int troopType) {
        return player->troopTemplate[static_cast<std::size_t>(troopType)]
            ->GetComponent<ISpawnable>()
            ->GetTrainingTime();
    }
    // Refs in spawnedTroops can be empty, so each is checked before use. Tests compare the result
    // with a count taken earlier, so swordsmen already on the field do no harm.
    int Swordsmen() const {
        int n = 0;
        for (const auto& ref : player->spawnedTroops)
            if (ref && ref->characterClass == CharacterClass::Sword) ++n;
        return n;
    }
    static float Base(CharacterClass c) { return MainModel::baseStat.GetStat(c, Stat::TrainingTime); }
    ItemStore* store = nullptr;
};

TEST_F(ItemStoreTest, TrainingBoostHalvesEachTroopsOwnTimeForItsDurationInGameTimeAndGivesItBack) {
    PlayerPrefController::SetItemAmount(BonusType::IncreaseTrainingTime, 2);
    const float impact = Item(BonusType::IncreaseTrainingTime).impactTime;
    ASSERT_GT(impact, 2.0f);
    // An upgrade had made swordsmen train faster than their base time.
    const float upgraded = Base(CharacterClass::Sword) - 1.0f;
    player->troopTemplate[0]->GetComponent<ISpawnable>()->SetTrainingTime(upgraded);
    const float giant = TrainingTime(5);
    store->UseItem(BonusType::IncreaseTrainingTime);
    EXPECT_FLOAT_EQ(TrainingTime(0), upgraded * 0.5f);
    EXPECT_FLOAT_EQ(TrainingTime(5), giant * 0.5f);
    EXPECT_TRUE(store->trainingTimeFX == nullptr || store->trainingTimeFX->activeSelf());

    // Paused for longer than the boost: it does not run out.
    engine->time().timeScale = 0.0f;
    Frames(impact + 5.0f);
    EXPECT_FLOAT_EQ(TrainingTime(0), upgraded * 0.5f);
    // A second boost on top halves nothing further.
    engine->time().timeScale = 1.0f;
    Frames(1.0f);
    store->UseItem(BonusType::IncreaseTrainingTime);
    EXPECT_FLOAT_EQ(TrainingTime(0), upgraded * 0.5f);
    // At double speed the first ends after half its remaining time in real seconds, and the troops train in
    // their own upgraded time again.
    engine->time().timeScale = 2.0f;
    Frames((impact - 1.0f) * 0.5f - 0.5f);
    EXPECT_FLOAT_EQ(TrainingTime(0), upgraded * 0.5f);
    Frames(1.0f);
    EXPECT_FLOAT_EQ(TrainingTime(0), upgraded);
    EXPECT_FLOAT_EQ(TrainingTime(5), giant);
    Frames(impact);
    EXPECT_FLOAT_EQ(TrainingTime(0), upgraded) << "the second boost's end changes nothing";
    EXPECT_EQ(PlayerPrefController::GetItemAmount(BonusType::IncreaseTrainingTime), 0);
}

TEST_F(ItemStoreTest, MiningBoostSpeedsLiveAndNewMinersUntilAStatueFalls) {
    PlayerPrefController::SetItemAmount(BonusType::IncreaseAttackSpeed, 2);
    Miner* miner = PlayerUnit(3, {-24.0f, 0.2f})->GetComponent<Miner>();
    Frames(0.05f);
    store->UseItem(BonusType::IncreaseAttackSpeed);
    EXPECT_FLOAT_EQ(miner->bonusAnimSpeed, miner->characterController2D->attackSpeed) << "twice its own pace";
    Miner* templ = player->troopTemplate[3]->GetComponent<Miner>();
    EXPECT_TRUE(templ->isBuffing);
    // A miner bought during the boost starts boosted.
    Miner* later = PlayerUnit(3, {-24.0f, -1.0f})->GetComponent<Miner>();
    Frames(0.05f);
    EXPECT_FLOAT_EQ(later->bonusAnimSpeed, later->characterController2D->attackSpeed);
    // Enemy miners are not the player's.
    Miner* theirs = EnemyUnit(3, {20.0f, 0.0f})->GetComponent<Miner>();
    EXPECT_FLOAT_EQ(theirs->bonusAnimSpeed, 0.0f);

    MainController::statueFallEvent.Raise(&gc->enemyStatue->transform(), false);
    EXPECT_FLOAT_EQ(miner->bonusAnimSpeed, 0.0f);
    EXPECT_FLOAT_EQ(later->bonusAnimSpeed, 0.0f);
    EXPECT_FALSE(templ->isBuffing);
    EXPECT_EQ(PlayerPrefController::GetItemAmount(BonusType::IncreaseAttackSpeed), 1);
}

TEST_F(ItemStoreTest, SummonsPlaceFreeTroopsAndEachUseTakesOneItemAndBooksTheDay) {
    const BonusItem& swords = Item(BonusType::SummonSwordman);
    PlayerPrefController::SetItemAmount(BonusType::SummonSwordman, 1);
    const float coins = player->coins;
    const int before = Swordsmen();
    int used = 0;
    // The callback holds used by reference; sub is declared after the counter and so is destroyed
    // before it.
    auto sub = ItemStore::useItemEvent.Subscribe([&used] { ++used; });
    store->UseItem(BonusType::SummonSwordman);
    // The first troop comes at once and the rest 0.1 s apart: a squad of 5 is complete after 0.4
    // s, and this waits 0.7 s.
    Frames(0.1f * static_cast<float>(swords.spawnAmount) + 0.2f);
    EXPECT_EQ(Swordsmen(), before + swords.spawnAmount);
    EXPECT_FLOAT_EQ(player->coins, coins) << "summoned troops cost no gold";
    EXPECT_EQ(PlayerPrefController::GetItemAmount(BonusType::SummonSwordman), 0);
    // The record grows by one per use, not per troop placed.
    EXPECT_EQ(MainModel::dailyQuestRecord.Get("UseItem"), 1);
    EXPECT_EQ(used, 1);

    // With none left nothing happens and the count stays at 0.
    store->UseItem(BonusType::SummonSwordman);
    Frames(1.0f);
    EXPECT_EQ(Swordsmen(), before + swords.spawnAmount);
    EXPECT_EQ(PlayerPrefController::GetItemAmount(BonusType::SummonSwordman), 0);
    EXPECT_EQ(MainModel::dailyQuestRecord.Get("UseItem"), 1);
    EXPECT_EQ(used, 1);
}

TEST_F(ItemStoreTest, ASummonArrivesOneByOneNearTheMiddleAndMayPassThePopulationCap) {
    const BonusItem& swords = Item(BonusType::SummonSwordman);
    ASSERT_GE(swords.spawnAmount, 2);
    ASSERT_NE(player->middleSpawnPos.Get(), nullptr);
    PlayerPrefController::SetItemAmount(BonusType::SummonSwordman, 1);
    // Only the counter is raised; no units are made for it. With a cap of 50 it stands at 49, so a
    // squad of 3 must bring it to at least 52.
    player->numberOfTroops = GameConstant::MAX_TROOP - 1;  // one place left
    const int before = Swordsmen();
    store->UseItem(BonusType::SummonSwordman);
    // The checks fall between arrivals: at 0.05 s only the first troop is due, and at 0.15 s the
    // second is but the third, due at 0.2 s, is not.
    Frames(0.05f);
    EXPECT_EQ(Swordsmen(), before + 1) << "the first at once";
    Frames(0.1f);
    EXPECT_EQ(Swordsmen(), before + 2) << "the next 0.1 s later";
    Frames(0.1f * static_cast<float>(swords.spawnAmount));
    EXPECT_EQ(Swordsmen(), before + swords.spawnAmount);
    EXPECT_GE(player->numberOfTroops, GameConstant::MAX_TROOP - 1 + swords.spawnAmount) << "past the cap of 50";
    // Placed around the army's middle spawn point, not at home.
    const bf::Vec2 middle = player->middleSpawnPos->transform().position();
    int near = 0;
    for (const auto& ref : player->spawnedTroops) {
        if (!ref || ref->characterClass != CharacterClass::Sword) continue;
        if (std::abs(ref->transform().position().x - middle.x) <= 3.0f) ++near;
    }
    // At least, not exactly, because swordsmen from before the summon may also stand within 3
    // units of the middle.
    EXPECT_GE(near, swords.spawnAmount);
}

TEST_F(ItemStoreTest, AStatueFallingMidSummonPlacesNoMoreTroops) {
    const BonusItem& swords = Item(BonusType::SummonSwordman);
    ASSERT_GE(swords.spawnAmount, 2);
    PlayerPrefController::SetItemAmount(BonusType::SummonSwordman, 1);
    const int before = Swordsmen();
    store->UseItem(BonusType::SummonSwordman);
    Frames(0.05f);
    ASSERT_EQ(Swordsmen(), before + 1);
    MainController::statueFallEvent.Raise(&gc->enemyStatue->transform(), false);
    // Longer than the whole squad would have needed, so troops still missing now were cancelled
    // and not just late.
    Frames(0.1f * static_cast<float>(swords.spawnAmount) + 0.3f);
    EXPECT_EQ(Swordsmen(), before + 1) << "the battle is over: the rest of the squad stays away";
    // A summon cut short does not give its item back.
    EXPECT_EQ(PlayerPrefController::GetItemAmount(BonusType::SummonSwordman), 0);
}

TEST_F(ItemStoreTest, ItemTimerCountsDownInGameTimeAndHides) {
    bf::GameObject* go = engine->ActiveScene().CreateGameObject("itemTimer");
    // Kept inactive while the text and the time are filled in, because switching it on starts the
    // countdown and shows the first value straight away.
    go->SetActive(false);
    auto* text = engine->ActiveScene().CreateGameObject("Text", &go->transform())->AddComponent<bf::Text>();
    auto* timer = go->AddComponent<ItemTimer>();
    timer->remainTimeText = text;
    timer->time = 3;
    go->SetActive(true);
    EXPECT_EQ(text->text, "00:00:3");
    engine->time().timeScale = 0.0f;
    Frames(5.0f);
    EXPECT_TRUE(go->activeSelf()) << "a pause holds the countdown";
    engine->time().timeScale = 2.0f;
    // At double speed this is 1.1 game seconds. The text runs one second behind: it still shows 3
    // at 1.1 s, shows 2 at 2.1 s, and at 3.2 s shows 1 with the object already hidden.
    Frames(0.55f);
    EXPECT_EQ(text->text, "00:00:3");
    Frames(0.5f);
    EXPECT_EQ(text->text, "00:00:2");
    Frames(0.55f);
    EXPECT_EQ(text->text, "00:00:1");
    EXPECT_FALSE(go->activeSelf());
}
