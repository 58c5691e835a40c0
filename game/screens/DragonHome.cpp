/*
 * Runs the dragon as a small state machine driven from Update. A visit lasts while flying is true,
 * from StartFly until the fly-out arrives; after that only showTimer counts, and its end starts
 * the next visit. Poses are timed by hand: when one has played its length, OnAnimComplete picks
 * the next by name. Movement is separate: MoveTo stores a path and a callback, which Update runs
 * on arrival. A tap leads to OnHit, which starts the departure and requests the video with the
 * rewards drawn at the start of the visit.
 */
#include "game/screens/DragonHome.hpp"

#include <cmath>

#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SkeletonGraphic.hpp"
#include "game/battle/DragonChestVideo.hpp"
#include "game/core/DragonRewards.hpp"
#include "game/core/GameLog.hpp"
#include "game/core/GameSound.hpp"
#include "game/core/MainController.hpp"
#include "game/core/MainModel.hpp"
#include "game/core/PlayerPrefController.hpp"

namespace {
const bf::Vec2 kStart{-1200.0f, 700.0f};
const bf::Vec2 kEnd{1200.0f, 700.0f};
}  // namespace

float DragonHome::AnimationLength(const std::string& name) {
    if (name == "2_hit_home") return 0.5f;
    if (name == "5_stop" || name == "6_back_to_idle") return 0.4f;
    return 1.0f;
}

void DragonHome::Start() {
    if (PlayerPrefController::GetMaxLevel() < MainModel::levelShowDragon) {
        engine().Destroy(&gameObject());
        return;
    }
    flying = false;
    flyingOut = false;
    helpfulItems = MainModel::helpfulItems;
    // Update does nothing until this is set, so a dragon destroyed above for too low a level never
    // moves.
    started_ = true;
    StartFly();
}

void DragonHome::StartFly() {
    if (bf::Button* b = myButton.Get()) b->interactable = true;
    flying = true;
    flyingOut = false;
    // Filled here but lowered only while flying is false, so the pause is counted from the end of
    // the departure, not from the arrival.
    showTimer = static_cast<float>(MainModel::showDragonDuration);
    PlayAnimation("4_fly_in", true);
    RenewReward();
    bf::Ref<DragonHome> self = this;
    MoveTo(kStart, destination, flyTime, [self] {
        if (self) self->PlayAnimation("5_stop", false);
    });
}

void DragonHome::RenewReward() { DragonRewards::Renew(myRewards, helpfulItems, engine().random()); }

void DragonHome::OnAnimComplete(const std::string& name) {
    // The looping fly-out pose also completes at each loop; nothing may follow it once the dragon
    // is leaving.
    if (flyingOut) return;
    if (name == "5_stop") {
        PlayAnimation("6_back_to_idle", false);
    } else if (name == "6_back_to_idle") {
        PlayAnimation("1_ idle_home", true);
        if (bf::Button* b = myButton.Get()) b->interactable = true;
    } else if (name == "2_hit_home") {
        OnHit();
    }
}

void DragonHome::OnDragonClick() {
    GameSound::Play("ui_click");
    if (bf::Button* b = myButton.Get()) b->interactable = false;
    // Only a resting dragon plays the hit pose, whose end calls OnHit half a second later. In any
    // other pose the tap takes effect at once.
    if (animation == "1_ idle_home") {
        PlayAnimation("2_hit_home", false);
    } else {
        OnHit();
    }
}

void DragonHome::OnHit() {
    moving_ = false;  // a tap while flying in cuts the flight short
    FlyToEndPos();
    DragonChestVideo::Request(myRewards);
}

void DragonHome::FlyToEndPos() {
    GameLog::Info("fly to end pos");
    flyingOut = true;
    PlayAnimation("3_fly_out", true);
    bf::Ref<DragonHome> self = this;
    // Starts from wherever the dragon is, so a tap in mid-flight causes no jump. With the default
    // flyTime of 10 the way out takes 20 seconds.
    MoveTo(bf::RectTransform::Of(gameObject()).anchoredPosition, kEnd, 2.0f * flyTime, [self] {
        if (self) self->flying = false;
    });
}

void DragonHome::PlayAnimation(const std::string& name, bool loop) {
    animation = name;
    animationLoops = loop;
    animTime_ = 0.0f;
}

void DragonHome::MoveTo(bf::Vec2 from, bf::Vec2 to, float seconds, std::function<void()> onArrive) {
    from_ = from;
    to_ = to;
    // The lower bound keeps Update from dividing by zero when a flight time of 0 is set.
    moveTime_ = std::max(seconds, 0.01f);
    moveElapsed_ = 0.0f;
    moving_ = true;
    onArrive_ = std::move(onArrive);
    bf::RectTransform::Of(gameObject()).anchoredPosition = from;
}

void DragonHome::Update() {
    if (!started_) return;
    const float dt = engine().time().unscaledDeltaTime;
    if (!flying) {
        // This wait uses scaled time, unlike the flights and poses, so it stands still while the
        // game is frozen.
        showTimer -= engine().time().deltaTime;
        if (showTimer <= 0.0f) StartFly();
        return;
    }
    if (moving_) {
        moveElapsed_ += dt;
        const float t = std::min(moveElapsed_ / moveTime_, 1.0f);
        const float eased = bf::Evaluate(ease, t);
        bf::RectTransform::Of(gameObject()).anchoredPosition = from_ + (to_ - from_) * eased;
        if (t >= 1.0f) {
            moving_ = false;
            // The callback is taken out before it runs, so one that starts another move can store
            // its own in onArrive_.
            if (auto done = std::move(onArrive_)) done();
        }
    }
    // The wings beat fast in flight and slowly at rest.
    const bool resting = animation == "1_ idle_home" || animation == "6_back_to_idle" || animation == "5_stop";
    if (bf::SkeletonGraphic* f = figure.Get()) f->timeScale = resting ? 0.4f : 1.0f;
    animTime_ += dt;
    if (animTime_ >= AnimationLength(animation)) {
        animTime_ = 0.0f;
        // Copied because OnAnimComplete may start another pose, which overwrites the member.
        const std::string done = animation;
        if (!animationLoops) animation.clear();
        OnAnimComplete(done);
    }
}
