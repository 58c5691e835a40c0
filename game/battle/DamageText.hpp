#pragma once
// DamageText: a floating number over a hit.
#include "engine/core/Core.hpp"
#include "engine/ui/Text.hpp"

namespace bf {
class Text;
}

class DamageText : public bf::Component {
    BF_COMPONENT(DamageText)
public:
    bf::Ref<bf::Text> text;
    // Shows the amount rounded to a whole number.
    void SetValue(float amount);
};
