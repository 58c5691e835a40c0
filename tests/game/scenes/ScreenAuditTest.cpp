// Every screen of the game looked over the way a player's mouse and eyes meet it: each button that can be
// pressed is named for scripts after its operation, lies inside the screen and is the topmost thing under
// its centre (nothing covers it), a pop-up keeps the pointer from what lies behind it, and each text shown
// fits its own rectangle and the screen and is large enough to read in a 1280x720 window; no text, button or
// picture hides under the ad banner; every press on the way answers with a sound, and every button that
// plays a video shows the bonus diamonds its pay-out adds. The screens are reached as a player reaches them:
// the menu and its panels, the battle HUD with its pop-ups and end panels, every step of both lessons, the
// field of a fight with its floating numbers and the gift dragon, and the zombie night with its pop-ups.
#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "engine/app/Input.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/battle/CharacterController2D.hpp"
#include "game/battle/Dragon.hpp"
#include "game/battle/EnemyController.hpp"
#include "game/battle/GameController.hpp"
#include "game/battle/PlayerController.hpp"
#include "game/core/DragonReward.hpp"
#include "game/core/GameSound.hpp"
#include "game/core/MainController.hpp"
#include "game/screens/InGameCanvas.hpp"
#include "game/screens/TagBonusGem.hpp"
#include "game/screens/Tutorial.hpp"
#include "game/screens/VectorIcon.hpp"
#include "game/services/HouseAdOverlay.hpp"
#include "tests/game/scenes/GameScenesFixture.hpp"

namespace {

const bf::LocalDateTime kToday = Moment(2026, 12, 22, 10);

// A pressable control as scripts reach it: its operation, and an index after an underscore where several
// share one ("BuyTroop_0", "ClaimOnClick_2").
const std::regex kOperationName("[A-Za-z][A-Za-z0-9]*(_[0-9]+)?");

// The smallest text size (canvas pixels) that still reads in a 1280x720 window: 13 window pixels.
constexpr float kSmallestLetters = 20.0f;

void Collect(bf::GameObject& go, std::vector<bf::GameObject*>& out) {
    if (!go.activeInHierarchy()) return;
    out.push_back(&go);
    for (int i = 0; i < go.transform().childCount(); ++i) Collect(go.transform().GetChild(i)->gameObject(), out);
}

// A control that plays a rewarded video says so with the video picture or in its words.
bool OffersVideo(bf::GameObject& control) {
    std::vector<bf::GameObject*> parts;
    Collect(control, parts);
    return std::any_of(parts.begin(), parts.end(), [](bf::GameObject* part) {
        const auto* icon = part->GetComponent<VectorIcon>();
        const auto* text = part->GetComponent<bf::Text>();
        return (icon && icon->icon == "video") || (text && text->text.find("video") != std::string::npos);
    });
}

bool ShowsBonusTag(bf::GameObject& control) {
    std::vector<bf::GameObject*> parts;
    Collect(control, parts);
    return std::any_of(parts.begin(), parts.end(),
                       [](bf::GameObject* part) { return part->GetComponent<TagBonusGem>(); });
}

// Where a text's block of letters lies in its box, by its alignment.
bf::RectF InkOf(const bf::Text& text, const bf::RectF& r, bf::Vec2 size) {
    const float x = text.align == bf::TextAlign::Left    ? r.x
                    : text.align == bf::TextAlign::Right ? r.x + r.w - size.x
                                                         : r.x + (r.w - size.x) * 0.5f;
    const float y = text.verticalAlign == bf::TextVerticalAlign::Top      ? r.y
                    : text.verticalAlign == bf::TextVerticalAlign::Bottom ? r.y + r.h - size.y
                                                                          : r.y + (r.h - size.y) * 0.5f;
    return {x, y, size.x, size.y};
}

// Whether two rectangles share more than `by` pixels both ways.
bool Overlap(const bf::RectF& a, const bf::RectF& b, float by) {
    return std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x) > by &&
           std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y) > by;
}

class ScreenAuditTest : public GameScenesTest {
protected:
    void SetUp() override {
        addServices = [](bf::Engine& e) {
            // Fights and taps on the field go through the physics world, as in the game.
            e.AddService(std::make_unique<bf::PhysicsWorld>());
            AddScreenServices(e);
            // Texts are measured through the renderer, as they are drawn. A screen is drawn when it is looked
            // at (Shown): drawing every frame of a long fight would only cost time.
            std::string error;
            e.AddService(std::make_unique<bf::RenderSystem>(e, bf::Renderer::CreateHeadless(&error))).drawEachFrame =
                false;
        };
    }

    void Boot(int level, int completed) {
        store.SetInt("level", level);
        store.SetInt("completed_level", completed);
        store.SetInt("total_gold", 5000);
        store.SetInt("total_diamond", 500);
        Start(kToday);
        ASSERT_NO_FATAL_FAILURE(RunToMenu());
    }

    // A returning player's battle, opened from the menu the way a player opens it.
    void OpenBattle() {
        Boot(5, 5);
        PlayFromMenu();
        ASSERT_EQ(SceneName(), "Level");
    }

