#pragma once
// The input service: raw pointer and key events in, routed to the UI and the world.
//
// The window loop (or the script runner) hands in raw events at any time; they are queued and routed in
// order during the frame's input phase (ProcessInput). The pointer is a single finger or the mouse, in
// logical screen pixels (origin top-left, +y down). Routing, per press:
//   1. The UI first: the topmost raycast-target graphic under the pointer (see UiSystem) decides. The
//      nearest press handler at or above it (Button, Toggle, Slider, or a UI DragSurface) hears the down;
//      a button clicks on an up inside it after a down inside it. A UI element that is not interactable
//      still covers what lies below: a tap on a disabled button reaches neither the button nor the world.
//   2. A press that moves more than dragThreshold pixels becomes a drag: the press is released without a
//      click and the drag goes to the nearest drag handler above the pressed element that takes it
//      (ScrollRect, interactable Slider, UI DragSurface), else to the first one above any element lying
//      beneath it under the pointer, else to the world's drag surfaces; a surface that did not hear the
//      press hears onTouch first. Sliders drag from the press on, without the threshold.
//   3. A press on no UI goes to the world: every world DragSurface hears onTouch (and the drag, if one
//      follows); an up without a drag is a tap: through the main camera's ScreenToWorld and the
//      PhysicsWorld's OverlapPoint, every enabled component of each collider's object hears
//      OnPointerTap(worldPoint). Without a PhysicsWorld or a camera there are no taps.
//
// Keys are named as SDL names them ("1", "A", "Left Shift", "Escape", "F11", "Space"); names compare
// without regard to case. GetKeyDown / GetKeyUp are true during the frame whose input phase saw the event.
//
// Constructing an Input adds a UiSystem to the engine if there is none, since routing is meaningless
// without the UI being drawn where it is hit.
#include <deque>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "engine/core/Core.hpp"
#include "engine/ui/PointerHandlers.hpp"

namespace bf {

class DragSurface;

// The outcome of a scripted click.
struct ClickResult {
    bool received = false;
    std::string reason;  // why not: "hidden (...)", "not interactable", "covered by 'Path'", ...
};

class Input : public EngineService {
public:
    explicit Input(Engine& engine);
    ~Input() override;

    // ---- raw events (queued until the next ProcessInput) ----
    void PointerDown(Vec2 screen);
    void PointerMove(Vec2 screen);
    void PointerUp(Vec2 screen);
    void KeyDown(std::string_view name);
    void KeyUp(std::string_view name);
    // Mouse wheel notches: +y away from the user (up), +x to the right.
    void Scroll(Vec2 notches);

    void ProcessInput() override;

    // ---- keys ----
    bool GetKey(std::string_view name) const;      // held now
    bool GetKeyDown(std::string_view name) const;  // pressed in this frame
    bool GetKeyUp(std::string_view name) const;    // released in this frame
    // Raised during ProcessInput with the key's name as it was handed in. A down for a held key is ignored.
    Event<const std::string&> keyPressed;
    Event<const std::string&> keyReleased;

    // ---- pointer ----
    Vec2 pointerPosition() const { return pointerPosition_; }
    bool pointerHeld() const { return press_.active; }
    bool GetPointerDown() const { return pointerDownThisFrame_; }
    bool GetPointerUp() const { return pointerUpThisFrame_; }
    // The wheel notches seen in this frame's input phase.
    Vec2 scrollDelta() const { return scrollThisFrame_; }
    // Whether the current (or last) press began on a UI element.
    bool pressStartedOnUi() const { return press_.onUi; }
    float dragThreshold = 10.0f;       // logical pixels
    std::uint32_t tapLayerMask = ~0u;  // the physics layers taps reach

    // ---- scripted input ----
    // A real press and release at the centre of the object's screen rectangle, routed at once through the
    // same path as the pointer (so a covered, hidden or non-interactable control does not get it; a button
    // that answers a refused press with a reason does, since the player sees that answer). Call it
    // between frames. The target is the nearest Button / Toggle / Slider at or above the object.
    ClickResult Click(GameObject& target);
    // Click, as the script runner wants it: "" when the target got the click, else why not.
    std::string ScriptClick(GameObject& target) {
        ClickResult r = Click(target);
        return r.received ? std::string() : r.reason;
    }

private:
    enum class EventKind { PointerDown, PointerMove, PointerUp, KeyDown, KeyUp, Scroll };
    struct RawEvent {
        EventKind kind;
        Vec2 position;
        std::string key;
    };
    enum class DragKind { None, Handler, UiSurface, World };
    struct Press {
        bool active = false;
        bool onUi = false;
        Vec2 pressPosition{};
        Vec2 lastPosition{};
        Ref<Component> pressHandler;  // a PointerPressHandler, or a UI DragSurface
        bool pressReleased = false;   // OnPointerUp already sent (the press became a drag)
        Ref<Component> dragTarget;    // the PointerDragHandler or UI DragSurface a drag goes to
        bool dragging = false;
        DragKind dragKind = DragKind::None;
        std::vector<Ref<DragSurface>> touched;  // surfaces that heard onTouch in this press
    };

    void Route(const RawEvent& e);
    void RouteDown(Vec2 p);
    void RouteMove(Vec2 p);
    void RouteUp(Vec2 p);
    void BeginDrag(PointerEventData& data);
    void Touch(DragSurface& surface, const PointerEventData& data);
    void WorldTap(Vec2 screen);
    std::vector<DragSurface*> WorldSurfaces() const;
    static std::string KeyOf(std::string_view name);

    Engine& engine_;
    std::deque<RawEvent> queue_;
    std::unordered_set<std::string> held_, downThisFrame_, upThisFrame_;
    Vec2 pointerPosition_{};
    bool pointerDownThisFrame_ = false;
    bool pointerUpThisFrame_ = false;
    Vec2 scrollThisFrame_{};
    Press press_;
    // What the last release clicked (for Click's answer).
    Ref<Component> lastClicked_;
    bool lastClickInteractable_ = false;
};

}  // namespace bf
