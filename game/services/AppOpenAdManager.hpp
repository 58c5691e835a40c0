#pragma once
// The app-open ad, on a kept-alive object of the boot scene, over our house app-open service: a full-screen
// welcome ad shown when the game is first opened (once a run, as soon as the first ad has loaded, when
// configOpenApp holds) and when it returns to the foreground (AdsManager asks, when ConfigResumeApp holds and
// the return is not the end of one of its own ads). Neither shows before both lessons are won: a newcomer
// meets the game before any ad.
//
// Loads try the three unit identifiers in order; after the third fails, tierIndex goes back to 1 and no
// further load is made until the next initialisation or until a shown ad closes or fails to open. A loaded ad
// stays good for AD_LIFETIME_HOURS. Music and sounds are muted while it shows.
#include <chrono>
#include <memory>
#include <string>

#include "engine/core/Core.hpp"
#include "game/services/AdAudioMute.hpp"
#include "game/services/HouseAppOpenService.hpp"

class AppOpenAdManager : public bf::Component {
    BF_COMPONENT(AppOpenAdManager)
public:
    static constexpr const char* ID_TIER_1 = "house-app-open-tier-1";
    static constexpr const char* ID_TIER_2 = "house-app-open-tier-2";
    static constexpr const char* ID_TIER_3 = "house-app-open-tier-3";
    static constexpr int AD_LIFETIME_HOURS = 4;
    static constexpr int LESSON_LEVELS = 2;  // levels 0 and 1 are the lessons

    std::shared_ptr<HouseAppOpenAd> ad;
    std::chrono::steady_clock::time_point loadTime{};
    bool isShowingAd = false;
    bool showFirstOpen = false;
    bool configOpenApp = true;
    bool ConfigResumeApp = true;
    int tierIndex = 1;

    AppOpenAdManager();
    AppOpenAdManager(const AppOpenAdManager& other);
    ~AppOpenAdManager() override;

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    // The manager, or none.
    static AppOpenAdManager* Instance();

    void Init();
    void LoadAOA();
    bool IsAdAvailable() const;
    // Both lessons won (the highest level reached is past them): only then may an app-open ad show.
    static bool LessonsWon();
    void ShowAdIfAvailable();

    bool initStatus() const { return m_initStatus; }
    HouseAppOpenService& service() { return *service_; }
    // The clock that ages a loaded ad (tests move it on).
    std::chrono::steady_clock::time_point Now() const { return std::chrono::steady_clock::now() + clockOffset_; }
    void AdvanceClock(std::chrono::steady_clock::duration by) { clockOffset_ += by; }

private:
    void OnLoaded(std::shared_ptr<HouseAppOpenAd> loaded, const std::string& error);

    bool m_initStatus = false;
    AdAudioMute mute_;
    std::chrono::steady_clock::duration clockOffset_{};
    std::unique_ptr<HouseAppOpenService> service_;
    bf::SubscriptionSet adHandlers_;
};
