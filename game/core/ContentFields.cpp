/*
 * Reads enums, lists and list elements out of parsed JSON and reports what is wrong through the
 * bf::ContentReader passed in. The enum readers share one template that fetches an integer and
 * converts it, and the list readers share ReadArray. What they return after a failure is only a
 * placeholder, so a caller must test Failed() before using it. ParseText comes before all this: it
 * turns raw text into the JSON the readers take, and a parse exception into a ContentError.
 */
#include "game/core/ContentFields.hpp"

namespace content_fields {
namespace {

// On failure the result is the enum value for 0, which may itself be a real value, so the result
// alone cannot show that the read failed.
template <class E, class FromInt>
E ReadEnum(bf::ContentReader& r, const nlohmann::json& obj, const std::string& field, FromInt fromInt,
           const char* enumName) {
    // The earlier state shows whether this very read failed. If it did, returning at once avoids a
    // second fault about a number that was never read.
    const bool before = r.Failed();
    const int raw = r.Int(obj, field);
    if (r.Failed() && !before) return static_cast<E>(0);
    const auto value = fromInt(raw);
    if (!value) {
        r.Fail(field, std::to_string(raw) + " is not a " + enumName + " value");
        return static_cast<E>(0);
    }
    return *value;
}

}  // namespace

CharacterClass ReadCharacterClass(bf::ContentReader& r, const nlohmann::json& obj, const std::string& field) {
    return ReadEnum<CharacterClass>(r, obj, field, CharacterClassFromInt, "CharacterClass");
}
Stat ReadStat(bf::ContentReader& r, const nlohmann::json& obj, const std::string& field) {
    return ReadEnum<Stat>(r, obj, field, StatFromInt, "Stat");
}
BonusType ReadBonusType(bf::ContentReader& r, const nlohmann::json& obj, const std::string& field) {
    return ReadEnum<BonusType>(r, obj, field, BonusTypeFromInt, "BonusType");
}
DailyQuestType ReadDailyQuestType(bf::ContentReader& r, const nlohmann::json& obj, const std::string& field) {
    return ReadEnum<DailyQuestType>(r, obj, field, DailyQuestTypeFromInt, "DailyQuestType");
}
MapType ReadMapType(bf::ContentReader& r, const nlohmann::json& obj, const std::string& field) {
    return ReadEnum<MapType>(r, obj, field, MapTypeFromInt, "MapType");
}
CharacterLevel ReadCharacterLevel(bf::ContentReader& r, const nlohmann::json& obj, const std::string& field) {
    return ReadEnum<CharacterLevel>(r, obj, field, CharacterLevelFromInt, "CharacterLevel");
}

const nlohmann::json* ReadArray(bf::ContentReader& r, const nlohmann::json& obj, const std::string& field) {
    const bool before = r.Failed();
    const nlohmann::json& array = r.Array(obj, field);
    if (r.Failed() && !before) return nullptr;
    // A reader that had already failed before the call gets past the test above, so the type is
    // checked here before callers index the value.
    if (!array.is_array()) {
        r.Fail(field, "expected an array");
        return nullptr;
    }
    return &array;
}

std::vector<int> ReadIntList(bf::ContentReader& r, const nlohmann::json& obj, const std::string& field) {
    std::vector<int> out;
    const nlohmann::json* array = ReadArray(r, obj, field);
    if (!array) return out;
    for (std::size_t i = 0; i < array->size(); ++i) {
        const nlohmann::json& v = (*array)[i];
        // A float such as 2.0 is refused too. For [3, "x"] in the field "ids" the fault lands on
        // "ids[1]", and the 3 already read is dropped.
        if (!v.is_number_integer()) {
            r.Fail(field + "[" + std::to_string(i) + "]", "expected an integer, found " + std::string(v.type_name()));
            return {};
        }
        out.push_back(v.get<int>());
    }
    return out;
}

std::vector<std::string> ReadStringList(bf::ContentReader& r, const nlohmann::json& obj, const std::string& field) {
    std::vector<std::string> out;
    const nlohmann::json* array = ReadArray(r, obj, field);
    if (!array) return out;
    for (std::size_t i = 0; i < array->size(); ++i) {
        const nlohmann::json& v = (*array)[i];
        if (!v.is_string()) {
            r.Fail(field + "[" + std::to_string(i) + "]", "expected a string, found " + std::string(v.type_name()));
            return {};
        }
        out.push_back(v.get<std::string>());
    }
    return out;
}

bool IsRecord(bf::ContentReader& r, const std::string& field, std::size_t index, const nlohmann::json& item) {
    if (item.is_object()) return true;
    r.Fail(field + "[" + std::to_string(index) + "]", "expected an object, found " + std::string(item.type_name()));
    return false;
}

bf::ContentReader Element(const bf::ContentReader& r, const std::string& field, std::size_t index) {
    return r.Nested(field + "[" + std::to_string(index) + "]");
}

bool ParseText(const std::string& text, const std::string& file, nlohmann::json& out, bf::ContentError& error) {
    try {
        // out is assigned only once parse has returned, so a refused text leaves it as it was.
        out = nlohmann::json::parse(text);
        return true;
    } catch (const nlohmann::json::exception& e) {
        // Not only syntax: a number too large for a double ("1e999") is refused as out of range.
        error.file = file;
        error.field = "";
        error.message = e.what();
        return false;
    }
}

}  // namespace content_fields
