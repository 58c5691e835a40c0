#include "game/core/RemoteConfig.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "game/core/GameExtension.hpp"
#include "game/core/GameLog.hpp"
#include "game/core/MainModel.hpp"

namespace {

struct Settings {
    std::string url;
    std::chrono::milliseconds timeout = RemoteConfigService::kDefaultTimeout;
};

Settings& ProcessSettings() {
    static Settings settings;
    return settings;
}

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t\n\r\f\v") == std::string_view::npos; }

// A list value: empty when the value is blank; otherwise the untrimmed value cut at every ",", empty pieces
// and the spaces inside pieces kept ("10, 15,,20" -> "10", " 15", "", "20").
std::vector<std::string> SplitList(const std::string& value) {
    if (IsBlank(value)) return {};
    return GameExtension::Split(value, ',');
}

// The whole numbers of the document and the range each must lie in. A value outside its range (a hostile
// or mistyped document: "IMPROVE_ENEMY_STAT": "9223372036854775807") is replaced by the registered default,
// with one warning. Level thresholds may be -1 ("from the start"); rewards and durations are never negative
// and stay far enough inside an int that the game's sums cannot overflow.
struct NumberKey {
    const char* key;
    std::int32_t fallback;  // the registered default
    std::int64_t lo;
    std::int64_t hi;
};
constexpr std::int64_t kMaxLevelThreshold = 1'000'000;
constexpr std::int64_t kMaxReward = 10'000'000;
constexpr std::int64_t kMaxDurationSeconds = 366LL * 24 * 3600;
constexpr std::int64_t kMaxEnemyStatPercent = 1000;              // per win of the streak
constexpr std::int64_t kMaxEnemyBattleGold = 1'000'000'000'000;  // added to the enemy's float battle gold
constexpr NumberKey kNumbers[] = {
    {RemoteConfig::SHOW_INTER_AT_LEVEL, 1, -1, kMaxLevelThreshold},
    {RemoteConfig::SHOW_UPGRADE_BUTTON, 2, -1, kMaxLevelThreshold},
    {RemoteConfig::WATCH_AD_GET_DIAMOND, 20, 0, kMaxReward},
    {RemoteConfig::WATCH_AD_GET_GOLD, 500, 0, kMaxReward},
    {RemoteConfig::WATCH_AD_DIAMOND_VALUE, 20, 0, kMaxReward},
    {RemoteConfig::LEVEL_DROP_KEY_TREASURE, 3, -1, kMaxLevelThreshold},
    {RemoteConfig::LEVEL_SHOW_AD_TROOP, 0, -1, kMaxLevelThreshold},
    {RemoteConfig::LEVEL_SHOW_ITEMS, 0, -1, kMaxLevelThreshold},
    {RemoteConfig::INTER_SHOP_INGAME_DURATION, 2, 0, kMaxDurationSeconds},
    {RemoteConfig::LEVEL_SHOW_DRAGON, 2, -1, kMaxLevelThreshold},
    {RemoteConfig::SHOW_DRAGON_DURATION, 120, 0, kMaxDurationSeconds},
    {RemoteConfig::ENEMY_BONUS_GOLD, 10000, 0, kMaxEnemyBattleGold},
    {RemoteConfig::FREE_SPIN_DURATION, 600, 0, kMaxDurationSeconds},
    {RemoteConfig::IMPROVE_ENEMY_STAT, 10, 0, kMaxEnemyStatPercent},
    {RemoteConfig::BONUS_DIAMOND_REWARD_ADS, 5, 0, kMaxReward},
};

const NumberKey& FindNumber(std::string_view key) {
    for (const NumberKey& n : kNumbers) {
        if (key == n.key) return n;
    }
    return kNumbers[0];  // unreachable: every caller names a key of the table
}

std::int64_t ReadNumber(const RemoteConfigService& s, const char* key) {
    const NumberKey& n = FindNumber(key);
    const std::int64_t value = s.GetInt64(key);
    if (value >= n.lo && value <= n.hi) return value;
    GameLog::Warning(std::string("remote configuration \"") + key + "\" = \"" + s.GetString(key).substr(0, 32) +
                     "\" is outside " + std::to_string(n.lo) + " to " + std::to_string(n.hi) + "; using " +
                     std::to_string(n.fallback));
    return n.fallback;
}

// A decimal value of the document ("0.5", " 3 ") within [lo, hi]; anything else is replaced by the
// registered default, with one warning as for the whole numbers.
double ReadDecimal(const RemoteConfigService& s, const char* key, double fallback, double lo, double hi) {
    const std::string text = s.GetString(key);
    const auto begin = text.find_first_not_of(" \t\n\r\f\v");
    const auto end = text.find_last_not_of(" \t\n\r\f\v") + 1;
    double value = 0.0;
    if (begin != std::string::npos) {
        const auto [at, error] = std::from_chars(text.data() + begin, text.data() + end, value);
        if (error == std::errc() && at == text.data() + end && value >= lo && value <= hi) return value;
    }
    GameLog::Warning(std::string("remote configuration \"") + key + "\" = \"" + text.substr(0, 32) +
                     "\" is not a number from " + std::to_string(lo) + " to " + std::to_string(hi) + "; using " +
                     std::to_string(fallback));
    return fallback;
}

std::string RemoveAll(std::string text, std::string_view what) {
    for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at)) text.erase(at, what.size());
    return text;
}

}  // namespace

void RemoteConfig::Configure(std::string url) { ProcessSettings().url = std::move(url); }

const std::string& RemoteConfig::ConfiguredUrl() { return ProcessSettings().url; }

void RemoteConfig::SetTimeout(std::chrono::milliseconds timeout) { ProcessSettings().timeout = timeout; }

