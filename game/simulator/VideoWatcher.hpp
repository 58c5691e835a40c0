#pragma once
// VideoWatcher: the simulated player's thumb on the rewarded-video buttons. Whether a video comes is drawn
// here at the fill rate (the remote default unless overridden), from one generator for the whole month: the
// ad layer is made afresh on every engine the campaign opens, and its network would draw the same fills on
// each. When one comes, the game's own ad layer (AdsManager over the house network) shows it and the engine
// runs until it has closed. The videos last no time, as nothing of the simulator waits for the clock on the
// wall; the ad layer's built-in rewards and its diamond bonus are paid as in the game, and `reward` is what the
// screen's own button does once the video paid out.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/Random.hpp"

namespace bf {
class Engine;
}  // namespace bf

class VideoWatcher {
public:
    explicit VideoWatcher(std::optional<double> fillRate = std::nullopt, std::uint64_t seed = 1)
        : fillRate_(fillRate), random_(seed) {}

    // Asks for one video under `placement` on `engine` (the ad layer is put on it first if it has none).
    // True when the video paid out; `reward` has run then, and only then. `reward` runs inside the engine's
    // frame and must not ask for another video.
    bool Watch(bf::Engine& engine, const std::string& placement, const std::function<void()>& reward = nullptr);

    // Videos that paid out since the last call.
    int TakeCount();

private:
    std::optional<double> fillRate_;
    bf::Random random_;
    int watched_ = 0;
};
