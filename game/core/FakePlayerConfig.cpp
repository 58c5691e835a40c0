/*
 * Parses the shipped leaderboard text into a list of players and looks them up by id. Parse goes
 * from text to JSON to records and returns none at the first fault, so no partly read list gets
 * out.
 */
#include "game/core/FakePlayerConfig.hpp"

#include "game/core/ContentFields.hpp"

std::optional<FakePlayer> FakePlayerConfig::GetItem(int id) const {
    // Parse does not refuse duplicate ids, so the order in the text decides which player is found.
    // The caller gets a copy.
    for (const auto& p : leaderboard) {
        if (p.id == id) return p;
    }
    return std::nullopt;
}

std::optional<FakePlayerConfig> FakePlayerConfig::Parse(const std::string& text, bf::ContentError& error,
                                                        const std::string& file) {
    nlohmann::json json;
    if (!content_fields::ParseText(text, file, json, error)) return std::nullopt;
    bf::ContentReader reader(error, file);
    if (!json.is_object()) {
        reader.Fail("", "expected an object with the member \"leaderboard\"");
        return std::nullopt;
    }
    FakePlayerConfig result;
    // A missing leaderboard is not a fault and gives an empty list, while one that is present but
    // not an array fails.
    if (!json.contains("leaderboard")) return result;
    const nlohmann::json* items = content_fields::ReadArray(reader, json, "leaderboard");
    if (!items) return std::nullopt;
    for (std::size_t i = 0; i < items->size(); ++i) {
        const nlohmann::json& item = (*items)[i];
        if (!content_fields::IsRecord(reader, "leaderboard", i, item)) return std::nullopt;
        bf::ContentReader r = content_fields::Element(reader, "leaderboard", i);
        FakePlayer p;
        p.id = r.IntOr(item, "id", 0);
        p.name = r.StringOr(item, "name", "");
        p.score = r.IntOr(item, "score", 0);
        if (r.Failed()) return std::nullopt;
        result.leaderboard.push_back(std::move(p));
    }
    return result;
}
