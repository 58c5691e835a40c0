#pragma once
// The daily quest screen. For now only its static list draw, which the day rollover at boot runs; the
// screen itself comes with the rewards screens.
#include "engine/core/Core.hpp"

class DailyQuestUI : public bf::Component {
    BF_COMPONENT(DailyQuestUI)
public:
    // Appends to today's list 5 quests drawn from the classic pool, then 5 from the general pool, then 5 from
    // the zombie pool (distinct within each pool, in draw order, from the gameplay generator), stores the
    // list and stamps "last-day" with the current local moment. A pool holding fewer than 5 quests adds
    // nothing (and is reported); the others still do.
    static void CreateListQuest();
    // Whether one of today's quests can be claimed now: its counter has reached its condition and it is not
    // claimed yet. Quests without a counter get one at 0.
    static bool HasQuestClaimable();
};
