/*
 * Builds the banner strip and three ad panels as UI objects in code, then runs one full-screen ad
 * at a time on them. ShowFullScreen picks the panel for the format, fills in its words and poster,
 * keeps the callback and stops game time. Update counts the ad down, and End, reached from the
 * countdown or the close button, hides the panel and hands time back before it runs the callback.
 * showing_ guards this cycle, and format_ tells the later steps which panel is in use. The banner
 * runs apart from it, refreshed by Update while it is visible.
 */
#include "game/services/HouseAdOverlay.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SkeletonGraphic.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/core/MainModel.hpp"

namespace {

// The game's palette: night-blue cards, gold titles, the player's blue and the enemy's red.
constexpr bf::Color kBackdrop = bf::Color::Hex(0x05080f, 0.88f);
// Also fills the hole of the countdown dial, which must match the card for the gold disc to look
// like a ring, and colours the lettering on the gold tags.
constexpr bf::Color kCard = bf::Color::Hex(0x1f2a3d);
constexpr bf::Color kCardEdge = bf::Color::Hex(0xf2d27a);
constexpr bf::Color kGold = bf::Color::Hex(0xf2d27a);
constexpr bf::Color kText = bf::Color::Hex(0xdfe6f0);
constexpr bf::Color kDim = bf::Color::Hex(0x8d9bb0);
constexpr bf::Color kPlayerBlue = bf::Color::Hex(0x3c7fd8);
constexpr bf::Color kEnemyRed = bf::Color::Hex(0xc8423a);
constexpr bf::Color kButton = bf::Color::Hex(0x3a4b66);
constexpr bf::Color kTrack = bf::Color::Hex(0x101725);

// What the house network advertises: the studio's other games, one after the other, each with its poster: a
// sky, a ground, its hero standing on it and a call to play.
struct Promotion {
    // Also becomes the name of the poster's object.
    const char* title;
    const char* line;
    const char* rig;
    const char* skin;
    bf::Color skyTop, skyBottom, ground;
    float pixelsPerUnit;
};
// An entry's index is also the index of its poster in a panel, so one number picks both the words
// and the picture. The array size must match the entries: a larger one would leave null titles,
// which cannot become strings.
constexpr std::array<Promotion, 4> kPromotions = {{
    {"MOLE MINERS", "Dig for gold, dodge the lava, build the deepest mine.", "unit_miner",
     "black_0", bf::Color::Hex(0x3a2a22), bf::Color::Hex(0x7a5030), bf::Color::Hex(0x4a3020), 95.0f},
    {"DRAGON ROOST", "Hatch, feed and race dragons over the cloud isles.", "dragon", "default",
     bf::Color::Hex(0x5aa0e0), bf::Color::Hex(0xcfe8f8), bf::Color::Hex(0x6aa84a), 80.0f},
    {"SHAMBLER NIGHTS", "Board up the village and hold on until sunrise.", "zombie_normal", "2",
     bf::Color::Hex(0x141a30), bf::Color::Hex(0x3a3058), bf::Color::Hex(0x2a3a22), 95.0f},
    {"TOWER OF SPELLS", "One wizard, a hundred floors of riddles.", "unit_wizard", "red_0",
     bf::Color::Hex(0x40205a), bf::Color::Hex(0xb070c0), bf::Color::Hex(0x5a4a6a), 90.0f},
}};

// The position is that of the object's centre, measured from the anchor point with y going up.
bf::GameObject* Child(bf::GameObject& parent, const std::string& name, bf::Vec2 anchor, bf::Vec2 position,
                      bf::Vec2 size) {
    bf::GameObject* go = parent.scene().CreateGameObject(name, &parent.transform());
    bf::RectTransform::Of(*go).SetPoint(anchor, position, size);
    return go;
}

// Clicks pass through a shape unless the caller turns raycastTarget back on through the returned
// image, as the backdrop, the banner and the close button do.
bf::Image* Shape(bf::GameObject& go, bf::UiSprite sprite, bf::Color color) {
    auto* image = go.AddComponent<bf::Image>();
    image->sprite = std::move(sprite);
    image->color = color;
    image->raycastTarget = false;
    return image;
}

// The text gets a child object of its own, centred on the parent plus `position`. The label is
// returned for settings few callers need, such as an outline, or to be kept for later changes.
bf::Text* Words(bf::GameObject& parent, const std::string& name, bf::Vec2 position, bf::Vec2 size,
                const std::string& text, float fontSize, bf::Color color, bool bold = false) {
    bf::GameObject* go = Child(parent, name, {0.5f, 0.5f}, position, size);
    auto* label = go->AddComponent<bf::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    label->bold = bold;
    return label;
}

// Only the outline colour is stored in the sprite here; the body takes its colour from the image
// that Shape makes.
bf::UiSprite Edged(float radius, float width, bf::Color edge, const char* name) {
    bf::UiSprite sprite = bf::UiSprite::Rounded(radius, name);
    sprite.outlineWidth = width;
    sprite.outlineColor = edge;
    return sprite;
}

// A poster's frame: its sky, its ground and, when given, a call to play at its right; inactive until shown.
bf::GameObject* Poster(bf::GameObject& art, const std::string& name, bf::Color skyTop, bf::Color skyBottom,
                       bf::Color ground, const char* callToAction) {
    bf::GameObject* poster = Child(art, name, {0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, 250.0f});
    bf::UiSprite sky = bf::UiSprite::Gradient(skyTop, skyBottom);
    Shape(*poster, sky, bf::Color::White());
    bf::GameObject* field = Child(*poster, "Ground", {0.5f, 0.0f}, {0.0f, 30.0f}, {640.0f, 60.0f});
    Shape(*field, bf::UiSprite::Rect("ad-ground"), ground);
    // Created after the sky and the ground so that the gold edge lies over both.
    bf::GameObject* frame = Child(*poster, "Frame", {0.5f, 0.5f}, {0.0f, 0.0f}, {640.0f, 250.0f});
    bf::UiSprite edge = Edged(10.0f, 5.0f, kGold, "ad-poster");
    // A clear fill leaves just the outline, otherwise the frame would cover the picture.
    edge.fillColor = bf::Color(0, 0, 0, 0);
    Shape(*frame, edge, bf::Color::White());
    if (callToAction) {
        // Drawn like a button but given no Button component, so it carries no action of its own.
        bf::GameObject* play = Child(*poster, "CallToAction", {0.5f, 0.5f}, {170.0f, -60.0f}, {240.0f, 76.0f});
        Shape(*play, Edged(38.0f, 4.0f, bf::Color::Hex(0xfff4c0), "ad-play"), bf::Color::Hex(0x3aa84a));
        Words(*play, "Label", {0.0f, 0.0f}, {240.0f, 76.0f}, callToAction, 36.0f, bf::Color::White(), true)
            ->outlineWidth = 2.0f;
    }
    poster->SetActive(false);
    return poster;
}

// A figure standing at `feet` in a poster, playing its idle loop even while the ad stops the game's clock.
void Figure(bf::GameObject& poster, bf::Vec2 feet, const std::string& rig, const std::string& skin, bool facesLeft,
            float pixelsPerUnit) {
    // The box is 220 high and its centre is raised by half of that, so its bottom edge rests at
    // the feet. With feet.y at -100 the centre is at 10 and the box runs from -100 to 120,
    // standing on the ground band, which covers -125 to -65.
    bf::GameObject* go = Child(poster, "Figure", {0.5f, 0.5f}, {feet.x, feet.y + 110.0f}, {220.0f, 220.0f});
    auto* figure = go->AddComponent<bf::SkeletonGraphic>();
    figure->raycastTarget = false;
    figure->unscaledTime = true;
    figure->flipX = facesLeft;
    figure->pixelsPerUnit = pixelsPerUnit;
    // The skeleton has to be built before its idle animation can be started on it.
    figure->Rebuild(rig, skin);
    figure->SetAnimation(0, "idle", true);
}

// The switch has no default, so a compiler can warn when a new format is missing here; the empty
// text is for values outside the enum.
const char* KindText(HouseAdFormat format) {
    switch (format) {
        case HouseAdFormat::Rewarded:
            return "REWARDED VIDEO";
        case HouseAdFormat::Interstitial:
            return "HOUSE AD";
        case HouseAdFormat::AppOpen:
            return "WELCOME";
    }
    return "";
}

// Rounds up, so 4.2 seconds show as 5 and the last second shows as 1 until it is over. The small
// subtraction absorbs rounding errors: 3.0000000001 shows as 3, not 4. Negative time counts as 0.
int WholeSecondsLeft(double remaining) { return static_cast<int>(std::ceil(std::max(0.0, remaining) - 1e-9)); }

}  // namespace

