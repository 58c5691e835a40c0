/*
 * Parses item records into BonusItem values and stops at the first bad one. FromJson reads all the
 * fields before it acts on the reader's failure state, and LoadAll returns either the full list or
 * nullopt, never a partial list.
 */
#include "game/core/BonusItem.hpp"

#include "game/core/ContentFields.hpp"

std::optional<BonusItem> BonusItem::FromJson(const nlohmann::json& json, bf::ContentReader& reader) {
    BonusItem item;
    item.bonusType = content_fields::ReadBonusType(reader, json, "bonusType");
    item.itemName = reader.String(json, "itemName");
    item.itemDescription = reader.StringOr(json, "itemDescription", "");
    item.characterClass = content_fields::ReadCharacterClass(reader, json, "characterClass");
    item.troopType = reader.Int(json, "troopType");
    item.impactTime = reader.FloatOr(json, "impactTime", 0.0f);
    item.spawnAmount = reader.IntOr(json, "spawnAmount", 0);
    item.icon = reader.StringOr(json, "icon", "");
    item.price = reader.Int(json, "price");
    item.isUsing = reader.BoolOr(json, "isUsing", false);
    // The range is checked only when the reads succeeded, so an earlier error is not replaced by
    // this one; 10 passes, 11 fails.
    if (!reader.Failed() && (item.troopType < 0 || item.troopType > 10)) {
        reader.Fail("troopType", "must be a troop type from 0 to 10");
    }
    if (reader.Failed()) return std::nullopt;
    return item;
}

std::optional<std::vector<BonusItem>> BonusItem::LoadAll(const bf::Content& content, bf::ContentError& error) {
    auto records = content.LoadFolder(CONTENT_FOLDER, &error);
    if (!records) return std::nullopt;
    std::vector<BonusItem> items;
    for (const auto& record : *records) {
        // A fresh reader per record carries that record's path, so an error can name the file at
        // fault.
        bf::ContentReader reader(error, std::string(CONTENT_FOLDER) + "/" + record.name + ".json");
        auto item = FromJson(record.value, reader);
        if (!item) return std::nullopt;
        items.push_back(std::move(*item));
    }
    return items;
}
