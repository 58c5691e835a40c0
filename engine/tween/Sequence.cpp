/*
 * Builds a sequence's timeline by adding entries to its record. The tween methods go through
 * TweenManager::Place, which checks both records and moves the cursor; the interval and callback
 * methods edit the record here and so test isSequence and locked themselves.
 */
#include "engine/tween/Sequence.hpp"

#include <algorithm>

#include "engine/tween/TweenManager.hpp"
#include "engine/tween/TweenRecord.hpp"

namespace bf {

Sequence& Sequence::Append(const Tween& tween) {
    if (TweenManager* m = Manager()) {
        if (auto* s = m->Live(id())) m->Place(s->id, s->cursor, tween.id());
    }
    return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
    if (TweenManager* m = Manager()) {
        if (auto* s = m->Live(id())) m->Place(s->id, s->lastStart, tween.id());
    }
    return *this;
}

Sequence& Sequence::Insert(float at, const Tween& tween) {
    if (TweenManager* m = Manager()) m->Place(id(), std::max(0.0f, at), tween.id());
    return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
    if (TweenManager* m = Manager()) {
        // lastStart is left alone, so a Join after the gap still lines up with the tween placed
        // before it.
        if (auto* s = m->Live(id()); s && s->isSequence && !s->locked) s->cursor += std::max(0.0f, seconds);
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
    if (TweenManager* m = Manager()) {
        if (auto* s = m->Live(id()); s && s->isSequence && !s->locked) {
            // Tween id 0 marks a callback entry. It takes no time, so the cursor stays.
            s->entries.push_back({s->cursor, 0, std::move(fn), false});
        }
    }
    return *this;
}

Sequence& Sequence::InsertCallback(float at, std::function<void()> fn) {
    if (TweenManager* m = Manager()) {
        if (auto* s = m->Live(id()); s && s->isSequence && !s->locked) {
            const double when = std::max(0.0f, at);
            s->entries.push_back({when, 0, std::move(fn), false});
            // A callback past the end lengthens the sequence: with the cursor at 1, one at 3 moves
            // it to 3.
            s->cursor = std::max(s->cursor, when);
        }
    }
    return *this;
}

float Sequence::Duration() const {
    TweenManager* m = Manager();
    auto* s = m ? m->Live(id()) : nullptr;
    return s ? static_cast<float>(m->Length(*s)) : 0.0f;
}

}  // namespace bf
