/*
 * Sets up a gold popup and later fades it away; callers use Show first, then FadeAndHide on the
 * same canvas and text.
 */
#include "game/battle/GoldTextPopup.hpp"

#include <string>

bf::RectTransform* GoldTextPopup::Show(bf::GameObject& canvas, bf::Text& text, int amount) {
    canvas.SetActive(true);
    auto* rect = text.GetComponent<bf::RectTransform>();
    if (rect) rect->anchoredPosition = {0.0f, 0.0f};
    // Full alpha is needed on reuse, because the previous fade left the text transparent.
    text.color = bf::Color(1.0f, 0.92156863f, 0.015686275f, 1.0f);
    text.text = "+" + std::to_string(amount);
    return rect;
}

void GoldTextPopup::FadeAndHide(bf::TweenManager& tweens, bf::GameObject& canvas, bf::Text& text, float seconds) {
    bf::Text* t = &text;
    // The reference lets the completion step skip a canvas destroyed during the fade.
    bf::Ref<bf::GameObject> canvasRef = &canvas;
    tweens
        .Fade(
            text, [t] { return t->color; }, [t](bf::Color c) { t->color = c; }, 0.0f, seconds)
        .OnComplete([canvasRef] {
            if (auto* c = canvasRef.Get()) c->SetActive(false);
        });
}
