/*
 * Finds a group's toggles by searching the scene on each call rather than keeping a list, so a
 * toggle joins or leaves by changing its group reference alone; the other methods all build on
 * that search.
 */
#include "engine/ui/ToggleGroup.hpp"

#include "engine/ui/Toggle.hpp"

namespace bf {

std::vector<Toggle*> ToggleGroup::Toggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : scene().FindObjectsOfType<Toggle>(true)) {
        if (t->group.Get() == this) out.push_back(t);
    }
    return out;
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
    std::vector<Toggle*> out;
    for (Toggle* t : Toggles()) {
        if (t->isOn()) out.push_back(t);
    }
    return out;
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle) {
    for (Toggle* t : Toggles()) {
        if (t != &toggle && t->isOn()) t->SetIsOn(false);
    }
}

void ToggleGroup::SetAllTogglesOff() {
    for (Toggle* t : Toggles()) t->SetIsOn(false);
}

}  // namespace bf
