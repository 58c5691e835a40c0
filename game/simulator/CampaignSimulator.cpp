#include "game/simulator/CampaignSimulator.hpp"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>

#include "engine/app/EngineServices.hpp"
#include "engine/app/Input.hpp"
#include "engine/app/Screen.hpp"
#include "engine/core/Core.hpp"
#include "engine/store/MemoryStore.hpp"
#include "engine/tween/TweenManager.hpp"
#include "game/battle/GameController.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/progression/MegaUpgrade.hpp"
#include "game/progression/MenuConfig.hpp"
#include "game/progression/UpgradeComp.hpp"
#include "game/rewards/DailyQuestUI.hpp"
#include "game/rewards/DailyRewardCalendar.hpp"
#include "game/rewards/LuckySpinRules.hpp"
#include "game/rewards/QuestProgress.hpp"
#include "game/scenes/GameSession.hpp"
#include "game/scenes/LoadingScene.hpp"
#include "game/scenes/RewardScreens.hpp"
#include "game/services/AdsManager.hpp"
#include "game/simulator/BattleSimulator.hpp"
#include "game/simulator/VideoWatcher.hpp"

namespace {

constexpr std::int64_t DAY_SECONDS = 24 * 60 * 60;
constexpr std::int64_t BETWEEN_BATTLES = 20 * 60;  // the player is away this long after a battle
const bf::LocalDateTime FIRST_MORNING{2026, 3, 2, 9, 0, 0};

// The calendar's gifts and the wheel's slots as the reward screens read them.
struct RewardContent {
    std::vector<DailyGift> gifts;
    std::vector<SpinSlot> slots;
};

RewardContent LoadRewards(const bf::Content& content) {
    RewardContent rewards;
    if (auto json = content.Load(RewardScreens::DAILY_GIFTS); json && json->contains("days")) {
        for (const auto& e : (*json)["days"]) rewards.gifts.push_back(RewardScreens::GiftOf(e));
    }
    if (auto json = content.Load(RewardScreens::LUCKY_SPIN); json && json->contains("slots")) {
        for (const auto& e : (*json)["slots"]) rewards.slots.push_back(RewardScreens::SlotOf(e));
    }
    return rewards;
}

// One return to the menu: a bare engine on the player's profile at `now`, the game booted as the loading
// screen boots it, and what the menu's screens would do for a player who takes everything on offer.
class MenuVisit {
public:
    MenuVisit(bf::MemoryStore& store, const bf::LocalDateTime& now, std::uint64_t seed, VideoWatcher* videos)
        : engine_(seed), videos_(videos) {
        engine_.clock().Set(now);
        engine_.AddService(std::make_unique<bf::Input>(engine_));
        engine_.AddService(std::make_unique<bf::TweenManager>(engine_));
        engine_.AddService(std::make_unique<bf::StoreService>(store));
        engine_.AddService(std::make_unique<bf::Screen>()).SetWindowSize(1920, 1080);
        session_ = std::make_unique<GameSession>(engine_, store);
    }

    bool Boot(const bf::Content& content, std::string& error) {
        if (!BattleSimulator::BootGame(engine_, content, error)) return false;
        LoadingScene::DailyRollover();
        return true;
    }

    // The calendar's gift and the free spin, each doubled by a video when one comes; then the spin's video turn
    // and the menu's currency offers, once each.
    void ClaimDailyRewards(const RewardContent& rewards) {
        const int got = DailyRewardCalendar::RewardGot();
        if (got < static_cast<int>(rewards.gifts.size()) && DailyRewardCalendar::CanClaimToday()) {
            const DailyGift& gift = rewards.gifts[static_cast<std::size_t>(got)];
            if (!Video(AdsManager::ADS_X2_DAILY_GIFT, [&gift] { DailyRewardCalendar::Claim(gift, 2); })) {
                DailyRewardCalendar::Claim(gift, 1);
            }
        }
        if (LuckySpinRules::TakeFreeSpin()) Spin(rewards);
        if (!videos_) return;
        // The turn itself after the video has closed: its gift may ask for a video of its own.
        if (Video(AdsManager::ADS_SPIN, [] { MainModel::UpdateDailyRecord(DailyQuestType::Spin, 1); })) Spin(rewards);
        // The menu's offers; each also counts towards the day's video quest, as the menu counts it.
        for (const char* offer :
             {AdsManager::ADS_BONUS_1000_GOLD, AdsManager::ADS_BONUS_GOLD_IAP, AdsManager::ADS_BONUS_DIAMOND_IAP}) {
            Video(offer, MainModel::CountWatchedAd);
        }
    }

