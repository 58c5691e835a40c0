// Every screen of the game looked over the way a player's mouse and eyes meet it: each button that can be
// pressed is named for scripts after its operation, lies inside the screen and is the topmost thing under
// its centre (nothing covers it), a pop-up keeps the pointer from what lies behind it, and each text shown
// fits its own rectangle and the screen and is large enough to read in a 1280x720 window; every press on the
// way answers with a sound, and every button that plays a video shows the bonus diamonds its pay-out adds. The screens
// are reached as a player reaches them: the menu and its panels, the battle HUD with its pop-ups and end
// panels, the first lesson, and the zombie night with its pop-ups.
#include <algorithm>
#include <map>
#include <regex>
#include <set>
#include <sstream>

#include "engine/render/RenderSystem.hpp"
#include "engine/render/Renderer.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/Toggle.hpp"
#include "engine/ui/UiSystem.hpp"
#include "game/battle/GameController.hpp"
#include "game/core/DragonReward.hpp"
#include "game/core/GameSound.hpp"
#include "game/core/MainController.hpp"
#include "game/screens/InGameCanvas.hpp"
#include "game/screens/TagBonusGem.hpp"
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

class ScreenAuditTest : public GameScenesTest {
protected:
    void SetUp() override {
        addServices = [](bf::Engine& e) {
            AddScreenServices(e);
            // Texts are measured through the renderer, as they are drawn.
            std::string error;
            e.AddService(std::make_unique<bf::RenderSystem>(e, bf::Renderer::CreateHeadless(&error)));
        };
    }

    void Boot(int level, int completed) {
        store.SetInt("level", level);
        store.SetInt("completed_level", completed);
        store.SetInt("total_gold", 5000);
        store.SetInt("total_diamond", 500);
        Start(kToday);
        Run(3.2);
        for (int i = 0; i < 20 && SceneName() != "Menu"; ++i) {
            HouseAdOverlay::Get(*engine).OnCloseButtonClicked();
            Run(0.5);
        }
        ASSERT_EQ(SceneName(), "Menu");
    }

    // A returning player's battle, opened from the menu the way a player opens it.
    void OpenBattle() {
        Boot(5, 5);
        PlayFromMenu();
        ASSERT_EQ(SceneName(), "Level");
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
        auto inside = [](const bf::RectF& r, float slack) {
            return r.x >= -slack && r.y >= -slack && r.x + r.w <= bf::Canvas::Width + slack &&
                   r.y + r.h <= bf::Canvas::Height + slack;
        };
        auto underBanner = [banner](const bf::RectF& r) {
            const bf::RectF place = HouseAdOverlay::BannerPlace();
            return banner && std::min(r.x + r.w, place.x + place.w) - std::max(r.x, place.x) > 2.0f &&
                   std::min(r.y + r.h, place.y + place.h) - std::max(r.y, place.y) > 2.0f;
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
                if (!flying && !inside(r, 2.0f)) all << screen << ": control " << path << " reaches off the screen\n";
                if (!flying && underBanner(r)) all << screen << ": control " << path << " lies under the ad banner\n";
                if (handler != go && !(flying && !inside(r, 0.0f))) {
                    all << screen << ": control " << path << " is covered by "
                        << (top ? bf::UiSystem::PathOf(*top.object) : std::string("nothing that takes the pointer"))
                        << "\n";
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
                const float x = text->align == bf::TextAlign::Left    ? r.x
                                : text->align == bf::TextAlign::Right ? r.x + r.w - size.x
                                                                      : r.x + (r.w - size.x) * 0.5f;
                const float y = text->verticalAlign == bf::TextVerticalAlign::Top      ? r.y
                                : text->verticalAlign == bf::TextVerticalAlign::Bottom ? r.y + r.h - size.y
                                                                                       : r.y + (r.h - size.y) * 0.5f;
                const bf::RectF ink{x, y, size.x, size.y};
                if (!inside(ink, kSlack)) all << screen << ": text " << path << " is cut off at the screen's edge\n";
                if (go->transform().IsChildOf(frontObject->transform())) {
                    inks.push_back({go, ink});
                    if (underBanner(ink)) all << screen << ": text " << path << " lies under the ad banner\n";
                }
            }
        }
        // Two texts of the screen in front must not run into each other (a little touch is the glyphs' air).
        for (std::size_t i = 0; i < inks.size(); ++i) {
            for (std::size_t j = i + 1; j < inks.size(); ++j) {
                const bf::RectF& a = inks[i].second;
                const bf::RectF& b = inks[j].second;
                const float w = std::min(a.x + a.w, b.x + b.w) - std::max(a.x, b.x);
                const float h = std::min(a.y + a.h, b.y + b.h) - std::max(a.y, b.y);
                if (w > 4.0f && h > 4.0f && !UnderCover(*inks[i].first) && !UnderCover(*inks[j].first)) {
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
    std::set<std::string> seen_;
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

TEST_F(ScreenAuditTest, LosePanel) {
    ASSERT_NO_FATAL_FAILURE(OpenBattle());
    InGameCanvas::instance.Get()->gameController.Get()->ShowEndGamePanel(false);
    Run(2.5);
    EXPECT_EQ(Audit("lose", "*/losePanel"), "");
}

TEST_F(ScreenAuditTest, FirstLesson) {
    Start(kToday);
    Run(3.2);
    ASSERT_EQ(SceneName(), "Level");
    Run(6.3);
    std::string faults = Audit("lesson welcome", "*/Tutorial/welcomePanel");
    Press("*/welcomePanel/OnCloseButtonClick");
    Run(1.2);
    faults += Audit("lesson first miner", "*/Tutorial");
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
    EXPECT_EQ(faults, "");
}

}  // namespace
