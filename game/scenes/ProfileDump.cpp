#include "game/scenes/ProfileDump.hpp"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/CharConv.hpp"

namespace {

// A float as the shortest decimal that reads back as the same float (0.1f prints 0.1, not 0.100000001).
nlohmann::json FloatValue(float value) {
    if (!std::isfinite(value)) return nullptr;  // JSON has no NaN or infinity
    char buffer[32];
    const auto [end, ec] = bf::ToChars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return static_cast<double>(value);
    return std::strtod(std::string(buffer, end).c_str(), nullptr);
}

}  // namespace

std::string ProfileDump::ToJson(const std::vector<bf::StoreEntry>& entries) {
    // A sorted map, not an insertion-ordered one: its inserts stay cheap with many thousands of keys, and
    // its byte order is the order the store lists them in.
    nlohmann::json dump = nlohmann::json::object();
    for (const bf::StoreEntry& entry : entries) {
        nlohmann::json item;
        switch (entry.type) {
            case bf::StoreType::Int:
                item["type"] = "int";
                item["value"] = entry.intValue;
                break;
            case bf::StoreType::Float:
                item["type"] = "float";
                item["value"] = FloatValue(entry.floatValue);
                break;
            case bf::StoreType::String:
                item["type"] = "string";
                item["value"] = entry.stringValue;
                break;
        }
        dump[entry.key] = std::move(item);
    }
    // A string that is not valid UTF-8 is shown with replacement characters rather than stopping the dump.
    return dump.dump(2, ' ', false, nlohmann::json::error_handler_t::replace);
}