    // Every finished daily quest and achievement, then the chests the day's claims opened.
    void ClaimQuests() {
        if (MainModel::todayQuestClass) {
            const auto list = MainModel::todayQuestClass->todayQuestList;
            for (const auto& q : list) {
                if (QuestProgress::Claim(q, false)) DailyQuestUI::OnQuestClaim();
            }
        }
        for (const auto& q : MainModel::dailyQuestConfig.GetAllAchievement()) QuestProgress::Claim(q, true);
        const int conditions[DailyQuestUI::CHESTS] = {5, 10, 15};
        for (int chest = 0; chest < DailyQuestUI::CHESTS; ++chest) {
            if (!DailyQuestUI::OpenChest(chest, conditions[chest])) continue;
            if (!Video(AdsManager::ADS_X2_DAILY_QUEST_CHEST,
                       [chest] { DailyQuestUI::PayChest(chest, 2, std::nullopt); })) {
                DailyQuestUI::PayChest(chest, 1, std::nullopt);
            }
        }
    }

    // Shows every blacksmith row (which completes the countdowns that ran out) and starts an upgrade on each
    // idle row the rank allows and the purse pays, cheapest first. Returns the levels reached over all rows.
    int Upgrade(const MenuConfig& menu) {
        std::vector<UpgradeComp*> rows;
        for (const TroopUpgradeConfig& troop : menu.troops) {
            for (const UpgradeRowConfig& config : troop.rows) {
                bf::GameObject* object = engine_.ActiveScene().CreateGameObject("UpgradeComp");
                object->SetActive(false);
                auto* row = object->AddComponent<UpgradeComp>();
                row->characterClass = troop.characterClass;
                row->impactStat = config.impactStat;
                row->impactAmount = config.impactAmount;
                row->addWaitingTime = config.addWaitingTime;
                row->isFree = config.isFree;
                object->SetActive(true);
                rows.push_back(row);
            }
        }
        std::stable_sort(rows.begin(), rows.end(), [](const UpgradeComp* a, const UpgradeComp* b) {
            return (a->isFree ? 0 : a->cost) < (b->isFree ? 0 : b->cost);
        });
        int levels = 0;
        for (UpgradeComp* row : rows) {
            const bool allowed = MainModel::userLevel >= row->levelUnlock;
            if (!row->upgrading && allowed && (row->isFree || MainModel::totalGold >= row->cost)) {
                row->UpgradeOnClick();
            }
            levels += row->level;
        }
        return levels;
    }

