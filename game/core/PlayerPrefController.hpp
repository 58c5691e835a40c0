#pragma once
// The player profile in the key-value store. This facade alone knows the key names, the value type of each
// key, the default read when a key is absent and the text encodings; stored profiles depend on all four, so
// none may change. Every setter writes at once; the frame loop or SaveAllInfor flushes. Nothing is written
// on read. Booleans are ints: 1 is true, anything else false.
//
// The boot hands in the store (SetStore); until then reads give the defaults and writes are dropped.
//
// A damaged or edited profile is read safely: every stored index and amount is checked against its range
// where it is read (a level outside the level table, a class level of -2147483648, a negative gold total)
// and brought to the nearest value inside it, and a stored text longer than kMaxStoredTextBytes is read as
// its default. Each such key is reported once (GameLog) per store.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.hpp"
#include "game/core/GameTypes.hpp"
#include "game/core/RecordDictionary.hpp"

class PlayerPrefController {
public:
    // Key names that are used outside this facade or built from parts.
    static constexpr const char* DAILY_QUEST_RECORD = "daily-quest-record";
    static constexpr const char* ACHIEVEMENT_RECORD = "achievement-record";
    static constexpr const char* MUSIC_SETTING = "music-setting";  // written by the sound manager
    static constexpr const char* SOUND_SETTING = "sound-setting";  // written by the sound manager
    static constexpr const char* FIRST_DRAG = "first_drag";        // deleted by the tutorial

    // The longest stored text read back (the longest the game writes, the claimed achievements, is a few
    // kilobytes). A longer one is read as the key's default.
    static constexpr std::size_t kMaxStoredTextBytes = 256 * 1024;
    // Ranges of stored numbers that have no table to bound them.
    static constexpr int kMaxClassLevel = 99;       // the game sells 1 to 4; higher levels only lose the bonus
    static constexpr int kMaxUpgradeLevel = 10000;  // a row's price grows with its level and must stay an int
    static constexpr int kMaxWinStreak = 1000000;
    static constexpr int kCalendarDays = 7;
    static constexpr int kFenceStates = 4;

    // Not owned; must outlive its use, or be replaced with nullptr first.
    static void SetStore(bf::KeyValueStore* store);
    static bf::KeyValueStore* GetStore();
    // Commits the store (no-op without one).
    static void Flush();

    // Currencies, rank and run statistics.
    static void SetTotalGold(int value);
    static int GetTotalGold();
    static void SetTotalDiamond(int value);
    static int GetTotalDiamond();
    static void SetKeyTreasure(int value);
    static int GetKeyTreasure();
    static void SetZombieLevel(int value);
    static int GetZombieLevel();
    static void SetZombieKilled(int value);
    static int GetZombieKilled();
    static void SetZombieBestScore(int value);
    static int GetZombieBestScore();
    static void SetUpgradeTimeDiscount(float value);
    static float GetUpgradeTimeDiscount();
    static void SetWinStreark(int value);
    static int GetWinStreark();
    static void SetUserLevel(int value);
    static int GetUserLevel();
    static void SetUserExp(int value);
    static int GetUserExp();
    static void SetUserTop(int value);
    static int GetUserTop();
    static void SetZombieFenceState(int value);
    static int GetZombieFenceState();

    // Level progress.
    // The level is the campaign battle to fight next; it comes back to 0 after the last level is won. Every
    // SetLevel also keeps the highest level reached ("max_level", never lowered), and what the player has
    // unlocked (troops, items, the dragon, the modes) goes by that. A profile written before the key existed
    // reads as the highest of its level, its completed level and, once "tut_done" is set, the first level
    // past the lessons.
    static void SetLevel(int value);
    static int GetLevel();
    static int GetMaxLevel();
    static constexpr int kTutDoneLevel = 4;
    static void SetCompletedLevel(int value);
    static int GetCompletedLevel();

