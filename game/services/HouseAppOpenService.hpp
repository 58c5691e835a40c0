#pragma once
// Our house app-open ad service: a welcome-back ad shown full screen by the house overlay when the game
// opens or returns to the foreground. AppOpenAdManager is its only user.
//
// Initialize answers from the next Update. Load answers after LOAD_SECONDS with an ad or an error message
// (the fill rate decides; nothing loads without the internet). A loaded ad is shown once: it reports
// opened, then closed when its countdown ran out or the player pressed Continue; failedToOpen when another
// full-screen ad is up or it was already shown.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Event.hpp"
#include "game/services/HouseAdService.hpp"

class HouseAppOpenService;

class HouseAppOpenAd : public std::enable_shared_from_this<HouseAppOpenAd> {
public:
    explicit HouseAppOpenAd(HouseAppOpenService& service, std::weak_ptr<bool> serviceAlive, std::string unitId)
        : service_(service), serviceAlive_(std::move(serviceAlive)), unitId_(std::move(unitId)) {}

    bf::Event<> fullScreenContentOpened;
    bf::Event<> fullScreenContentClosed;
    bf::Event<const std::string&> fullScreenContentFailed;

    void Show();
    const std::string& unitId() const { return unitId_; }

private:
    friend class HouseAppOpenService;
    HouseAppOpenService& service_;
    std::weak_ptr<bool> serviceAlive_;
    std::string unitId_;
    bool used_ = false;
};

class HouseAppOpenService : public HouseAdService {
public:
    static constexpr const char* ALREADY_SHOWN = "The ad was already shown";
    static constexpr const char* BUSY = "Another ad is on screen";

    using LoadCallback = std::function<void(std::shared_ptr<HouseAppOpenAd> ad, const std::string& error)>;

    using HouseAdService::HouseAdService;

    void Initialize(std::function<void()> done);
    void Load(const std::string& unitId, LoadCallback done);

private:
    friend class HouseAppOpenAd;
    void Show(const std::shared_ptr<HouseAppOpenAd>& ad);
};
