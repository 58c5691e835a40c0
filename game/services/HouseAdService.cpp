/*
 * Decides whether a request finds an ad, passes ads to the overlay and delivers delayed answers.
 * Update drives the delays: it counts down pending_, runs what is due, then runs what queue_
 * holds.
 */
#include "game/services/HouseAdService.hpp"

#include "engine/app/Screen.hpp"

HouseAdService::HouseAdService(bf::Engine& engine, std::uint64_t seed) : engine_(engine), random_(seed) {}

bool HouseAdService::Reachable() const {
    const bf::Screen* screen = bf::Screen::Of(engine_);
    // Without a Screen the internet counts as reachable.
    return !screen || screen->internetReachable();
}

std::string HouseAdService::TryFill() {
    if (!Reachable()) return NO_INTERNET;
    const double rate = HouseAdSettings::ValidFillRate(settings_.fillRate);
    if (rate >= 1.0) return "";
    if (rate <= 0.0) return NO_FILL;
    // A draw below the rate finds an ad: at 0.25, 0.2 does and 0.3 does not.
    return random_.Value() < static_cast<float>(rate) ? "" : NO_FILL;
}

bool HouseAdService::ShowOnOverlay(HouseAdFormat format, const std::string& placement, double seconds,
                                   std::function<void(bool completed)> onEnd) {
    // The overlay can outlive the service, so the lambda holds this token and not the service.
    std::weak_ptr<bool> alive = alive_;
    return Overlay().ShowFullScreen(format, placement, seconds, [alive, onEnd = std::move(onEnd)](bool completed) {
        if (!alive.expired() && onEnd) onEnd(completed);
    });
}

void HouseAdService::Post(std::function<void()> notification) { queue_.push_back(std::move(notification)); }

void HouseAdService::After(double seconds, std::function<void()> done) {
    pending_.push_back({seconds, std::move(done)});
}

void HouseAdService::Update(double realDelta) {
    clock_ += realDelta;
    // Loads due now answer first; what they post is handed out below, in this same Update.
    std::vector<std::function<void()>> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        it->remaining -= realDelta;
        if (it->remaining <= 0.0) {
            // Collected first, because a load that calls After would grow pending_ and invalidate
            // the iterator.
            due.push_back(std::move(it->done));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& done : due) done();
    // A handler may post again (a reload, say): those wait for the next Update.
    std::vector<std::function<void()>> now;
    // Post then adds to queue_, not to the vector being walked.
    now.swap(queue_);
    for (auto& notification : now) notification();
}
