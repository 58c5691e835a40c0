#include "game/core/RemoteConfig.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <string_view>
#include <vector>

#include "game/core/GameExtension.hpp"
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

// A decimal text ("0.5", " 3 ") kept within [low, high]; anything unreadable gives the fallback.
double DecimalOr(const std::string& text, double fallback, double low, double high) {
    const auto begin = text.find_first_not_of(" \t\n\r\f\v");
    if (begin == std::string::npos) return fallback;
    const auto end = text.find_last_not_of(" \t\n\r\f\v") + 1;
    double value = 0.0;
    const auto [at, error] = std::from_chars(text.data() + begin, text.data() + end, value);
    if (error != std::errc() || at != text.data() + end || !std::isfinite(value)) return fallback;
    return std::clamp(value, low, high);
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
    s.SetDefault(SHOW_INTER_AT_LEVEL, std::int32_t{1});
    s.SetDefault(SHOW_INTERS_BACK_HOME, true);
    s.SetDefault(FIRST_OPEN_TO_GAME, true);
    s.SetDefault(SHOW_UPGRADE_BUTTON, std::int32_t{2});
    s.SetDefault(WATCH_AD_GET_DIAMOND, std::int32_t{20});
    s.SetDefault(WATCH_AD_GET_GOLD, std::int32_t{500});
    s.SetDefault(SHOW_WATCH_AD_DIAMOND, true);
    s.SetDefault(WATCH_AD_DIAMOND_VALUE, std::int32_t{20});
    s.SetDefault(LEVEL_UNLOCK_UPGRADE, "10,15,20");
    s.SetDefault(LEVEL_DROP_KEY_TREASURE, std::int32_t{3});
    s.SetDefault(LEVEL_SHOW_AD_TROOP, std::int32_t{0});
    s.SetDefault(LEVEL_SHOW_ITEMS, std::int32_t{0});
    s.SetDefault(INTER_SHOP_INGAME_DURATION, std::int32_t{2});
    s.SetDefault(LEVEL_SHOW_DRAGON, std::int32_t{2});
    s.SetDefault(SHOW_DRAGON_DURATION, std::int32_t{120});
    s.SetDefault(ENEMY_BONUS_GOLD, std::int32_t{10000});
    s.SetDefault(FREE_SPIN_DURATION, std::int32_t{600});
    s.SetDefault(NEXT_LEVEL_BACK_TO_MAIN, true);
    s.SetDefault(SHOW_INTERSTIAL_LEVEL_UP, false);
    s.SetDefault(IMPROVE_ENEMY_STAT, std::int32_t{10});
    s.SetDefault(BONUS_DIAMOND_REWARD_ADS, std::int32_t{5});
    s.SetDefault(SHOW_INTER_START_LEVEL, false);
    s.SetDefault(LEVEL_TEST_LIST, "");
    s.SetDefault(ADS_FILL_RATE, "1");
    s.SetDefault(ADS_SECONDS, "5");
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
    MainModel::levelShowInterstitial = s.GetInt64(SHOW_INTER_AT_LEVEL);
    MainModel::showIntersAtHome = s.GetBool(SHOW_INTERS_BACK_HOME);
    MainModel::firstOpenToGame = s.GetBool(FIRST_OPEN_TO_GAME);
    MainModel::levelShowUpgrade = s.GetInt64(SHOW_UPGRADE_BUTTON);
    MainModel::bonusDiamond = s.GetInt64(WATCH_AD_GET_DIAMOND);
    MainModel::bonusGold = s.GetInt64(WATCH_AD_GET_GOLD);
    MainModel::showAdsDiamond = s.GetBool(SHOW_WATCH_AD_DIAMOND);
    MainModel::bonusDiamondIngame = s.GetInt64(WATCH_AD_DIAMOND_VALUE);
    MainModel::levelUnlockSkill = SplitList(s.GetString(LEVEL_UNLOCK_UPGRADE));
    MainModel::levelDropKeyTreasure = s.GetInt64(LEVEL_DROP_KEY_TREASURE);
    MainModel::levelShowAdTroop = s.GetInt64(LEVEL_SHOW_AD_TROOP);
    MainModel::levelShowItems = s.GetInt64(LEVEL_SHOW_ITEMS);
    MainModel::interShopIngameDuration = s.GetInt64(INTER_SHOP_INGAME_DURATION);
    MainModel::levelShowDragon = s.GetInt64(LEVEL_SHOW_DRAGON);
    MainModel::showDragonDuration = s.GetInt64(SHOW_DRAGON_DURATION);
    MainModel::enemyGoldBonus = s.GetInt64(ENEMY_BONUS_GOLD);
    MainModel::freeSpinDuration = s.GetInt64(FREE_SPIN_DURATION);
    MainModel::nextLevelBackToMain = s.GetBool(NEXT_LEVEL_BACK_TO_MAIN);
    MainModel::interLevelUp = s.GetBool(SHOW_INTERSTIAL_LEVEL_UP);
    MainModel::enemyStatBonus = s.GetInt64(IMPROVE_ENEMY_STAT);
    MainModel::diamondAdsBonus = s.GetInt64(BONUS_DIAMOND_REWARD_ADS);
    MainModel::canShowInterStart = s.GetBool(SHOW_INTER_START_LEVEL);
    MainModel::adsFillRate = DecimalOr(s.GetString(ADS_FILL_RATE), 1.0, 0.0, 1.0);
    MainModel::adsSeconds = DecimalOr(s.GetString(ADS_SECONDS), 5.0, 0.0, 60.0);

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