    // Draws the screen as it is now, as a frame would.
    void Shown() { bf::RenderSystem::Of(*engine)->DrawFrame(); }

    Tutorial* Lesson() {
        InGameCanvas* hud = InGameCanvas::instance.Get();
        GameController* gc = hud ? hud->gameController.Get() : nullptr;
        return gc && gc->tutorial ? gc->tutorial->GetComponent<Tutorial>() : nullptr;
    }
    static bool Inside(const bf::RectF& r, float slack) {
        return r.x >= -slack && r.y >= -slack && r.x + r.w <= bf::Canvas::Width + slack &&
               r.y + r.h <= bf::Canvas::Height + slack;
    }
    // Where an object's pictures are drawn: the union of its own and its children's graphics.
    static bf::RectF ShownRect(bf::GameObject& go) {
        std::vector<bf::GameObject*> parts;
        Collect(go, parts);
        bool any = false;
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        for (bf::GameObject* part : parts) {
            if (!part->GetComponent<VectorIcon>() && !part->GetComponent<bf::Image>()) continue;
            const bf::RectF r = bf::RectTransform::LayoutOf(*part).ScreenRect();
            x0 = any ? std::min(x0, r.x) : r.x;
            y0 = any ? std::min(y0, r.y) : r.y;
            x1 = any ? std::max(x1, r.x + r.w) : r.x + r.w;
            y1 = any ? std::max(y1, r.y + r.h) : r.y + r.h;
            any = true;
        }
        return any ? bf::RectF{x0, y0, x1 - x0, y1 - y0} : bf::RectF{-1e4f, -1e4f, 0.0f, 0.0f};
    }
    // The lesson's pointer at a step: the button it asks for lifted above the dim, the spotlight closed on
    // it, and a hand whole on screen and touching it.
    std::string LessonPointer(const std::string& screen, Tutorial& lesson, int index) {
        std::string faults;
        bf::Button* target = lesson.buttonsToShow[static_cast<std::size_t>(index)].Get();
        if (!target || !target->gameObject().activeInHierarchy())
            return screen + ": the button asked for is not shown\n";
        const std::string name = target->gameObject().name;
        if (target->transform().parent() != &lesson.transform()) {
            faults += screen + ": " + name + " is not lifted above the dim\n";
        }
        const bf::RectF at = bf::RectTransform::LayoutOf(target->gameObject()).ScreenRect();
        // The hand comes from the right, or from the left beside the right edge.
        bf::GameObject* hand =
            lesson.hand && lesson.hand->activeInHierarchy() ? lesson.hand.Get() : lesson.handLeft.Get();
        if (!hand || !hand->activeInHierarchy()) return faults + screen + ": no hand points at " + name + "\n";
        const bf::RectF pointer = ShownRect(*hand);
        if (!Inside(pointer, 2.0f))
            faults += screen + ": the hand pointing at " + name + " is cut off at the screen's edge\n";
        if (!Overlap(pointer, at, 8.0f)) faults += screen + ": the hand does not touch " + name + "\n";
        if (const bf::RectTransform* circle = lesson.circle.Get()) {
            const bf::RectF ring = circle->ScreenRect();
            const bf::Vec2 centre{ring.x + ring.w * 0.5f, ring.y + ring.h * 0.5f};
            if (!at.Contains(centre)) faults += screen + ": the spotlight is not on " + name + "\n";
        }
        return faults;
    }

    // A locked control's cover lies over its own texts on purpose: those texts are not seen.
    static bool UnderCover(const bf::GameObject& text) {
        for (const bf::Transform* t = &text.transform(); t; t = t->parent()) {
            if (t->gameObject().name == "lockImage") return true;
            if (const bf::Transform* parent = t->parent()) {
                const bf::Transform* cover = parent->Find("lockImage");
                if (cover && cover != t && cover->gameObject().activeInHierarchy()) return true;
            }
        }
        return false;
    }

    // Presses a control the way a player does: a button's click, a toggle switched on.
    void Press(const std::string& path) {
        bf::GameObject* go = Find(path);
        ASSERT_NE(go, nullptr) << path << " in " << SceneName();
        // Every press answers with a sound, the same click wherever the game has nothing more to say.
        std::vector<std::string> heard;
        GameSound::SetPlayer([&heard](const std::string& clip) { heard.push_back(clip); });
        struct Restore {
            ~Restore() { GameSound::SetPlayer(nullptr); }
        } restore;
        if (auto* toggle = go->GetComponent<bf::Toggle>()) {
            toggle->SetIsOn(true);
            Run(kFrame);
        } else {
            Click(path);
        }
        // The blacksmith's close goes home without a sound, as the game has it.
        if (go->name != "CloseOnClick" || !go->transform().parent() ||
            go->transform().parent()->gameObject().name != "upgradePanel") {
            EXPECT_FALSE(heard.empty()) << path << " makes no sound";
        }
    }

