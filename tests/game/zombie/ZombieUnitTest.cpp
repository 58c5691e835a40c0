// Zombie units: stats, target choice (noticing, the home area, the fence first), blows, deaths and their
// daily records, and the sounds they make.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.hpp"
#include "engine/content/Content.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Collider2D.hpp"
#include "game/core/GameSound.hpp"

#include "game/core/MainController.hpp"
#include "game/zombie/ZombieNormal.hpp"
#include "tests/game/zombie/ZombieFixture.hpp"

// Places single zombies in a built day, runs the game in short steps of simulated time and checks
// what they aim at, hit, record and play. Place is the way the tests get a live zombie: it spawns
// one through the director, moves it and runs one frame. Several tests then set a target or start
// a fight by hand, so that they do not depend on the zombie noticing anything first. The daily
// records are static in MainModel, so tests compare them with a value read beforehand instead of
// with fixed numbers.
class ZombieUnitTest : public ZombieTest {
protected:
    void SetUp() override {
        ZombieTest::SetUp();
        // A day that never releases by itself: the tests place their zombies.
        const EnemySpawnerConfig plan = Plan({CharacterClass::Zombie_Normal}, 1000.0f, 1.0f);
        BuildDay(&plan);
    }
    ZombieController2D* Place(CharacterClass c, bf::Vec2 at) {
        // One entry: the zombie comes at once and nothing else follows it.
        director->toSpawnList = {{c, false, false}};
        director->SpawnZombie(c);
        // The new zombie is taken from the end of the list, so this must directly follow the
        // spawn, before anything else can be added.
        ZombieController2D* z = director->enemySpawnedTroops.back().Get();
        z->transform().SetPosition(at);
        Frames(1.0f / 60.0f);
        return z;
    }
};

TEST_F(ZombieUnitTest, StatsScaleWithTheRatio) {
    // The ratio is applied to the template's own components, with no zombie spawned, so each stat
    // can be compared with its base value times 1.5.
    bf::GameObject* templ = director->zombieTemplates.front().Get();
    auto* z = templ->GetComponent<ZombieController2D>();
    const StatManager& b = MainModel::baseStat;
    z->SetupStats(1.5f);
    EXPECT_FLOAT_EQ(z->damage, b.GetStat(z->characterClass, Stat::Damage) * 1.5f);
    EXPECT_FLOAT_EQ(z->attackSpeed, b.GetStat(z->characterClass, Stat::AttackSpeed) * 1.5f);
    EXPECT_FLOAT_EQ(z->movementSpeed, b.GetStat(z->characterClass, Stat::MovementSpeed) * 1.5f);
    EXPECT_FLOAT_EQ(templ->GetComponent<Health>()->healthPoints, b.GetStat(z->characterClass, Stat::Health) * 1.5f);
}

TEST_F(ZombieUnitTest, AWalkerStandsOrCrawlsAndACrawlerReachesAndCarriesItsBarLow) {
    // The template's bar height is the yardstick: an upright zombie must keep it, a crawler must
    // not.
    const float templateBar =
        director->zombieTemplates.front()->GetComponent<Health>()->healthBar->transform().localPosition.y;
    ZombieNormal* upright = nullptr;
    ZombieNormal* crawler = nullptr;
    // The way of walking is settled at spawn and differs between zombies, so zombies are placed
    // until both kinds have been seen. The cap of 40 keeps the test from looping forever if one
    // kind never comes up.
    for (int i = 0; i < 40 && !(upright && crawler); ++i) {
        auto* z = Place(CharacterClass::Zombie_Normal, {8.0f, -2.0f})->GetComponent<ZombieNormal>();
        ASSERT_NE(z, nullptr);
        (z->crawling ? crawler : upright) = z;
    }
    ASSERT_TRUE(upright && crawler) << "both ways of walking come up";
    auto bar = [](ZombieNormal* z) { return z->GetComponent<Health>()->healthBar->transform().localPosition.y; };
    EXPECT_EQ(upright->moveAnims, std::vector<std::string>{"walk2"});
    EXPECT_EQ(upright->fightAnims, std::vector<std::string>{"attack2"});
    EXPECT_FLOAT_EQ(bar(upright), templateBar);
    EXPECT_EQ(crawler->moveAnims, std::vector<std::string>{"lying_walk"});
    EXPECT_EQ(crawler->fightAnims, std::vector<std::string>{"lying_attack1"});
    const auto* reach =
        crawler->zombieController2D->MyAttackRangeCollider()->gameObject().GetComponent<bf::BoxCollider2D>();
    EXPECT_EQ(reach->offset, (bf::Vec2{0.7f, 0.2f}));
    EXPECT_EQ(reach->size, (bf::Vec2{0.2f, 0.5f}));
    EXPECT_FLOAT_EQ(bar(crawler), ZombieNormal::CRAWLING_BAR_HEIGHT);
    // Matching the constant alone would pass for whatever value it had; this also requires the bar
    // to sit below half the usual height.
    EXPECT_LT(bar(crawler), templateBar * 0.5f);
}