    // Once the rank opens the mega tab, the diamonds buy class levels through the tab's own buy button, the
    // lowest class first (in the order the battles lean on them), as long as they pay. Returns the class
    // levels bought over all classes.
    int MegaUpgrade() {
        static constexpr CharacterClass ORDER[] = {
            CharacterClass::Sword, CharacterClass::Archer, CharacterClass::Spear,       CharacterClass::Wizard,
            CharacterClass::Giant, CharacterClass::Miner,  CharacterClass::Archer_Tower};
        if (MainModel::userLevel >= UpgradeComp::MegaUnlockRank()) {
            bf::GameObject* object = engine_.ActiveScene().CreateGameObject("MegaUpgrade");
            auto* tab = object->AddComponent<::MegaUpgrade>();
            for (;;) {
                CharacterClass lowest = ORDER[0];
                for (CharacterClass c : ORDER) {
                    if (PlayerPrefController::GetCharacterClassLevel(c, true) <
                        PlayerPrefController::GetCharacterClassLevel(lowest, true)) {
                        lowest = c;
                    }
                }
                tab->OnTroopSelected(lowest);
                if (tab->classToUpgradeLevel >= ::MegaUpgrade::MAX_CLASS_LEVEL || MainModel::totalDiamond < tab->cost) {
                    break;
                }
                tab->OnMegaUpgradeClick();
            }
        }
        int bought = 0;
        for (CharacterClass c : ORDER) bought += PlayerPrefController::GetCharacterClassLevel(c, true) - 1;
        return bought;
    }

private:
    // A video under `placement` paying `reward`, when the player watches videos and one comes.
    bool Video(const char* placement, const std::function<void()>& reward) {
        return videos_ && videos_->Watch(engine_, placement, reward);
    }

    // One turn of the wheel: the drawn slot's gift, doubled by a video when one comes.
    void Spin(const RewardContent& rewards) {
        const auto slot = LuckySpinRules::Draw(rewards.slots, MainController::GetRandom());
        if (!slot) return;
        const SpinSlot& drawn = rewards.slots[static_cast<std::size_t>(*slot)];
        if (!Video(AdsManager::ADS_X2_SPIN_REWARD, [&drawn] { LuckySpinRules::Pay(drawn, 2); })) {
            LuckySpinRules::Pay(drawn, 1);
        }
        MainController::SpinComplete();
    }

    bf::Engine engine_;
    VideoWatcher* videos_;
    std::unique_ptr<GameSession> session_;
};

// The zombie mode's card on the menu: the highest level reached that opens it.
int ZombieUnlockLevel(const MenuConfig& menu) {
    for (const ModeCardConfig& card : menu.modes) {
        if (card.mode == PlayMode::Zombie) return card.levelUnlock;
    }
    return 0;
}

}  // namespace

std::optional<std::vector<CampaignDay>> CampaignSimulator::Run(const bf::Content& content,
                                                               const CampaignSettings& settings, std::string& error) {
    bf::ContentError contentError;
    const auto menu = MenuConfig::Load(content, contentError);
    if (!menu) {
        error = contentError.What();
        return std::nullopt;
    }
    const RewardContent rewards = LoadRewards(content);
    const int zombieUnlock = ZombieUnlockLevel(*menu);
    bf::MemoryStore fresh("campaign profile");
    bf::MemoryStore& store = settings.profile ? *settings.profile : fresh;
    VideoWatcher watcher(settings.adsFillRate, settings.seed);
    VideoWatcher* videos = settings.videos ? &watcher : nullptr;
    std::uint64_t engineSeed = settings.seed;
    std::vector<CampaignDay> days;
    for (int d = 0; d < settings.days; ++d) {
        std::int64_t now = FIRST_MORNING.ToSeconds() + d * DAY_SECONDS;
        CampaignDay day;
        day.day = d + 1;
        int upgrades = 0;
        int level = 0;
        bool zombieOpen = false;
        // The day's battles, then its zombie night once the mode is open, each after a look at the menu; the
        // last look ends the day.
        for (int b = 0;; ++b) {
            {
                MenuVisit visit(store, bf::LocalDateTime::FromSeconds(now), engineSeed++, videos);
                if (!visit.Boot(content, error)) return std::nullopt;
                if (b == 0) visit.ClaimDailyRewards(rewards);
                visit.ClaimQuests();
                upgrades = visit.Upgrade(*menu);
                day.classLevels = visit.MegaUpgrade();
                level = PlayerPrefController::GetLevel();
                zombieOpen = settings.zombie && PlayerPrefController::GetMaxLevel() >= zombieUnlock;
                day.rank = MainModel::userLevel;
                day.gold = MainModel::totalGold;
                day.diamonds = MainModel::totalDiamond;
                day.zombieDay = MainModel::zombieLevel;
            }
            const bool night = b == settings.battlesPerDay;
            if (b > settings.battlesPerDay || (night && !zombieOpen)) break;
            SimulationSettings battle;
            battle.level = night ? day.zombieDay : level;
            battle.zombie = night;
            battle.seed = engineSeed++;
            battle.strategy = settings.strategy;
            battle.maxSeconds = settings.maxSeconds;
            BattleSimulator simulator;
            simulator.UseProfile(store, bf::LocalDateTime::FromSeconds(now));
            if (videos) simulator.UseVideos(*videos);
            if (!simulator.Open(content, battle, error)) return std::nullopt;
            while (simulator.Step()) {
            }
            const SimulationResult result = simulator.Finish();
            const bool won = result.winner == "player";
            (night ? day.nights : day.battles) += 1;
            if (won) {
                (night ? day.nightsWon : day.wins) += 1;
                // The win panel: the doubled reward for a video when one comes, then its button pays the gold.
                if (videos) {
                    videos->Watch(simulator.engine(), AdsManager::ADS_X2_LEVEL_REWARD, MainModel::CountWatchedAd);
                }
                simulator.gameController().NextLevel();
            }
            day.results.push_back(result);
            now += static_cast<std::int64_t>(result.gameSeconds) + BETWEEN_BATTLES;
        }
        day.level = level;
        day.upgrades = upgrades;
        day.videos = watcher.TakeCount();
        days.push_back(day);
    }
    return days;
}

