#include "game/battle/ObjectKey.hpp"

#include "engine/tween/TweenManager.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiTween.hpp"
#include "game/core/MainController.hpp"

void ObjectKey::Move(bf::Vec2 destination) {
    if (moving_) return;  // one flight, one key
    moving_ = true;
    StartRoutine(Fly(destination));
}

bf::Routine ObjectKey::Fly(bf::Vec2 destination) {
    co_await bf::WaitRealSeconds(WAIT_TIME);
    bf::Ref<ObjectKey> self = this;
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
