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

    // An action without arguments or result; every ad request carries a follow-up and a tracking action.
    using GameCallback = std::function<void()>;
};
