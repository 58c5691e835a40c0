#pragma once
// The troop unlock table ("TroopUnlockManager"): the normal-mode level from which each class is available.
#include <optional>
#include <vector>

#include "engine/content/Content.hpp"
#include "game/core/GameTypes.hpp"

struct TroopUnlockCondition {
    CharacterClass characterClass = CharacterClass::Archer;
    int levelToUnlock = 0;  // compared with the stored "level" index
};

class TroopUnlockManager {
public:
    static constexpr const char* CONTENT_PATH = "TroopUnlockManager";

    std::vector<TroopUnlockCondition> conditions;

    // levelToUnlock of the first condition for the class; 0 (available from the start) when it has none.
    int GetCondidtion(CharacterClass choosenClass) const;

    static std::optional<TroopUnlockManager> FromJson(const nlohmann::json& json, bf::ContentReader& reader);
    static std::optional<TroopUnlockManager> Load(const bf::Content& content, bf::ContentError& error);
};
