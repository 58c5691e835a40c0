/*
 * Turns named profile values into entries of a key-value store and back, checking values as they
 * come out rather than as they go in. A getter hands its key and default, often with a range, to a
 * Read helper, which gives the default when no store is set; setters pass their values to the
 * Write helpers unchecked. The helpers share one store pointer, and the set of keys already
 * reported lasts until SetStore clears it. Quest lists, dictionaries and survivors go through an
 * encoder and a matching decoder that refuses a whole text for one bad part. Level bounds come
 * from MainModel::levelConfig, so they apply once that table is loaded.
 */
#include "game/core/PlayerPrefController.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/CharConv.hpp"
#include "game/core/GameConstant.hpp"
#include "game/core/GameExtension.hpp"
#include "game/core/GameLog.hpp"
#include "game/core/MainModel.hpp"

namespace {

// Borrowed, and null until SetStore is called. The read and write helpers test it on each call, so
// the store can be swapped or taken away between two calls.
bf::KeyValueStore* g_store = nullptr;

// Key names of the profile.
constexpr const char* TOTAL_GOLD = "total_gold";
constexpr const char* TOTAL_DIAMOND = "total_diamond";
constexpr const char* KEY_TREASURE = "key_treasure";
constexpr const char* ZOMBIE_LEVEL = "zombie-level";
constexpr const char* ZOMBIE_KILLED = "zombie_killed";
constexpr const char* ZOMBIE_BEST_SCORE = "zombie_best_score";
constexpr const char* UPGRADE_TIME_DISCOUNT = "upgrade-time-discount";
constexpr const char* WIN_STREARK = "win-streark";
constexpr const char* USER_LEVEL = "user-level";
constexpr const char* USER_EXP = "user-exp";
constexpr const char* USER_TOP = "user-top";
constexpr const char* ZOMBIE_FENCE_STATE = "zombie_fence_state";
constexpr const char* LEVEL = "level";
constexpr const char* COMPLETED_LEVEL = "completed_level";
constexpr const char* MAX_LEVEL = "max_level";
constexpr const char* LAST_DAY = "last-day";
constexpr const char* TODAY_QUEST = "today-quest";
constexpr const char* CLAIMED_QUEST = "claimed-quest";
constexpr const char* CLAIMED_ACHI = "claimed-achi";
constexpr const char* QUEST_COMPLETED_INDAY = "quest-completed-inday";
// A prefix, not a whole key: the chest number is appended, so chest 2 is kept under
// "chest_status_2".
constexpr const char* CHEST_STATUS = "chest_status_";
constexpr const char* DAILY_REWARD_GOT = "daily_reward_got";
constexpr const char* LAST_DAY_GIFT = "last-day-gift";
constexpr const char* LAST_TIME_SPIN_FREE = "last-time-spin-free";
constexpr const char* SPIN_PROCESS = "spin-process";
constexpr const char* TROOP_REMAIN = "troop-remain";
constexpr const char* TUT_DONE = "tut_done";
constexpr const char* RATING = "rating";
constexpr const char* REVIEW_ANSWER = "review-answer";

// Members of the three quest list records.
constexpr const char* TODAY_QUEST_LIST = "todayQuestList";
// Like its two neighbours, this names a member inside the JSON text, not a store key. Saver and
// loader must pass the same one: a record holding its list under another name decodes to an empty
// list without an error.
constexpr const char* CLAIMED_QUEST_LIST = "claimedQuestList";
constexpr const char* CLAIMED_ACHIEVEMENT_LIST = "claimedAchievementList";

// The flag lasts for the whole process. Unlike the reported keys, it is not reset by SetStore, so
// removing a store later gives no second warning.
void WarnNoStore() {
    static bool warned = false;
    if (!warned) GameLog::Warning("no profile store is set; profile reads give defaults, writes are dropped");
    warned = true;
}

// Keys already reported as damaged for the current store: a bad value read every frame is reported once.
std::set<std::string>& ReportedKeys() {
    static std::set<std::string> reported;
    return reported;
}

// insert().second is true just for a key not yet in the set. The key alone decides, so a second,
// different complaint about the same key is also suppressed until the store is replaced.
void ReportOnce(const std::string& key, const std::string& message) {
    if (ReportedKeys().insert(key).second) GameLog::Warning("profile key \"" + key + "\" " + message);
}

// No range is applied here. The flags use it directly because they compare with 1, which makes any
// other number read as false.
int ReadInt(const std::string& key, int defaultValue) {
    if (!g_store) {
        WarnNoStore();
        return defaultValue;
    }
    return g_store->GetInt(key, defaultValue);
}
float ReadFloat(const std::string& key, float defaultValue) {
    if (!g_store) {
        WarnNoStore();
        return defaultValue;
    }
    return g_store->GetFloat(key, defaultValue);
}
std::string ReadString(const std::string& key, const std::string& defaultValue) {
    if (!g_store) {
        WarnNoStore();
        return defaultValue;
    }
    std::string text = g_store->GetString(key, defaultValue);
    // The text has already been fetched at this point, so the limit bounds what decoders and
    // callers receive, not what the store loads. A text of exactly 262144 bytes still passes.
    if (text.size() > PlayerPrefController::kMaxStoredTextBytes) {
        ReportOnce(key, "holds " + std::to_string(text.size()) + " bytes, more than the " +
                            std::to_string(PlayerPrefController::kMaxStoredTextBytes) +
                            " a stored text may have; read as " +
                            (defaultValue.empty() ? std::string("empty") : "\"" + defaultValue + "\""));
        return defaultValue;
    }
    return text;
}

// An int that must lie in [lo, hi]: a value outside is brought to the nearest bound and reported once.
int ReadRanged(const std::string& key, int defaultValue, int lo, int hi) {
    // The default takes the same range test as a stored value, so it must lie inside [lo, hi];
    // otherwise an absent key would be clamped and reported as damaged.
    const int value = ReadInt(key, defaultValue);
    if (value >= lo && value <= hi) return value;
    // std::clamp requires lo <= hi. LastIndex keeps to this by not going below 0. With a table of
    // 50 levels, a stored level of 120 becomes 49.
    const int clamped = std::clamp(value, lo, hi);
    ReportOnce(key, "holds " + std::to_string(value) + ", outside " + std::to_string(lo) + " to " + std::to_string(hi) +
                        "; read as " + std::to_string(clamped));
    return clamped;
}
// The upper bound is the largest int, so the one thing corrected here is a negative number: -250
// reads as 0.
int ReadCount(const std::string& key, int defaultValue) {
    return ReadRanged(key, defaultValue, 0, std::numeric_limits<int>::max());
}

// A float that must be finite and lie in [lo, hi]; anything else reads as the default, reported once.
float ReadRangedFloat(const std::string& key, float defaultValue, float lo, float hi) {
    const float value = ReadFloat(key, defaultValue);
    // NaN has no nearest bound, so a bad float falls back to the default instead of being clamped
    // like an int. An upgrade time discount stored as 250 therefore reads as 1, not as its upper
    // bound 100.
    if (std::isfinite(value) && value >= lo && value <= hi) return value;
    char text[32];
    // "%g" prints at most six significant digits, so even the largest float with its sign and
    // exponent fits the 32 bytes.
    std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
    ReportOnce(key, std::string("holds ") + text + ", outside " + std::to_string(lo) + " to " + std::to_string(hi) +
                        "; read as the default");
    return defaultValue;
}

// The last index of a content table, or no bound while the table is not loaded (tools, tests).
int LastIndex(int count) { return count > 0 ? count - 1 : std::numeric_limits<int>::max(); }
// The value is stored as given and corrected on reading, so store and getter can differ: a win
// streak written as 2000000 stays so in the store while GetWinStreark returns 1000000.
void WriteInt(const std::string& key, int value) {
    if (g_store)
        g_store->SetInt(key, value);
    else
        WarnNoStore();
}
void WriteFloat(const std::string& key, float value) {
    if (g_store)
        g_store->SetFloat(key, value);
    else
        WarnNoStore();
}
void WriteString(const std::string& key, const std::string& value) {
    if (g_store)
        g_store->SetString(key, value);
    else
        WarnNoStore();
}

// Accepts a text only if the whole of it is one decimal number in int range. "-7" gives -7; "5x",
// " 5" and "3000000000" give nothing.
std::optional<int> ParseInt32(const std::string& text) {
    std::size_t begin = 0;
    if (!text.empty() && text[0] == '+') {
        begin = 1;  // "+5" reads as 5, like the usual integer parsers
        // Once the plus is skipped, "+-5" would look like "-5" to from_chars and be accepted.
        if (text.size() > 1 && text[1] == '-') return std::nullopt;
    }
    // Parsing into a wider type lets the range test below catch numbers just outside int. Numbers
    // too long even for this type are reported through ec.
    long long value = 0;
    const char* first = text.data() + begin;
    const char* last = text.data() + text.size();
    // Catches a lone "+" as well as an empty text.
    if (first == last) return std::nullopt;
    auto [ptr, ec] = std::from_chars(first, last, value);
    // from_chars stops at the first character it can't use and still reports success, so "12abc"
    // is refused by comparing ptr with the end.
    if (ec != std::errc() || ptr != last) return std::nullopt;
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max()) return std::nullopt;
    return static_cast<int>(value);
}

