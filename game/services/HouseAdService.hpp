#pragma once
// What our two ad platforms (the mediation network and the app-open service) share: their settings, whether
// a request finds an ad (the fill rate, and no ad at all without the internet), the overlay they show ads on,
// and their notifications, which are queued and handed to the game from Update, on the main thread, in the
// order they happened (never inside the call that caused them).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Core.hpp"
#include "game/services/HouseAdOverlay.hpp"
#include "game/services/HouseAdSettings.hpp"

class HouseAdService {
public:
    static constexpr const char* NETWORK_NAME = "house";
    static constexpr double LOAD_SECONDS = 0.5;  // how long a load takes to answer
    static constexpr const char* NO_FILL = "No fill";
    static constexpr const char* NO_INTERNET = "No internet connection";

    HouseAdService(bf::Engine& engine, std::uint64_t seed);
    virtual ~HouseAdService() = default;
    HouseAdService(const HouseAdService&) = delete;
    HouseAdService& operator=(const HouseAdService&) = delete;

    void SetSettings(const HouseAdSettings& settings) { settings_ = settings; }
    const HouseAdSettings& settings() const { return settings_; }
    // Once a frame, with the real seconds that passed: runs pending loads, then hands out notifications.
    void Update(double realDelta);
    // Real seconds the service has counted in its Updates.
    double Clock() const { return clock_; }

protected:
    bf::Engine& engine() const { return engine_; }
    HouseAdOverlay& Overlay() const { return HouseAdOverlay::Get(engine_); }
    bool Reachable() const;
    // One fill request: "" when an ad was found, else why not.
    std::string TryFill();
    // Queues a notification for the next Update.
    void Post(std::function<void()> notification);
    // Runs `done` from the Update in which `seconds` (real time) have passed.
    void After(double seconds, std::function<void()> done);
    // A token that dies with the service: what outlives it (a loaded ad) tests it before touching the service.
    std::weak_ptr<bool> AliveToken() const { return alive_; }
    // Puts a full-screen ad on the overlay (false while another one is up). onEnd(completed) runs when it ends,
    // unless the service is gone by then.
    bool ShowOnOverlay(HouseAdFormat format, const std::string& placement, double seconds,
                       std::function<void(bool completed)> onEnd);

private:
    struct Pending {
        double remaining;
        std::function<void()> done;
    };
    bf::Engine& engine_;
    bf::Random random_;
    HouseAdSettings settings_;
    std::vector<std::function<void()>> queue_;
    std::vector<Pending> pending_;
    double clock_ = 0.0;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
