/*
 * Turns a JSON text into a list of quest entries and finds an entry by its id. Parse yields either
 * the whole list or nothing: one record that cannot be read discards those read before it.
 */
#include "game/core/Quests.hpp"

#include "game/core/ContentFields.hpp"

std::optional<QuestItem> Quests::GetItem(int id) const {
    for (const auto& q : quests) {
        // A linear scan that hands back a copy, so changing the result leaves the list as it was.
        if (q.id == id) return q;
    }
    return std::nullopt;
}

std::optional<Quests> Quests::Parse(const std::string& text, bf::ContentError& error, const std::string& file) {
    nlohmann::json json;
    if (!content_fields::ParseText(text, file, json, error)) return std::nullopt;
    bf::ContentReader reader(error, file);
    if (!json.is_object()) {
        reader.Fail("", "expected an object with the member \"quests\"");
        return std::nullopt;
    }
    Quests result;
    // An object without the member is a valid, empty list, whereas a member that cannot be read as
    // an array fails the parse.
    if (!json.contains("quests")) return result;
    const nlohmann::json* items = content_fields::ReadArray(reader, json, "quests");
    if (!items) return std::nullopt;
    for (std::size_t i = 0; i < items->size(); ++i) {
        const nlohmann::json& item = (*items)[i];
        if (!content_fields::IsRecord(reader, "quests", i, item)) return std::nullopt;
        bf::ContentReader r = content_fields::Element(reader, "quests", i);
        QuestItem q;
        q.id = r.IntOr(item, "id", 0);
        q.type = r.StringOr(item, "type", "");
        q.title = r.StringOr(item, "title", "");
        q.description = r.StringOr(item, "description", "");
        q.condition = r.IntOr(item, "condition", 0);
        q.gold_reward = r.IntOr(item, "gold_reward", 0);
        q.diamond_reward = r.IntOr(item, "diamond_reward", 0);
        // One test after the seven reads covers them together.
        if (r.Failed()) return std::nullopt;
        result.quests.push_back(std::move(q));
    }
    return result;
}