    // Every fault of the screen shown now, one line each; "" when there is none. The controls under `front`
    // are the ones the player faces: each must be pressable where it is. A modal screen (a panel or a
    // pop-up) also keeps the pointer from every control behind it. A screen that shows the ad banner keeps
    // its texts and controls out of the banner's place.
    std::string Audit(const std::string& screen, const std::string& front, bool modal = true, bool banner = true) {
        Shown();
        std::ostringstream all;
        const bf::Scene& scene = engine->ActiveScene();
        std::vector<bf::GameObject*> objects;
        for (bf::Canvas* canvas : bf::UiSystem::CanvasesInDrawOrder(scene)) {
            if (canvas->renderMode == bf::CanvasRenderMode::ScreenSpaceOverlay && canvas->enabled()) {
                Collect(canvas->gameObject(), objects);
            }
        }
        bf::GameObject* frontObject = Find(front);
        if (!frontObject || !frontObject->activeInHierarchy()) return screen + ": " + front + " is not shown\n";
        auto underBanner = [banner](const bf::RectF& r) {
            return banner && Overlap(r, HouseAdOverlay::BannerPlace(), 2.0f);
        };
        auto offScreen = [](const bf::RectF& r) {
            return r.x + r.w <= 0 || r.y + r.h <= 0 || r.x >= bf::Canvas::Width || r.y >= bf::Canvas::Height;
        };
        std::map<std::string, int> paths;
        std::vector<std::pair<bf::GameObject*, bf::RectF>> inks;  // the front screen's texts as drawn
        for (bf::GameObject* go : objects) {
            const std::string path = bf::UiSystem::PathOf(*go);
            auto* control = go->GetComponent<bf::Selectable>();
            if (control && control->enabled() && control->IsInteractable()) {
                ++paths[path];
                if (!std::regex_match(go->name, kOperationName)) {
                    all << screen << ": control " << path << " is not named after an operation\n";
                }
                if (OffersVideo(*go) && !ShowsBonusTag(*go)) {
                    all << screen << ": video button " << path << " does not show the bonus diamonds\n";
                }
                // The dragon flies in and out of the view on its own: only where it is matters.
                const bool flying = go->name == "OnDragonClick";
                const bf::RectF r = bf::RectTransform::LayoutOf(*go).ScreenRect();
                const bf::Vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
                const bool centreOnScreen =
                    centre.x >= 0 && centre.y >= 0 && centre.x < bf::Canvas::Width && centre.y < bf::Canvas::Height;
                if (offScreen(r) || (flying && !centreOnScreen)) continue;
                const bf::UiHit top = bf::UiSystem::Raycast(scene, centre);
                bf::GameObject* handler = top ? top.object : nullptr;
                while (handler && !handler->GetComponent<bf::Selectable>()) {
                    bf::Transform* parent = handler->transform().parent();
                    handler = parent ? &parent->gameObject() : nullptr;
                }
                if (!go->transform().IsChildOf(frontObject->transform())) {
                    if (modal && handler == go) all << screen << ": control " << path << " is pressable behind it\n";
                    continue;
                }
                if (!flying && !Inside(r, 2.0f)) all << screen << ": control " << path << " reaches off the screen\n";
                if (!flying && underBanner(r)) all << screen << ": control " << path << " lies under the ad banner\n";
                if (handler != go && !(flying && !Inside(r, 0.0f))) {
                    all << screen << ": control " << path << " is covered by "
                        << (top ? bf::UiSystem::PathOf(*top.object) : std::string("nothing that takes the pointer"))
                        << "\n";
                }
            }
            // A picture the banner would hide in part or in whole. A backdrop that runs under the banner's
            // whole width (a page, a window's frame, a dim) is not hidden: the banner lies on it as on the
            // scene, and what the backdrop holds is looked at on its own.
            if (banner && go->transform().IsChildOf(frontObject->transform())) {
                const bf::RectF place = HouseAdOverlay::BannerPlace();
                for (const auto& component : go->components()) {
                    const auto* picture = dynamic_cast<const bf::Graphic*>(component.get());
                    if (!picture || dynamic_cast<const bf::Text*>(picture) || !picture->enabled() ||
                        picture->DrawColor().a <= 0.05f) {
                        continue;
                    }
                    const bf::RectF r = bf::RectTransform::LayoutOf(*go).ScreenRect();
                    const bool backdrop = r.x <= place.x && r.x + r.w >= place.x + place.w;
                    if (underBanner(r) && !backdrop) {
                        all << screen << ": picture " << path << " lies under the ad banner\n";
                        break;
                    }
                }
            }
            auto* text = go->GetComponent<bf::Text>();
            if (text && text->enabled() && !bf::Text::StripTags(text->text).empty() && text->DrawColor().a > 0.05f) {
                const bf::RectF r = bf::RectTransform::LayoutOf(*go).ScreenRect();
                if (offScreen(r)) continue;  // a notice waiting beside the screen to slide in
                const bf::Vec2 size = text->PreferredSize();
                // The canvas is 1920x1080 drawn into the window: at 1280x720 a letter is two thirds as tall.
                const float letters = text->ResolvedSize(bf::RenderSystem::Of(*engine)->renderer(), r);
                if (letters < kSmallestLetters) {
                    all << screen << ": text " << path << " \"" << text->text << "\" is too small to read at 1280x720 ("
                        << letters << ")\n";
                }
                // A little ink past the box is the outline and the glyphs' side bearings.
                constexpr float kSlack = 6.0f;
                if (size.x > r.w + kSlack || size.y > r.h + kSlack) {
                    all << screen << ": text " << path << " \"" << text->text << "\" needs " << size.x << "x" << size.y
                        << " in " << r.w << "x" << r.h << "\n";
                }
                const bf::RectF ink = InkOf(*text, r, size);
                if (!Inside(ink, kSlack)) all << screen << ": text " << path << " is cut off at the screen's edge\n";
                if (go->transform().IsChildOf(frontObject->transform())) {
                    inks.push_back({go, ink});
                    if (underBanner(ink)) all << screen << ": text " << path << " lies under the ad banner\n";
                }
            }
        }
        // Two texts of the screen in front must not run into each other (a little touch is the glyphs' air).
        for (std::size_t i = 0; i < inks.size(); ++i) {
            for (std::size_t j = i + 1; j < inks.size(); ++j) {
                if (Overlap(inks[i].second, inks[j].second, 4.0f) && !UnderCover(*inks[i].first) &&
                    !UnderCover(*inks[j].first)) {
                    all << screen << ": texts " << bf::UiSystem::PathOf(*inks[i].first) << " and "
                        << bf::UiSystem::PathOf(*inks[j].first) << " overlap\n";
                }
            }
        }
        for (const auto& [path, count] : paths) {
            if (count > 1) all << screen << ": " << count << " controls share the path " << path << "\n";
        }
        // A fault of a screen left open behind is told once, on the first screen it shows on.
        std::string fresh, line;
        for (std::istringstream lines(all.str()); std::getline(lines, line);) {
            if (seen_.insert(line.substr(line.find(": ") + 2)).second) fresh += line + "\n";
        }
        return fresh;
    }
    // What a field text is, for the messages: its canvas's name, and whose it is when several share one
    // ("PlayerStatue/GoldCanvas", "Miner/GoldCanvas").
    static std::string FieldKind(const bf::GameObject& canvas) {
        auto plain = [](std::string name) { return name.substr(0, name.find('(')); };
        std::string kind = plain(canvas.name);
        if (const bf::Transform* owner = canvas.transform().parent()) {
            if (owner->parent()) kind = plain(owner->gameObject().name) + "/" + kind;
        }
        return kind;
    }