HouseAdOverlay& HouseAdOverlay::Get(bf::Engine& engine) {
    if (auto* found = engine.ActiveScene().FindObjectOfType<HouseAdOverlay>(true)) return *found;
    bf::GameObject* go = engine.ActiveScene().CreateGameObject(OBJECT_NAME);
    go->DontDestroyOnLoad();
    // The canvas is added before the overlay component, so it is already there when the overlay
    // builds its panels beneath it.
    auto* canvas = go->AddComponent<bf::Canvas>();
    canvas->sortOrder = SORT_ORDER;
    return *go->AddComponent<HouseAdOverlay>();
}

void HouseAdOverlay::Awake() {
    gameObject().DontDestroyOnLoad();
    // Build sets all the panel references together, so this one stands for the rest and a second
    // build is avoided.
    if (!rewardedAd.Get()) Build();
}

void HouseAdOverlay::Build() {
    BuildBanner();
    rewarded_ = BuildAdPanel("rewardedAd", HouseAdFormat::Rewarded);
    interstitial_ = BuildAdPanel("interstitialAd", HouseAdFormat::Interstitial);
    appOpen_ = BuildAdPanel("appOpenAd", HouseAdFormat::AppOpen);
    // Each root is held twice: in the AdPanel that the code here works with, and in the public
    // field that carries the object's name.
    rewardedAd = rewarded_.root;
    interstitialAd = interstitial_.root;
    appOpenAd = appOpen_.root;
}

