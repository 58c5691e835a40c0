#include "game/scenes/GameScriptChecks.hpp"

#include <charconv>

#include "engine/app/ScriptRunner.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"

std::optional<std::string> GameScriptChecks::StoredText(const std::string& key) {
    bf::KeyValueStore* store = PlayerPrefController::GetStore();
    if (!store) return std::nullopt;
    for (const bf::StoreEntry& entry : store->Entries()) {
        if (entry.key != key) continue;
        switch (entry.type) {
            case bf::StoreType::Int: return std::to_string(entry.intValue);
            case bf::StoreType::Float: {
                char buffer[32];
                const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, entry.floatValue);
                return ec == std::errc() ? std::string(buffer, end) : std::string("?");
            }
            case bf::StoreType::String: return entry.stringValue;
        }
    }
    return std::nullopt;
}

void GameScriptChecks::Register(bf::ScriptRunner& runner) {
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
        if (stored->find(args[1]) == std::string::npos) return "\"" + args[0] + "\" holds \"" + *stored + "\"";
        return "";
    });
    runner.AddExpect("quests", [](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 1) return "expect quests takes N";
        const std::size_t count = MainModel::todayQuestClass ? MainModel::todayQuestClass->todayQuestList.size() : 0;
        if (std::to_string(count) != args[0]) return "today's list holds " + std::to_string(count) + " quests";
        return "";
    });
}
