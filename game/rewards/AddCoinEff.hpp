#pragma once
// A coin and its glow shown together where gold is added; a holder of two pictures with no behaviour of its
// own (the screens that use it switch them on and off).
#include "engine/core/Core.hpp"

class AddCoinEff : public bf::Component {
    BF_COMPONENT(AddCoinEff)
public:
    bf::Ref<bf::GameObject> coin;
    bf::Ref<bf::GameObject> lightImage;
};
