/*
 * Lifts a dark cover off a newly opened scene. The object outlives scene loads, and Update looks
 * for a marker in the active scene to decide when to restart the countdown behind the cover's
 * alpha.
 */
#include "game/services/SceneFade.hpp"

#include <algorithm>

#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"

namespace {
constexpr bf::Color kDark = bf::Color::Hex(0x05080f);
}

SceneFade& SceneFade::Create(bf::Scene& scene) {
    bf::GameObject* go = scene.CreateGameObject(OBJECT_NAME);
    go->AddComponent<bf::Canvas>()->sortOrder = SORT_ORDER;
    return *go->AddComponent<SceneFade>();
}

void SceneFade::Awake() {
    gameObject().DontDestroyOnLoad();
    bf::GameObject* go = scene().CreateGameObject("Cover", &transform());
    bf::RectTransform::Of(*go).SetStretch();
    auto* image = go->AddComponent<bf::Image>();
    image->sprite = bf::UiSprite::Rect("fade");
    image->color = kDark.WithAlpha(0.0f);
    image->raycastTarget = false;
    cover_ = image;
    // Only the child is switched off; this component sits on its parent, so Update can still show
    // it again.
    go->SetActive(false);
}

void SceneFade::Update() {
    bf::Image* cover = cover_.Get();
    if (!cover) return;
    // A scene without the mark has just opened: it starts dark.
    bf::Scene& active = engine().ActiveScene();
    if (!active.Find(MARK_NAME)) {
        active.CreateGameObject(MARK_NAME);
        left_ = SECONDS;
    }
    if (left_ <= 0.0f) {
        if (cover->gameObject().activeSelf()) cover->gameObject().SetActive(false);
        return;
    }
    if (!cover->gameObject().activeSelf()) cover->gameObject().SetActive(true);
    // Set before the time is taken off, so a new scene's first faded frame is fully opaque.
    cover->color = kDark.WithAlpha(std::clamp(left_ / SECONDS, 0.0f, 1.0f));
    left_ -= engine().time().unscaledDeltaTime;
}
