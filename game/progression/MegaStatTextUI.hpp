#pragma once
// One stat row of the mega upgrade tab: on the left the row's label and the stat's value now, on the right
// the value and the next class level's bonus ("12.5 + <color=#CD794D>15%").
#include <string>

#include "engine/core/Core.hpp"

namespace bf {
class Text;
}

class MegaStatTextUI : public bf::Component {
    BF_COMPONENT(MegaStatTextUI)
public:
    static constexpr const char* LEFT_TEXT = "left-side-text";
    static constexpr const char* RIGHT_TEXT = "right-side-text";

    std::string statName;
    bf::Ref<bf::Text> leftText;
    bf::Ref<bf::Text> rightText;

    // Finds the two texts among the children by name.
    void Awake() override;
    void UpdateContent(float oldStatValue, int bonusPercentage);

private:
    void FindTexts();
};
