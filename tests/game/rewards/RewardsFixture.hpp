#pragma once
// The core game fixture, plus quest records made on the spot.
#include <string>

#include "../core/GameCoreFixture.hpp"
#include "game/core/GameTypes.hpp"

inline DailyQuestConfig MakeQuest(DailyQuestType type, const std::string& description, int condition, int gold = 0,
                                  int diamonds = 0, int exp = 0) {
    DailyQuestConfig q;
    q.type = type;
    q.title = description;
    q.description = description;
    q.condition = condition;
    q.goldReward = gold;
    q.diamondReward = diamonds;
    q.expReward = exp;
    return q;
}
