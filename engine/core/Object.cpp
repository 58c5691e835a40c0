/*
 * Hands out object ids from one shared atomic counter, starting at 1, and keeps a per-thread
 * clone-context pointer.
 */
#include "engine/core/Object.hpp"

#include <atomic>

namespace bf {

std::uint64_t Object::NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next.fetch_add(1, std::memory_order_relaxed);
}

detail::CloneContext*& detail::CloneContext::Current() {
    thread_local CloneContext* current = nullptr;
    return current;
}

}  // namespace bf
