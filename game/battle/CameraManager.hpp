#pragma once
// CameraManager: the battle's follow camera. Normally the camera follows the drag target (camTarget, moved
// by the InputController). After an order (the army's status changes) it keeps the front line in view,
// moving the drag target along with the player's foremost fighter, until the player moves the view
// himself. When a statue falls it glides to the fallen statue (an ease in and out over STATUE_GLIDE_SECONDS,
// never a jump) and zooms in to size 4 over 2 s of real time, so the end of the battle is seen although game
// time freezes. On a field with a lookout (where the zombies come from) it glides there when the battle
// opens, stays LOOKOUT_SECONDS and glides back. Everything it does runs on real time.
#include "engine/core/Core.hpp"
#include "game/battle/OwnedSubscriptions.hpp"
#include "game/core/GameTypes.hpp"

namespace bf {
class Camera;
}
class InputController;
class PlayerController;

class CameraManager : public bf::Component {
    BF_COMPONENT(CameraManager)
public:
    static constexpr float STATUE_GLIDE_SECONDS = 1.6f;
    static constexpr float LOOKOUT_GLIDE_SECONDS = 1.2f;
    static constexpr float LOOKOUT_SECONDS = 2.0f;

    bf::Ref<bf::Camera> followCamera;
    bf::Ref<bf::GameObject> playerStatue;
    bf::Ref<bf::Transform> camTarget;
    bf::Ref<InputController> input;       // the drag: the front-line follow moves its target
    bf::Ref<PlayerController> player;     // whose orders and fighters the front-line follow watches
    bf::Ref<bf::Transform> lookout;       // shown once when the battle opens (none: not shown)
    float followRate = 8.0f;   // catch-up rate per second of real time (0: snap)
    float statueLift = 2.0f;   // how far above a followed statue's foot the view centres
    float frontLead = 3.0f;    // how far ahead of the foremost fighter the view centres
    float frontRate = 1.5f;    // the front-line follow's catch-up rate per second of real time

    void OnStatueFall(bf::Transform* statue, bool isPlayer);
    // Zooms in on the player's statue and back out; no battle code raises it.
    void OnFirstArcherTowerAppear();
    // What the camera follows now.
    bf::Transform* Followed() const;
    // Puts the camera on its target at once (the start of a battle).
    void SnapToTarget();
    // Whether the view follows the front line now (after an order, until the player moves the view).
    bool FollowingFront() const { return followFront_; }
    // The world x of the player's foremost living fighter (miners left out); false when there is none.
    bool FrontX(float& x) const;
    bool Gliding() const { return glideLeft_ > 0.0f; }

    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    bf::Routine ArcherTowerZoom();
    bf::Routine ShowLookout();
    // Follows `target` from now on, easing there over `seconds` from where the camera is.
    void GlideTo(bf::Transform* target, float seconds);
    void FollowFront(float dt);
    bf::Vec2 Goal(const bf::Transform& target) const;
    bf::Ref<bf::Transform> following_;
    bool followingStatue_ = false;
    float baseY_ = 0.0f;
    bool followFront_ = false;
    ArmyStatus lastStatus_ = ArmyStatus::Defence;
    int movesAtOrder_ = 0;
    float glideLeft_ = 0.0f;
    float glideSeconds_ = 0.0f;
    bf::Vec2 glideFrom_;
    OwnedSubscriptions subscriptions_;
};
