#pragma once
// Rules the game fixes in code (not tuning values; those are content or remote configuration).
#include <functional>

class GameConstant {
public:
    // Lanes run between these world heights; a unit's body is scaled by 0.9 - (y + 4) / 25.
    static constexpr float MIN_Y = -4.0f;
    static constexpr float MAX_Y = 1.0f;
    static constexpr float MAP_WITDH = 54.0f;
    // Population cap of the player's army.
    static constexpr int MAX_TROOP = 50;
    // Most treasure keys the player can hold.
    static constexpr int MAX_KEY_TREASURE = 3;

    // Tags that tell sides and roles apart in sensing areas, weapons, borders and ore.
    static constexpr const char* PLAYER_TROOPER_TAG = "Player Trooper";
    static constexpr const char* ENEMY_TROOPER_TAG = "Enemy Trooper";
    static constexpr const char* PICK_AXE_TAG = "Pick axe";

    // An action without arguments or result; every ad request carries a follow-up and a tracking action.
    using GameCallback = std::function<void()>;
};