// Returns references to just the parts that change while an ad runs; the rest is set once here.
// Children made later are drawn over earlier ones, so the order of creation matters, above all in
// the countdown dial.
HouseAdOverlay::AdPanel HouseAdOverlay::BuildAdPanel(const std::string& name, HouseAdFormat format) {
    AdPanel panel;
    bf::GameObject* root = scene().CreateGameObject(name, &transform());
    bf::RectTransform::Of(*root).SetStretch();
    // The backdrop takes every click, so nothing under the ad can be pressed.
    Shape(*root, bf::UiSprite::Rect("ad-backdrop"), kBackdrop)->raycastTarget = true;
    panel.root = root;

    bf::GameObject* card = Child(*root, "Card", {0.5f, 0.5f}, {0.0f, 0.0f}, {1320.0f, 800.0f});
    Shape(*card, Edged(32.0f, 5.0f, kCardEdge, "ad-card"), kCard);

    bf::GameObject* tag = Child(*card, "Tag", {0.5f, 0.5f}, {-440.0f, 330.0f}, {360.0f, 64.0f});
    Shape(*tag, bf::UiSprite::Rounded(14.0f, "ad-tag"), kGold);
    Words(*tag, "Label", {0.0f, 0.0f}, {340.0f, 64.0f}, KindText(format), 30.0f, kCard, true);

    panel.title = Words(*card, "Title", {0.0f, 200.0f}, {1180.0f, 110.0f}, "", 72.0f, kGold, true);
    panel.title.Get()->outlineWidth = 3.0f;
    // Titles differ in length, so the size may shrink from 72 down to 40 to fit the box.
    panel.title.Get()->bestFit = true;
    panel.title.Get()->minSize = 40.0f;
    panel.title.Get()->maxSize = 72.0f;
    panel.line = Words(*card, "Line", {0.0f, 100.0f}, {1200.0f, 70.0f}, "", 40.0f, kText);

    // The picture: a poster of the game on show (the welcome: the two armies facing each other).
    bf::GameObject* art = Child(*card, "Art", {0.5f, 0.5f}, {-60.0f, -75.0f}, {640.0f, 250.0f});
    // The welcome panel has a single poster at index 0, the index ShowFullScreen uses for this
    // format.
    if (format == HouseAdFormat::AppOpen) {
        // Multiplying by 0.6 darkens each colour channel, for example blue from 216 to about 130,
        // while alpha stays at 1.
        panel.posters.emplace_back(Poster(*art, "Welcome", kPlayerBlue * bf::Color(0.6f, 0.6f, 0.6f, 1.0f),
                                          bf::Color::Hex(0xa8c8e8), bf::Color::Hex(0x5a8a3a), nullptr));
        bf::GameObject* poster = panel.posters.back().Get();
        Figure(*poster, {-140.0f, -100.0f}, "unit_sword", "black_1", false, 110.0f);
        Figure(*poster, {140.0f, -100.0f}, "unit_sword", "red_1", true, 110.0f);
        Words(*poster, "Versus", {0.0f, -10.0f}, {160.0f, 90.0f}, "VS", 60.0f, kGold, true)->outlineWidth = 3.0f;
    } else {
        // Posters are added in table order, which keeps their indices equal to those of
        // kPromotions. The rewarded and the interstitial panel each get a full set of their own.
        for (const Promotion& promotion : kPromotions) {
            panel.posters.emplace_back(
                Poster(*art, promotion.title, promotion.skyTop, promotion.skyBottom, promotion.ground, "PLAY FREE"));
            Figure(*panel.posters.back().Get(), {-120.0f, -100.0f}, promotion.rig, promotion.skin, false,
                   promotion.pixelsPerUnit);
        }
    }

    // The countdown: a ring that empties, the seconds inside it, a bar along the bottom and a status line.
    bf::GameObject* dial = Child(*card, "Countdown", {0.5f, 0.5f}, {520.0f, -270.0f}, {150.0f, 150.0f});
    // The dial is a stack: a dark disc, a gold disc of the same size that is cut by its fill
    // amount, and a smaller disc in the card's colour. The band left visible is (150 - 112) / 2 =
    // 19 wide.
    Shape(*dial, bf::UiSprite::Circle("ad-dial"), kTrack);
    bf::GameObject* ring = Child(*dial, "Ring", {0.5f, 0.5f}, {0.0f, 0.0f}, {150.0f, 150.0f});
    bf::Image* ringImage = Shape(*ring, bf::UiSprite::Circle("ad-ring"), kGold);
    ringImage->type = bf::ImageType::Filled;
    ringImage->fillMethod = bf::FillMethod::Radial360;
    ringImage->fillOrigin = 2;
    panel.ring = ringImage;
    bf::GameObject* hole = Child(*dial, "Hole", {0.5f, 0.5f}, {0.0f, 0.0f}, {112.0f, 112.0f});
    Shape(*hole, bf::UiSprite::Circle("ad-dial"), kCard);
    panel.countdown = Words(*dial, "Seconds", {0.0f, 0.0f}, {150.0f, 150.0f}, "", 60.0f, kText, true);

    panel.status = Words(*card, "Status", {-60.0f, -250.0f}, {1000.0f, 60.0f}, "", 38.0f, kDim);
    bf::GameObject* track = Child(*card, "Progress", {0.5f, 0.5f}, {-60.0f, -320.0f}, {1000.0f, 22.0f});
    Shape(*track, bf::UiSprite::Rounded(11.0f, "ad-track"), kTrack);
    // The bar has the full size of its track, and ShowCountdown reveals it through fillAmount
    // instead of resizing it.
    bf::GameObject* bar = Child(*track, "Fill", {0.5f, 0.5f}, {0.0f, 0.0f}, {1000.0f, 22.0f});
    bf::Image* barImage = Shape(*bar, bf::UiSprite::Rounded(11.0f, "ad-bar"), kGold);
    barImage->type = bf::ImageType::Filled;
    barImage->fillMethod = bf::FillMethod::Horizontal;
    panel.bar = barImage;

    // Closing early: a rewarded video then pays nothing.
    bf::GameObject* close = Child(*card, "OnCloseButtonClicked", {0.5f, 0.5f}, {520.0f, 330.0f}, {220.0f, 80.0f});
    // Shape switches raycasts off, and the button needs them to receive presses.
    Shape(*close, Edged(18.0f, 3.0f, kDim, "ad-close"), kButton)->raycastTarget = true;
    close->AddComponent<bf::Button>()->onClick.AddListener([this] { OnCloseButtonClicked(); });
    Words(*close, "Label", {0.0f, 0.0f}, {220.0f, 80.0f}, format == HouseAdFormat::AppOpen ? "Continue" : "Close",
          36.0f, bf::Color::White(), true);

    root->SetActive(false);
    return panel;
}

