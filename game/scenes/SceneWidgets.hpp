#pragma once
// The few pieces every scene layout here is made of: a screen canvas, a panel, a label, a button with a
// label and a world camera. Each object gets the name it is found by ("MenuCanvas/PlayButton").
#include <functional>
#include <string>

#include "engine/core/Core.hpp"

namespace bf {
class Button;
class Text;
}  // namespace bf

class SceneWidgets {
public:
    static bf::GameObject* Camera(bf::Scene& scene, bf::Color background, float orthographicSize = 5.4f);
    static bf::GameObject* Canvas(bf::Scene& scene, const std::string& name);
    // A rectangle pinned at anchor (fractions of the parent) with its centre at position (pixels, +y up).
    static bf::GameObject* Panel(bf::Scene& scene, const std::string& name, bf::GameObject& parent, bf::Vec2 anchor,
                                 bf::Vec2 position, bf::Vec2 size, bf::Color color);
    static bf::Text* Label(bf::Scene& scene, const std::string& name, bf::GameObject& parent, bf::Vec2 anchor,
                           bf::Vec2 position, bf::Vec2 size, const std::string& text, float fontSize,
                           bf::Color color);
    // A rounded button with a centred "Label" child; onClick runs the action.
    static bf::Button* TextButton(bf::Scene& scene, const std::string& name, bf::GameObject& parent, bf::Vec2 anchor,
                                  bf::Vec2 position, bf::Vec2 size, const std::string& text, bf::Color color,
                                  std::function<void()> action);
};
