#pragma once
// What our house-ad network puts on the screen: one kept-alive overlay canvas ("AdsCanvas", drawn over every
// scene) holding the full-screen ads and the banner strip at the top. (The no-video notice belongs to the
// screens that ask for videos: the battle HUD and the main menu each slide in their own.)
//
// Full-screen ads (a rewarded video, an interstitial, an app-open ad) show one at a time: a dark backdrop
// that takes every click, a card with the ad, a countdown ring and bar, and a close button named after its
// operation (AdsCanvas/rewardedAd/OnCloseButtonClicked). An ad ends by itself when its countdown runs out
// (completed) or when the player closes it first (not completed). Like a phone's full-screen ad, it stops the
// game behind it: game time stands still while it shows, and the time scale it found comes back when it ends
// (unless something else changed it meanwhile). The countdown runs on real time and waits while the
// application is in the background.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/render/RenderTypes.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"

enum class HouseAdFormat { Rewarded, Interstitial, AppOpen };

class HouseAdOverlay : public bf::Component {
    BF_COMPONENT(HouseAdOverlay)
public:
    static constexpr const char* OBJECT_NAME = "AdsCanvas";
    static constexpr int SORT_ORDER = 1000;  // above every scene canvas

    // The pieces of one full-screen ad panel.
    struct AdPanel {
        bf::Ref<bf::GameObject> root;
        bf::Ref<bf::Text> title, line, status, countdown;
        bf::Ref<bf::Image> ring, bar;
        std::vector<bf::Ref<bf::GameObject>> posters;  // one a promotion (the welcome's one for the app-open ad)
    };

    // The panels, each object named after its field.
    bf::Ref<bf::GameObject> rewardedAd, interstitialAd, appOpenAd, banner;

    HouseAdOverlay() = default;
    // A copy builds panels of its own when it wakes and shows nothing.
    HouseAdOverlay(const HouseAdOverlay& other) : bf::Component(other) {}

    // The overlay of the engine's active scene (kept across scene loads), built on first use.
    static HouseAdOverlay& Get(bf::Engine& engine);

    void Awake() override;
    void Update() override;

    // Shows a full-screen ad for `seconds` of real time. False, and nothing shown, while another full-screen
    // ad is up. onEnd(completed) runs once when it goes: completed when the countdown ran out.
    bool ShowFullScreen(HouseAdFormat format, const std::string& placement, double seconds,
                        std::function<void(bool completed)> onEnd);
    bool FullScreenShowing() const { return showing_; }
    HouseAdFormat CurrentFormat() const { return format_; }
    // Seconds left on the current full-screen ad (0 when none shows).
    double SecondsLeft() const { return showing_ ? remaining_ : 0.0; }
    // The close button: ends the current ad now, not completed.
    void OnCloseButtonClicked();

    void SetBannerVisible(bool visible);
    bool BannerVisible() const;
    // Where the banner strip sits on the 1920x1080 canvas (top centre): the screens that show it keep their
    // texts and buttons out of this place.
    static bf::RectF BannerPlace() { return {960.0f - kBannerSize.x * 0.5f, kBannerTop, kBannerSize.x, kBannerSize.y}; }
    // While paused (the application is in the background) the countdown stands still.
    void SetPaused(bool paused) { paused_ = paused; }

private:
    static constexpr bf::Vec2 kBannerSize{388.0f, 100.0f};
    static constexpr float kBannerTop = 16.0f;

    void Build();
    AdPanel BuildAdPanel(const std::string& name, HouseAdFormat format);
    void BuildBanner();
    void UpdateBanner();
    static constexpr int BANNER_LOOK_FRAMES = 6;
    AdPanel& PanelOf(HouseAdFormat format);
    void ShowCountdown();
    void End(bool completed);

    AdPanel rewarded_, interstitial_, appOpen_;
    bool showing_ = false;
    bool paused_ = false;
    HouseAdFormat format_ = HouseAdFormat::Rewarded;
    double length_ = 0.0;
    double remaining_ = 0.0;
    int shownCount_ = 0;  // picks the next house promotion
    // The time scale found when the ad opened (restored when it ends, if game time is still frozen).
    float frozenTimeScale_ = 1.0f;
    bool froze_ = false;
    std::function<void(bool completed)> onEnd_;
    bf::Ref<bf::Text> bannerTitle_, bannerLine_;
    bf::Ref<bf::Image> bannerVeil_;
    int bannerLook_ = 0;
};