    // The field's own texts float in the world (a hit's number, the gold a statue or a miner takes): seen
    // through the camera while they are still being read (a text fading past half its opacity is on its way
    // out), each must be whole, inside the view's height (the view scrolls sideways, never up or down) and
    // large enough to read at 1280x720. A text shown at a fixed place (the statue's income, the gold it is
    // handed) must also stay clear of what the HUD draws over the world. A text that goes with a unit does
    // not: a hit's number goes where the fight is, and a miner's gold rises from the home border up into the
    // purse's corner; a unit on the back lane at the view's sides is partly behind the counters itself. A
    // fault is told once for each kind of text and each part of the HUD.
    std::string AuditField(const std::string& screen) {
        Shown();
        std::string faults;
        auto tell = [&](const std::string& key, const std::string& line) {
            if (seen_.insert(key).second) faults += screen + ": " + line + "\n";
        };
        const bf::Scene& scene = engine->ActiveScene();
        bf::Renderer& renderer = bf::RenderSystem::Of(*engine)->renderer();
        std::vector<bf::GameObject*> overlay, field;
        for (bf::Canvas* canvas : bf::UiSystem::CanvasesInDrawOrder(scene)) {
            if (!canvas->enabled()) continue;
            Collect(canvas->gameObject(), canvas->renderMode == bf::CanvasRenderMode::WorldSpace ? field : overlay);
        }
        // The HUD's pictures, texts and controls over the world; backdrops (a quarter of the screen or more)
        // aside.
        std::vector<std::pair<bf::GameObject*, bf::RectF>> hud;
        for (bf::GameObject* go : overlay) {
            for (const auto& component : go->components()) {
                const auto* graphic = dynamic_cast<const bf::Graphic*>(component.get());
                if (!graphic || !graphic->enabled() || graphic->DrawColor().a <= 0.05f) continue;
                bf::RectF r = bf::RectTransform::LayoutOf(*go).ScreenRect();
                if (const auto* text = dynamic_cast<const bf::Text*>(graphic)) {
                    if (bf::Text::StripTags(text->text).empty()) continue;
                    r = InkOf(*text, r, text->PreferredSize());
                }
                if (r.w * r.h < bf::Canvas::Width * bf::Canvas::Height * 0.25f) hud.push_back({go, r});
                break;
            }
        }
        const bf::RectF view{0.0f, 0.0f, bf::Canvas::Width, bf::Canvas::Height};
        for (bf::GameObject* go : field) {
            auto* text = go->GetComponent<bf::Text>();
            if (!text || !text->enabled() || bf::Text::StripTags(text->text).empty() || text->DrawColor().a < 0.5f) {
                continue;
            }
            const bf::UiLayout layout = bf::RectTransform::LayoutOf(*go);
            const bf::RectF r = layout.ScreenRect();
            if (!Overlap(r, view, 0.0f)) continue;  // the view looks elsewhere
            const bf::GameObject* canvas = go;
            while (canvas && !canvas->GetComponent<bf::Canvas>()) {
                canvas = canvas->transform().parent() ? &canvas->transform().parent()->gameObject() : nullptr;
            }
            const std::string kind = canvas ? FieldKind(*canvas) : go->name;
            fieldTextsSeen_.insert(kind);
            const float scale = layout.toScreen.ScaleFactor();
            const float letters = text->ResolvedSize(renderer, r, scale) * scale;
            if (letters < kSmallestLetters) {
                tell(kind + " small", "field text " + kind + " \"" + text->text +
                                          "\" is too small to read at 1280x720 (" + std::to_string(letters) + ")");
            }
            const bf::Vec2 size = text->PreferredSize();
            const float slack = 6.0f * scale;
            if (size.x > r.w + slack || size.y > r.h + slack) {
                tell(kind + " cut", "field text " + kind + " \"" + text->text + "\" needs " + std::to_string(size.x) +
                                        "x" + std::to_string(size.y) + " in " + std::to_string(r.w) + "x" +
                                        std::to_string(r.h));
            }
            const bf::RectF ink = InkOf(*text, r, size);
            if (ink.y < -slack || ink.y + ink.h > bf::Canvas::Height + slack) {
                tell(kind + " edge", "field text " + kind + " \"" + text->text + "\" is cut off at the view's edge");
            }
            if (kind == "DamageText" || kind == "Player Miner/GoldCanvas") continue;
            for (const auto& [cover, at] : hud) {
                if (!Overlap(ink, at, 4.0f)) continue;
                // Told by the HUD's part it belongs to (a counter, not its icon and its text apart).
                const bf::Transform* part = &cover->transform();
                while (part->parent() && part->parent()->parent() &&
                       !part->parent()->gameObject().GetComponent<bf::Canvas>()) {
                    part = part->parent();
                }
                const std::string path = bf::UiSystem::PathOf(part->gameObject());
                tell(kind + " under " + path, "field text " + kind + " \"" + text->text + "\" runs under " + path);
            }
        }
        return faults;
    }

