#pragma once
// A floating coin amount ("+N" gold picked up on the field), the coin twin of DamageText.
#include <string>

#include "engine/core/Core.hpp"
#include "engine/ui/Text.hpp"

class CoinText : public bf::Component {
    BF_COMPONENT(CoinText)
public:
    bf::Ref<bf::Text> coinText;
    std::string prefix;  // written before the number ("+")
    // Shows the amount rounded to a whole number, after the prefix.
    void SetValue(float amount);
};