TEST_F(ZombieUnitTest, WalksAtTheStatueThenTakesTheFirstUnitItNotices) {
    ZombieController2D* z = Place(CharacterClass::Zombie_Sword, {5.0f, -2.0f});
    EXPECT_EQ(z->Target(), gc->playerStatue.Get());
    const float x0 = z->transform().position().x;
    Frames(1.0f);
    EXPECT_LT(z->transform().position().x, x0);  // walking left, at the statue
    CharacterController2D* first = PlayerUnit(0, {1.0f, -2.0f});
    first->status = ArmyStatus::Attack;
    Frames(0.2f);
    ASSERT_EQ(z->Target(), &first->gameObject());
    // The second unit appears at x = 2, nearer to the side the zombie came from than the first,
    // which was placed at x = 1. The zombie must still hold on to the first one it noticed.
    CharacterController2D* second = PlayerUnit(0, {2.0f, -2.0f});
    Frames(0.2f);
    EXPECT_EQ(z->Target(), &first->gameObject());
    (void)second;
}

TEST_F(ZombieUnitTest, StrikesItsTargetUntilItDiesAndLeavesUnitsInTheHomeArea) {
    ZombieController2D* z = Place(CharacterClass::Zombie_Normal, {-3.0f, -2.0f});
    CharacterController2D* unit = PlayerUnit(4, {-3.6f, -2.0f});  // an archer standing in reach
    Frames(0.1f);
    Health* h = unit->GetHealth();
    const float before = h->healthPoints;
    // Target and fight are set by hand with the two 0.6 apart, so the zombie is already in reach
    // and has nothing to chase.
    z->SetTarget(&unit->gameObject());
    z->Fight();
    EXPECT_FALSE(z->ChasingTarget());
    Frames(3.0f);
    EXPECT_LT(h->healthPoints, before);
    // The unit runs home: the zombie turns to the statue.
    unit->transform().SetPosition({director->oppositeBorder->transform().position().x - 1.0f, -2.0f});
    Frames(0.1f);
    EXPECT_EQ(z->Target(), gc->playerStatue.Get());
}

// A swordsman ordered back runs home with a zombie on its heels, then the zombie turns to the statue. No blow
// may land from farther than the zombie's reach: it has to walk after its target, whatever its kind.
TEST_F(ZombieUnitTest, BlowsLandOnlyWithinReachAndEveryKindWalksAfterATargetThatLeavesIt) {
    const CharacterClass kinds[] = {CharacterClass::Zombie_Sword, CharacterClass::Zombie_Normal,
                                    CharacterClass::Zombie_Run, CharacterClass::Zombie_Giant};
    for (const CharacterClass kind : kinds) {
        SCOPED_TRACE(ToString(kind));
        // An earlier kind has already struck the statue; without full health here, the last check
        // of this round could pass on that kind's damage.
        playerStatue->healthPoints = playerStatue->maxHealthPoint;
        ZombieController2D* z = Place(kind, {4.0f, -2.0f});
        z->GetHealth()->healthPoints = 1e6f;  // the swordsman's blows must not end the chase
        // Held as a Ref because the unit may die and be destroyed during the long chase; the Ref
        // then tests false, where a raw pointer would dangle.
        const bf::Ref<CharacterController2D> unit = PlayerUnit(0, {3.3f, -2.0f});
        Frames(2.0f);  // they meet and trade blows
        ASSERT_EQ(z->Target(), &unit->gameObject());
        player->OnBackButtonClicked();
        const float statueX = gc->playerStatue->transform().position().x;
        // A unit that is gone counts as 0 health, so the comparison in the loop stays valid after
        // its death.
        const auto hpOf = [](const CharacterController2D* u) { return u ? u->GetHealth()->healthPoints : 0.0f; };
        float unitHp = hpOf(unit.Get());
        float statueHp = playerStatue->healthPoints;
        float farthestUnitBlow = 0.0f, farthestStatueBlow = 0.0f;
        // 60 * 50 frames of 1/60 s are 50 s, time for the zombie to follow the unit and then walk
        // on to the statue.
        for (int frame = 0; frame < 60 * 50; ++frame) {
            Frames(1.0f / 60.0f);
            const float zx = z->transform().position().x;
            // A blow shows as a drop in health from one frame to the next, and the distance is
            // taken on that same frame. The unit is tested first because its position cannot be
            // read once it is gone.
            if (unit && hpOf(unit.Get()) < unitHp) {
                farthestUnitBlow = std::max(farthestUnitBlow, std::fabs(zx - unit->transform().position().x));
            }
            if (playerStatue->healthPoints < statueHp) {
                farthestStatueBlow = std::max(farthestStatueBlow, std::fabs(zx - statueX));
            }
            // Both values are renewed on every frame, so a gain in health becomes the new base and
            // only a fresh drop counts as a blow.
            unitHp = hpOf(unit.Get());
            statueHp = playerStatue->healthPoints;
        }
        // Reach is under 1.5 past the zombie's middle; the statue is 2.4 wide.
        EXPECT_LT(farthestUnitBlow, 2.5f);
        // Half the statue's width is 1.2, and with a reach of 1.5 that makes 2.7, so 3.5 leaves
        // some room for movement within a frame.
        EXPECT_LT(farthestStatueBlow, 3.5f);
        // The farthest distances start at 0 and would pass if no blow ever landed, so this proves
        // that the statue was really struck.
        EXPECT_LT(playerStatue->healthPoints, playerStatue->maxHealthPoint) << "it walked to the statue and struck";
        // The round clears up after itself: zombie and unit die and the retreat order is replaced
        // by defence, so the next kind does not meet leftovers or an army still running home.
        Kill(*z);
        if (unit) unit->GetHealth()->TakeDamage(100000.0f);
        player->OnDefenceButtonClicked();
        Frames(0.1f);
    }
}