    std::set<std::string> seen_;
    std::set<std::string> fieldTextsSeen_;
};

TEST_F(ScreenAuditTest, MenuScreens) {
    store.SetInt("user-level", 20);  // the mega upgrade is open
    store.SetInt("user-exp", 2050);
    Boot(5, 5);
    std::string faults = Audit("home", "MenuCanvas/mainContent", false);
    struct Step {
        const char* screen;
        const char* open;   // pressed to reach it
        double settle;      // seconds for its tweens
        const char* front;  // the screen's own root
        const char* close;  // pressed to leave it ("" to stay)
        bool modal = true;
        bool banner = true;  // the ad banner shows over it
    };
    const Step steps[] = {
        {"settings", "MenuCanvas/mainContent/SettingOnClick", 0.6, "MenuCanvas/mainContent/popupSetting",
         "MenuCanvas/mainContent/popupSetting/settingWindow/OnCloseSettingClick"},
        {"blacksmith", "MenuCanvas/mainContent/OnUpgradeButtonClicked", 0.6, "MenuCanvas/upgradePanel", ""},
        {"blacksmith swordsman", "MenuCanvas/upgradePanel/SwordOnClick", 0.6, "MenuCanvas/upgradePanel", ""},
        {"mega upgrade", "MenuCanvas/upgradePanel/Tabs/TabMegaOnClick", 0.6, "MenuCanvas/upgradePanel", ""},
        {"class levels", "MenuCanvas/upgradePanel/megaObject/SetClassToUpgrade", 0.6, "MenuCanvas/totalUpgrade",
         "MenuCanvas/totalUpgrade/frame/OnCloseButtonClick"},
        {"blacksmith closed", "MenuCanvas/upgradePanel/CloseOnClick", 0.6, "MenuCanvas/mainContent", "", false},
        {"shop", "MenuCanvas/mainContent/OnShopButtonClick", 0.6, "MenuCanvas/shopPanel",
         "MenuCanvas/shopPanel/Window/OnBackButtonClick"},
        {"quests", "MenuCanvas/mainContent/ShowPanel_5", 0.6, "MenuCanvas/questPanel", ""},
        {"achievements", "MenuCanvas/questPanel/panel/ShowObject_1", 0.3, "MenuCanvas/questPanel",
         "MenuCanvas/questPanel/panel/OnCloseButtonClick"},
        {"calendar", "MenuCanvas/mainContent/ShowPanel_6", 0.5, "MenuCanvas/dailyRewardPanel",
         "MenuCanvas/dailyRewardPanel/Window/OnCloseButtonClick"},
        {"lucky spin", "MenuCanvas/mainContent/ShowPanel_7", 0.6, "MenuCanvas/luckySpinPanel",
         "MenuCanvas/luckySpinPanel/Window/OnBackButtonClick"},
        {"treasure", "MenuCanvas/mainContent/ShowPanel_4", 0.5, "MenuCanvas/popupTreasure",
         "MenuCanvas/popupTreasure/OnBackButtonClick", true, false},
        {"modes", "MenuCanvas/mainContent/OnBattleClick", 0.5, "MenuCanvas/modeSelection", ""},
        {"zombie menu", "MenuCanvas/modeSelection/SelectOnClick_1", 5.0, "MenuCanvas/zombiePanel",
         "MenuCanvas/zombiePanel/mainZombie/Window/ShowPanel_8"},
        {"level map", "MenuCanvas/modeSelection/SelectOnClick_0", 1.0, "MenuCanvas/sagaMap", ""},
    };
    for (const Step& step : steps) {
        Press(step.open);
        Run(step.settle);
        faults += Audit(step.screen, step.front, step.modal, step.banner);
        if (*step.close) {
            Press(step.close);
            Run(0.6);
        }
    }
    EXPECT_EQ(faults, "");
}

