#pragma once
// Field readers for the game's enums and lists inside content records, on top of bf::ContentReader: a value
// that names no enum value, or a list element of the wrong type, fails the reader with the field's path.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/content/Content.hpp"
#include "game/core/GameTypes.hpp"

namespace content_fields {

CharacterClass ReadCharacterClass(bf::ContentReader& r, const nlohmann::json& obj, const std::string& field);
Stat ReadStat(bf::ContentReader& r, const nlohmann::json& obj, const std::string& field);
BonusType ReadBonusType(bf::ContentReader& r, const nlohmann::json& obj, const std::string& field);
DailyQuestType ReadDailyQuestType(bf::ContentReader& r, const nlohmann::json& obj, const std::string& field);
MapType ReadMapType(bf::ContentReader& r, const nlohmann::json& obj, const std::string& field);
CharacterLevel ReadCharacterLevel(bf::ContentReader& r, const nlohmann::json& obj, const std::string& field);

std::vector<int> ReadIntList(bf::ContentReader& r, const nlohmann::json& obj, const std::string& field);
std::vector<std::string> ReadStringList(bf::ContentReader& r, const nlohmann::json& obj, const std::string& field);

// The elements of an array field, or none (reader failed) when the field is missing or not an array.
const nlohmann::json* ReadArray(bf::ContentReader& r, const nlohmann::json& obj, const std::string& field);

// Fails r on "<field>[i]" unless the element is a JSON object (a record).
bool IsRecord(bf::ContentReader& r, const std::string& field, std::size_t index, const nlohmann::json& item);

// A reader for element i of an array field: its faults are reported as "<field>[i].<member>".
bf::ContentReader Element(const bf::ContentReader& r, const std::string& field, std::size_t index);

// Parses a whole shipped text (for texts that arrive as strings, not through Content::Load). On a syntax
// error fills error with the file and the parser's message.
bool ParseText(const std::string& text, const std::string& file, nlohmann::json& out, bf::ContentError& error);

}  // namespace content_fields
