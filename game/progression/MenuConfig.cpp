/*
 * Turns the menu's JSON into a MenuConfig, or into nothing at all. Load fetches the document and
 * passes it to FromJson, which walks troops with their nested rows, then modes. Each array element
 * gets its own reader, so a failure is reported against that element. The first failure ends the
 * parse, so callers never receive a half-filled table.
 */
#include "game/progression/MenuConfig.hpp"

#include "game/core/ContentFields.hpp"

using content_fields::Element;
using content_fields::ReadArray;

// The first match wins if a class is listed twice. The pointer leads into troops, so it must not
// outlive this config or a change to that vector.
const TroopUpgradeConfig* MenuConfig::Find(CharacterClass characterClass) const {
    for (const auto& t : troops) {
        if (t.characterClass == characterClass) return &t;
    }
    return nullptr;
}

std::optional<MenuConfig> MenuConfig::FromJson(const nlohmann::json& json, bf::ContentReader& reader) {
    MenuConfig config;
    const nlohmann::json* troops = ReadArray(reader, json, "troops");
    if (!troops) return std::nullopt;
    for (std::size_t i = 0; i < troops->size(); ++i) {
        const nlohmann::json& item = (*troops)[i];
        if (!content_fields::IsRecord(reader, "troops", i, item)) return std::nullopt;
        bf::ContentReader r = Element(reader, "troops", i);
        TroopUpgradeConfig troop;
        troop.characterClass = content_fields::ReadCharacterClass(r, item, "characterClass");
        const nlohmann::json* rows = ReadArray(r, item, "rows");
        // rows is dereferenced just below, so this check has to come before the loop.
        if (r.Failed()) return std::nullopt;
        for (std::size_t j = 0; j < rows->size(); ++j) {
            if (!content_fields::IsRecord(r, "rows", j, (*rows)[j])) return std::nullopt;
            bf::ContentReader rr = Element(r, "rows", j);
            UpgradeRowConfig row;
            row.impactStat = content_fields::ReadStat(rr, (*rows)[j], "impactStat");
            row.impactAmount = rr.Float((*rows)[j], "impactAmount");
            // The waiting time and the free flag may be left out of a row; the stat and its amount
            // are read without a fallback.
            row.addWaitingTime = rr.FloatOr((*rows)[j], "addWaitingTime", 10.0f);
            row.isFree = rr.BoolOr((*rows)[j], "isFree", false);
            if (rr.Failed()) return std::nullopt;
            troop.rows.push_back(row);
        }
        config.troops.push_back(std::move(troop));
    }
    const nlohmann::json* modes = ReadArray(reader, json, "modes");
    if (!modes) return std::nullopt;
    for (std::size_t i = 0; i < modes->size(); ++i) {
        if (!content_fields::IsRecord(reader, "modes", i, (*modes)[i])) return std::nullopt;
        bf::ContentReader r = Element(reader, "modes", i);
        const int mode = r.Int((*modes)[i], "mode");
        // The range is checked before the number is used as a PlayMode. A failed read skips the
        // check, so its own error is not followed by a second one about the range.
        if (!r.Failed() && mode != 0 && mode != 1) r.Fail("mode", "must be 0 (normal) or 1 (zombie)");
        ModeCardConfig card{static_cast<PlayMode>(mode), r.Int((*modes)[i], "levelUnlock")};
        if (r.Failed()) return std::nullopt;
        config.modes.push_back(card);
    }
    if (reader.Failed()) return std::nullopt;
    return config;
}

std::optional<MenuConfig> MenuConfig::Load(const bf::Content& content, bf::ContentError& error) {
    auto json = content.Load(CONTENT_PATH, &error);
    if (!json) return std::nullopt;
    bf::ContentReader reader(error, std::string(CONTENT_PATH) + ".json");
    return FromJson(*json, reader);
}
