/*
 * Takes an app-open ad from a delayed load to the overlay and reports each step as a queued event.
 * The ad and its service call each other: the ad checks the service's token, and the service keeps
 * the ad alive through the notifications it posts.
 */
#include "game/services/HouseAppOpenService.hpp"

void HouseAppOpenAd::Show() {
    // service_ is a plain reference and the ad may outlive it, so the token is tested first.
    if (serviceAlive_.expired()) return;
    service_.Show(shared_from_this());
}

void HouseAppOpenService::Initialize(std::function<void()> done) {
    Post([done = std::move(done)] {
        if (done) done();
    });
}

void HouseAppOpenService::Load(const std::string& unitId, LoadCallback done) {
    After(LOAD_SECONDS, [this, unitId, done = std::move(done)] {
        const std::string fault = TryFill();
        std::shared_ptr<HouseAppOpenAd> ad;
        if (fault.empty()) ad = std::make_shared<HouseAppOpenAd>(*this, AliveToken(), unitId);
        Post([ad, fault, done] {
            if (done) done(ad, fault);
        });
    });
}

void HouseAppOpenService::Show(const std::shared_ptr<HouseAppOpenAd>& ad) {
    // The notifications hold the ad, so it outlives them even when its owner lets go of it first.
    std::shared_ptr<HouseAppOpenAd> shown = ad;
    if (shown->used_) {
        Post([shown] { shown->fullScreenContentFailed.Raise(ALREADY_SHOWN); });
        return;
    }
    const bool onScreen =
        ShowOnOverlay(HouseAdFormat::AppOpen, shown->unitId(), settings().ShortAdSeconds(),
                      [this, shown](bool) { Post([shown] { shown->fullScreenContentClosed.Raise(); }); });
    if (!onScreen) {
        Post([shown] { shown->fullScreenContentFailed.Raise(BUSY); });
        return;
    }
    // Set only after the overlay accepted the ad, so one refused as BUSY can be tried again.
    shown->used_ = true;
    Post([shown] { shown->fullScreenContentOpened.Raise(); });
}