// The pop-ups the menu opens by itself: a rank-up and the dragon's gift.
TEST_F(ScreenAuditTest, MenuPopUps) {
    store.SetInt("user-level", 1);
    store.SetInt("user-exp", 150);
    Boot(5, 5);
    MainController::UpdateExp(60);  // one rank up
    Run(2.5);
    std::string faults = Audit("rank up", "MenuCanvas/popupLevelUp");
    Press("MenuCanvas/popupLevelUp/popupFrame/CloseOnClick");
    Run(0.6);
    MainController::OpenDragonChest({DragonReward{DragonRewardType::Gold, 500, std::nullopt},
                                     DragonReward{DragonRewardType::Diamond, 5, std::nullopt}});
    Run(1.0);
    faults += Audit("dragon chest", "MenuCanvas/popupDragonChest");
    EXPECT_EQ(faults, "");
}

TEST_F(ScreenAuditTest, BattleScreens) {
    ASSERT_NO_FATAL_FAILURE(OpenBattle());
    Run(3.0);
    std::string faults = Audit("battle", "*/InGameCanvas", false);
    Press("*/helpfulItemButton/background/OnHelpfulButtonClick");
    Run(0.6);
    faults += Audit("item drawer", "*/helpfulItemButton", false);
    Press("*/helpfulItemButton/background/OnClick_0");  // none owned: the shop opens
    Run(0.6);
    faults += Audit("battle shop", "*/shopIngame");
    Press("*/shopIngame/Window/OnBackButtonClick");
    Run(0.6);
    Press("*/OnPauseButtonClicked");
    Run(0.6);
    faults += Audit("pause", "*/pausePanel");
    Press("*/pausePanel/Frame/OnResumeButtonClicked");
    Run(0.6);
    MainController::StatueImmortal();
    Run(0.6);
    faults += Audit("statue offer", "*/popupStatueImmortal");
    Press("*/popupStatueImmortal/ClosePopup");
    Run(0.6);
    GameController* gc = InGameCanvas::instance.Get()->gameController.Get();
    ASSERT_NE(gc, nullptr);
    gc->ShowEndGamePanel(true);
    Run(4.0);
    faults += Audit("win", "*/winPanel");
    EXPECT_EQ(faults, "");
}

