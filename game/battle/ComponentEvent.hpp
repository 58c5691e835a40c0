#pragma once
// An event held by a component. A copy of the component (Instantiate) gets a new event with no handlers.
#include "engine/core/Event.hpp"

template <class... Args>
class ComponentEvent : public bf::Event<Args...> {
public:
    ComponentEvent() = default;
    ComponentEvent(const ComponentEvent&) : bf::Event<Args...>() {}
    ComponentEvent& operator=(const ComponentEvent&) { return *this; }
};
