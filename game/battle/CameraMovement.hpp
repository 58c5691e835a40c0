#pragma once
// CameraMovement: a swipe-driven camera mover, the alternative to the InputController's drag. While
// canControl, each swipe that SwipeControl reports moves the object sideways by a fiftieth of the swipe's
// length, eased over 0.5 s (a fast swipe) to 1 s (a slow one), within [minXPos, maxXPos].
#include "engine/core/Core.hpp"
#include "engine/tween/Ease.hpp"

class Swipe;
class SwipeDetector;
class SwipeControl;

class CameraMovement : public bf::Component {
    BF_COMPONENT(CameraMovement)
public:
    float minXPos = 0.0f;
    float maxXPos = 32.0f;
    float speed = 3.0f;
    bf::Ref<Swipe> swipe;
    bf::Ref<SwipeDetector> swipeDetector;
    bf::Ref<SwipeControl> swipeControl;
    float maxDistanceDelay = 0.0f;  // kept for the scene; no rule reads it
    float duration = 0.0f;          // kept for the scene; no rule reads it
    bf::Ease easeMode = bf::Ease::OutQuad;
    bool canControl = true;

    // Seconds a move of swipe speed s takes: 1 / clamp(s, 0, 8), held within [0.5, 1].
    static float MoveDuration(float s);
    void MoveByTween(bool direction, float s);
    void Move(bool direction);
    void FollowTarget(const bf::Transform& target);
    void DoComplete();

    void Update() override;
};