// Once a unit fights a zombie, another zombie coming into its sensing area does not take its place.
TEST_F(ZombieUnitTest, AUnitKeepsTheZombieItFightsWhenAnotherComesNear) {
    // Near the unit's defence line, where it holds and fights.
    ZombieController2D* first = Place(CharacterClass::Zombie_Normal, {-12.0f, -2.0f});
    CharacterController2D* unit = PlayerUnit(0, {-13.0f, -2.0f});
    Frames(0.3f);
    // Asserted, because the count below means nothing unless the unit has already chosen the first
    // zombie.
    ASSERT_EQ(unit->target.Get(), &first->gameObject());
    Place(CharacterClass::Zombie_Normal, {-11.5f, -2.0f});
    // The target is compared on each of 60 frames, not just at the end, so that a switch away and
    // back within the second is caught too.
    int others = 0;
    for (int frame = 0; frame < 60; ++frame) {
        Frames(1.0f / 60.0f);
        if (unit->target.Get() != &first->gameObject()) ++others;
    }
    EXPECT_EQ(others, 0) << "frames on which the unit had another target";
}

TEST_F(ZombieUnitTest, PicksTheFenceFirstWhenItsTargetDies) {
    const bf::Vec2 fencePos = fence->transform().position();
    ZombieController2D* z = Place(CharacterClass::Zombie_Normal, {fencePos.x + 1.5f, -1.5f});
    CharacterController2D* unit = PlayerUnit(0, {fencePos.x + 2.0f, -1.0f});
    Frames(0.1f);
    // The target is forced to the unit, so its death is what makes the zombie choose again; the
    // fence must then win over the statue.
    z->SetTarget(&unit->gameObject());
    unit->GetHealth()->TakeDamage(100000.0f);
    Frames(0.1f);
    EXPECT_EQ(z->Target(), &fence->gameObject());
}

TEST_F(ZombieUnitTest, KillsBookTheirKindInTheDailyRecords) {
    const std::pair<CharacterClass, DailyQuestType> kinds[] = {
        {CharacterClass::Zombie_Run, DailyQuestType::KillRunZombie},
        {CharacterClass::Zombie_Normal, DailyQuestType::KillNormalZombie},
        {CharacterClass::Zombie_Giant, DailyQuestType::KillGiantZombie},
        {CharacterClass::Zombie_Archer, DailyQuestType::KillArcherZombie}};
    for (const auto& [c, record] : kinds) {
        // The record's name is its key in the daily records, and the count may not start at 0,
        // hence the value read before the kill.
        const int before = MainModel::dailyQuestRecord.Get(std::string(ToString(record)));
        ZombieController2D* z = Place(c, {8.0f, -1.0f});
        Kill(*z);
        EXPECT_TRUE(z->IsDead());
        EXPECT_EQ(MainModel::dailyQuestRecord.Get(std::string(ToString(record))), before + 1) << ToString(record);
    }
    // A sword zombie books nothing.
    const auto total = [] {
        // Summing the five kinds shows a sword zombie booked under any of them, not only under its
        // own.
        int sum = 0;
        for (auto t : {DailyQuestType::KillRunZombie, DailyQuestType::KillNormalZombie, DailyQuestType::KillGiantZombie,
                       DailyQuestType::KillArcherZombie, DailyQuestType::KillSwordZombie}) {
            sum += MainModel::dailyQuestRecord.Get(std::string(ToString(t)));
        }
        return sum;
    };
    const int before = total();
    Kill(*Place(CharacterClass::Zombie_Sword, {8.0f, -1.0f}));
    EXPECT_EQ(total(), before);
    // The body stays 5 s for its fall, then goes.
    ASSERT_NE(director->enemySpawnedTroops.back().Get(), nullptr);
    // 5.2 s is just past the body's 5 s; the Ref reads null once the object has been destroyed.
    Frames(5.2f);
    EXPECT_EQ(director->enemySpawnedTroops.back().Get(), nullptr);
}

