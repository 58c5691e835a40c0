#pragma once
// The game's one global state: the player profile (mirrored in the store through PlayerPrefController), the
// content tables and shipped texts, the daily and achievement records, the remotely tuned values and the
// run-time flags. Every subsystem reads and writes these fields directly, on the main thread. Each change
// that must survive a restart is written by the operation that makes it.
//
// Boot order: LoadConfig (content and shipped texts), LoadUserInfor (plans and profile), LoadGlobalData.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Content.hpp"
#include "engine/core/Event.hpp"
#include "game/core/BonusItem.hpp"
#include "game/core/DailyQuestItem.hpp"
#include "game/core/FakePlayerConfig.hpp"
#include "game/core/GameTypes.hpp"
#include "game/core/LevelConfig.hpp"
#include "game/core/MapConfigManager.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/core/Quests.hpp"
#include "game/core/StatManager.hpp"
#include "game/core/TroopUnlockManager.hpp"
#include "game/core/UserLevelConfig.hpp"

class MainModel {
public:
    // ---- player profile (persisted) ----
    static inline int totalGold = 0;
    static inline int totalDiamond = 0;
    static inline int keyTreasure = 0;
    static inline int zombieLevel = 0;
    static inline int zombieKilled = 0;
    static inline int zombieBestScore = 0;
    static inline float upgradeTimeRatio = 0.0f;  // 1.0 once loaded from a fresh profile
    static inline int winStreark = 0;
    static inline int userExp = 0;
    static inline int userLevel = 0;
    static inline int userTop = 3006;
    static inline int zombieFenceState = 1;  // 1 intact .. 4 destroyed
    static inline int questCompletedInDay = 0;

    // ---- content tables and shipped texts (set by LoadConfig; empty before) ----
    static inline Quests questConfig;
    static inline FakePlayerConfig fakePlayerConfig;
    static inline StatManager baseStat;
    static inline LevelConfig levelConfig;
    static inline TroopUnlockManager troopUnlockManager;
    static inline MapConfigManager mapConfigManager;
    static inline DailyQuestItem dailyQuestConfig;
    static inline UserLevelConfig userLevelConfig;
    static inline std::vector<BonusItem> helpfulItems;

    // ---- records ----
    static inline RecordDictionary dailyQuestRecord;   // today's count per DailyQuestType name
    static inline RecordDictionary achievementRecord;  // lifetime count per DailyQuestType name
    static inline std::optional<TodayQuest> todayQuestClass;
    static inline std::optional<ClaimedQuestClass> claimedQuestClass;
    static inline std::optional<ClaimedAchievementClass> claimedAchievementClass;
    static inline std::vector<std::string> remainTroopDataList;  // pieces of the last "troop-remain" read

    // ---- remotely tuned values (replaced by the remote configuration when it arrives) ----
    static inline std::int64_t levelShowInterstitial = 1;
    static inline std::int64_t levelShowUpgrade = 2;
    static inline std::int64_t levelDropKeyTreasure = 3;
    static inline std::int64_t levelShowItems = 0;
    static inline std::int64_t levelShowAdTroop = 0;
    static inline std::int64_t bonusDiamond = 0;
    static inline std::int64_t bonusDiamondIngame = 0;
    static inline std::int64_t bonusGold = 500;
    static inline bool showAdsDiamond = false;
    static inline std::vector<std::string> levelUnlockSkill;
    static inline std::int64_t interShopIngameDuration = 0;
    static inline std::int64_t levelShowDragon = 0;
    static inline std::int64_t showDragonDuration = 0;
    static inline std::int64_t enemyGoldBonus = 0;
    static inline std::int64_t freeSpinDuration = 0;
    static inline bool showIntersAtHome = true;
    static inline bool firstOpenToGame = true;
    static inline bool nextLevelBackToMain = true;
    static inline bool interLevelUp = false;
    static inline std::int64_t enemyStatBonus = 10;
    static inline std::int64_t diamondAdsBonus = 5;
    // The house-ad network: the share of ad requests that find an ad (0..1) and a rewarded video's seconds.
    static inline double adsFillRate = 1.0;
    static inline double adsSeconds = 5.0;
    // Its pace: real seconds from one interstitial to the next, and from a rewarded video's end to one.
    static inline double adsInterstitialInterval = 90.0;
    static inline double adsInterstitialAfterVideo = 30.0;
    static inline bool canShowInterStart = false;
    static inline std::map<std::string, std::string> testLevels;
    static inline std::int64_t upgradeBaseCost = 1000;  // fixed
    static inline std::int64_t upgradeBaseTime = 60;    // fixed

    // ---- run-time flags and lists (not persisted) ----
    static inline PlayMode playMode = PlayMode::Normal;
    static inline std::optional<MapConfig> mapConfig;
    static inline std::optional<BonusItem> selectedItem;
    static inline bool firstMainScene = false;
    static inline bool loadMenuFromGame = false;
    static inline float baseTimeScale = 1.0f;
    static inline CharacterClass currentUpgradeClass = CharacterClass::Archer;
    static inline bool inMegaUpgrade = false;
    static inline std::vector<std::string> listTips;
    static inline std::vector<std::string> listSoundZombieAttack;
    static inline std::vector<std::string> listSoundZombieDie;
    static inline std::vector<std::string> listSoundZombieGrowl;

    // ---- events ----
    // Raised by UpdateTotalGold and UpdateTotalDiamond alike.
    static inline bf::Event<> updateTotalGoldEvent;
    // (value, isGold) raised by BonusCurrency.
    static inline bf::Event<int, std::optional<bool>> newBonusCurrencyEvent;

