#pragma once
// DragonHome: the dragon that visits the home screen with a gift. Once the stored level has reached
// MainModel::levelShowDragon it flies in, settles and idles; a tap sends it off and asks for the dragon's
// video, whose pay-out opens the dragon's chest. It comes back showDragonDuration seconds after leaving.
// Flights run on real time; its animations are timed poses of its drawing ("4_fly_in", "5_stop",
// "6_back_to_idle", "1_ idle_home", "2_hit_home", "3_fly_out").
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/tween/Ease.hpp"
#include "engine/ui/Button.hpp"
#include "game/core/DragonReward.hpp"

namespace bf {
class SkeletonGraphic;
}

class DragonHome : public bf::Component {
    BF_COMPONENT(DragonHome)
public:
    bf::Vec2 destination{0.0f, 0.0f};
    float flyTime = 10.0f;
    bf::Ease ease = bf::Ease::OutQuad;  // of both flights
    std::vector<DragonReward> myRewards;
    bf::Ref<bf::Button> myButton;
    float showTimer = 0.0f;
    bool flying = false;
    bool flyingOut = false;
    std::vector<BonusItem> helpfulItems;
    bf::Ref<bf::SkeletonGraphic> figure;  // its rig, wings beating fast in flight and slowly at rest
    std::string animation;                       // the pose playing
    bool animationLoops = false;

    void OnDragonClick();
    void StartFly();
    void OnHit();
    void FlyToEndPos();
    void RenewReward();
    void OnAnimComplete(const std::string& name);
    // Seconds a pose plays before its completion (looping ones complete at each loop).
    static float AnimationLength(const std::string& name);

    void Start() override;
    void Update() override;

private:
    void PlayAnimation(const std::string& name, bool loop);
    void MoveTo(bf::Vec2 from, bf::Vec2 to, float seconds, std::function<void()> onArrive);
    bool started_ = false;
    float animTime_ = 0.0f;
    bool moving_ = false;
    bf::Vec2 from_{}, to_{};
    float moveTime_ = 0.0f, moveElapsed_ = 0.0f;
    std::function<void()> onArrive_;
};
