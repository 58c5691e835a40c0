/*
 * Runs a cycle of waiting, flying across and being tapped, driven by Update. The battle's start
 * event or an expired showTimer calls StartFly, which restores the gift, its rewards and the tap
 * area. A tap only starts the hit animation; when Update's own animation clock finishes it,
 * OnAnimComplete hides the gift and requests the video with the current rewards.
 */
#include "game/battle/Dragon.hpp"

#include <algorithm>
#include <cmath>

#include "game/battle/DragonChestVideo.hpp"
#include "game/core/DragonRewards.hpp"
#include "game/core/GameSound.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"

float Dragon::AnimationLength(const std::string& name) { return name == "hit2" ? 0.5f : 1.0f; }

void Dragon::Awake() {
    if (PlayerPrefController::GetMaxLevel() < MainModel::levelShowDragon) {
        // Start and Update check this flag, so they do nothing if they still run after Destroy.
        removed_ = true;
        engine().Destroy(&gameObject());
        return;
    }
    flying = false;
    showTimer = static_cast<float>(MainModel::showDragonDuration);
    helpfulItems = MainModel::helpfulItems;
    // The battle may start before this dragon's first frame: it listens from its creation.
    bf::Ref<Dragon> self = this;
    subscriptions_.Add(MainController::startGameEvent.Subscribe([self] {
        if (self) self->OnStart();
    }));
}

void Dragon::Start() {
    // The start event may already have launched a flight; going on would switch off its tap area
    // and move the dragon to the far end.
    if (removed_ || flying) return;
    SetCollider(false);
    // Rests beyond the right end of its path until the first flight.
    transform().localPosition = {maxXPos, yPos};
}

void Dragon::OnStart() {
    PlayAnimation("idle2", true);
    StartFly();
}

void Dragon::StartFly() {
    flying = true;
    // Refilled at take-off but counted down only while not flying, so the wait runs from the end
    // of the flight.
    showTimer = static_cast<float>(MainModel::showDragonDuration);
    SetCollider(true);
    PlayAnimation("idle2", true);
    if (bf::GameObject* g = gift.Get()) g->SetActive(true);
    RenewReward();
    transform().localPosition = {minXPos, yPos};
    moving_ = true;
    moveElapsed_ = 0.0f;
}

void Dragon::RenewReward() { DragonRewards::Renew(myRewards, helpfulItems, engine().random()); }

void Dragon::OnPointerTap(bf::Vec2 /*worldPoint*/) {
    bf::BoxCollider2D* box = boxCollider.Get();
    if (!box || !box->enabled()) return;
    SetCollider(false);
    GameSound::Play("ui_click");
    PlayAnimation("hit2", false);
}

void Dragon::OnAnimComplete(const std::string& name) {
    // Looping animations also report here after each pass; only the hit has a consequence.
    if (name != "hit2") return;
    PlayAnimation("idle_nogift2", true);
    if (bf::GameObject* g = gift.Get()) g->SetActive(false);
    ++adRequests;
    DragonChestVideo::Request(myRewards);
}

void Dragon::PlayAnimation(const std::string& name, bool loop) {
    animation = name;
    animationLoops = loop;
    animTime_ = 0.0f;
}

void Dragon::SetCollider(bool on) {
    if (bf::BoxCollider2D* box = boxCollider.Get()) box->SetEnabled(on);
}

void Dragon::Update() {
    if (removed_) return;
    const float dt = engine().time().unscaledDeltaTime;
    if (!flying) {
        showTimer -= engine().time().deltaTime;
        if (showTimer <= 0.0f) StartFly();
    } else if (moving_) {
        moveElapsed_ += dt;
        // The lower bound prevents division by zero. With flyTime 10, 5 seconds give t = 0.5,
        // which the default ease keeps at 0.5: x = -15 + 60 * 0.5 = 15.
        const float t = std::min(moveElapsed_ / std::max(flyTime, 0.01f), 1.0f);
        const float eased = bf::Evaluate(ease, t);
        // A gentle rise and fall on the way across.
        const float bob = 0.25f * std::sin(moveElapsed_ * 3.0f);
        transform().localPosition = {minXPos + (maxXPos - minXPos) * eased, yPos + bob};
        if (t >= 1.0f) {
            moving_ = false;
            flying = false;
        }
    }
    const float beat = std::sin(static_cast<float>(engine().time().unscaledTime) * 12.0f);
    for (const auto& w : wings) {
        if (bf::GameObject* wing = w.Get()) wing->transform().localScale = {1.0f, 0.55f + 0.45f * beat};
    }
    if (animation.empty()) return;
    animTime_ += dt;
    if (animTime_ >= AnimationLength(animation)) {
        animTime_ = 0.0f;
        const std::string done = animation;
        // Cleared before the callback, because OnAnimComplete may start the next animation and
        // clearing afterwards would erase it.
        if (!animationLoops) animation.clear();
        OnAnimComplete(done);
    }
}
