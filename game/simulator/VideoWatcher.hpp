#pragma once
// VideoWatcher: the simulated player's thumb on the rewarded-video buttons. It asks the game's own ad layer
// (AdsManager over the house network, which finds a video as often as the fill rate says, the remote default
// unless overridden) and runs the engine until the video has closed. The videos last no time, as nothing of
// the simulator waits for the clock on the wall; the ad layer's built-in rewards and its diamond bonus are
// paid as in the game, and `reward` is what the screen's own button does once the video paid out.
#include <functional>
#include <optional>
#include <string>

namespace bf {
class Engine;
}  // namespace bf

class VideoWatcher {
public:
    explicit VideoWatcher(std::optional<double> fillRate = std::nullopt) : fillRate_(fillRate) {}

    // Asks for one video under `placement` on `engine` (the ad layer is put on it first if it has none).
    // True when the video paid out; `reward` has run then, and only then.
    bool Watch(bf::Engine& engine, const std::string& placement, const std::function<void()>& reward = nullptr);

    // Videos that paid out since the last call.
    int TakeCount();

private:
    std::optional<double> fillRate_;
    int watched_ = 0;
};
