/*
 * Flies a dropped key to its counter and credits it on arrival, and reads the flight's curve from
 * the battle layout. Move starts the Fly routine, which waits, tweens the key's anchored position
 * and finishes in a shared landing step.
 */
#include "game/battle/ObjectKey.hpp"

#include <cstdio>
#include <optional>

#include "engine/content/Content.hpp"
#include "engine/tween/TweenManager.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiTween.hpp"
#include "game/battle/BattleLevelBuilder.hpp"
#include "game/core/DragonRewards.hpp"
#include "game/core/MainController.hpp"

bool ObjectKey::ReadEase(const nlohmann::json& layout, bf::Ease& ease, bf::ContentError& fault) {
    // A layout without the section is valid: the caller's curve stays and no fault is raised.
    if (!layout.is_object() || !layout.contains("keyTreasure")) return true;
    const nlohmann::json& section = layout["keyTreasure"];
    if (!section.is_object()) {
        fault.field = "keyTreasure";
        fault.message = "expected an object";
        return false;
    }
    if (DragonRewards::ReadEase(section, ease, fault)) return true;
    // Puts the section in front of the field name, so "ease" is reported as "keyTreasure.ease".
    fault.field = "keyTreasure." + fault.field;
    return false;
}

bf::Ease ObjectKey::LoadEase(const bf::Content& content) {
    bf::Ease ease = DEFAULT_EASE;
    std::optional<nlohmann::json> layout = content.Load(BattleLevelBuilder::LAYOUT_PATH);
    bf::ContentError fault{std::string(BattleLevelBuilder::LAYOUT_PATH) + ".json", "", ""};
    if (layout && !ReadEase(*layout, ease, fault)) std::fprintf(stderr, "bannerfall: %s\n", fault.What().c_str());
    return ease;
}

void ObjectKey::Move(bf::Vec2 destination) {
    // The flag is never cleared, so a later call is ignored even with another destination.
    if (moving_) return;  // one flight, one key
    moving_ = true;
    StartRoutine(Fly(destination));
}

bf::Routine ObjectKey::Fly(bf::Vec2 destination) {
    co_await bf::WaitRealSeconds(WAIT_TIME);
    bf::Ref<ObjectKey> self = this;
    // Used by both the tween and the path without a tween service. The credit sits outside the
    // checks on `self`, so it does not depend on the component still existing.
    auto land = [self] {
        if (ObjectKey* key = self.Get()) key->landed = true;
        MainController::UpdateKeyTreasure(1);
        if (ObjectKey* key = self.Get()) key->engine().Destroy(&key->gameObject());
    };
    auto* tweens = engine().GetService<bf::TweenManager>();
    if (!tweens) {
        land();
        co_return;
    }
    bf::RectTransform& rect = bf::RectTransform::Of(gameObject());
    rect.anchorMin = rect.anchorMax = {0.5f, 0.5f};
    bf::UiTween::AnchorPos(*tweens, rect, destination, FLY_TIME).SetEase(ease).SetRealTime().OnComplete(land);
}