// The field as a player watches a fight: home while troops train, the income rises and the miners bring
// gold, a gift handed to the statue, the enemy's attack; then the army's attack followed to the enemy's
// statue. Meanwhile the gift dragon crosses the view: wherever it is shown with its gift, some part of it
// must take a tap rather than the HUD.
TEST_F(ScreenAuditTest, BattleField) {
    Boot(5, 5);
    MainModel::levelShowDragon = 0;
    MainModel::showDragonDuration = 6;
    PlayFromMenu();
    ASSERT_EQ(SceneName(), "Level");
    PlayerController* player = InGameCanvas::instance.Get()->playerController.Get();
    ASSERT_NE(player, nullptr);
    auto* dragon = Find("Dragon") ? Find("Dragon")->GetComponent<Dragon>() : nullptr;
    ASSERT_NE(dragon, nullptr);
    bf::Camera* camera = bf::Camera::Main(engine->ActiveScene());
    ASSERT_NE(camera, nullptr);
    auto* input = engine->GetService<bf::Input>();

    std::string faults;
    int dragonShown = 0;
    auto watchDragon = [&] {
        const bf::BoxCollider2D* box = dragon->boxCollider.Get();
        if (!box || !box->enabled() || !dragon->gift || !dragon->gift->activeInHierarchy()) return;
        const bf::Vec2 at = dragon->transform().position() + box->offset;
        bool shown = false, tappable = false;
        for (int i = 0; i < 5; ++i) {
            for (int j = 0; j < 3; ++j) {
                const bf::Vec2 p = camera->WorldToScreen(
                    {at.x + box->size.x * (i / 4.0f - 0.5f) * 0.9f, at.y + box->size.y * (j / 2.0f - 0.5f) * 0.9f});
                if (p.x < 0 || p.y < 0 || p.x >= bf::Canvas::Width || p.y >= bf::Canvas::Height) continue;
                shown = true;
                tappable = tappable || !bf::UiSystem::Raycast(engine->ActiveScene(), p);
            }
        }
        dragonShown += shown;
        if (shown && !tappable && seen_.insert("dragon covered").second) {
            faults += "field: the dragon at x " + std::to_string(dragon->transform().position().x) +
                      " is covered by the HUD everywhere\n";
        }
    };
    auto watch = [&](double seconds) {
        for (double t = 0; t < seconds; t += 0.2) {
            Run(0.2);
            watchDragon();
            faults += AuditField("field");
        }
    };
    // The view is moved as a finger drags the field: the field follows the finger.
    auto lookAt = [&](float x) {
        for (int i = 0; i < 8; ++i) {
            const float dx = (x - camera->transform().position().x) * camera->PixelsPerUnit();
            if (std::fabs(dx) < 40.0f) return;
            const float step = std::clamp(dx, -800.0f, 800.0f);
            const bf::Vec2 from{960.0f + step * 0.5f, 560.0f};
            input->PointerDown(from);
            Run(kFrame);
            for (int k = 1; k <= 10; ++k) {
                input->PointerMove({from.x - step * k / 10.0f, from.y});
                Run(kFrame);
            }
            input->PointerUp({from.x - step, from.y});
            const float before = camera->transform().position().x;
            Run(1.0);
            if (std::fabs(camera->transform().position().x - before) < 0.05f && i > 0) return;  // at the field's end
        }
    };

    player->coins = 3000.0f;
    for (int i = 0; i < 6; ++i) Press("*/BuyTroop_0");
    watch(25.0);
    MainController::BonusCoinIngame(500);
    watch(3.0);
    Press("*/OnAttackButtonClicked");
    for (int i = 0; i < 15; ++i) {
        float front = -1e9f;
        for (const auto& ref : player->spawnedTroops) {
            if (auto* unit = ref.Get(); unit && unit->characterClass != CharacterClass::Miner) {
                front = std::max(front, unit->transform().position().x);
            }
        }
        if (front > -1e8f) lookAt(front);
        watch(2.0);
    }
    EXPECT_EQ(faults, "");
    EXPECT_GT(dragonShown, 0) << "the dragon never crossed the view";
    for (const char* kind : {"DamageText", "CoinText", "PlayerStatue/GoldCanvas", "Player Miner/GoldCanvas"}) {
        EXPECT_EQ(fieldTextsSeen_.count(kind), 1u) << kind << " was never seen";
    }
}

TEST_F(ScreenAuditTest, LosePanel) {
    ASSERT_NO_FATAL_FAILURE(OpenBattle());
    InGameCanvas::instance.Get()->gameController.Get()->ShowEndGamePanel(false);
    Run(2.5);
    EXPECT_EQ(Audit("lose", "*/losePanel"), "");
}

