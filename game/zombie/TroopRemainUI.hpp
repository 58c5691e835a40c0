#pragma once
// TroopRemainUI: one class's entry in the surviving-troops pop-up: the class's figure and "x" + count.
#include "engine/core/Core.hpp"
#include "engine/ui/Text.hpp"

class TroopRemainUI : public bf::Component {
    BF_COMPONENT(TroopRemainUI)
public:
    bf::Ref<bf::Text> amountText;
    void UpdateInfor(int amount);
};