std::string CampaignSimulator::Table(const std::vector<CampaignDay>& days, const CampaignSettings& settings) {
    std::string text = "campaign of " + std::to_string(settings.days) + " days, " +
                       std::to_string(settings.battlesPerDay) + " battles a day, strategy " + settings.strategy +
                       ", seed " + std::to_string(settings.seed) + (settings.videos ? "" : ", no videos") +
                       (settings.zombie ? "" : ", no zombie nights") + "\n";
    text += "  day  level  won  rank     gold  diamonds  upgrades  mega  videos  night  zombie day\n";
    char line[160];
    for (const CampaignDay& d : days) {
        const std::string night = d.nights > 0 ? std::to_string(d.nightsWon) + "/" + std::to_string(d.nights) : "-";
        std::snprintf(line, sizeof line, "%5d  %5d  %d/%d  %4d  %7d  %8d  %8d  %4d  %6d  %5s  %10d\n", d.day, d.level,
                      d.wins, d.battles, d.rank, d.gold, d.diamonds, d.upgrades, d.classLevels, d.videos, night.c_str(),
                      d.zombieDay);
        text += line;
    }
    return text;
}

nlohmann::ordered_json CampaignSimulator::Json(const std::vector<CampaignDay>& days, const CampaignSettings& settings,
                                               bool withBattles) {
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const CampaignDay& d : days) {
        nlohmann::ordered_json day = {{"day", d.day},
                                      {"level", d.level},
                                      {"battles", d.battles},
                                      {"wins", d.wins},
                                      {"rank", d.rank},
                                      {"gold", d.gold},
                                      {"diamonds", d.diamonds},
                                      {"upgrades", d.upgrades},
                                      {"class_levels", d.classLevels},
                                      {"videos", d.videos},
                                      {"nights", d.nights},
                                      {"nights_won", d.nightsWon},
                                      {"zombie_day", d.zombieDay}};
        if (withBattles) {
            nlohmann::ordered_json battles = nlohmann::ordered_json::array();
            for (const SimulationResult& r : d.results) {
                nlohmann::ordered_json json = r.ToJson();
                json.erase("wall_seconds");  // the same campaign gives the same report
                battles.push_back(std::move(json));
            }
            day["results"] = std::move(battles);
        }
        list.push_back(std::move(day));
    }
    return {{"strategy", settings.strategy}, {"seed", settings.seed},     {"battles_per_day", settings.battlesPerDay},
            {"videos", settings.videos},     {"zombie", settings.zombie}, {"days", list}};
}