// Every step of both lessons that asks something of the player: its text and the screen around it, the
// hand on screen at the button it asks for, that button lifted above the dim and pressed as a player would.
TEST_F(ScreenAuditTest, Lessons) {
    Start(kToday);
    Run(3.2);
    ASSERT_EQ(SceneName(), "Level");
    Run(6.3);
    std::string faults = Audit("lesson welcome", "*/Tutorial/welcomePanel");
    Press("*/welcomePanel/OnCloseButtonClick");
    Tutorial* lesson = Lesson();
    ASSERT_NE(lesson, nullptr);
    PlayerController* player = InGameCanvas::instance.Get()->playerController.Get();
    struct Step {
        const char* screen;
        int step;       // the lesson's step that asks
        double within;  // seconds it may take to come
        int button;     // the button it asks for
        int presses;    // how often the player presses it
    };
    auto walk = [&](const Step& s) {
        for (double t = 0; t < s.within && lesson->step != s.step; t += 0.1) Run(0.1);
        if (lesson->step != s.step) {
            faults += std::string(s.screen) + ": the lesson never reached step " + std::to_string(s.step) + "\n";
            return;
        }
        Run(1.2);  // the instruction slides in and the spotlight closes on its button
        faults += Audit(s.screen, "*/InGameCanvas/Tutorial") + LessonPointer(s.screen, *lesson, s.button);
        const std::string path =
            "*/Tutorial/" + lesson->buttonsToShow[static_cast<std::size_t>(s.button)]->gameObject().name;
        player->coins = 1000.0f;
        for (int i = 0; i < s.presses; ++i) Press(path);
    };
    const Step first[] = {
        {"lesson first miner", 1, 1.0, Tutorial::MINER, 1},
        {"lesson swordsmen", 3, 30.0, Tutorial::SWORD, 2},
        {"lesson attack", 5, 45.0, Tutorial::ATTACK, 1},
    };
    for (const Step& s : first) walk(s);
    // The drag is shown by the swipe hint and its hand, both on screen.
    Run(0.5);
    EXPECT_EQ(lesson->step, 6) << faults;
    for (const bf::Ref<bf::GameObject>& hint : {lesson->swipeDirection, lesson->handAnim}) {
        if (!hint || !hint->activeInHierarchy() || !Inside(ShownRect(*hint), 2.0f)) {
            faults += "lesson swipe: " + (hint ? bf::UiSystem::PathOf(*hint) : "a hint") + " is not on screen\n";
        }
    }
    faults += Audit("lesson swipe", "*/InGameCanvas", false);

    // The second battle: retreat from the enemy's attack, defend after three enemy deaths, attack again.
    store.SetInt("level", 1);
    store.SetInt("completed_level", 0);
    Start(kToday);
    Run(3.2);
    PlayFromMenu();
    ASSERT_EQ(SceneName(), "Level");
    lesson = Lesson();
    ASSERT_NE(lesson, nullptr);
    player = InGameCanvas::instance.Get()->playerController.Get();
    Run(3.0);  // the level's banner comes and goes long before the enemy's first attack
    InGameCanvas::instance.Get()->gameController.Get()->enemy->changeStatusEvent.Raise(ArmyStatus::Attack);
    walk({"lesson retreat", 8, 1.0, Tutorial::RETREAT, 1});
    for (int i = 0; i < 3; ++i) EnemyController::troopDeadEvent.Raise();
    player->SpawnSupport(0, 4, true);  // soldiers: defend, and strong enough to go out again
    walk({"lesson defend", 10, 1.0, Tutorial::DEFEND, 1});
    walk({"lesson attack again", 12, 15.0, Tutorial::ATTACK, 1});
    EXPECT_EQ(lesson->step, Tutorial::COACH_STEP);
    // The coach's ask: the troop's button with the hand on it, in its bar, nothing dimmed.
    player->coins = 1000.0f;
    Run(1.5);
    const Tutorial::Prompt coach = lesson->prompt();
    if (coach.ask != Tutorial::Ask::Press || coach.button < 0 || coach.button > 5) {
        faults += "lesson coach: no troop asked for\n";
    } else {
        faults += Audit("lesson coach", "*/InGameCanvas");
        bf::GameObject* hand = lesson->hand->activeInHierarchy() ? lesson->hand.Get() : lesson->handLeft.Get();
        const bf::GameObject& asked = lesson->buttonsToShow[static_cast<std::size_t>(coach.button)]->gameObject();
        if (!hand->activeInHierarchy() || !Overlap(ShownRect(*hand), bf::RectTransform::LayoutOf(asked).ScreenRect(), 8.0f))
            faults += "lesson coach: the hand does not touch " + asked.name + "\n";
        if (lesson->mask->activeSelf()) faults += "lesson coach: the field is dimmed\n";
    }
    EXPECT_EQ(faults, "");
}

TEST_F(ScreenAuditTest, ZombieNight) {
    store.SetInt("zombie_fence_state", 4);
    // Survivors of the night before, of two classes: the offer comes first, then the fence.
    std::string survivors;
    for (int i = 0; i < 6; ++i) {
        survivors += std::string(i ? "/" : "") + "{\"characterClass\":" + (i < 3 ? "4" : "0") + ",\"remainHP\":50.0}";
    }
    store.SetString("troop-remain", survivors);
    Boot(12, 11);
    Click("MenuCanvas/mainContent/OnBattleClick");
    Click("MenuCanvas/modeSelection/SelectOnClick_1");
    Run(2.1);
    Click("MenuCanvas/zombiePanel/mainZombie/Window/PlayOnClick");
    ASSERT_EQ(SceneName(), "Level_Zombie");
    Run(2.6);
    std::string faults = Audit("survivors", "*/popupRemainTroop");
    Press("*/popupRemainTroop/CloseOnClick");
    Run(1.0);
    faults += Audit("fence repair", "*/popupFixFence");
    Press("*/popupFixFence/CloseOnClick");
    Run(3.0);
    faults += Audit("zombie night", "*/InGameCanvas", false);
    // The night's field while swordsmen and archers hold the fence.
    InGameCanvas::instance.Get()->playerController.Get()->coins = 3000.0f;
    for (int i = 0; i < 4; ++i) {
        Press("*/BuyTroopUI/BuyTroop_0");
        Press("*/BuyTroopUI/BuyTroop_4");
    }
    for (double t = 0; t < 40.0; t += 0.2) {
        Run(0.2);
        faults += AuditField("zombie field");
    }
    EXPECT_EQ(faults, "");
    EXPECT_EQ(fieldTextsSeen_.count("PlayerStatue/GoldCanvas"), 1u) << "the night's income was never seen";
}

}  // namespace
