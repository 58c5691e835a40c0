#pragma once
// InputController: scrolls the battlefield sideways. The battlefield's drag surface hands it the pointer:
// a drag moves the camera target point along x (dragging the finger right moves the view left), within
// bounds that depend on the screen's aspect ratio, and a release lets the target glide on, slowing down
// every frame. The follow camera keeps the target in view (CameraManager).
//
// The target's x is read and written in its parent's space, where the field's centre is OFFSET_X; the
// scene puts the target under a rig that maps that centre onto the field's.
#include "engine/core/Core.hpp"
#include "engine/ui/PointerHandlers.hpp"

class InputController : public bf::Component {
    BF_COMPONENT(InputController)
public:
    static constexpr float MAX_WIDTH = 26.6667f;
    static constexpr float OFFSET_X = 16.0f;

    bf::Ref<bf::Transform> cameraTarget;  // the point the camera follows
    float ratio = 0.5f;                   // world units per pixel of drag
    float m_detaX = 0.0f;                 // the last drag step, normalised for screen density

    // The target's bounds on a screen of w x h pixels: OFFSET_X -/+ (MAX_WIDTH - 5 * w / h), the division
    // of whole pixels (0 when h is 0).
    static float LeftBound(int w, int h);
    static float RightBound(int w, int h);

    void Touch(const bf::PointerEventData& data);
    void Drag(const bf::PointerEventData& data);
    void EndDrag(const bf::PointerEventData& data);
    // Places the target at x, held at a bound only while moving further out past it.
    void ValidatePos(float x);
    // A drag step of so many screen pixels from another control (arrow keys, the mouse wheel), with the
    // glide of a release after it.
    void ScrollBy(float pixels);

    bool IsGliding() const { return glideSpeed_ > 0.0f; }
    float TargetX() const;
    // Counts the player's own moves of the view (touches, drags, keys, the wheel): the camera's follow of
    // the front line stops at the first one.
    int PlayerMoves() const { return playerMoves_; }
    // Moves the target a share (0..1) of the way toward local x, kept inside the bounds (the camera's
    // follow of the front line, which the player's next drag takes over from there).
    void MoveToward(float x, float share);

    void Awake() override;
    void Update() override;

private:
    // The first drag ever is reported and ends the tutorial's swipe hint.
    void CountFirstDrag();
    void Step(float pixels);
    void ScreenSize(int& w, int& h) const;
    float Dpi() const;
    float glideSpeed_ = 0.0f;
    int playerMoves_ = 0;
};
