#include "game/scenes/MenuRain.hpp"

#include "engine/ui/Image.hpp"

void MenuRain::Start() {
    bf::Random& random = engine().random();
    const bf::RectF area = bf::RectTransform::Of(gameObject()).rect();
    const bf::Vec2 size{area.w, area.h};
    for (int i = 0; i < drops; ++i) {
        bf::GameObject* drop = gameObject().scene().CreateGameObject("Drop", &transform());
        auto& rect = bf::RectTransform::Of(*drop);
        rect.sizeDelta = {3.0f, random.Range(40.0f, 90.0f)};
        rect.anchoredPosition = {random.Range(-size.x * 0.5f, size.x * 0.5f),
                                 random.Range(-size.y * 0.5f, size.y * 0.5f)};
        drop->transform().localRotation = 12.0f;
        auto* image = drop->AddComponent<bf::Image>();
        image->color = bf::Color(0.7f, 0.78f, 0.9f, random.Range(0.18f, 0.4f));
        image->raycastTarget = false;
        streaks_.emplace_back(&rect);
    }
}

void MenuRain::Update() {
    const bf::RectF area = bf::RectTransform::Of(gameObject()).rect();
    const bf::Vec2 size{area.w, area.h};
    const float dt = engine().time().unscaledDeltaTime;
    for (const auto& ref : streaks_) {
        bf::RectTransform* rect = ref.Get();
        if (!rect) continue;
        // Falling along the slant, a little sideways.
        rect->anchoredPosition.y -= speed * dt;
        rect->anchoredPosition.x -= speed * 0.21f * dt;
        if (rect->anchoredPosition.y < -size.y * 0.5f) {
            rect->anchoredPosition.y += size.y;
            rect->anchoredPosition.x = engine().random().Range(-size.x * 0.5f, size.x * 0.6f);
        }
    }
}
