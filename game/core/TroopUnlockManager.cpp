/*
 * Reads the unlock conditions from JSON and looks up the level for a class. Load passes the
 * content to FromJson, which returns nullopt at the first bad record instead of a partial table.
 */
#include "game/core/TroopUnlockManager.hpp"

#include "game/core/ContentFields.hpp"

int TroopUnlockManager::GetCondidtion(CharacterClass choosenClass) const {
    for (const auto& c : conditions) {
        if (c.characterClass == choosenClass) return c.levelToUnlock;
    }
    // A caller cannot tell this 0 from a stored levelToUnlock of 0; both mean no level has to be
    // reached.
    return 0;
}

std::optional<TroopUnlockManager> TroopUnlockManager::FromJson(const nlohmann::json& json,
                                                               bf::ContentReader& reader) {
    TroopUnlockManager table;
    const nlohmann::json* items = content_fields::ReadArray(reader, json, "conditions");
    if (!items) return std::nullopt;
    for (std::size_t i = 0; i < items->size(); ++i) {
        const nlohmann::json& item = (*items)[i];
        if (!content_fields::IsRecord(reader, "conditions", i, item)) return std::nullopt;
        bf::ContentReader r = content_fields::Element(reader, "conditions", i);
        TroopUnlockCondition c;
        c.characterClass = content_fields::ReadCharacterClass(r, item, "characterClass");
        c.levelToUnlock = r.Int(item, "levelToUnlock");
        // One check after both reads covers a failure in either field, before the condition can
        // enter the table.
        if (r.Failed()) return std::nullopt;
        table.conditions.push_back(c);
    }
    return table;
}

std::optional<TroopUnlockManager> TroopUnlockManager::Load(const bf::Content& content, bf::ContentError& error) {
    auto json = content.Load(CONTENT_PATH, &error);
    if (!json) return std::nullopt;
    bf::ContentReader reader(error, std::string(CONTENT_PATH) + ".json");
    return FromJson(*json, reader);
}
