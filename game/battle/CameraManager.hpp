#pragma once
// CameraManager: the battle's follow camera. Normally the camera follows the drag target (camTarget, moved
// by the InputController); when a statue falls it follows the fallen statue and zooms in to size 4 over
// 2 s of real time, so the end of the battle is seen although game time freezes. The follow eases on real
// time too.
#include "engine/core/Core.hpp"
#include "game/battle/OwnedSubscriptions.hpp"

namespace bf {
class Camera;
}

class CameraManager : public bf::Component {
    BF_COMPONENT(CameraManager)
public:
    bf::Ref<bf::Camera> followCamera;
    bf::Ref<bf::GameObject> playerStatue;
    bf::Ref<bf::Transform> camTarget;
    float followRate = 8.0f;  // catch-up rate per second of real time (0: snap)
    float statueLift = 2.0f;  // how far above a followed statue's foot the view centres

    void OnStatueFall(bf::Transform* statue, bool isPlayer);
    // Zooms in on the player's statue and back out; no battle code raises it.
    void OnFirstArcherTowerAppear();
    // What the camera follows now.
    bf::Transform* Followed() const;
    // Puts the camera on its target at once (the start of a battle).
    void SnapToTarget();

    void Start() override;
    void OnDestroy() override;
    void LateUpdate() override;

private:
    bf::Routine ArcherTowerZoom();
    bf::Ref<bf::Transform> following_;
    bool followingStatue_ = false;
    float baseY_ = 0.0f;
    OwnedSubscriptions subscriptions_;
};