// A compact strip at the top centre, in the gap the screens' top bars leave between their counters.
void HouseAdOverlay::BuildBanner() {
    // Hanging from the top edge, the centre lies at -16 - 50 = -66, which leaves 16 above the
    // strip. BannerPlace uses the same two constants, so the place that screens keep free follows
    // any change to them.
    bf::GameObject* strip =
        Child(gameObject(), "banner", {0.5f, 1.0f}, {0.0f, -kBannerTop - kBannerSize.y * 0.5f}, kBannerSize);
    Shape(*strip, Edged(18.0f, 4.0f, kCardEdge, "ad-banner"), kCard)->raycastTarget = true;
    bf::GameObject* tag = Child(*strip, "Tag", {0.0f, 0.5f}, {44.0f, 0.0f}, {60.0f, 46.0f});
    Shape(*tag, bf::UiSprite::Rounded(10.0f, "ad-tag"), kGold);
    Words(*tag, "Label", {0.0f, 0.0f}, {60.0f, 46.0f}, "AD", 28.0f, kCard, true);
    bf::Text* title = Words(*strip, "Title", {36.0f, 18.0f}, {292.0f, 44.0f}, "DAILY REWARDS", 34.0f, kGold, true);
    bf::Text* line = Words(*strip, "Line", {36.0f, -22.0f}, {292.0f, 36.0f}, "Gold and gems every day", 26.0f, kText);
    for (bf::Text* text : {title, line}) {
        // UpdateBanner swaps in texts of different lengths; each may shrink from its own font size
        // down to 18.
        text->bestFit = true;
        text->minSize = 18.0f;
        text->maxSize = text->fontSize;
    }
    bannerTitle_ = title;
    bannerLine_ = line;
    // The veil the screen's own dim backdrop would lay over the strip if it were drawn with the screen.
    bf::GameObject* veil = Child(*strip, "Veil", {0.5f, 0.5f}, {0.0f, 0.0f}, kBannerSize);
    // The last child, so it covers the tag and the words, with the strip's corner radius so that
    // it does not stick out. It starts fully transparent, and UpdateBanner changes just its alpha.
    bannerVeil_ = Shape(*veil, bf::UiSprite::Rounded(18.0f, "ad-banner-veil"), bf::Color(0.0f, 0.0f, 0.0f, 0.0f));
    bannerVeil_->raycastTarget = false;
    banner = strip;
    strip->SetActive(false);
}

