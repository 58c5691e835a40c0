#pragma once
// The pieces the menu's screens (and the progression pop-ups shown in battle) are built from, in one look:
// nodes and stretched nodes, rounded boxes, labels, buttons named after their operation, notice badges,
// the HUD's icons, currency counters and UI figures. Every object gets the name it is found by.
#include <functional>
#include <string>

#include "engine/core/Core.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SkeletonGraphic.hpp"
#include "engine/ui/Text.hpp"
#include "game/scenes/SceneWidgets.hpp"
#include "game/screens/DialogButton.hpp"
#include "game/screens/VectorIcon.hpp"

namespace menu_style {
using bf::Color;
using bf::GameObject;
using bf::Vec2;

// One palette for every screen: the menu, its panels, the battle HUD and the pop-ups.
inline constexpr Color kInk = Color::Hex(0x1e2430);
inline constexpr Color kPanel = Color::Hex(0x2b3446);
inline constexpr Color kPanelLight = Color::Hex(0x3a465e);
inline constexpr Color kGold = Color::Hex(0xf2c230);
inline constexpr Color kDiamond = Color::Hex(0x59d4f0);
inline constexpr Color kGreen = Color::Hex(0x3f9a4a);
inline constexpr Color kBlue = Color::Hex(0x2f6fb8);
inline constexpr Color kRed = Color::Hex(0xd23a3a);
inline constexpr Color kText = Color::Hex(0xf4f1e8);
inline constexpr Color kMuted = Color::Hex(0xb9c2d0);

inline constexpr Vec2 kCenter{0.5f, 0.5f};
inline constexpr Vec2 kTop{0.5f, 1.0f};
inline constexpr Vec2 kBottom{0.5f, 0.0f};
inline constexpr Vec2 kTopLeft{0.0f, 1.0f};
inline constexpr Vec2 kTopRight{1.0f, 1.0f};
inline constexpr Vec2 kBottomRight{1.0f, 0.0f};
inline constexpr Vec2 kLeft{0.0f, 0.5f};
}  // namespace menu_style

class MenuWidgets {
public:
    using Color = bf::Color;
    using GameObject = bf::GameObject;
    using Vec2 = bf::Vec2;
    explicit MenuWidgets(bf::Scene& scene) : scene_(scene) {}

    GameObject* Node(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size) {
        GameObject* go = scene_.CreateGameObject(name, &parent.transform());
        bf::RectTransform::Of(*go).SetPoint(anchor, position, size);
        return go;
    }
    GameObject* Stretch(const std::string& name, GameObject& parent) {
        GameObject* go = scene_.CreateGameObject(name, &parent.transform());
        bf::RectTransform::Of(*go).SetStretch();
        return go;
    }
    bf::Image* Fill(GameObject& go, const bf::UiSprite& sprite, Color color, bool raycast = false) {
        auto* image = go.AddComponent<bf::Image>();
        image->sprite = sprite;
        image->color = color;
        image->raycastTarget = raycast;
        return image;
    }
    GameObject* Box(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size, Color color,
                    float radius = 20.0f) {
        GameObject* go = Node(name, parent, anchor, position, size);
        Fill(*go, bf::UiSprite::Rounded(radius, name), color);
        return go;
    }
    bf::Text* Label(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size,
                    const std::string& text, float fontSize, Color color = menu_style::kText, bool bold = false) {
        bf::Text* label = SceneWidgets::Label(scene_, name, parent, anchor, position, size, text, fontSize, color);
        label->bold = bold;
        return label;
    }
    bf::Button* Button(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size,
                       const std::string& text, Color color, std::function<void()> action) {
        bf::Button* b =
            SceneWidgets::TextButton(scene_, name, parent, anchor, position, size, text, color, std::move(action));
        // A button whose operation closes its pop-up or goes back is what Escape presses there.
        if (name == "CloseOnClick" || name == "OnCloseButtonClick" || name == "OnCloseSettingClick" ||
            name == "OnBackButtonClick" || name == "OnCloseReminderClick" || name == "ShowPanel_0")
            DialogButton::Mark(b, false, true);
        auto* image = b->gameObject().GetComponent<bf::Image>();
        image->sprite.outlineWidth = 3.0f;
        image->sprite.outlineColor = Color(0, 0, 0, 0.35f);
        if (auto* label = b->gameObject().transform().Find("Label")) {
            // A long word shrinks to stay inside its button, clear of the rim.
            bf::RectTransform::Of(label->gameObject()).sizeDelta = {std::max(size.x - 24.0f, 0.0f), size.y};
            auto* t = label->gameObject().GetComponent<bf::Text>();
            SetLabelSize(*t, std::min(size.y * 0.42f, 44.0f));
            t->shadowOffset = {2.0f, 2.0f};
        }
        return b;
    }
    // A button label's size: the size it is drawn at when it fits, smaller when it does not.
    static void SetLabelSize(bf::Text& label, float size) {
        label.fontSize = size;
        label.bestFit = true;
        label.maxSize = size;
        label.minSize = std::min(size, 18.0f);
    }
    // A red dot on the corner of a button.
    GameObject* Badge(GameObject& button, int index) {
        GameObject* dot =
            Node("iconsNotice_" + std::to_string(index), button, menu_style::kTopRight, {-8.0f, -8.0f}, {38.0f, 38.0f});
        Fill(*dot, bf::UiSprite::Circle(), menu_style::kRed);
        Label("Mark", *dot, menu_style::kCenter, {0, 0}, {38, 38}, "!", 26.0f, menu_style::kText, true);
        return dot;
    }
    // A picture of the HUD's icon set ("coin", "diamond", "lock", "video", ...).
    GameObject* Icon(const std::string& icon, GameObject& parent, Vec2 anchor, Vec2 position, float size) {
        GameObject* go = Node(icon + "Icon", parent, anchor, position, {size, size});
        go->AddComponent<VectorIcon>()->icon = icon;
        return go;
    }
    GameObject* CurrencyIcon(GameObject& parent, Vec2 anchor, Vec2 position, bool gold, float size = 44.0f) {
        return Icon(gold ? "coin" : "diamond", parent, anchor, position, size);
    }
    // A gold or diamond counter: a pill with the icon and the number.
    bf::Text* CurrencyPill(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 position, bool gold) {
        GameObject* pill =
            Box(name + "Pill", parent, anchor, position, {250.0f, 66.0f}, Color(0.05f, 0.07f, 0.1f, 0.6f), 33.0f);
        CurrencyIcon(*pill, menu_style::kLeft, {36.0f, 0.0f}, gold);
        bf::Text* text = Label(name, *pill, menu_style::kCenter, {18.0f, 0.0f}, {160.0f, 60.0f}, "0", 36.0f,
                               menu_style::kText, true);
        text->align = bf::TextAlign::Left;
        return text;
    }
    bf::SkeletonGraphic* Figure(const std::string& name, GameObject& parent, Vec2 anchor, Vec2 position, Vec2 size,
                                const std::string& rig, const std::string& skin, float pixelsPerUnit) {
        GameObject* go = Node(name, parent, anchor, position, size);
        auto* figure = go->AddComponent<bf::SkeletonGraphic>();
        figure->raycastTarget = false;
        figure->Rebuild(rig, skin);
        figure->pixelsPerUnit = pixelsPerUnit;
        figure->SetAnimation(0, "idle", true);
        return figure;
    }

    bf::Scene& scene() { return scene_; }

private:
    bf::Scene& scene_;
};
