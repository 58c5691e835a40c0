/*
 * Loads the quest table from content and draws random quests from it. Load fetches the JSON and
 * passes it to FromJson, which fills the four lists through ReadQuestList and gives up at the
 * first fault, so a caller gets a complete table or none. The three random getters differ only in
 * the pool they hand to Draw, which copies records and leaves the table unchanged.
 */
#include "game/core/DailyQuestItem.hpp"

#include "game/core/ContentFields.hpp"

namespace {

// Appends to out while it reads, so a false return can leave the earlier quests there; FromJson
// then drops the whole table.
bool ReadQuestList(bf::ContentReader& reader, const nlohmann::json& json, const std::string& field,
                   std::size_t minimum, std::vector<DailyQuestConfig>& out) {
    const nlohmann::json* items = content_fields::ReadArray(reader, json, field);
    if (!items) return false;
    for (std::size_t i = 0; i < items->size(); ++i) {
        const nlohmann::json& item = (*items)[i];
        if (!content_fields::IsRecord(reader, field, i, item)) return false;
        bf::ContentReader r = content_fields::Element(reader, field, i);
        DailyQuestConfig q;
        q.type = content_fields::ReadDailyQuestType(r, item, "type");
        q.title = r.String(item, "title");
        q.description = r.String(item, "description");
        q.condition = r.Int(item, "condition");
        q.goldReward = r.IntOr(item, "goldReward", 0);
        q.diamondReward = r.IntOr(item, "diamondReward", 0);
        q.expReward = r.IntOr(item, "expReward", 0);
        // The range test waits until the other reads have succeeded, so it does not judge a
        // condition that could not be read.
        if (!r.Failed() && q.condition <= 0) r.Fail("condition", "must be greater than 0");
        if (r.Failed()) return false;
        out.push_back(std::move(q));
    }
    if (out.size() < minimum) {
        reader.Fail(field, "needs at least " + std::to_string(minimum) + " quests, found " +
                               std::to_string(out.size()));
        return false;
    }
    return true;
}

std::optional<std::vector<DailyQuestConfig>> Draw(const std::vector<DailyQuestConfig>& pool, int amount,
                                                  bf::Random& random) {
    // An amount of 0 gives an empty list, even from an empty pool, and does not reach the draw
    // below.
    if (amount < 0 || pool.size() < static_cast<std::size_t>(amount)) return std::nullopt;
    std::vector<DailyQuestConfig> result;
    std::vector<bool> taken(pool.size(), false);
    // The pool holds at least amount quests, so an untaken index is left on each pass. Repeats
    // grow with the share taken: when drawing 5 of 5, the last quest has a 1 in 5 chance per try
    // if Range is even.
    while (result.size() < static_cast<std::size_t>(amount)) {
        // The result indexes taken and pool directly, which relies on Range leaving out its upper
        // bound.
        const auto i = static_cast<std::size_t>(random.Range(0, static_cast<int>(pool.size())));
        if (taken[i]) continue;  // already drawn: draw again
        taken[i] = true;
        result.push_back(pool[i]);
    }
    return result;
}

}  // namespace

std::optional<std::vector<DailyQuestConfig>> DailyQuestItem::GetRandomClassicQuest(int amount,
                                                                                   bf::Random& random) const {
    return Draw(classicQuests, amount, random);
}
std::optional<std::vector<DailyQuestConfig>> DailyQuestItem::GetRandomGeneralQuest(int amount,
                                                                                   bf::Random& random) const {
    return Draw(generalQuests, amount, random);
}
std::optional<std::vector<DailyQuestConfig>> DailyQuestItem::GetRandomZombieQuest(int amount,
                                                                                  bf::Random& random) const {
    return Draw(zombieQuests, amount, random);
}

std::vector<DailyQuestConfig> DailyQuestItem::GetAllQuest() const {
    std::vector<DailyQuestConfig> all = generalQuests;
    all.insert(all.end(), classicQuests.begin(), classicQuests.end());
    all.insert(all.end(), zombieQuests.begin(), zombieQuests.end());
    return all;
}

std::optional<DailyQuestItem> DailyQuestItem::FromJson(const nlohmann::json& json, bf::ContentReader& reader) {
    DailyQuestItem table;
    const std::size_t pool = QUESTS_PER_POOL;
    // Reading stops at the first list that fails. The achievement list has a minimum of 0, so it
    // may be empty, but the field must still be an array.
    if (!ReadQuestList(reader, json, "generalQuests", pool, table.generalQuests) ||
        !ReadQuestList(reader, json, "classicQuests", pool, table.classicQuests) ||
        !ReadQuestList(reader, json, "zombieQuests", pool, table.zombieQuests) ||
        !ReadQuestList(reader, json, "achievement", 0, table.achievement)) {
        return std::nullopt;
    }
    return table;
}

std::optional<DailyQuestItem> DailyQuestItem::Load(const bf::Content& content, bf::ContentError& error) {
    auto json = content.Load(CONTENT_PATH, &error);
    if (!json) return std::nullopt;
    bf::ContentReader reader(error, std::string(CONTENT_PATH) + ".json");
    return FromJson(*json, reader);
}