void HouseAdOverlay::UpdateBanner() {
    bf::GameObject* strip = banner.Get();
    // While the strip is hidden the look counter stands still too.
    if (!strip || !strip->activeSelf()) return;
    // The promotion: the daily rewards while today's gift waits, the lucky spin once it is taken.
    const bool giftWaiting = MainModel::PassDayDailyGift();
    if (bf::Text* t = bannerTitle_.Get()) t->text = giftWaiting ? "DAILY REWARDS" : "LUCKY SPIN";
    if (bf::Text* t = bannerLine_.Get()) t->text = giftWaiting ? "Gold and gems every day" : "Spin for gold, gems and items";
    // A pop-up that dims the screen dims the strip too: it is drawn on the overlay, above the screen, so it
    // takes the veil of the topmost screen-wide backdrop under its centre. Looked at every few frames.
    if (++bannerLook_ % BANNER_LOOK_FRAMES != 0) return;
    // Stays 0 unless a dark backdrop is found, so the strip brightens again at the first look
    // after a pop-up closes.
    float veil = 0.0f;
    const bf::RectF place = BannerPlace();
    // With the present size and margin this is (960, 66).
    const bf::Vec2 centre{place.x + place.w * 0.5f, place.y + place.h * 0.5f};
    for (const bf::UiHit& hit : bf::UiSystem::RaycastAll(engine().ActiveScene(), centre)) {
        // The strip and the ad backdrops take raycasts themselves, so without this skip the search
        // would stop at the overlay.
        if (hit.object->transform().IsChildOf(transform())) continue;  // the overlay's own
        const bf::RectF r = bf::RectTransform::LayoutOf(*hit.object).ScreenRect();
        const bf::Color c = hit.graphic->color;
        // One unit of slack allows for rounding in the layout.
        const bool screenWide = r.w >= bf::Canvas::Width - 1.0f && r.h >= bf::Canvas::Height - 1.0f;
        // Dark means the three channels add up to less than 0.6: black gives 0 and counts, a grey
        // of 0.25 gives 0.75 and does not. Taking over the backdrop's alpha dims the strip as much
        // as the screen.
        if (screenWide && c.r + c.g + c.b < 0.6f) veil = c.a;
        // The first hit outside the overlay decides, whatever it is: a small or light element on
        // top means no veil, even with a dark backdrop further down.
        break;
    }
    if (bf::Image* v = bannerVeil_.Get()) v->color.a = veil;
}

