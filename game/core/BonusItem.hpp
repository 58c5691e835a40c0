#pragma once
// A battle item record; every item is one file in the folder "BonusItem/HelpfulItem".
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Content.hpp"
#include "game/core/GameTypes.hpp"

class BonusItem {
public:
    static constexpr const char* CONTENT_FOLDER = "BonusItem/HelpfulItem";

    BonusType bonusType = BonusType::IncreaseAttackSpeed;
    std::string itemName;
    std::string itemDescription;
    CharacterClass characterClass = CharacterClass::None;  // the class the shop shows with it
    int troopType = 0;        // troop type the item acts on (summoned type, or the miner for the mining boost)
    float impactTime = 0.0f;  // boost duration in seconds
    int spawnAmount = 0;      // troops a summon places
    std::string icon;         // picture name
    int price = 0;            // shop price in diamonds
    bool isUsing = false;     // when set the item cannot be used

    static std::optional<BonusItem> FromJson(const nlohmann::json& json, bf::ContentReader& reader);
    // Every item of the folder in name order.
    static std::optional<std::vector<BonusItem>> LoadAll(const bf::Content& content, bf::ContentError& error);
};
