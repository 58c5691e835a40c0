#pragma once
// The game's own checks for headless scripts:
//   expect store KEY VALUE       the profile holds KEY with exactly that value (ints and floats in decimal)
//   expect store-part KEY TEXT   the profile's text under KEY contains TEXT ("Login:1")
//   expect quests N              today's quest list holds N quests
//   expect notice WORD...        the last notice shown (a refusal's reason, the no-video notice) contains
//                                the words, in any case
//   expect reminder ID FIELD TEXT  the scheduled reminder ID's FIELD (channel, fire_time, title, text,
//                                  repeat_seconds) reads TEXT, in notifications.db of the profile folder
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.hpp"

namespace bf {
class ScriptRunner;
}

class GameScriptChecks {
public:
    static void Register(bf::ScriptRunner& runner, const std::filesystem::path& profileDir = {});
    // The stored value of key as text, or none when it is not stored.
    static std::optional<std::string> StoredText(const std::string& key);
    static bool ContainsIgnoringCase(const std::string& text, const std::string& part);
};
