#pragma once
// The achievement tab: one row per achievement of the quest content, in content order, never re-ordered.
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/ui/Button.hpp"
#include "game/rewards/Achievement.hpp"

class AchievementUI : public bf::Component {
    BF_COMPONENT(AchievementUI)
public:
    std::vector<bf::Ref<Achievement>> achievementItems;  // the row slots
    bf::Ref<bf::Button> closeButton;

    void OnEnable() override;
    void ClearAllItem();
    void CreateAllItem();
};
