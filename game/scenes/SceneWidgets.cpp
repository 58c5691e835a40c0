/*
 * Creates game objects in a scene and gives them the components that make them a camera, a canvas,
 * a panel, a text or a button. The button is assembled from the others: Panel supplies the rounded
 * rectangle and Label the caption beneath it, so a change to either also changes every button made
 * here. No state is kept between calls, and the callers get plain pointers to what the scene
 * created.
 */
#include "game/scenes/SceneWidgets.hpp"

#include "engine/render/Camera.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

bf::GameObject* SceneWidgets::Camera(bf::Scene& scene, bf::Color background, float orthographicSize) {
    bf::GameObject* go = scene.CreateGameObject("Main Camera");
    auto* camera = go->AddComponent<bf::Camera>();
    camera->orthographicSize = orthographicSize;
    camera->backgroundColor = background;
    return go;
}

bf::GameObject* SceneWidgets::Canvas(bf::Scene& scene, const std::string& name) {
    bf::GameObject* go = scene.CreateGameObject(name);
    go->AddComponent<bf::Canvas>();
    return go;
}

bf::GameObject* SceneWidgets::Panel(bf::Scene& scene, const std::string& name, bf::GameObject& parent,
                                    bf::Vec2 anchor, bf::Vec2 position, bf::Vec2 size, bf::Color color) {
    bf::GameObject* go = scene.CreateGameObject(name, &parent.transform());
    bf::RectTransform::Of(*go).SetPoint(anchor, position, size);
    auto* image = go->AddComponent<bf::Image>();
    image->sprite = bf::UiSprite::Rounded(24.0f, "panel");
    image->color = color;
    return go;
}

// Returns the Text component rather than its game object, so a caller can go on to set further
// fields, as TextButton does with bold.
bf::Text* SceneWidgets::Label(bf::Scene& scene, const std::string& name, bf::GameObject& parent, bf::Vec2 anchor,
                              bf::Vec2 position, bf::Vec2 size, const std::string& text, float fontSize,
                              bf::Color color) {
    bf::GameObject* go = scene.CreateGameObject(name, &parent.transform());
    bf::RectTransform::Of(*go).SetPoint(anchor, position, size);
    auto* label = go->AddComponent<bf::Text>();
    label->text = text;
    label->fontSize = fontSize;
    label->color = color;
    return label;
}

bf::Button* SceneWidgets::TextButton(bf::Scene& scene, const std::string& name, bf::GameObject& parent,
                                     bf::Vec2 anchor, bf::Vec2 position, bf::Vec2 size, const std::string& text,
                                     bf::Color color, std::function<void()> action) {
    bf::GameObject* go = Panel(scene, name, parent, anchor, position, size, color);
    auto* button = go->AddComponent<bf::Button>();
    button->onClick.AddListener(std::move(action));
    // The caption's box is as large as the button, and its font follows the height alone: a button
    // 100 high gets size 45, however long the text is.
    bf::Text* label = Label(scene, "Label", *go, {0.5f, 0.5f}, {0.0f, 0.0f}, size, text, size.y * 0.45f,
                            bf::Color::White());
    label->bold = true;
    return button;
}