TEST_F(ZombieUnitTest, AZombieArcherThrowsBones) {
    ZombieController2D* z = Place(CharacterClass::Zombie_Archer, {-4.0f, -2.0f});
    CharacterController2D* unit = PlayerUnit(0, {-7.0f, -2.0f});
    Frames(0.1f);
    Health* h = unit->GetHealth();
    const float before = h->healthPoints;
    z->SetTarget(&unit->gameObject());
    z->Fight();
    // The two start 3 apart, and 4 s leave time for a throw and its flight; the proof is the
    // unit's lost health.
    Frames(4.0f);
    EXPECT_LT(h->healthPoints, before);
}

TEST_F(ZombieUnitTest, GrowlsStrikesAndDeathsPlayClipsOfTheirListsThatContentSynthesizes) {
    bf::Content content(ShippedContentRoot());
    bf::ContentError error;
    auto audio = bf::AudioSystem::Create(content, false, &error);
    ASSERT_NE(audio, nullptr) << error.What();
    const std::pair<const char*, const std::vector<std::string>*> lists[] = {
        {"growl", &MainModel::listSoundZombieGrowl},
        {"attack", &MainModel::listSoundZombieAttack},
        {"die", &MainModel::listSoundZombieDie}};
    for (const auto& [what, list] : lists) {
        // The loop over the names would pass without a single check on an empty list, so emptiness
        // is tested apart.
        EXPECT_FALSE(list->empty()) << what;
        for (const std::string& name : *list) EXPECT_NE(audio->FindClip(name), nullptr) << what << ": " << name;
    }

    std::vector<std::string> played;
    // The lambda keeps a reference to the local list, so it must be taken out again before the
    // test returns.
    GameSound::SetPlayer([&played](const std::string& name) { played.push_back(name); });
    // False when nothing was played, and it empties the list, so each call judges only the sounds
    // since the one before.
    const auto playedOnly = [&played](const std::vector<std::string>& list) {
        bool all = !played.empty();
        for (const std::string& name : played) all = all && std::count(list.begin(), list.end(), name) > 0;
        played.clear();
        return all;
    };
    ZombieController2D* z = Place(CharacterClass::Zombie_Sword, {8.0f, -1.0f});
    // Drops whatever was played while the zombie was being placed, leaving only the growls to
    // count.
    played.clear();
    // About one growl in five: a hundred checks give some, never all.
    for (int i = 0; i < 100; ++i) z->Growl();
    // One in five of 100 checks gives about 20, so the limits of 3 and 50 are wide enough for
    // chance.
    EXPECT_GT(played.size(), 3u);
    EXPECT_LT(played.size(), 50u);
    EXPECT_TRUE(playedOnly(MainModel::listSoundZombieGrowl));
    z->Fight();
    EXPECT_TRUE(playedOnly(MainModel::listSoundZombieAttack));
    Kill(*z);
    EXPECT_TRUE(playedOnly(MainModel::listSoundZombieDie));
    // A zombie checks once every 5 s: over two minutes 24 checks, about one growl in five of them.
    Place(CharacterClass::Zombie_Normal, {60.0f, -4.0f});
    played.clear();
    Frames(120.0f);
    // Other sounds may fall within the two minutes, so only names from the growl list are counted.
    // Of 24 checks about 5 should growl, and 12 leaves room for luck.
    const auto growls = std::count_if(played.begin(), played.end(), [](const std::string& name) {
        const auto& list = MainModel::listSoundZombieGrowl;
        return std::count(list.begin(), list.end(), name) > 0;
    });
    EXPECT_GT(growls, 0);
    EXPECT_LE(growls, 12);
    played.clear();
    // The checks after the player is set are EXPECTs, which do not end the test, so a failed one
    // still reaches this reset.
    GameSound::SetPlayer(nullptr);
}
