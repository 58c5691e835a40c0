/*
 * Puts floating damage and coin numbers into the field. The spawn methods all go through Rise,
 * which lowers the start height if needed, copies the template, tweens the copy upward and
 * schedules its removal; the amount is then written into the copy's text component. A battle can
 * pass its View, so that ViewCamera reuses one camera between hits.
 */
#include "game/battle/TextSpawner.hpp"

#include <algorithm>
#include <cmath>

#include "engine/render/Camera.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/RectTransform.hpp"
#include "game/battle/CoinText.hpp"
#include "game/battle/DamageText.hpp"

// The kept camera must still be the enabled, active main camera of the active scene, or it is
// looked up again. Only a first lookup that finds nothing sets none and ends the search; a camera
// lost later leaves none false, so the next call searches again.
const bf::Camera* TextSpawner::ViewCamera(bf::Engine& engine, View& view) {
    if (const bf::Camera* kept = view.camera.Get();
        kept && kept->isMain && kept->enabled() && kept->gameObject().activeInHierarchy() &&
        !kept->gameObject().IsDestroyPending() && &kept->gameObject().scene() == &engine.ActiveScene()) {
        return kept;
    }
    if (view.none) return nullptr;
    bf::Camera* found = bf::Camera::Main(engine.ActiveScene());
    view.camera = found;
    view.none = !found && !view.looked;
    view.looked = true;
    return found;
}

bf::GameObject* TextSpawner::Rise(bf::Engine& engine, const bf::GameObject& templ, bf::Vec2 at, bf::Transform* parent,
                                  View* view) {
    // A number over a fight on the back lane would rise out of the top of the view, or into the HUD's band
    // along the top (the counters, the quest strip): it starts low enough to end its rise whole below it.
    const bf::Camera* camera = view ? ViewCamera(engine, *view) : bf::Camera::Main(engine.ActiveScene());
    if (camera) {
        float halfHeight = 0.0f;
        if (const auto* canvas = templ.GetComponent<bf::Canvas>()) {
            const auto* rect = templ.GetComponent<bf::RectTransform>();
            // A template without a RectTransform counts as 100 pixels high; fabs keeps a flipped
            // template's height positive.
            halfHeight = (rect ? rect->sizeDelta.y : 100.0f) * canvas->worldUnitsPerPixel *
                         std::fabs(templ.transform().localScale.y) * 0.5f;
        }
        // The view is twice orthographicSize high, hence the factor 2. With the camera at y 0 and
        // size 9, top is 9 * (1 - 0.444) = 5, and a number 1 unit tall starts no higher than 5 -
        // 0.6 - 0.5 = 3.9.
        const float top = camera->transform().position().y + camera->orthographicSize * (1.0f - 2.0f * HUD_BAND);
        at.y = std::min(at.y, top - RISE - halfHeight);
    }
    bf::GameObject* go = engine.Instantiate(templ, at, parent);
    if (!go) return nullptr;
    go->transform().SetRotation(0.0f);
    if (auto* tweens = engine.GetService<bf::TweenManager>()) tweens->MoveY(go->transform(), at.y + RISE, LIFETIME);
    engine.Destroy(go, LIFETIME);
    return go;
}

bf::GameObject* TextSpawner::SpawnDamageText(bf::Engine& engine, const bf::GameObject& templ, bf::Vec2 at, float amount,
                                             bf::Transform* parent, View* view) {
    bf::GameObject* go = Rise(engine, templ, at, parent, view);
    if (auto* text = go ? go->GetComponent<DamageText>() : nullptr) text->SetValue(amount);
    return go;
}

bf::GameObject* TextSpawner::SpawnDamageText(float amount) {
    const bf::GameObject* templ = damageTextTemplate.Get();
    return templ ? SpawnDamageText(engine(), *templ, transform().position(), amount, transform().root()) : nullptr;
}

bf::GameObject* TextSpawner::SpawnCoinText(float amount) {
    const bf::GameObject* templ = coinTextTemplate.Get();
    bf::GameObject* go = templ ? Rise(engine(), *templ, transform().position(), transform().root(), nullptr) : nullptr;
    if (auto* text = go ? go->GetComponent<CoinText>() : nullptr) text->SetValue(amount);
    return go;
}
