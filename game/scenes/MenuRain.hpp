#pragma once
// MenuRain: night rain over a menu panel. Thin slanted streaks fall across its rectangle and start again at
// the top; they never catch the pointer. Started and stopped by switching its object on and off.
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/ui/RectTransform.hpp"

class MenuRain : public bf::Component {
    BF_COMPONENT(MenuRain)
public:
    int drops = 70;
    float speed = 1500.0f;  // canvas pixels a second

    void Start() override;
    void Update() override;

private:
    std::vector<bf::Ref<bf::RectTransform>> streaks_;
};