    // Parses the shipped quest and leaderboard texts and loads every content table, in the order
    // "BaseStat", "Level Config", "TroopUnlockManager", "MapManager", "Achievement/DailyQuest",
    // "UserLevelConfig", "BonusItem/HelpfulItem" (the plan of a level or a zombie day is read when its battle
    // opens: LoadBasePlan, LoadZombiePlan). value is ignored. On the first fault returns false
    // with error naming the file and field; the fields are then left as they were.
    static bool LoadConfig(const std::string& value, const std::string& quests, const std::string& fakePlayers,
                           const bf::Content& content, bf::ContentError& error);
    // The plan of level `level` ("Levels/Base/Level n"), read the first time a battle of that level opens and
    // kept: the level table holds it from then on (LoadUserInfor hands it over again). True when it is
    // there or the level is outside the table; false with error naming the file and field when it cannot
    // be read.
    static bool LoadBasePlan(int level, const bf::Content& content, bf::ContentError& error);
    // The plan of zombie day `day` ("Levels/Zombie/Level_Zombie_n"), read and kept as LoadBasePlan does.
    static bool LoadZombiePlan(int day, const bf::Content& content, bf::ContentError& error);
    // Hands every plan read so far to the level table and reads the profile into the fields (also run again by the
    // achievement screen and the quest renewal).
    static void LoadUserInfor();
    static void LoadGlobalData();
    // Writes the profile batch (currencies, keys, zombie run, upgrade ratio, streak, rank, experience) and
    // flushes the store. userTop, zombieFenceState and questCompletedInDay are written by their own writers.
    static void SaveAllInfor();

    // Add a signed amount (no bound; callers check affordability), raise updateTotalGoldEvent, refresh, save.
    static void UpdateTotalGold(int value);
    static void UpdateTotalDiamond(int value);
    // Adds keys, holding at most 3; saves.
    static void UpdateKeyTreasure(int value);
    // A reward grant with its sound and newBonusCurrencyEvent; nothing at all when isGold has no value.
    static void BonusCurrency(int value, std::optional<bool> isGold);
    static bool CanShowInterstitial();
    // Whether a new day has begun since the stored moment: today's date is later than its date, or the stamp
    // lies more than MAX_DAYS_AHEAD days ahead (written by a wrong clock); true for "" and unreadable text.
    // An earlier clock (moved back, another time zone) starts no new day.
    static constexpr int MAX_DAYS_AHEAD = 7;
    static bool IsNewDaySince(const std::string& stored);
    // The rule on the quest day stamp ("last-day"); PassDayDailyGift on the calendar's ("last-day-gift").
    static bool PassDay();
    static bool PassDayDailyGift();
    static void UpdateDailyRecord(DailyQuestType type, int value);
    // A rewarded video that paid out counts one WatchAds step of today's quests, unless the day has rolled
    // over while the game ran (that list is replaced at the next start).
    static void CountWatchedAd();
    static void UpdateAchievementRecord(DailyQuestType type, int value);
    static void ResetDailyQuestRecord();
    static void ResetAchievementRecord();
    // Appends unless that very record (SameRecord) is already in the list, then saves.
    static void AddClaimedQuest(const DailyQuestConfig& q);
    static void AddClaimedAchievement(const DailyQuestConfig& q);
    static void ClearClaimedQuest();
    static void ClearTodayQuest();
    // The unclaimed quest of list with the highest fraction (ties to the later one); none when all are
    // claimed or the list is empty.
    static std::optional<DailyQuestConfig> FindAlmostCompletedDailyQuest(const std::vector<DailyQuestConfig>& list);
    // Today's count of q's type over its target, uncapped. A target of 0 or less gives 1 when the count is
    // positive, else 0.
    static float GetFraction(const DailyQuestConfig& q);
    // The stored survivors in stored order; none when there are none (or the text is unreadable).
    static std::optional<std::vector<RemainTroopData>> GetAllTroopRemainData();
    // Whether the class can be bought and upgraded now: the stored normal-mode "level" has reached the class's
    // unlock level in the troop unlock table (a class without a condition is available from the start). The
    // troop bar and the blacksmith both ask this.
    static bool IsTroopUnlocked(CharacterClass characterClass);
    // Whether the normal-mode battle at that stored level plays its lesson: levels 0 and 1, for a player who
    // has not been round the campaign yet. Winning the last level brings the stored level back to 0, so a
    // veteran is told apart by what the profile already carries: a level won at or past this one
    // ("completed_level"), a start of a level above 3 ("tut_done"), or a higher level reached ("max_level").
    static bool LessonDue(int level);
    // Population places a unit of the class takes.
    static int GetTroopValueByClass(CharacterClass characterClass);
    // Icon name of the first battle item of that type, or none.
    static std::optional<std::string> GetIconByBonusType(BonusType bonusType);

    // Every field back to its initial value and the model's events without handlers (a fresh game in tests).
    static void ResetState();

private:
    // LoadBasePlan (zombie false) and LoadZombiePlan.
    static bool LoadPlan(bool zombie, int index, const bf::Content& content, bf::ContentError& error);
    // The plans as read (a level's or a day's once its battle opened); LoadUserInfor hands copies to the
    // level table.
    static inline std::vector<std::optional<EnemySpawnerConfig>> basePlans_;
    static inline std::vector<std::optional<EnemySpawnerConfig>> zombiePlans_;
};