// The shortest decimal that reads back as the same float (0.1f is written 0.1, not 0.10000000149011612).
double ShortestDouble(float value) {
    // Widening the float directly would keep its binary error as extra digits in the JSON. Going
    // through the short text yields the double closest to that decimal. The text of a float is far
    // shorter than 32 characters, which leaves room for the terminator strtod needs.
    char buffer[32];
    auto [ptr, ec] = bf::ToChars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return static_cast<double>(value);
    *ptr = '\0';
    return std::strtod(buffer, nullptr);
}

// Writes compact JSON. By default dump throws on a string that is not valid UTF-8; the replace
// handler substitutes the bad bytes, so one odd title can't abort a save. The ordered type keeps
// members in the order they were added.
std::string Dump(const nlohmann::ordered_json& json) {
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

std::optional<nlohmann::json> ParseJson(const std::string& text) {
    // The last argument turns exceptions off, so a syntax error comes back as a discarded value. A
    // text such as "null" or "5" does parse, which is why the decoders also test for an object.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    return json;
}

// Reads an optional member of a profile record; false when present with the wrong type.
bool ReadIntMember(const nlohmann::json& obj, const char* name, int& out) {
    auto it = obj.find(name);
    // An absent member counts as success and leaves out untouched, so whatever the caller put
    // there beforehand acts as the default.
    if (it == obj.end()) return true;
    // A number written with a fraction, such as 5.0, is a float to the JSON library and is refused
    // here.
    if (!it->is_number_integer()) return false;
    const auto v = it->get<long long>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(v);
    return true;
}
bool ReadStringMember(const nlohmann::json& obj, const char* name, std::string& out) {
    auto it = obj.find(name);
    if (it == obj.end()) return true;
    if (!it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

std::vector<DailyQuestConfig> LoadQuestList(const char* key, const char* member) {
    const std::string text = ReadString(key, "");
    // A key with no record yet is normal. DecodeQuestList would refuse the empty text, so without
    // this test a new profile would log a malformed record.
    if (text.empty()) return {};
    auto list = PlayerPrefController::DecodeQuestList(member, text);
    if (!list) {
        // Not limited to one report per key: the warning is logged on each load until the record
        // is rewritten.
        GameLog::Warning(std::string("profile key \"") + key + "\" holds a malformed quest record; read as empty");
        return {};
    }
    return std::move(*list);
}

}  // namespace

// Forgetting the reported keys lets the new store's damaged keys be logged even if the old store
// had the same ones. The old store is not flushed here, so call Flush first if its pending writes
// must be committed.
void PlayerPrefController::SetStore(bf::KeyValueStore* store) {
    g_store = store;
    ReportedKeys().clear();
}
bf::KeyValueStore* PlayerPrefController::GetStore() { return g_store; }
void PlayerPrefController::Flush() {
    if (g_store) g_store->Flush();
}

void PlayerPrefController::SetTotalGold(int value) { WriteInt(TOTAL_GOLD, value); }
int PlayerPrefController::GetTotalGold() { return ReadCount(TOTAL_GOLD, 0); }
void PlayerPrefController::SetTotalDiamond(int value) { WriteInt(TOTAL_DIAMOND, value); }
int PlayerPrefController::GetTotalDiamond() { return ReadCount(TOTAL_DIAMOND, 0); }
void PlayerPrefController::SetKeyTreasure(int value) { WriteInt(KEY_TREASURE, value); }
int PlayerPrefController::GetKeyTreasure() { return ReadRanged(KEY_TREASURE, 0, 0, GameConstant::MAX_KEY_TREASURE); }
void PlayerPrefController::SetZombieLevel(int value) { WriteInt(ZOMBIE_LEVEL, value); }
// A table of 30 zombie levels gives the range 0 to 29. While the table is empty there is no upper
// bound, so a value read before loading may be larger than one read after it.
int PlayerPrefController::GetZombieLevel() {
    return ReadRanged(ZOMBIE_LEVEL, 0, 0, LastIndex(MainModel::levelConfig.NumberOfZombieConfig()));
}
void PlayerPrefController::SetZombieKilled(int value) { WriteInt(ZOMBIE_KILLED, value); }
int PlayerPrefController::GetZombieKilled() { return ReadCount(ZOMBIE_KILLED, 0); }
void PlayerPrefController::SetZombieBestScore(int value) { WriteInt(ZOMBIE_BEST_SCORE, value); }
int PlayerPrefController::GetZombieBestScore() { return ReadCount(ZOMBIE_BEST_SCORE, 0); }
void PlayerPrefController::SetUpgradeTimeDiscount(float value) { WriteFloat(UPGRADE_TIME_DISCOUNT, value); }
float PlayerPrefController::GetUpgradeTimeDiscount() {
    return ReadRangedFloat(UPGRADE_TIME_DISCOUNT, 1.0f, 0.0f, 100.0f);
}
void PlayerPrefController::SetWinStreark(int value) { WriteInt(WIN_STREARK, value); }
int PlayerPrefController::GetWinStreark() { return ReadRanged(WIN_STREARK, 0, 0, kMaxWinStreak); }
void PlayerPrefController::SetUserLevel(int value) { WriteInt(USER_LEVEL, value); }
int PlayerPrefController::GetUserLevel() { return ReadCount(USER_LEVEL, 0); }
void PlayerPrefController::SetUserExp(int value) { WriteInt(USER_EXP, value); }
int PlayerPrefController::GetUserExp() { return ReadCount(USER_EXP, 0); }
void PlayerPrefController::SetUserTop(int value) { WriteInt(USER_TOP, value); }
// Read without a range: whatever int is stored comes back, and 3006 stands in for an absent key.
int PlayerPrefController::GetUserTop() { return ReadInt(USER_TOP, 3006); }
void PlayerPrefController::SetZombieFenceState(int value) { WriteInt(ZOMBIE_FENCE_STATE, value); }
int PlayerPrefController::GetZombieFenceState() { return ReadRanged(ZOMBIE_FENCE_STATE, 1, 1, kFenceStates); }

// With level 49 stored and no "max_level", SetLevel(0) first gets max(49, 0) = 49, then stores
// level 0 and "max_level" 49. The argument itself is not clamped; the getters do that.
void PlayerPrefController::SetLevel(int value) {
    // The highest level is worked out before the level is replaced: winning the last level brings the level
    // back to 0, and an old profile without "max_level" only knows its highest level from the level itself.
    const int reached = std::max(GetMaxLevel(), value);
    WriteInt(LEVEL, value);
    WriteInt(MAX_LEVEL, reached);
}
int PlayerPrefController::GetLevel() {
    return ReadRanged(LEVEL, 0, 0, LastIndex(MainModel::levelConfig.NumberOfConfig()));
}
int PlayerPrefController::GetMaxLevel() {
    // The four sources are limited by the same last index, so the result is a valid level once the
    // table is loaded. The completed level may be -1, but the other two are at least 0 and keep
    // the maximum from going negative.
    const int last = LastIndex(MainModel::levelConfig.NumberOfConfig());
    int reached = std::max({ReadRanged(MAX_LEVEL, 0, 0, last), GetLevel(), GetCompletedLevel()});
    // "tut_done" is set when a level above 3 starts, so a profile carrying it has been at least that far.
    if (GetUpgradeTutDone()) reached = std::max(reached, std::min(kTutDoneLevel, last));
    // With "tut_done" set and the other sources at 0, the result is 4; in a table of three levels
    // it is min(4, 2) = 2. The result is not stored here; SetLevel does that.
    return reached;
}
void PlayerPrefController::SetCompletedLevel(int value) { WriteInt(COMPLETED_LEVEL, value); }
// -1 is both the default and the lower bound, because 0 is already the index of the first level
// and could not also mean that none is completed.
int PlayerPrefController::GetCompletedLevel() {
    return ReadRanged(COMPLETED_LEVEL, -1, -1, LastIndex(MainModel::levelConfig.NumberOfConfig()));
}

std::string PlayerPrefController::ClassLevelKey(CharacterClass characterClass, bool isPlayerTrooper) {
    std::string key(ToString(characterClass));
    if (!isPlayerTrooper) key += " enemy";
    return key;
}

// The suffix is appended as given, so the setter and getter of one value must pass the same text
// or the getter will see an absent key.
std::string PlayerPrefController::UpgradeKey(CharacterClass characterClass, Stat stat, const char* suffix) {
    return std::string(ToString(characterClass)) + "_" + std::string(ToString(stat)) + suffix;
}

void PlayerPrefController::SetCharacterClassLevel(CharacterClass characterClass, int value, bool isPlayerTrooper) {
    WriteInt(ClassLevelKey(characterClass, isPlayerTrooper), value);
}
int PlayerPrefController::GetCharacterClassLevel(CharacterClass characterClass, bool isPlayerTrooper) {
    return ReadRanged(ClassLevelKey(characterClass, isPlayerTrooper), 1, 1, kMaxClassLevel);
}
void PlayerPrefController::SetUpgradeLevel(CharacterClass characterClass, Stat stat, int value) {
    WriteInt(UpgradeKey(characterClass, stat, "_upgrade_level"), value);
}
int PlayerPrefController::GetUpgradeLevel(CharacterClass characterClass, Stat stat) {
    return ReadRanged(UpgradeKey(characterClass, stat, "_upgrade_level"), 0, 0, kMaxUpgradeLevel);
}
void PlayerPrefController::SetStartTime(CharacterClass characterClass, Stat stat, const std::string& dateTimeString) {
    WriteString(UpgradeKey(characterClass, stat, "_startTime"), dateTimeString);
}
std::string PlayerPrefController::GetStartTime(CharacterClass characterClass, Stat stat) {
    return ReadString(UpgradeKey(characterClass, stat, "_startTime"), "");
}
void PlayerPrefController::SetImpactAmount(CharacterClass characterClass, Stat stat, float value) {
    WriteFloat(UpgradeKey(characterClass, stat, "_impactAmount"), value);
}
float PlayerPrefController::GetImpactAmount(CharacterClass characterClass, Stat stat) {
    // An amount outside plus or minus one million reads as 0, not as the nearest bound: 2000000
    // gives 0.
    return ReadRangedFloat(UpgradeKey(characterClass, stat, "_impactAmount"), 0.0f, -1.0e6f, 1.0e6f);
}

// The bare type name is the key. Player class levels use bare class names in the same store, so a
// name occurring in both enums would make the two share one entry.
void PlayerPrefController::SetItemAmount(BonusType bonusType, int value) {
    WriteInt(std::string(ToString(bonusType)), value);
}
int PlayerPrefController::GetItemAmount(BonusType bonusType) { return ReadCount(std::string(ToString(bonusType)), 0); }

void PlayerPrefController::SetLastDay(const std::string& dateTimeString) { WriteString(LAST_DAY, dateTimeString); }
std::string PlayerPrefController::GetLastDay() { return ReadString(LAST_DAY, ""); }

// An absent record leaves the stored text alone, while a present record with an empty list
// overwrites it with an empty array.
void PlayerPrefController::SaveTodayQuest() {
    if (!MainModel::todayQuestClass) return;
    WriteString(TODAY_QUEST, EncodeQuestList(TODAY_QUEST_LIST, MainModel::todayQuestClass->todayQuestList));
}
// The result goes into MainModel, not to the caller. The record there is replaced as a whole, so
// quest changes not yet saved are lost.
void PlayerPrefController::GetTodayQuest() {
    MainModel::todayQuestClass = TodayQuest{LoadQuestList(TODAY_QUEST, TODAY_QUEST_LIST)};
}
// Removes the stored text but leaves MainModel's record in place; a later SaveTodayQuest would
// write that record back.
void PlayerPrefController::DeleteTodayQuest() {
    if (g_store)
        g_store->DeleteKey(TODAY_QUEST);
    else
        WarnNoStore();
}
void PlayerPrefController::SaveClaimedQuest() {
    if (!MainModel::claimedQuestClass) return;
    WriteString(CLAIMED_QUEST, EncodeQuestList(CLAIMED_QUEST_LIST, MainModel::claimedQuestClass->claimedQuestList));
}
// After this call the record exists even if nothing was stored, so a following SaveClaimedQuest
// has something to write.
void PlayerPrefController::GetClaimedQuest() {
    MainModel::claimedQuestClass = ClaimedQuestClass{LoadQuestList(CLAIMED_QUEST, CLAIMED_QUEST_LIST)};
}
void PlayerPrefController::SaveClaimedAchievement() {
    if (!MainModel::claimedAchievementClass) return;
    WriteString(CLAIMED_ACHI,
                EncodeQuestList(CLAIMED_ACHIEVEMENT_LIST, MainModel::claimedAchievementClass->claimedAchievementList));
}
void PlayerPrefController::GetClaimedAchievement() {
    MainModel::claimedAchievementClass = ClaimedAchievementClass{LoadQuestList(CLAIMED_ACHI, CLAIMED_ACHIEVEMENT_LIST)};
}

// defaultValue is dictionary text too and passes through the same decoder, so it must be well
// formed, for example "Login:0".
RecordDictionary PlayerPrefController::GetDictionary(const std::string& place, const std::string& defaultValue) {
    const std::string text = ReadString(place, defaultValue);
    auto dic = DecodeDictionary(text);
    if (!dic) {
        // One bad piece costs the whole dictionary. The damaged text stays stored until
        // SetDictionary is called for the same key, which replaces it entirely.
        GameLog::Warning("profile key \"" + place + "\" holds a malformed record text; read as empty");
        return {};
    }
    return std::move(*dic);
}

void PlayerPrefController::SetDictionary(const std::string& place, const RecordDictionary& dic) {
    WriteString(place, EncodeDictionary(dic));
}
void PlayerPrefController::SetDictionary(const std::string& place, const RecordDictionary* dic) {
    if (dic) SetDictionary(place, *dic);
}

void PlayerPrefController::SetQuestCompletedInDay(int value) { WriteInt(QUEST_COMPLETED_INDAY, value); }
int PlayerPrefController::GetQuestCompletedInDay() { return ReadCount(QUEST_COMPLETED_INDAY, 0); }
// isOpened is stored as given, and GetDailyChestState takes exactly 1 as open: storing 2 reads
// back as closed.
void PlayerPrefController::SetDailyChestStatus(int chest, int isOpened) {
    WriteInt(CHEST_STATUS + std::to_string(chest), isOpened);
}
bool PlayerPrefController::GetDailyChestState(int chest) {
    return ReadInt(CHEST_STATUS + std::to_string(chest), 0) == 1;
}
void PlayerPrefController::SetDailyRewardGot(int value) { WriteInt(DAILY_REWARD_GOT, value); }
// Both ends are included, so this is a number of rewards from 0 to 7 and not an index into seven
// days.
int PlayerPrefController::GetDailyRewardGot() { return ReadRanged(DAILY_REWARD_GOT, 0, 0, kCalendarDays); }
void PlayerPrefController::SetLastDayClaimReward(const std::string& dateTimeString) {
    WriteString(LAST_DAY_GIFT, dateTimeString);
}
std::string PlayerPrefController::GetLastDayClaimReward() { return ReadString(LAST_DAY_GIFT, ""); }
void PlayerPrefController::SetLastTimeSpinFree(const std::string& dateTimeString) {
    WriteString(LAST_TIME_SPIN_FREE, dateTimeString);
}
std::string PlayerPrefController::GetLastTimeSpinFree() { return ReadString(LAST_TIME_SPIN_FREE, ""); }
void PlayerPrefController::SetSpinCompleted(int value) { WriteInt(SPIN_PROCESS, value); }
int PlayerPrefController::GetSpinCompleted() { return ReadCount(SPIN_PROCESS, 0); }

void PlayerPrefController::SetRemainTroop(const std::string& text) { WriteString(TROOP_REMAIN, text); }
// Returns the joined text as stored. DecodeRemainTroop takes a single piece, so the text has to be
// cut at "/" first.
std::string PlayerPrefController::GetRemainTroopList() { return ReadString(TROOP_REMAIN, ""); }
void PlayerPrefController::SetFirstDrag() { WriteInt(FIRST_DRAG, 1); }
bool PlayerPrefController::GetFirstDrag() { return ReadInt(FIRST_DRAG, 0) == 1; }
// Storing 1 also raises what GetMaxLevel returns to at least kTutDoneLevel, or to the last level
// of a shorter table. Any other value clears the flag.
void PlayerPrefController::SetUpgradeTutDone(int value) { WriteInt(TUT_DONE, value); }
bool PlayerPrefController::GetUpgradeTutDone() { return ReadInt(TUT_DONE, 0) == 1; }
void PlayerPrefController::SetRating(int value) { WriteInt(RATING, value); }
bool PlayerPrefController::GetRating() { return ReadInt(RATING, 0) == 1; }
void PlayerPrefController::SetReviewAnswer(const std::string& answer) { WriteString(REVIEW_ANSWER, answer); }
std::string PlayerPrefController::GetReviewAnswer() { return ReadString(REVIEW_ANSWER, ""); }

// ---- encodings ----

std::string PlayerPrefController::EncodeDictionary(const RecordDictionary& dic) {
    // Keys are written without escaping, so they must not contain ":" or ";". A key "a:b" with
    // value 1 gives "a:b:1", which DecodeDictionary refuses.
    std::string text;
    for (const auto& [key, value] : dic) {
        text += key;
        text += ':';
        text += std::to_string(value);
        text += ';';
    }
    // Each entry leaves a separator behind it, so "a:1;b:2;" loses its last character. The test
    // matters because pop_back on an empty string is undefined.
    if (!text.empty()) text.pop_back();
    return text;
}

std::optional<RecordDictionary> PlayerPrefController::DecodeDictionary(const std::string& text) {
    RecordDictionary dic;
    if (text.empty()) return dic;
    for (const std::string& piece : GameExtension::Split(text, ';')) {
        const auto colon = piece.find(':');
        // Refuses a piece with no colon, like "a", and one with two, like "a:1:2". An empty name
        // is let through: ":5" becomes an entry with an empty key.
        if (colon == std::string::npos || piece.find(':', colon + 1) != std::string::npos) return std::nullopt;
        const std::string key = piece.substr(0, colon);
        const auto value = ParseInt32(piece.substr(colon + 1));
        // A repeated key makes the text ambiguous, so "a:1;a:2" is refused instead of letting one
        // value win.
        if (!value || dic.count(key) > 0) return std::nullopt;
        dic[key] = *value;
    }
    return dic;
}

std::string PlayerPrefController::EncodeRemainTroop(const RemainTroopData& troop) {
    nlohmann::ordered_json json;
    // The enum's number is what gets stored, so renumbering CharacterClass would change the
    // meaning of saved survivors.
    json["characterClass"] = static_cast<int>(troop.characterClass);
    json["remainHP"] = ShortestDouble(troop.remainHP);
    return Dump(json);
}

std::string PlayerPrefController::EncodeRemainTroopList(const std::vector<RemainTroopData>& troops) {
    std::string text;
    for (std::size_t i = 0; i < troops.size(); ++i) {
        // The separator can't occur inside a piece, which holds two fixed member names and two
        // numbers. The joined text as a whole is not valid JSON.
        if (i > 0) text += '/';
        text += EncodeRemainTroop(troops[i]);
    }
    return text;
}

// A missing member keeps the value a new RemainTroopData starts with; a member of the wrong type
// refuses the piece.
std::optional<RemainTroopData> PlayerPrefController::DecodeRemainTroop(const std::string& piece) {
    auto json = ParseJson(piece);
    if (!json || !json->is_object()) return std::nullopt;
    RemainTroopData troop;
    if (auto it = json->find("characterClass"); it != json->end()) {
        if (!it->is_number_integer()) return std::nullopt;
        const auto number = it->get<long long>();
        // The range is tested before the cast to int. Otherwise 4294967296 would typically shrink
        // to 0 and could pass as a class.
        if (number < 0 || number > std::numeric_limits<int>::max()) return std::nullopt;
        const auto cls = CharacterClassFromInt(static_cast<int>(number));
        if (!cls) return std::nullopt;
        troop.characterClass = *cls;
    }
    if (auto it = json->find("remainHP"); it != json->end()) {
        // Integers count as numbers here, so both 100 and 99.5 are accepted. The sign is not
        // checked.
        if (!it->is_number()) return std::nullopt;
        // A number beyond float range would not survive the narrowing.
        const double hp = it->get<double>();
        if (!std::isfinite(hp) || std::fabs(hp) > static_cast<double>(std::numeric_limits<float>::max()))
            return std::nullopt;
        troop.remainHP = static_cast<float>(hp);
    }
    return troop;
}

std::string PlayerPrefController::EncodeQuestList(const std::string& member,
                                                  const std::vector<DailyQuestConfig>& list) {
    // Created explicitly as an array, since a default JSON value is null and an empty list would
    // then be written as null instead of [].
    nlohmann::ordered_json array = nlohmann::ordered_json::array();
    for (const auto& q : list) {
        nlohmann::ordered_json item;
        // Stored as a number, so the values of the quest types are part of the saved format.
        item["type"] = static_cast<int>(q.type);
        item["title"] = q.title;
        item["description"] = q.description;
        item["condition"] = q.condition;
        item["goldReward"] = q.goldReward;
        item["diamondReward"] = q.diamondReward;
        item["expReward"] = q.expReward;
        array.push_back(std::move(item));
    }
    nlohmann::ordered_json record;
    record[member] = std::move(array);
    return Dump(record);
}

std::optional<std::vector<DailyQuestConfig>> PlayerPrefController::DecodeQuestList(const std::string& member,
                                                                                   const std::string& text) {
    auto json = ParseJson(text);
    if (!json || !json->is_object()) return std::nullopt;
    std::vector<DailyQuestConfig> list;
    auto it = json->find(member);
    if (it == json->end() || it->is_null()) return list;  // a record without its list reads as an empty list
    if (!it->is_array()) return std::nullopt;
    for (const auto& item : *it) {
        if (!item.is_object()) return std::nullopt;
        DailyQuestConfig q;
        // The type is read into an int because it must be checked before it becomes an enum.
        // Starting from the new quest's own type keeps that as the value when the member is
        // missing.
        int type = static_cast<int>(q.type);
        if (!ReadIntMember(item, "type", type) || !ReadStringMember(item, "title", q.title) ||
            !ReadStringMember(item, "description", q.description) || !ReadIntMember(item, "condition", q.condition) ||
            !ReadIntMember(item, "goldReward", q.goldReward) ||
            !ReadIntMember(item, "diamondReward", q.diamondReward) || !ReadIntMember(item, "expReward", q.expReward)) {
            // The quests decoded so far are dropped along with the bad one, so LoadQuestList then
            // reads the entire record as empty.
            return std::nullopt;
        }
        const auto questType = DailyQuestTypeFromInt(type);
        if (!questType) return std::nullopt;
        q.type = *questType;
        list.push_back(std::move(q));
    }
    return list;
}
