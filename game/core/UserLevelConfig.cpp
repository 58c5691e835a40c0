/*
 * Loads the rank table and picks the record for the player's current rank. FromJson keeps the
 * records in file order, because a record's position is its rank, and rejects a table too short
 * for the highest rank. GetConfigByRank returns a copy, so changing the result leaves the table
 * alone.
 */
#include "game/core/UserLevelConfig.hpp"

#include "game/core/ContentFields.hpp"
#include "game/core/MainModel.hpp"

std::optional<UserLevel> UserLevelConfig::GetConfigByRank() const {
    const int rank = MainModel::userLevel;
    // configs is public and may be filled without FromJson, so the size is tested as well as the
    // rank range; an empty table gives nullopt.
    if (rank < 1 || rank > MAX_RANK || static_cast<std::size_t>(rank) >= configs.size()) return std::nullopt;
    return configs[static_cast<std::size_t>(rank)];
}

std::optional<UserLevelConfig> UserLevelConfig::FromJson(const nlohmann::json& json, bf::ContentReader& reader) {
    UserLevelConfig table;
    const nlohmann::json* items = content_fields::ReadArray(reader, json, "configs");
    if (!items) return std::nullopt;
    for (std::size_t i = 0; i < items->size(); ++i) {
        const nlohmann::json& item = (*items)[i];
        if (!content_fields::IsRecord(reader, "configs", i, item)) return std::nullopt;
        bf::ContentReader r = content_fields::Element(reader, "configs", i);
        UserLevel level;
        level.exp = r.Int(item, "exp");
        level.goldReward = r.Int(item, "goldReward");
        level.diamondReward = r.Int(item, "diamondReward");
        // The icon list is optional: a record without the key keeps an empty list and is still
        // valid.
        if (item.contains("unlockIcons")) level.unlockIcons = content_fields::ReadStringList(r, item, "unlockIcons");
        if (r.Failed()) return std::nullopt;
        table.configs.push_back(std::move(level));
    }
    // Rank 20 reads index 20, so 20 records are one too few and 21 is the smallest table accepted.
    if (table.configs.size() < static_cast<std::size_t>(MAX_RANK) + 1) {
        reader.Fail("configs", "needs 21 records (index 0 and ranks 1 to 20), found " +
                                   std::to_string(table.configs.size()));
        return std::nullopt;
    }
    return table;
}

std::optional<UserLevelConfig> UserLevelConfig::Load(const bf::Content& content, bf::ContentError& error) {
    auto json = content.Load(CONTENT_PATH, &error);
    if (!json) return std::nullopt;
    bf::ContentReader reader(error, std::string(CONTENT_PATH) + ".json");
    return FromJson(*json, reader);
}
