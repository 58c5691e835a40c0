// The remote configuration document: any bytes as the fetched document. A document the service accepts is
// applied to the game state as a fetch would apply it, and every tuned value must then lie in its range;
// the level tables then read their test-level overrides for every level.
#include <cstring>
#include <string>

#include "engine/content/Content.hpp"
#include "fuzz/FuzzTarget.hpp"
#include "game/core/FakePlayerConfig.hpp"
#include "game/core/LevelConfig.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/Quests.hpp"
#include "game/core/RemoteConfig.hpp"
#include "game/core/RemoteConfigService.hpp"

namespace {

void InRange(const char* what, std::int64_t value, std::int64_t lo, std::int64_t hi) {
    if (value < lo || value > hi) fuzz::Fail(std::string(what) + " = " + std::to_string(value) + " is out of range");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::LoadShippedTables();
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string fault;
    auto values = RemoteConfigService::ParseDocument(text, fault);
    if (!values) {
        if (fault.empty()) fuzz::Fail("a refused document gave no reason");
        return 0;
    }
    for (const auto& [key, value] : *values) {
        RemoteConfigService::ToInt64(value);
        RemoteConfigService::ToBool(value);
    }
    RemoteConfig config;
    config.SetDefault();
    config.service().SetActiveValues(std::move(*values));
    config.ParseData(RemoteConfigTask{true, ""});

    InRange("enemyStatBonus", MainModel::enemyStatBonus, 0, 1000);
    InRange("bonusGold", MainModel::bonusGold, 0, 10'000'000);
    InRange("bonusDiamond", MainModel::bonusDiamond, 0, 10'000'000);
    InRange("diamondAdsBonus", MainModel::diamondAdsBonus, 0, 10'000'000);
    InRange("freeSpinDuration", MainModel::freeSpinDuration, 0, 366LL * 24 * 3600);
    InRange("levelShowInterstitial", MainModel::levelShowInterstitial, -1, 1'000'000);
    for (const std::string& piece : MainModel::levelUnlockSkill) RemoteConfigService::ToInt64(piece);
    const LevelConfig& levels = MainModel::levelConfig;
    for (int level = 0; level < levels.NumberOfConfig(); ++level) {
        levels.GetGoldReward(level);
        levels.GetSpawnerConfig(level);
        levels.GetEnemyBonusCoin(level);
    }
    return 0;
}
