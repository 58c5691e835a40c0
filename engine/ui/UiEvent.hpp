#pragma once
// A copyable list of handlers for the UI's own events (a button's onClick, a slider's onValueChanged).
//
// Unlike bf::Event, a UiEvent is copied with its component, so Instantiate keeps the handlers of a template's
// buttons. A handler that captures `this` of some component keeps pointing at that component, not at a
// copy: bind such handlers after Instantiate, or capture Refs.
//
// Promises: handlers run in the order they were added; a handler may add or remove handlers (itself
// included) while the event runs: removed ones that have not run yet are skipped, added ones first run at
// the next Invoke.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace bf {

template <class... Args>
class UiEvent {
public:
    using Handler = std::function<void(Args...)>;
    using ListenerId = std::uint64_t;

    // Returns an id for RemoveListener.
    ListenerId AddListener(Handler handler) {
        const ListenerId id = nextId_++;
        entries_.push_back({id, std::make_shared<Handler>(std::move(handler))});
        return id;
    }
    void RemoveListener(ListenerId id) {
        std::erase_if(entries_, [id](const Entry& e) { return e.id == id; });
    }
    void RemoveAllListeners() { entries_.clear(); }
    std::size_t ListenerCount() const { return entries_.size(); }

    void Invoke(Args... args) {
        const std::vector<Entry> snapshot = entries_;  // handlers may edit the list meanwhile
        for (const Entry& e : snapshot) {
            if (!Contains(e.id)) continue;
            std::shared_ptr<Handler> keep = e.handler;  // survives a RemoveAllListeners inside the call
            (*keep)(args...);
        }
    }

private:
    struct Entry {
        ListenerId id;
        std::shared_ptr<Handler> handler;
    };
    bool Contains(ListenerId id) const {
        for (const Entry& e : entries_) {
            if (e.id == id) return true;
        }
        return false;
    }
    std::vector<Entry> entries_;
    ListenerId nextId_ = 1;
};

}  // namespace bf
