/*
 * Adds the game's expectations to the script runner. Each check first tests its argument count,
 * then reads the game's state at the moment it runs, and returns an empty string when the
 * expectation holds or a sentence telling what was found instead. The two store checks share
 * StoredText, which turns a stored value of any type into text, so the comparisons are made on
 * strings.
 */
#include "game/scenes/GameScriptChecks.hpp"

#include <cctype>
#include <charconv>

#include "engine/app/ScriptRunner.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/services/NotificationManager.hpp"

// Goes through the store's entries until the key matches exactly. A missing store and a missing
// key both give no value, whereas a stored empty string is a value.
std::optional<std::string> GameScriptChecks::StoredText(const std::string& key) {
    bf::KeyValueStore* store = PlayerPrefController::GetStore();
    if (!store) return std::nullopt;
    for (const bf::StoreEntry& entry : store->Entries()) {
        if (entry.key != key) continue;
        switch (entry.type) {
            case bf::StoreType::Int:
                return std::to_string(entry.intValue);
            case bf::StoreType::Float: {
                char buffer[32];
                // Writes the shortest decimal form that reads back as the same number, whatever
                // the locale: 0.5 gives "0.5" and 1.0 gives "1", so a script must expect "1", not
                // "1.0". No terminating zero is written, hence the string is built from both ends.
                const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, entry.floatValue);
                return ec == std::errc() ? std::string(buffer, end) : std::string("?");
            }
            case bf::StoreType::String:
                return entry.stringValue;
        }
    }
    return std::nullopt;
}

// Lowers copies of both texts and searches byte by byte. An empty part is found in every text.
bool GameScriptChecks::ContainsIgnoringCase(const std::string& text, const std::string& part) {
    const auto lower = [](std::string s) {
        // The cast matters where char is signed: std::tolower is undefined for negative values
        // other than EOF.
        for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        return s;
    };
    return lower(text).find(lower(part)) != std::string::npos;
}

void GameScriptChecks::Register(bf::ScriptRunner& runner, const std::filesystem::path& profileDir) {
    // The folder is captured by copy, because the check runs after Register has returned.
    runner.AddExpect("reminder", [profileDir](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 3) return "expect reminder takes ID FIELD TEXT";
        // The schedule is read anew at each check. Ids are compared as text, so "7" finds reminder
        // 7 but "07" does not, and the first reminder with the id decides the result.
        for (const ScheduledReminder& r : NotificationManager::ReadSchedule(profileDir)) {
            if (std::to_string(r.id) != args[0]) continue;
            const std::string& field = args[1];
            const std::string value = field == "channel"          ? r.channel
                                      : field == "fire_time"      ? r.fireTime
                                      : field == "title"          ? r.title
                                      : field == "text"           ? r.text
                                      : field == "repeat_seconds" ? std::to_string(r.repeatSeconds)
                                                                  : std::string("?");
            if (value == "?") return "a reminder has no field \"" + field + "\"";
            if (value != args[2]) return "reminder " + args[0] + "'s " + field + " is \"" + value + "\"";
            return "";
        }
        return "no reminder " + args[0] + " is scheduled in " + (profileDir / NotificationManager::FILE_NAME).string();
    });
    runner.AddExpect("store", [](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 2) return "expect store takes KEY VALUE";
        const auto stored = StoredText(args[0]);
        if (!stored) return "the profile holds no \"" + args[0] + "\"";
        if (*stored != args[1]) return "\"" + args[0] + "\" holds \"" + *stored + "\"";
        return "";
    });
    runner.AddExpect("store-part", [](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 2) return "expect store-part takes KEY TEXT";
        const auto stored = StoredText(args[0]);
        if (!stored) return "the profile holds no \"" + args[0] + "\"";
        // Unlike the notice check, this search minds upper and lower case.
        if (stored->find(args[1]) == std::string::npos) return "\"" + args[0] + "\" holds \"" + *stored + "\"";
        return "";
    });
    runner.AddExpect("notice", [](const std::vector<std::string>& args) -> std::string {
        if (args.empty()) return "expect notice takes WORD";
        std::string want;
        // Joins the words with single spaces, so "no" and "video" become "no video" and must
        // appear in the notice in that order, next to each other.
        for (const std::string& a : args) want += (want.empty() ? "" : " ") + a;
        const std::string& shown = MainController::LastNotice();
        if (shown.empty()) return "no notice was shown";
        if (!ContainsIgnoringCase(shown, want)) return "the last notice was \"" + shown + "\"";
        return "";
    });
    runner.AddExpect("quests", [](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 1) return "expect quests takes N";
        // A list that does not exist yet counts as 0, so "expect quests 0" passes then too.
        const std::size_t count = MainModel::todayQuestClass ? MainModel::todayQuestClass->todayQuestList.size() : 0;
        if (std::to_string(count) != args[0]) return "today's list holds " + std::to_string(count) + " quests";
        return "";
    });
}
