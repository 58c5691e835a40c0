#pragma once
// Multicast, synchronous events with scoped subscriptions.
//
//   bf::Event<int, float> damaged;
//   bf::Subscription sub = damaged.Subscribe([this](int id, float amount) { ... });
//   damaged.Raise(3, 12.5f);   // handlers run now, in subscription order
//
// Promises:
// - Handlers run in the order they subscribed; subscribing the same function twice delivers twice.
// - A Subscription unsubscribes when it is destroyed or Reset(), so a listener that holds its subscriptions
//   as members can never be called after it is gone.
// - A handler may unsubscribe itself or any other handler during a raise: removed handlers that have not run
//   yet are skipped; handlers added during a raise first hear the next raise.
// - An Event may be destroyed while Subscriptions to it still exist; they become inert.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace bf {

namespace detail {
struct EventSlotBase {
    bool connected = true;
    virtual ~EventSlotBase() = default;
};
struct EventCore {
    std::vector<std::shared_ptr<EventSlotBase>> slots;
    int raiseDepth = 0;
    bool needsCompaction = false;
    void Compact() {
        std::erase_if(slots, [](const std::shared_ptr<EventSlotBase>& s) { return !s->connected; });
        needsCompaction = false;
    }
};
}  // namespace detail

// Owns one connection; move-only. Destroying it (or Reset()) disconnects the handler.
class Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::EventCore> core, std::weak_ptr<detail::EventSlotBase> slot)
        : core_(std::move(core)), slot_(std::move(slot)) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& other) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            core_ = std::move(other.core_);
            slot_ = std::move(other.slot_);
        }
        return *this;
    }
    ~Subscription() { Reset(); }

    void Reset() {
        if (auto slot = slot_.lock()) {
            slot->connected = false;
            if (auto core = core_.lock()) {
                if (core->raiseDepth > 0) {
                    core->needsCompaction = true;
                } else {
                    core->Compact();
                }
            }
        }
        slot_.reset();
        core_.reset();
    }
    bool Connected() const {
        auto slot = slot_.lock();
        return slot && slot->connected && !core_.expired();
    }

private:
    std::weak_ptr<detail::EventCore> core_;
    std::weak_ptr<detail::EventSlotBase> slot_;
};

// A group of subscriptions released together (a component's handlers, say).
class SubscriptionSet {
public:
    void Add(Subscription s) { subs_.push_back(std::move(s)); }
    void Clear() { subs_.clear(); }
    bool Empty() const { return subs_.empty(); }

private:
    std::vector<Subscription> subs_;
};

template <class... Args>
class Event {
public:
    using Handler = std::function<void(Args...)>;

    Event() : core_(std::make_shared<detail::EventCore>()) {}
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    [[nodiscard]] Subscription Subscribe(Handler handler) {
        auto slot = std::make_shared<Slot>();
        slot->handler = std::move(handler);
        core_->slots.push_back(slot);
        return Subscription(core_, slot);
    }

    // Calls every connected handler now. Handlers may subscribe and unsubscribe freely meanwhile.
    void Raise(Args... args) {
        auto core = core_;  // keeps the slot list alive even if a handler destroys this Event
        const std::size_t count = core->slots.size();
        ++core->raiseDepth;
        for (std::size_t i = 0; i < count && i < core->slots.size(); ++i) {
            std::shared_ptr<detail::EventSlotBase> slot = core->slots[i];
            if (!slot->connected) continue;
            static_cast<Slot&>(*slot).handler(args...);
        }
        if (--core->raiseDepth == 0 && core->needsCompaction) core->Compact();
    }

    std::size_t SubscriberCount() const {
        std::size_t n = 0;
        for (const auto& s : core_->slots) n += s->connected ? 1 : 0;
        return n;
    }
    // Drops every handler (used when a process-wide hub is reset between tests).
    void Clear() {
        for (auto& s : core_->slots) s->connected = false;
        if (core_->raiseDepth > 0) {
            core_->needsCompaction = true;
        } else {
            core_->Compact();
        }
    }

private:
    struct Slot : detail::EventSlotBase {
        Handler handler;
    };
    std::shared_ptr<detail::EventCore> core_;
};

}  // namespace bf