    // Troop upgrades. Class-level key: the class name, plus " enemy" for the enemy side; upgrade keys:
    // class + "_" + stat + "_upgrade_level" / "_startTime" / "_impactAmount".
    static void SetCharacterClassLevel(CharacterClass characterClass, int value, bool isPlayerTrooper);
    static int GetCharacterClassLevel(CharacterClass characterClass, bool isPlayerTrooper);
    static void SetUpgradeLevel(CharacterClass characterClass, Stat stat, int value);
    static int GetUpgradeLevel(CharacterClass characterClass, Stat stat);
    static void SetStartTime(CharacterClass characterClass, Stat stat, const std::string& dateTimeString);
    static std::string GetStartTime(CharacterClass characterClass, Stat stat);
    static void SetImpactAmount(CharacterClass characterClass, Stat stat, float value);
    static float GetImpactAmount(CharacterClass characterClass, Stat stat);

    // Battle items owned, keyed by the item type name.
    static void SetItemAmount(BonusType bonusType, int value);
    static int GetItemAmount(BonusType bonusType);

    // Daily quests, achievements and daily timers.
    static void SetLastDay(const std::string& dateTimeString);
    static std::string GetLastDay();
    // The loaders replace MainModel's record (a new record with an empty list when the key is "" or its
    // text is malformed); the savers write MainModel's record and write nothing while it is absent.
    static void SaveTodayQuest();
    static void GetTodayQuest();
    static void DeleteTodayQuest();
    static void SaveClaimedQuest();
    static void GetClaimedQuest();
    static void SaveClaimedAchievement();
    static void GetClaimedAchievement();
    static RecordDictionary GetDictionary(const std::string& place, const std::string& defaultValue = "");
    static void SetDictionary(const std::string& place, const RecordDictionary& dic);
    // A missing map writes nothing.
    static void SetDictionary(const std::string& place, const RecordDictionary* dic);
    static void SetQuestCompletedInDay(int value);
    static int GetQuestCompletedInDay();
    static void SetDailyChestStatus(int chest, int isOpened);
    static bool GetDailyChestState(int chest);
    static void SetDailyRewardGot(int value);
    static int GetDailyRewardGot();
    static void SetLastDayClaimReward(const std::string& dateTimeString);
    static std::string GetLastDayClaimReward();
    static void SetLastTimeSpinFree(const std::string& dateTimeString);
    static std::string GetLastTimeSpinFree();
    static void SetSpinCompleted(int value);
    static int GetSpinCompleted();

    // Zombie survivors and the rest.
    static void SetRemainTroop(const std::string& text);
    static std::string GetRemainTroopList();
    static void SetFirstDrag();  // always stores 1
    static bool GetFirstDrag();
    static void SetUpgradeTutDone(int value);
    static bool GetUpgradeTutDone();
    static void SetRating(int value);
    static bool GetRating();
    // The answer given to our review dialog ("rated", "later"; "" when never asked).
    static void SetReviewAnswer(const std::string& answer);
    static std::string GetReviewAnswer();

    // The text encodings, usable without a store.
    // Dictionary text: "Login:1;CompleteLevel:0", entries in map order, "" for an empty map.
    static std::string EncodeDictionary(const RecordDictionary& dic);
    // None for a malformed text (a piece without exactly one ":", a value that is not a 32-bit decimal
    // integer, a repeated key).
    static std::optional<RecordDictionary> DecodeDictionary(const std::string& text);
    // Survivor list text: JSON objects {"characterClass":n,"remainHP":x} joined by "/"; "" for none.
    static std::string EncodeRemainTroop(const RemainTroopData& troop);
    static std::string EncodeRemainTroopList(const std::vector<RemainTroopData>& troops);
    static std::optional<RemainTroopData> DecodeRemainTroop(const std::string& piece);
    // Quest list record: {"<member>":[{"type":19,"title":...,"expReward":10}, ...]}, members in that order.
    static std::string EncodeQuestList(const std::string& member, const std::vector<DailyQuestConfig>& list);
    // None for text that is not such a record; "" is not accepted here (callers treat it as empty).
    static std::optional<std::vector<DailyQuestConfig>> DecodeQuestList(const std::string& member,
                                                                        const std::string& text);

    // Composed keys, for tools and tests.
    static std::string ClassLevelKey(CharacterClass characterClass, bool isPlayerTrooper);
    static std::string UpgradeKey(CharacterClass characterClass, Stat stat, const char* suffix);
};
