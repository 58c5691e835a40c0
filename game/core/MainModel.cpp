/*
 * Keeps the player's state in memory and in step with the stored profile, and holds the content
 * tables that the battles and menus read. Content is loaded first, because the profile load looks
 * up the first map and seeds empty records from the quest tables. After that, currency and key
 * changes follow one path: the field is changed, listeners are told where there are any, and the
 * whole profile batch is saved. Quest and achievement counts go another way, each record being
 * written whole under its own key. Battle plans are read on demand and kept twice, once in the
 * level table and once in a private list from which the table can be refilled.
 */
#include "game/core/MainModel.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

#include "game/core/DateTimeText.hpp"
#include "game/core/GameClock.hpp"
#include "game/core/GameConstant.hpp"
#include "game/core/GameExtension.hpp"
#include "game/core/GameLog.hpp"
#include "game/core/GameSound.hpp"
#include "game/core/MainController.hpp"

namespace {

// Currency sums stay inside the stored int: a large reward on a large total stops at the largest amount
// instead of wrapping round to a debt.
int SaturatingAdd(int total, int value) {
    // The addition is done in 64 bits because an int overflow would already have happened before
    // the clamp could act. A total of 2147483000 plus 1000 gives 2147484000, which is then held at
    // 2147483647.
    const std::int64_t sum = static_cast<std::int64_t>(total) + value;
    return static_cast<int>(
        std::clamp<std::int64_t>(sum, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace

// The day has turned when today's date is later than the stored moment's. A clock moved back (or a time-zone
// change) never starts a new day: the same rewards would pay twice. A stamp more than a week ahead was written
// by a clock that was wrong then (set years ahead once); it counts as never instead of holding the daily
// rewards until that date comes round. "" and unreadable text mean never.
bool MainModel::IsNewDaySince(const std::string& stored) {
    if (stored.empty()) return true;
    const auto then = DateTimeText::Parse(stored);
    if (!then) return true;
    const std::int64_t today = GameClock::Now().DayNumber(), stampDay = then->DayNumber();
    // With a stamp on day 100, today 101 is a new day and today 100 is not. Today 99 is not
    // either, since the stamp is only 1 day ahead. Today 92 is, because the stamp is then 8 days
    // ahead, past the limit of 7.
    return today > stampDay || stampDay - today > MAX_DAYS_AHEAD;
}

namespace {

// The record is changed through the reference, so the model's own copy moves first. The whole
// dictionary is then stored, and the UI refresh comes last so that its listeners read the new
// count.
void AddToRecord(RecordDictionary& record, const char* key, DailyQuestType type, int value) {
    const std::string name(ToString(type));
    int& count = record[name];  // a missing entry starts at 0
    count = SaturatingAdd(count, value);
    PlayerPrefController::SetDictionary(key, record);
    MainController::UpdateIngameUI();
}

// Sets only the types named in the quest list. An entry for a type outside that list keeps its
// count, and with an empty list the record is stored unchanged.
void ZeroRecord(RecordDictionary& record, const char* key, const std::vector<DailyQuestConfig>& quests) {
    for (const auto& q : quests) record[std::string(ToString(q.type))] = 0;
    PlayerPrefController::SetDictionary(key, record);
}

}  // namespace

// Each table is parsed into a local first, and no field is touched until the last one has
// succeeded. A new table belongs in both halves: its load and check up here, its move below.
bool MainModel::LoadConfig(const std::string& /*value*/, const std::string& quests, const std::string& fakePlayers,
                           const bf::Content& content, bf::ContentError& error) {
    auto questTexts = Quests::Parse(quests, error);
    if (!questTexts) return false;
    auto leaderboard = FakePlayerConfig::Parse(fakePlayers, error);
    if (!leaderboard) return false;
    auto stats = StatManager::Load(content, error);
    if (!stats) return false;
    auto levels = LevelConfig::Load(content, error);
    if (!levels) return false;
    auto unlocks = TroopUnlockManager::Load(content, error);
    if (!unlocks) return false;
    auto maps = MapConfigManager::Load(content, error);
    if (!maps) return false;
    auto questPools = DailyQuestItem::Load(content, error);
    if (!questPools) return false;
    auto ranks = UserLevelConfig::Load(content, error);
    if (!ranks) return false;
    auto items = BonusItem::LoadAll(content, error);
    if (!items) return false;

    // Nothing from here on reports a failure, so the tables change together and old and new
    // content are never mixed.
    questConfig = std::move(*questTexts);
    fakePlayerConfig = std::move(*leaderboard);
    baseStat = std::move(*stats);
    levelConfig = std::move(*levels);
    troopUnlockManager = std::move(*unlocks);
    mapConfigManager = std::move(*maps);
    dailyQuestConfig = std::move(*questPools);
    userLevelConfig = std::move(*ranks);
    helpfulItems = std::move(*items);
    // The sizes come from the level table, so this has to follow its move above. Assigning empty
    // entries also drops plans read for the previous table, which LoadUserInfor would otherwise
    // put into the new one.
    basePlans_.assign(static_cast<std::size_t>(levelConfig.NumberOfConfig()), std::nullopt);
    zombiePlans_.assign(static_cast<std::size_t>(levelConfig.NumberOfZombieConfig()), std::nullopt);
    return true;
}

bool MainModel::LoadBasePlan(int level, const bf::Content& content, bf::ContentError& error) {
    return LoadPlan(false, level, content, error);
}

bool MainModel::LoadZombiePlan(int day, const bf::Content& content, bf::ContentError& error) {
    return LoadPlan(true, day, content, error);
}

// Serves both modes: checks the range, returns early if the plan is already kept, and otherwise
// reads it and stores it in both places. A failed read leaves the entry empty, so the next call
// tries again.
bool MainModel::LoadPlan(bool zombie, int index, const bf::Content& content, bf::ContentError& error) {
    const int count = zombie ? levelConfig.NumberOfZombieConfig() : levelConfig.NumberOfConfig();
    // An index outside the table counts as success and leaves error alone, so true does not prove
    // that a plan exists.
    if (index < 0 || index >= count) return true;
    auto& plans = zombie ? zombiePlans_ : basePlans_;
    // Covers a list shorter than the table. Growing it keeps the plans already read and adds empty
    // entries.
    if (plans.size() < static_cast<std::size_t>(count)) plans.resize(static_cast<std::size_t>(count));
    auto& kept = plans[static_cast<std::size_t>(index)];
    if (kept) return true;
    auto plan = EnemySpawnerConfig::Load(
        content, zombie ? LevelConfig::ZombieLevelPath(index) : LevelConfig::BaseLevelPath(index), error);
    if (!plan) return false;
    // The copy must be taken before the moves below, which may leave the local plan empty.
    kept = *plan;
    if (zombie) {
        levelConfig.SetZombieLevel(index, std::move(*plan));
    } else {
        levelConfig.SetBaseLevel(index, std::move(*plan));
    }
    return true;
}

// Besides reading the profile, this puts the mode back to Normal and the map back to that of level
// 0, so a caller that needs another mode or map sets it afterwards.
void MainModel::LoadUserInfor() {
    playMode = PlayMode::Normal;
    mapConfig = mapConfigManager.GetMapByLevel(0);
    // Both limits matter: the plan list can be shorter than the table, and it is empty until
    // LoadConfig has sized it.
    for (int i = 0; i < levelConfig.NumberOfConfig() && i < static_cast<int>(basePlans_.size()); ++i) {
        // The kept plan is only read here, so it stays as it was loaded and can refill the table
        // any number of times. Entries whose battle has not been opened are skipped.
        if (const auto& plan = basePlans_[static_cast<std::size_t>(i)]) levelConfig.SetBaseLevel(i, *plan);
    }
    for (int i = 0; i < levelConfig.NumberOfZombieConfig() && i < static_cast<int>(zombiePlans_.size()); ++i) {
        if (const auto& plan = zombiePlans_[static_cast<std::size_t>(i)]) levelConfig.SetZombieLevel(i, *plan);
    }

    totalGold = PlayerPrefController::GetTotalGold();
    totalDiamond = PlayerPrefController::GetTotalDiamond();
    keyTreasure = PlayerPrefController::GetKeyTreasure();
    zombieLevel = PlayerPrefController::GetZombieLevel();
    zombieKilled = PlayerPrefController::GetZombieKilled();
    zombieBestScore = PlayerPrefController::GetZombieBestScore();
    upgradeTimeRatio = PlayerPrefController::GetUpgradeTimeDiscount();
    winStreark = PlayerPrefController::GetWinStreark();
    userLevel = PlayerPrefController::GetUserLevel();
    userExp = PlayerPrefController::GetUserExp();
    userTop = PlayerPrefController::GetUserTop();
    zombieFenceState = PlayerPrefController::GetZombieFenceState();

    dailyQuestRecord = PlayerPrefController::GetDictionary(PlayerPrefController::DAILY_QUEST_RECORD, "");
    // An empty record means nothing was stored yet. The reset gives each configured quest type a
    // zero entry and saves it, which needs the quest tables to be loaded already.
    if (dailyQuestRecord.empty()) ResetDailyQuestRecord();
    achievementRecord = PlayerPrefController::GetDictionary(PlayerPrefController::ACHIEVEMENT_RECORD, "");
    if (achievementRecord.empty()) ResetAchievementRecord();

    PlayerPrefController::GetClaimedQuest();
    PlayerPrefController::GetClaimedAchievement();
}

// Whole lists are assigned, not appended to, so a second call does not produce duplicates.
void MainModel::LoadGlobalData() {
    listSoundZombieAttack = {"zombie_voice_1", "zombie_voice_2"};
    listSoundZombieDie = {"voice_zombie_die_1", "voice_zombie_die_2", "voice_zombie_die_3"};
    listSoundZombieGrowl = {"zombie_voice_3", "zombie_voice_4", "zombie_voice_5"};
    listTips = {"You may need more than 2 miners", "Upgrade troops for stronger army", "Use buff items from shop"};
}

// Writes whatever the fields hold, so LoadUserInfor has to run first; before it, the starting
// zeros would replace the stored gold, diamonds and progress. The flush comes after all the
// setters so that it covers the full batch.
void MainModel::SaveAllInfor() {
    PlayerPrefController::SetTotalGold(totalGold);
    PlayerPrefController::SetTotalDiamond(totalDiamond);
    PlayerPrefController::SetKeyTreasure(keyTreasure);
    PlayerPrefController::SetZombieLevel(zombieLevel);
    PlayerPrefController::SetZombieKilled(zombieKilled);
    PlayerPrefController::SetZombieBestScore(zombieBestScore);
    PlayerPrefController::SetUpgradeTimeDiscount(upgradeTimeRatio);
    PlayerPrefController::SetWinStreark(winStreark);
    PlayerPrefController::SetUserLevel(userLevel);
    PlayerPrefController::SetUserExp(userExp);
    PlayerPrefController::Flush();
}

// The total changes before the event, so handlers see the new amount. Saving comes last and
// therefore includes any batch field a handler changed during the raise. A negative value spends:
// 300 with -120 leaves 180.
void MainModel::UpdateTotalGold(int value) {
    totalGold = SaturatingAdd(totalGold, value);
    updateTotalGoldEvent.Raise();
    MainController::UpdateIngameUI();
    SaveAllInfor();
}

void MainModel::UpdateTotalDiamond(int value) {
    totalDiamond = SaturatingAdd(totalDiamond, value);
    updateTotalGoldEvent.Raise();
    MainController::UpdateIngameUI();
    SaveAllInfor();
}

// With 2 keys held, adding 2 gives 4, which is cut to 3. No event is raised here;
// MainController::UpdateKeyTreasure is the entry that also tells listeners.
void MainModel::UpdateKeyTreasure(int value) {
    keyTreasure = SaturatingAdd(keyTreasure, value);
    if (keyTreasure > GameConstant::MAX_KEY_TREASURE) keyTreasure = GameConstant::MAX_KEY_TREASURE;
    SaveAllInfor();
}

// The flag has three states: true pays gold, false pays diamonds, and no value returns before any
// sound, event or save.
void MainModel::BonusCurrency(int value, std::optional<bool> isGold) {
    if (!isGold) return;
    if (*isGold) {
        GameSound::Play("ui_received_coin");
        totalGold = SaturatingAdd(totalGold, value);
    } else {
        GameSound::Play("ui_received_gem");
        totalDiamond = SaturatingAdd(totalDiamond, value);
    }
    MainController::UpdateIngameUI();
    // Listeners get the granted amount and its kind, not the new total. updateTotalGoldEvent is
    // not raised on this path, so a listener interested in every change needs both events.
    newBonusCurrencyEvent.Raise(value, isGold);
    SaveAllInfor();
}

// The level is widened to match the 64-bit tuned threshold, and reaching the threshold is enough:
// with the initial value of 1, a highest level of 1 already qualifies.
bool MainModel::CanShowInterstitial() {
    return static_cast<std::int64_t>(PlayerPrefController::GetMaxLevel()) >= levelShowInterstitial;
}

// Only reads the stamp. The answer therefore stays true through the day until something stores a
// new stamp.
bool MainModel::PassDay() { return IsNewDaySince(PlayerPrefController::GetLastDay()); }
bool MainModel::PassDayDailyGift() { return IsNewDaySince(PlayerPrefController::GetLastDayClaimReward()); }

void MainModel::UpdateDailyRecord(DailyQuestType type, int value) {
    AddToRecord(dailyQuestRecord, PlayerPrefController::DAILY_QUEST_RECORD, type, value);
}

// A profile with no day stamp counts as a passed day, so nothing is recorded for it.
void MainModel::CountWatchedAd() {
    if (!PassDay()) UpdateDailyRecord(DailyQuestType::WatchAds, 1);
}

void MainModel::UpdateAchievementRecord(DailyQuestType type, int value) {
    AddToRecord(achievementRecord, PlayerPrefController::ACHIEVEMENT_RECORD, type, value);
}

void MainModel::ResetDailyQuestRecord() {
    ZeroRecord(dailyQuestRecord, PlayerPrefController::DAILY_QUEST_RECORD, dailyQuestConfig.GetAllQuest());
}

void MainModel::ResetAchievementRecord() {
    ZeroRecord(achievementRecord, PlayerPrefController::ACHIEVEMENT_RECORD, dailyQuestConfig.GetAllAchievement());
}

// The holder is created on the first claim. A record already present returns before the save, so
// claiming twice neither grows the list nor writes the store.
void MainModel::AddClaimedQuest(const DailyQuestConfig& q) {
    if (!claimedQuestClass) claimedQuestClass = ClaimedQuestClass{};
    auto& list = claimedQuestClass->claimedQuestList;
    for (const auto& claimed : list) {
        if (claimed.SameRecord(q)) return;
    }
    list.push_back(q);
    PlayerPrefController::SaveClaimedQuest();
}

// Works like AddClaimedQuest, on the separate achievement list and its own save.
void MainModel::AddClaimedAchievement(const DailyQuestConfig& q) {
    if (!claimedAchievementClass) claimedAchievementClass = ClaimedAchievementClass{};
    auto& list = claimedAchievementClass->claimedAchievementList;
    for (const auto& claimed : list) {
        if (claimed.SameRecord(q)) return;
    }
    list.push_back(q);
    PlayerPrefController::SaveClaimedAchievement();
}

// The list is emptied before the save, since the save takes no argument and has to find the empty
// list in place. It is then read back from the store.
void MainModel::ClearClaimedQuest() {
    if (!claimedQuestClass) claimedQuestClass = ClaimedQuestClass{};
    claimedQuestClass->claimedQuestList.clear();
    PlayerPrefController::SaveClaimedQuest();
    PlayerPrefController::GetClaimedQuest();
}

// The stored list is deleted first so that the read after it cannot find the old one.
void MainModel::ClearTodayQuest() {
    PlayerPrefController::DeleteTodayQuest();
    PlayerPrefController::GetTodayQuest();
}

std::optional<DailyQuestConfig> MainModel::FindAlmostCompletedDailyQuest(const std::vector<DailyQuestConfig>& list) {
    std::optional<DailyQuestConfig> best;
    float bestFraction = 0.0f;
    for (const auto& q : list) {
        bool claimed = false;
        if (claimedQuestClass) {
            for (const auto& c : claimedQuestClass->claimedQuestList) {
                // Claims are matched here by description alone, not by SameRecord as in
                // AddClaimedQuest, so quests sharing a description count as claimed together.
                if (c.description == q.description) {
                    claimed = true;
                    break;
                }
            }
        }
        if (claimed) continue;
        const float fraction = GetFraction(q);
        // Starting from 0 with >= lets a quest without progress be chosen when nothing is further
        // along. For fractions 0.5, 0.8 and 0.8 the third quest wins. Fractions are not capped, so
        // a finished but unclaimed quest at 1.5 beats one at 0.9.
        if (fraction >= bestFraction) {
            best = q;
            bestFraction = fraction;
        }
    }
    return best;
}

float MainModel::GetFraction(const DailyQuestConfig& q) {
    const int count = dailyQuestRecord.Get(std::string(ToString(q.type)));
    // A target of 0 is complete as soon as anything was counted (and never divides by zero).
    if (q.condition <= 0) return count > 0 ? 1.0f : 0.0f;
    // Both sides are converted because integer division would drop the progress: 3 of 5 has to
    // give 0.6, not 0.
    return static_cast<float>(count) / static_cast<float>(q.condition);
}

std::optional<std::vector<RemainTroopData>> MainModel::GetAllTroopRemainData() {
    // Cleared before anything can return, so an empty or malformed text does not leave pieces of
    // an earlier read behind.
    remainTroopDataList.clear();
    const std::string text = PlayerPrefController::GetRemainTroopList();
    if (text.empty()) return std::nullopt;
    const std::vector<std::string> pieces = GameExtension::Split(text, '/');
    std::vector<RemainTroopData> troops;
    for (const auto& piece : pieces) {
        // One piece that cannot be decoded rejects the whole list; survivors decoded before it are
        // discarded too.
        auto troop = PlayerPrefController::DecodeRemainTroop(piece);
        if (!troop) {
            GameLog::Warning("profile key \"troop-remain\" holds a malformed survivor list; read as no survivors");
            return std::nullopt;
        }
        troops.push_back(*troop);
    }
    // The raw pieces are published only after all of them decoded, so they match the returned
    // troops in number and order.
    remainTroopDataList = pieces;
    return troops;
}

// Reaching the condition is enough: a class with condition 4 is open at a highest level of 4 and
// closed at 3.
bool MainModel::IsTroopUnlocked(CharacterClass characterClass) {
    return PlayerPrefController::GetMaxLevel() >= troopUnlockManager.GetCondidtion(characterClass);
}

bool MainModel::LessonDue(int level) {
    if (level != 0 && level != 1) return false;
    // All three conditions must hold. For level 1, a completed level of 0 and a highest level of 1
    // give true, while a completed level of 1 gives false. For level 0 the stored completed level
    // has to be below 0.
    return !PlayerPrefController::GetUpgradeTutDone() && PlayerPrefController::GetCompletedLevel() < level &&
           PlayerPrefController::GetMaxLevel() <= level;
}

// A class without a case here takes 0 places, so a new troop that should use up population needs
// its own entry.
int MainModel::GetTroopValueByClass(CharacterClass characterClass) {
    switch (characterClass) {
        case CharacterClass::Archer:
            return 1;
        case CharacterClass::Giant:
            return 4;
        case CharacterClass::Giant_King:
            return 4;
        case CharacterClass::Sword:
            return 1;
        case CharacterClass::Wizard:
            return 3;
        case CharacterClass::Spear:
            return 2;
        case CharacterClass::Miner:
            return 1;
        case CharacterClass::Healer:
            return 1;
        case CharacterClass::Spear_King:
            return 2;
        default:
            return 0;
    }
}

// Finds nothing until LoadConfig has filled the item list.
std::optional<std::string> MainModel::GetIconByBonusType(BonusType bonusType) {
    for (const auto& item : helpfulItems) {
        if (item.bonusType == bonusType) return item.icon;
    }
    return std::nullopt;
}

// Repeats the initial values from the class declaration by hand, so a field added or retuned there
// must be changed here as well. The stored profile is not touched, and the content has to be
// loaded again before the model is used.
void MainModel::ResetState() {
    totalGold = 0;
    totalDiamond = 0;
    keyTreasure = 0;
    zombieLevel = 0;
    zombieKilled = 0;
    zombieBestScore = 0;
    upgradeTimeRatio = 0.0f;
    winStreark = 0;
    userExp = 0;
    userLevel = 0;
    userTop = 3006;
    zombieFenceState = 1;
    questCompletedInDay = 0;

    questConfig = {};
    fakePlayerConfig = {};
    baseStat = {};
    levelConfig = {};
    troopUnlockManager = {};
    mapConfigManager = {};
    dailyQuestConfig = {};
    userLevelConfig = {};
    helpfulItems.clear();
    // The kept plans go together with the level table, so a later LoadUserInfor cannot put old
    // plans into new content.
    basePlans_.clear();
    zombiePlans_.clear();

    dailyQuestRecord.clear();
    achievementRecord.clear();
    todayQuestClass.reset();
    claimedQuestClass.reset();
    claimedAchievementClass.reset();
    remainTroopDataList.clear();

    levelShowInterstitial = 1;
    levelShowUpgrade = 2;
    levelDropKeyTreasure = 3;
    levelShowItems = 0;
    levelShowAdTroop = 0;
    bonusDiamond = 0;
    bonusDiamondIngame = 0;
    bonusGold = 500;
    showAdsDiamond = false;
    levelUnlockSkill.clear();
    interShopIngameDuration = 0;
    levelShowDragon = 0;
    showDragonDuration = 0;
    enemyGoldBonus = 0;
    freeSpinDuration = 0;
    showIntersAtHome = true;
    firstOpenToGame = true;
    nextLevelBackToMain = true;
    interLevelUp = false;
    enemyStatBonus = 10;
    diamondAdsBonus = 5;
    adsFillRate = 1.0;
    adsSeconds = 5.0;
    adsInterstitialInterval = 90.0;
    adsInterstitialAfterVideo = 30.0;
    canShowInterStart = false;
    testLevels.clear();
    upgradeBaseCost = 1000;
    upgradeBaseTime = 60;

    playMode = PlayMode::Normal;
    mapConfig.reset();
    selectedItem.reset();
    firstMainScene = false;
    loadMenuFromGame = false;
    baseTimeScale = 1.0f;
    currentUpgradeClass = CharacterClass::Archer;
    inMegaUpgrade = false;
    listTips.clear();
    listSoundZombieAttack.clear();
    listSoundZombieDie.clear();
    listSoundZombieGrowl.clear();

    // Only the model's two events are emptied here; those of the hub are dropped by
    // MainController::ClearAllHandlers.
    updateTotalGoldEvent.Clear();
    newBonusCurrencyEvent.Clear();
}
