/*
 * Runs a cycle of load, show and reload for one ad at a time. The service's answer to Initialize
 * leads through Init to LoadAOA, OnLoaded keeps the ad or tries the next tier, and
 * ShowAdIfAvailable subscribes to the ad's events, whose closing or failure starts the next load.
 * Update has to keep running, as it steps the service.
 */
#include "game/services/AppOpenAdManager.hpp"

#include <string>

#include "game/core/GameLog.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/services/AdsManager.hpp"

namespace {

bf::Ref<AppOpenAdManager>& Current() {
    static bf::Ref<AppOpenAdManager> instance;
    return instance;
}

constexpr std::uint64_t kServiceSeed = 0xa0a;

}  // namespace

AppOpenAdManager::AppOpenAdManager() = default;

// A copy gets a service of its own when it wakes, and holds no ad.
AppOpenAdManager::AppOpenAdManager(const AppOpenAdManager& other)
    : bf::Component(other), configOpenApp(other.configOpenApp), ConfigResumeApp(other.ConfigResumeApp) {}

AppOpenAdManager::~AppOpenAdManager() = default;

AppOpenAdManager* AppOpenAdManager::Instance() { return Current().Get(); }

void AppOpenAdManager::Awake() {
    gameObject().DontDestroyOnLoad();
    Current() = this;
    service_ = std::make_unique<HouseAppOpenService>(engine(), kServiceSeed);
    // Settings go in before Initialize, whose callback starts a load through Init.
    service_->SetSettings(AdsManager::CurrentSettings());
    service_->Initialize([this] { Init(); });
}

void AppOpenAdManager::OnDestroy() {
    // Only the registered manager unregisters itself, so destroying an older one leaves a newer
    // one in place.
    if (Current().Get() == this) Current() = nullptr;
    // The handlers capture this, and the shared ad may outlive the manager. With them gone no
    // closing event can lift the mute, so it is lifted here.
    adHandlers_.Clear();
    mute_.Set(false);
}

void AppOpenAdManager::Update() {
    service_->SetSettings(AdsManager::CurrentSettings());
    service_->Update(engine().time().unscaledDeltaTime);
}

void AppOpenAdManager::Init() {
    m_initStatus = true;
    LoadAOA();
}

void AppOpenAdManager::LoadAOA() {
    const char* unit = tierIndex == 2 ? ID_TIER_2 : tierIndex == 3 ? ID_TIER_3 : ID_TIER_1;
    GameLog::Info("Start request Open App Ads Tier " + std::to_string(tierIndex));
    service_->Load(unit, [this](std::shared_ptr<HouseAppOpenAd> loaded, const std::string& error) {
        OnLoaded(std::move(loaded), error);
    });
}

// A failure climbs one tier and loads again: 1 fails, then 2, then 3; at 4 the index returns to 1
// and the chain stops.
void AppOpenAdManager::OnLoaded(std::shared_ptr<HouseAppOpenAd> loaded, const std::string& error) {
    if (!loaded) {
        GameLog::Info("Failed to load the ad. (reason: " + error + "), tier " + std::to_string(tierIndex));
        ++tierIndex;
        if (tierIndex <= 3) {
            LoadAOA();
        } else {
            tierIndex = 1;
        }
        return;
    }
    ad = std::move(loaded);
    tierIndex = 1;
    loadTime = Now();
    if (!showFirstOpen && configOpenApp) {
        ShowAdIfAvailable();
        // The first-open chance is spent even if ShowAdIfAvailable declined, for instance because
        // the lessons are not won; the ad is then kept for a later call.
        showFirstOpen = true;
    }
}

bool AppOpenAdManager::LessonsWon() { return PlayerPrefController::GetMaxLevel() >= LESSON_LEVELS; }

bool AppOpenAdManager::IsAdAvailable() const { return ad && Now() - loadTime < std::chrono::hours(AD_LIFETIME_HOURS); }

void AppOpenAdManager::ShowAdIfAvailable() {
    // A call before initialisation only starts a load; it shows nothing itself.
    if (!m_initStatus) {
        Init();
        return;
    }
    if (!IsAdAvailable() || isShowingAd) return;
    // A newcomer meets the game first: no app-open ad until both lessons are won.
    if (!LessonsWon()) return;
    // isShowingAd turns true only at the opened event, so a second call may come before it;
    // clearing first keeps each handler subscribed once.
    adHandlers_.Clear();
    HouseAppOpenAd& shown = *ad;
    adHandlers_.Add(shown.fullScreenContentOpened.Subscribe([this] {
        isShowingAd = true;
        mute_.Set(true);
        GameLog::Info("AOA - App open ad full screen content opened.");
    }));
    adHandlers_.Add(shown.fullScreenContentClosed.Subscribe([this] {
        GameLog::Info("AOA - App open ad full screen content closed.");
        // Dropping the ad makes IsAdAvailable false until the next load succeeds, so a used ad is
        // not shown again.
        ad.reset();
        isShowingAd = false;
        mute_.Set(false);
        LoadAOA();
    }));
    adHandlers_.Add(shown.fullScreenContentFailed.Subscribe([this](const std::string& message) {
        GameLog::Warning("AOA - App open ad failed to open full screen content with error : " + message);
        ad.reset();
        LoadAOA();
    }));
    shown.Show();
}
