#pragma once
// The profile as one JSON object for --dump-profile: every stored key, in key order, with its type and
// value, e.g. {"level": {"type": "int", "value": 3}, "last-day": {"type": "string", "value": "..."}}.
#include <string>
#include <vector>

#include "engine/store/KeyValueStore.hpp"

class ProfileDump {
public:
    static std::string ToJson(const std::vector<bf::StoreEntry>& entries);
};
