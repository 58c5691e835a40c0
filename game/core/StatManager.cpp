/*
 * Builds the stat table from JSON and answers lookups by class and stat. Load fetches the content
 * and passes it to FromJson, which fills a local table and gives up at the first bad record, so a
 * caller gets a complete table or nullopt. Lookups scan the records in file order, and duplicates
 * are kept as they come.
 */
#include "game/core/StatManager.hpp"

#include "game/core/ContentFields.hpp"

using content_fields::Element;
using content_fields::ReadArray;

float StatManager::GetStat(CharacterClass troopClass, Stat troopStat) const {
    for (const auto& record : statCharacterClasses) {
        if (record.characterClass != troopClass) continue;
        for (const auto& s : record.stats) {
            if (s.stat == troopStat) return s.value;
        }
        // The first record of the class settles the answer: a stat missing from it gives 0.0 even
        // if a later record of the same class has one.
        return 0.0f;
    }
    return 0.0f;
}

void StatManager::UpdateStat(CharacterClass troopClass, Stat troopStat, float value) {
    for (auto& record : statCharacterClasses) {
        if (record.characterClass != troopClass) continue;
        for (auto& s : record.stats) {
            // Adds to the stored value, so 10 updated with 2.5 becomes 12.5. A class or stat that
            // is not in the table changes nothing, as no entry is created.
            if (s.stat == troopStat) s.value += value;
        }
    }
}

std::optional<StatManager> StatManager::FromJson(const nlohmann::json& json, bf::ContentReader& reader) {
    StatManager table;
    const nlohmann::json* classes = ReadArray(reader, json, "statCharacterClasses");
    if (!classes) return std::nullopt;
    for (std::size_t i = 0; i < classes->size(); ++i) {
        const nlohmann::json& item = (*classes)[i];
        if (!content_fields::IsRecord(reader, "statCharacterClasses", i, item)) return std::nullopt;
        bf::ContentReader r = Element(reader, "statCharacterClasses", i);
        StatCharacterClass record;
        record.characterClass = content_fields::ReadCharacterClass(r, item, "characterClass");
        const nlohmann::json* stats = ReadArray(r, item, "stats");
        // Has to come before the loop, which dereferences stats.
        if (r.Failed()) return std::nullopt;
        for (std::size_t j = 0; j < stats->size(); ++j) {
            if (!content_fields::IsRecord(r, "stats", j, (*stats)[j])) return std::nullopt;
            bf::ContentReader sr = Element(r, "stats", j);
            Stats s;
            s.stat = content_fields::ReadStat(sr, (*stats)[j], "stat");
            s.value = sr.Float((*stats)[j], "value");
            if (sr.Failed()) return std::nullopt;
            record.stats.push_back(s);
        }
        table.statCharacterClasses.push_back(std::move(record));
    }
    if (reader.Failed()) return std::nullopt;
    return table;
}

std::optional<StatManager> StatManager::Load(const bf::Content& content, bf::ContentError& error) {
    auto json = content.Load(CONTENT_PATH, &error);
    if (!json) return std::nullopt;
    bf::ContentReader reader(error, std::string(CONTENT_PATH) + ".json");
    return FromJson(*json, reader);
}