RemoteConfig::RemoteConfig() : service_(std::make_unique<RemoteConfigService>()) {}

RemoteConfig::RemoteConfig(const RemoteConfig& other)
    : bf::Component(other), service_(std::make_unique<RemoteConfigService>()) {}

RemoteConfig::~RemoteConfig() = default;

void RemoteConfig::SetDefault() {
    RemoteConfigService& s = *service_;
    for (const NumberKey& n : kNumbers) s.SetDefault(n.key, n.fallback);
    s.SetDefault(SHOW_INTERS_BACK_HOME, true);
    s.SetDefault(FIRST_OPEN_TO_GAME, true);
    s.SetDefault(SHOW_WATCH_AD_DIAMOND, true);
    s.SetDefault(LEVEL_UNLOCK_UPGRADE, "10,15,20");
    s.SetDefault(NEXT_LEVEL_BACK_TO_MAIN, true);
    s.SetDefault(SHOW_INTERSTIAL_LEVEL_UP, false);
    s.SetDefault(SHOW_INTER_START_LEVEL, false);
    s.SetDefault(LEVEL_TEST_LIST, "");
    s.SetDefault(ADS_FILL_RATE, "1");
    s.SetDefault(ADS_SECONDS, "5");
    s.SetDefault(ADS_INTERSTITIAL_INTERVAL, "90");
    s.SetDefault(ADS_INTERSTITIAL_AFTER_VIDEO, "30");
}

void RemoteConfig::FetchDataAsync() {
    service_->SetUrl(ProcessSettings().url);
    service_->SetTimeout(ProcessSettings().timeout);
    service_->Fetch(std::chrono::seconds(0), [this](const RemoteConfigTask& task) { FetchComplete(task); });
}

void RemoteConfig::FetchComplete(const RemoteConfigTask& /*task*/) {
    service_->Activate([this](const RemoteConfigTask& task) { ParseData(task); });
}

void RemoteConfig::ParseData(const RemoteConfigTask& /*task*/) {
    const RemoteConfigService& s = *service_;
    MainModel::levelShowInterstitial = ReadNumber(s, SHOW_INTER_AT_LEVEL);
    MainModel::showIntersAtHome = s.GetBool(SHOW_INTERS_BACK_HOME);
    MainModel::firstOpenToGame = s.GetBool(FIRST_OPEN_TO_GAME);
    MainModel::levelShowUpgrade = ReadNumber(s, SHOW_UPGRADE_BUTTON);
    MainModel::bonusDiamond = ReadNumber(s, WATCH_AD_GET_DIAMOND);
    MainModel::bonusGold = ReadNumber(s, WATCH_AD_GET_GOLD);
    MainModel::showAdsDiamond = s.GetBool(SHOW_WATCH_AD_DIAMOND);
    MainModel::bonusDiamondIngame = ReadNumber(s, WATCH_AD_DIAMOND_VALUE);
    MainModel::levelUnlockSkill = SplitList(s.GetString(LEVEL_UNLOCK_UPGRADE));
    MainModel::levelDropKeyTreasure = ReadNumber(s, LEVEL_DROP_KEY_TREASURE);
    MainModel::levelShowAdTroop = ReadNumber(s, LEVEL_SHOW_AD_TROOP);
    MainModel::levelShowItems = ReadNumber(s, LEVEL_SHOW_ITEMS);
    MainModel::interShopIngameDuration = ReadNumber(s, INTER_SHOP_INGAME_DURATION);
    MainModel::levelShowDragon = ReadNumber(s, LEVEL_SHOW_DRAGON);
    MainModel::showDragonDuration = ReadNumber(s, SHOW_DRAGON_DURATION);
    MainModel::enemyGoldBonus = ReadNumber(s, ENEMY_BONUS_GOLD);
    MainModel::freeSpinDuration = ReadNumber(s, FREE_SPIN_DURATION);
    MainModel::nextLevelBackToMain = s.GetBool(NEXT_LEVEL_BACK_TO_MAIN);
    MainModel::interLevelUp = s.GetBool(SHOW_INTERSTIAL_LEVEL_UP);
    MainModel::enemyStatBonus = ReadNumber(s, IMPROVE_ENEMY_STAT);
    MainModel::diamondAdsBonus = ReadNumber(s, BONUS_DIAMOND_REWARD_ADS);
    MainModel::canShowInterStart = s.GetBool(SHOW_INTER_START_LEVEL);
    MainModel::adsFillRate = ReadDecimal(s, ADS_FILL_RATE, 1.0, 0.0, 1.0);
    MainModel::adsSeconds = ReadDecimal(s, ADS_SECONDS, 5.0, 0.0, 60.0);
    MainModel::adsInterstitialInterval = ReadDecimal(s, ADS_INTERSTITIAL_INTERVAL, 90.0, 0.0, 3600.0);
    MainModel::adsInterstitialAfterVideo = ReadDecimal(s, ADS_INTERSTITIAL_AFTER_VIDEO, 30.0, 0.0, 3600.0);

    // Each listed key that holds text overrides the level named by the rest of its name. The key name is
    // used exactly as listed (a space after a comma is part of the next name). Two names that reduce to the
    // same level: the later one wins.
    std::map<std::string, std::string> testLevels;
    for (const std::string& name : SplitList(s.GetString(LEVEL_TEST_LIST))) {
        if (s.GetSource(name) == RemoteConfigService::ValueSource::Static) continue;
        const std::string value = s.GetString(name);
        if (IsBlank(value)) continue;
        testLevels[RemoveAll(name, LEVEL_TEST_PREFIX)] = value;
    }
    MainModel::testLevels = std::move(testLevels);
    parsed_ = true;
}
