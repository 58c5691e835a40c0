/*
 * Fills a bar over the preparation time announced by MainController, then shrinks the object and
 * destroys it. The event stores the time and starts the Fill routine, which advances once per
 * frame.
 */
#include "game/zombie/ZombieAttackCoundown.hpp"

#include <algorithm>

#include "engine/tween/TweenManager.hpp"
#include "game/core/MainController.hpp"

void ZombieAttackCoundown::Awake() {
    subscriptions_.Add(MainController::setupZombiePrepareTimeEvent.Subscribe([this](float t) { OnCountdown(t); }));
}

void ZombieAttackCoundown::OnDestroy() { subscriptions_.Clear(); }

void ZombieAttackCoundown::OnCountdown(float seconds) {
    prepareTime = seconds;
    // The subscription dates from Awake, so the event can also reach an object that was switched
    // off since.
    if (!gameObject().activeInHierarchy()) gameObject().SetActive(true);
    StartRoutine(Fill());
}

bf::Routine ZombieAttackCoundown::Fill() {
    float elapsed = 0.0f;
    // With 10 seconds, 4 elapsed show 0.4; zero seconds skip the loop and the bar is full at once.
    while (elapsed < prepareTime) {
        if (bf::Image* p = process.Get())
            p->fillAmount = prepareTime > 0.0f ? std::min(1.0f, elapsed / prepareTime) : 1.0f;
        co_await bf::NextFrame();
        elapsed += engine().time().deltaTime;
    }
    if (bf::Image* p = process.Get()) p->fillAmount = 1.0f;
    auto* tweens = engine().GetService<bf::TweenManager>();
    if (!tweens) {
        engine().Destroy(&gameObject());
        co_return;
    }
    // The tween ends half a second later, when the object may already be gone; the reference is
    // checked before destroying it.
    bf::Ref<bf::GameObject> self = &gameObject();
    tweens->Scale(transform(), bf::Vec2{0.0f, 0.0f}, 0.5f).SetEase(bf::Ease::InBack).OnComplete([self] {
        if (bf::GameObject* go = self.Get()) go->engine().Destroy(go);
    });
}