HouseAdOverlay::AdPanel& HouseAdOverlay::PanelOf(HouseAdFormat format) {
    switch (format) {
        case HouseAdFormat::Interstitial:
            return interstitial_;
        case HouseAdFormat::AppOpen:
            return appOpen_;
        case HouseAdFormat::Rewarded:
            // Rewarded leaves the switch for the last return, which gives every path a panel to
            // refer to.
            break;
    }
    return rewarded_;
}

bool HouseAdOverlay::ShowFullScreen(HouseAdFormat format, const std::string& /*placement*/, double seconds,
                                    std::function<void(bool completed)> onEnd) {
    // Both refusals come before any state changes, so a running ad keeps its callback and the new
    // onEnd is dropped without being called.
    if (showing_) return false;
    AdPanel& panel = PanelOf(format);
    bf::GameObject* root = panel.root.Get();
    if (!root) return false;
    showing_ = true;
    format_ = format;
    // Negative lengths become 0, and so does NaN, because max keeps its first argument when the
    // comparison fails. An ad of length 0 ends as completed in the next Update that is not paused.
    length_ = std::max(0.0, seconds);
    remaining_ = length_;
    onEnd_ = std::move(onEnd);

    std::size_t poster = 0;
    if (format == HouseAdFormat::AppOpen) {
        panel.title.Get()->text = "WELCOME BACK, COMMANDER";
        panel.line.Get()->text = "Your army is rested and ready. The next battle awaits.";
    } else {
        // Rewarded ads and interstitials share one count, so they take turns through the same
        // list: counts 0 to 4 give posters 0, 1, 2, 3, 0. The welcome ad does not advance it.
        poster = static_cast<std::size_t>(shownCount_) % kPromotions.size();
        const Promotion& promotion = kPromotions[poster];
        ++shownCount_;
        panel.title.Get()->text = promotion.title;
        panel.line.Get()->text = promotion.line;
    }
    // Goes through all the posters, since the one from the panel's previous showing is still
    // active.
    for (std::size_t i = 0; i < panel.posters.size(); ++i) {
        if (bf::GameObject* go = panel.posters[i].Get()) go->SetActive(i == poster);
    }
    // Needs format_, length_ and remaining_ from above, and runs before the panel appears so that
    // the last ad's figures are not seen.
    ShowCountdown();
    // Built in drawing order: the banner, the full-screen ads over it.
    root->SetActive(true);

    bf::Time& time = engine().time();
    // If time already stood still, froze_ is false and End leaves the scale alone. If the scale
    // was 2, froze_ is true and End can bring the 2 back.
    froze_ = time.timeScale != 0.0f;
    frozenTimeScale_ = time.timeScale;
    time.timeScale = 0.0f;
    return true;
}

