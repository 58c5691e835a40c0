#pragma once
// Makes the toggles that name it (Toggle::group) mutually exclusive: at most one is on.
#include <vector>

#include "engine/core/Core.hpp"

namespace bf {

class Toggle;

class ToggleGroup : public Component {
    BF_COMPONENT(ToggleGroup)
public:
    bool allowSwitchOff = false;  // whether the toggle that is on may be clicked off

    // The toggles of this group in the scene (inactive ones included), in creation order.
    std::vector<Toggle*> Toggles() const;
    std::vector<Toggle*> ActiveToggles() const;  // the ones that are on
    bool AnyTogglesOn() const { return !ActiveToggles().empty(); }
    // Called by a toggle of the group that turned on: turns the others off (with notification).
    void NotifyToggleOn(Toggle& toggle);
    void SetAllTogglesOff();
};

}  // namespace bf
