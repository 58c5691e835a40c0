#pragma once
// A component's event subscriptions. A copy of a component (Instantiate) starts with none of its own: the
// copy subscribes for itself when it starts.
#include "engine/core/Event.hpp"

class OwnedSubscriptions {
public:
    OwnedSubscriptions() = default;
    OwnedSubscriptions(const OwnedSubscriptions&) {}
    OwnedSubscriptions& operator=(const OwnedSubscriptions&) { return *this; }
    void Add(bf::Subscription s) { set_.Add(std::move(s)); }
    void Clear() { set_.Clear(); }
    bool Empty() const { return set_.Empty(); }

private:
    bf::SubscriptionSet set_;
};