void HouseAdOverlay::ShowCountdown() {
    AdPanel& panel = PanelOf(format_);
    // The check avoids dividing by zero for an ad without length. With 2 of 5 seconds left the
    // fraction is 0.4: the ring is 0.4 full, the bar 0.6, and the text says 2.
    const float fraction = length_ > 0.0 ? static_cast<float>(remaining_ / length_) : 0.0f;
    if (auto* ring = panel.ring.Get()) ring->fillAmount = fraction;
    if (auto* bar = panel.bar.Get()) bar->fillAmount = 1.0f - fraction;
    const int seconds = WholeSecondsLeft(remaining_);
    if (auto* countdown = panel.countdown.Get()) countdown->text = std::to_string(seconds);
    if (auto* status = panel.status.Get()) {
        switch (format_) {
            case HouseAdFormat::Rewarded:
                status->text = "Reward in " + std::to_string(seconds) + " s  -  closing now earns nothing";
                break;
            case HouseAdFormat::Interstitial:
                status->text = "Closes in " + std::to_string(seconds) + " s";
                break;
            case HouseAdFormat::AppOpen:
                status->text = "The game goes on in " + std::to_string(seconds) + " s";
                break;
        }
    }
}

void HouseAdOverlay::Update() {
    // Comes before the early return, so the banner stays current with no ad up and while the
    // countdown is paused.
    UpdateBanner();
    if (!showing_ || paused_) return;
    // Scaled time would not advance here, since the ad itself has set timeScale to 0, and the
    // countdown would never end.
    remaining_ -= engine().time().unscaledDeltaTime;
    if (remaining_ <= 0.0) {
        remaining_ = 0.0;
        End(true);
        // The callback run by End may have opened another ad, which has already drawn its first
        // countdown.
        return;
    }
    ShowCountdown();
}

void HouseAdOverlay::OnCloseButtonClicked() {
    // Without this check, a press after the ad has ended would run End a second time.
    if (showing_) End(false);
}

// Everything is put back before the callback runs, so the callback may call ShowFullScreen at once
// and find the overlay free.
void HouseAdOverlay::End(bool completed) {
    showing_ = false;
    if (bf::GameObject* root = PanelOf(format_).root.Get()) root->SetActive(false);
    bf::Time& time = engine().time();
    // A scale that is no longer 0 was set by other code during the ad, and that value stays.
    if (froze_ && time.timeScale == 0.0f) time.timeScale = frozenTimeScale_;
    froze_ = false;
    // Moved to a local because the callback may store a new onEnd_ by opening the next ad,
    // replacing the function while it runs. The member is then cleared by hand, since a moved-from
    // std::function has no specified content.
    auto onEnd = std::move(onEnd_);
    onEnd_ = nullptr;
    if (onEnd) onEnd(completed);
}

void HouseAdOverlay::SetBannerVisible(bool visible) {
    if (bf::GameObject* strip = banner.Get()) strip->SetActive(visible);
    // UpdateBanner adds one before testing, so 5 becomes 6, and 6 % 6 is 0. A strip shown over a
    // pop-up is thus dimmed without waiting out the interval.
    bannerLook_ = BANNER_LOOK_FRAMES - 1;  // looked at in the next Update
}

bool HouseAdOverlay::BannerVisible() const {
    const bf::GameObject* strip = banner.Get();
    // Also false once the strip object is gone.
    return strip && strip->activeSelf();
}
