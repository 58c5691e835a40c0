#pragma once
// Dragon: the gift dragon that crosses the battle from left to right at intervals. While it carries its gift
// its tap area is on; a tap strikes it ("hit2"), it drops the gift and flies on as "idle_nogift2", and the
// dragon's video is asked for: its pay-out opens the dragon chest with the gift's rewards. One tap per
// flight. Flights run on real time; the wait between them on game time. Below MainModel::levelShowDragon it
// removes itself.
#include <string>
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/tween/Ease.hpp"
#include "game/core/BonusItem.hpp"
#include "game/core/DragonReward.hpp"
#include "game/core/OwnedSubscriptions.hpp"

class Dragon : public bf::Component {
    BF_COMPONENT(Dragon)
public:
    float maxXPos = 45.0f;
    float minXPos = -15.0f;
    float yPos = 2.5f;
    float flyTime = 10.0f;
    bf::Ease ease = bf::Ease::InOutSine;  // of the flight across
    std::vector<DragonReward> myRewards;
    bf::Ref<bf::BoxCollider2D> boxCollider;
    float showTimer = 0.0f;
    bool flying = false;
    std::vector<BonusItem> helpfulItems;
    std::vector<bf::Ref<bf::GameObject>> wings;  // flapped while it flies
    bf::Ref<bf::GameObject> gift;                // the box it carries; hidden once dropped
    std::string animation;                       // the animation playing on track 0
    bool animationLoops = false;
    int adRequests = 0;  // times the dragon's video was asked for

    void OnStart();
    void StartFly();
    void RenewReward();
    void OnAnimComplete(const std::string& name);
    static float AnimationLength(const std::string& name);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnPointerTap(bf::Vec2 worldPoint) override;

private:
    void PlayAnimation(const std::string& name, bool loop);
    void SetCollider(bool on);
    OwnedSubscriptions subscriptions_;
    bool removed_ = false;
    bool moving_ = false;
    float moveElapsed_ = 0.0f;
    float animTime_ = 0.0f;
};
