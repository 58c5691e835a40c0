/*
 * Turns queued raw events into calls on UI handlers, drag surfaces and world components.
 * ProcessInput drains the queue through Route, which keeps the per-frame flags and key sets and
 * passes pointer events to RouteDown, RouteMove and RouteUp. Those three share press_: the down
 * picks the press and drag targets, a move may turn the press into a drag, and the up finishes it
 * as a drag end, a click or a world tap. Click skips the queue, runs a down and an up directly,
 * and reads lastClicked_ to learn whether the target got them.
 */
#include "engine/app/Input.hpp"

#include <algorithm>
#include <cctype>

#include "engine/physics/Collider2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/DragSurface.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Selectable.hpp"
#include "engine/ui/UiSystem.hpp"

namespace bf {

namespace {

bool Usable(const Component& c) { return !c.IsDestroyed() && c.enabled(); }

bool IsUiSurface(Component& c) {
    auto* s = dynamic_cast<DragSurface*>(&c);
    return s && !s->IsWorldSurface();
}

// Walks from an object up to its root canvas and returns the first usable component that pred accepts.
template <class Pred>
Component* NearestUp(GameObject* from, Pred pred) {
    // The root canvas's own components are still tested before the walk stops there. Within one
    // object the first match in component order wins.
    for (Transform* t = from ? &from->transform() : nullptr; t; t = t->parent()) {
        GameObject& go = t->gameObject();
        for (const auto& comp : go.components()) {
            if (Usable(*comp) && pred(*comp)) return comp.get();
        }
        if (const Canvas* c = go.GetComponent<Canvas>(); c && c->IsRootCanvas()) break;
    }
    return nullptr;
}

Component* NearestPressHandler(GameObject* from) {
    return NearestUp(from, [](Component& c) { return dynamic_cast<PointerPressHandler*>(&c) || IsUiSurface(c); });
}

Component* NearestDragHandler(GameObject* from) {
    return NearestUp(from, [](Component& c) {
        // A handler that declines the drag is passed over, and the search goes on above it.
        if (auto* h = dynamic_cast<PointerDragHandler*>(&c)) return h->AcceptsDrag();
        return IsUiSurface(c);
    });
}

// The inactive object that hides `go` (itself or its nearest inactive ancestor).
const GameObject* HiddenBy(const GameObject& go) {
    const GameObject* found = nullptr;
    for (const Transform* t = &go.transform(); t; t = t->parent()) {
        // Each inactive ancestor replaces the one found before, so the outermost is returned: in
        // A/B/C with A and C inactive, C is reported as hidden by A.
        if (!t->gameObject().activeSelf()) found = &t->gameObject();
    }
    return found;
}

}  // namespace

Input::Input(Engine& engine) : engine_(engine) {
    if (!engine.GetService<UiSystem>()) engine.AddService(std::make_unique<UiSystem>(engine));
}

Input::~Input() = default;

std::string Input::KeyOf(std::string_view name) {
    std::string k(name);
    // tolower is undefined for negative values other than EOF, hence the cast.
    for (char& ch : k) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return k;
}

void Input::PointerDown(Vec2 screen) { queue_.push_back({EventKind::PointerDown, screen, {}}); }
void Input::PointerMove(Vec2 screen) { queue_.push_back({EventKind::PointerMove, screen, {}}); }
void Input::PointerUp(Vec2 screen) { queue_.push_back({EventKind::PointerUp, screen, {}}); }
void Input::KeyDown(std::string_view name) { queue_.push_back({EventKind::KeyDown, {}, std::string(name)}); }
void Input::KeyUp(std::string_view name) { queue_.push_back({EventKind::KeyUp, {}, std::string(name)}); }
void Input::Scroll(Vec2 notches) { queue_.push_back({EventKind::Scroll, notches, {}}); }

bool Input::GetKey(std::string_view name) const { return held_.contains(KeyOf(name)); }
// A key pressed and released within one input phase answers true here and in GetKeyUp, while
// GetKey already says false.
bool Input::GetKeyDown(std::string_view name) const { return downThisFrame_.contains(KeyOf(name)); }
bool Input::GetKeyUp(std::string_view name) const { return upThisFrame_.contains(KeyOf(name)); }

void Input::ProcessInput() {
    // Per-frame state is cleared before routing, so it stays readable until the next input phase;
    // held_ and press_ carry over.
    downThisFrame_.clear();
    upThisFrame_.clear();
    pointerDownThisFrame_ = false;
    pointerUpThisFrame_ = false;
    scrollThisFrame_ = {};
    // Handlers may queue more events (a script, say); those wait for the next frame.
    std::deque<RawEvent> events;
    events.swap(queue_);
    for (const RawEvent& e : events) Route(e);
}

void Input::Route(const RawEvent& e) {
    switch (e.kind) {
        case EventKind::PointerDown:
            pointerDownThisFrame_ = true;
            RouteDown(e.position);
            break;
        case EventKind::PointerMove:
            RouteMove(e.position);
            break;
        case EventKind::PointerUp:
            pointerUpThisFrame_ = true;
            RouteUp(e.position);
            break;
        case EventKind::Scroll:
            // Several wheel events in one frame add up: (0, 1) and (0, 2) give (0, 3).
            scrollThisFrame_ = scrollThisFrame_ + e.position;
            break;
        case EventKind::KeyDown: {
            const std::string k = KeyOf(e.key);
            // insert reports false for a key already held, so key repeat neither marks the frame
            // nor raises the event.
            if (held_.insert(k).second) {
                downThisFrame_.insert(k);
                keyPressed.Raise(e.key);
            }
            break;
        }
        case EventKind::KeyUp: {
            const std::string k = KeyOf(e.key);
            // An up for a key that is not held is dropped, which keeps downs and ups paired.
            if (held_.erase(k) > 0) {
                upThisFrame_.insert(k);
                keyReleased.Raise(e.key);
            }
            break;
        }
    }
}

std::vector<DragSurface*> Input::WorldSurfaces() const {
    std::vector<DragSurface*> out;
    for (DragSurface* s : engine_.ActiveScene().FindObjectsOfType<DragSurface>()) {
        if (s->enabled() && s->IsWorldSurface()) out.push_back(s);
    }
    return out;
}

void Input::Touch(DragSurface& surface, const PointerEventData& data) {
    for (const Ref<DragSurface>& t : press_.touched) {
        // A surface hears one touch per press. The list also tells RouteMove and RouteUp where a
        // world drag goes.
        if (t.Get() == &surface) return;
    }
    press_.touched.emplace_back(&surface);
    surface.Touch(data);
}

void Input::RouteDown(Vec2 p) {
    if (press_.active) RouteUp(press_.lastPosition);  // a lost release: end the old press first
    pointerPosition_ = p;
    // A fresh Press drops the old targets and the touched list, so every surface can be touched
    // again.
    press_ = Press{};
    press_.active = true;
    press_.pressPosition = press_.lastPosition = p;
    PointerEventData data{p, p, {}, false};

    const std::vector<UiHit> hits = UiSystem::RaycastAll(engine_.ActiveScene(), p);
    if (hits.empty()) {
        for (DragSurface* s : WorldSurfaces()) Touch(*s, data);
        return;
    }
    press_.onUi = true;
    // Only the topmost hit is asked for a press handler: when it has none, nothing beneath it
    // hears the press, though a drag may still go there.
    Component* pressHandler = NearestPressHandler(hits.front().object);
    Component* dragHandler = NearestDragHandler(hits.front().object);
    // Nothing above the pressed element drags: the first drag handler beneath it does (a HUD button over
    // the battlefield's UI drag surface).
    for (std::size_t i = 1; !dragHandler && i < hits.size(); ++i) dragHandler = NearestDragHandler(hits[i].object);
    press_.pressHandler = pressHandler;
    press_.dragTarget = dragHandler;
    if (pressHandler) {
        if (auto* surface = dynamic_cast<DragSurface*>(pressHandler)) {
            Touch(*surface, data);
        } else if (auto* h = dynamic_cast<PointerPressHandler*>(pressHandler)) {
            h->OnPointerDown(data);
        }
    }
    // A slider drags from the press itself.
    if (auto* d = dynamic_cast<PointerDragHandler*>(dragHandler);
        d && dragHandler == pressHandler && d->DragsWithoutThreshold()) {
        // BeginDrag is skipped on this path, so pressReleased stays false and RouteUp sends the
        // OnPointerUp.
        press_.dragging = true;
        press_.dragKind = DragKind::Handler;
        data.dragging = true;
        d->OnBeginDrag(data);
    }
}

void Input::BeginDrag(PointerEventData& data) {
    press_.dragging = true;
    data.dragging = true;
    // The press ends without a click.
    if (auto* h = dynamic_cast<PointerPressHandler*>(press_.pressHandler.Get()); h && !press_.pressReleased) {
        // Set before the call, so RouteUp does not send a second OnPointerUp.
        press_.pressReleased = true;
        h->OnPointerUp(data);
    }
    Component* target = press_.onUi ? press_.dragTarget.Get() : nullptr;
    if (auto* d = dynamic_cast<PointerDragHandler*>(target)) {
        press_.dragKind = DragKind::Handler;
        d->OnBeginDrag(data);
        // The same move both begins the drag and is its first step; without this call its distance
        // would be lost.
        d->OnDrag(data);
    } else if (auto* s = dynamic_cast<DragSurface*>(target)) {
        press_.dragKind = DragKind::UiSurface;
        Touch(*s, data);
        s->Drag(data);
    } else {
        press_.dragKind = DragKind::World;
        // Also reached by a UI press that found no drag handler. The surfaces are gathered anew,
        // so one enabled since the press joins in, and Touch passes over those that have heard it.
        for (DragSurface* w : WorldSurfaces()) {
            Touch(*w, data);
            w->Drag(data);
        }
    }
}

void Input::RouteMove(Vec2 p) {
    pointerPosition_ = p;
    if (!press_.active) return;
    PointerEventData data{p, press_.pressPosition, p - press_.lastPosition, press_.dragging};
    press_.lastPosition = p;
    if (!press_.dragging) {
        // With the default threshold of 10, a press at (100, 100) moved to (106, 100) is not yet a
        // drag. A further move to (112, 100) is 12 away and starts one, with delta (12, 0) instead
        // of (6, 0). A distance of exactly 10 does not start it.
        if (Vec2::Distance(p, press_.pressPosition) > dragThreshold) {
            // Nobody heard the moves below the threshold: the first step covers them, so the steps of a
            // drag add up to the whole way from the press.
            data.delta = p - press_.pressPosition;
            BeginDrag(data);
        }
        return;
    }
    switch (press_.dragKind) {
        case DragKind::Handler:
            if (auto* d = dynamic_cast<PointerDragHandler*>(press_.dragTarget.Get())) d->OnDrag(data);
            break;
        case DragKind::UiSurface:
            if (auto* s = dynamic_cast<DragSurface*>(press_.dragTarget.Get())) s->Drag(data);
            break;
        case DragKind::World:
            // Later steps go to the surfaces touched in this press, not to a new search, so each
            // one that is dragged has heard the touch first.
            for (const Ref<DragSurface>& s : press_.touched) {
                if (DragSurface* live = s.Get()) live->Drag(data);
            }
            break;
        case DragKind::None:
            break;
    }
}

void Input::RouteUp(Vec2 p) {
    pointerPosition_ = p;
    if (!press_.active) return;
    PointerEventData data{p, press_.pressPosition, p - press_.lastPosition, press_.dragging};
    press_.lastPosition = p;
    // Cleared before any handler runs, so pointerHeld() is already false inside their callbacks.
    press_.active = false;

    if (press_.dragging) {
        switch (press_.dragKind) {
            case DragKind::Handler:
                if (auto* d = dynamic_cast<PointerDragHandler*>(press_.dragTarget.Get())) d->OnEndDrag(data);
                break;
            case DragKind::UiSurface:
                if (auto* s = dynamic_cast<DragSurface*>(press_.dragTarget.Get())) s->EndDrag(data);
                break;
            case DragKind::World:
                for (const Ref<DragSurface>& s : press_.touched) {
                    if (DragSurface* live = s.Get()) live->EndDrag(data);
                }
                break;
            case DragKind::None:
                break;
        }
        // Still due only for a drag that began with the press itself; BeginDrag has already
        // released the others.
        if (auto* h = dynamic_cast<PointerPressHandler*>(press_.pressHandler.Get()); h && !press_.pressReleased) {
            press_.pressReleased = true;
            h->OnPointerUp(data);
        }
        return;
    }

    if (!press_.onUi) {
        WorldTap(p);
        return;
    }
    Component* pressed = press_.pressHandler.Get();
    auto* h = dynamic_cast<PointerPressHandler*>(pressed);
    if (!h || press_.pressReleased) return;
    press_.pressReleased = true;
    // The up is sent wherever the release lands, and before the click. The raycast follows it, so
    // a change the handler makes to the scene counts in the test below.
    h->OnPointerUp(data);
    // A click needs the release over the same control.
    const UiHit hit = UiSystem::Raycast(engine_.ActiveScene(), p);
    // Handlers are compared, not hit objects: a press on a button's label and a release on its
    // background still click.
    if (hit && NearestPressHandler(hit.object) == pressed) {
        auto* sel = dynamic_cast<Selectable*>(pressed);
        lastClicked_ = pressed;
        // A Selectable that refuses the press counts as clicked only if it is active and answers
        // refusals; a handler that is no Selectable always counts.
        lastClickInteractable_ = sel ? sel->IsInteractable() || (sel->isActiveAndEnabled() && sel->HearsRefusedPress()) : true;
        h->OnPointerClick(data);
    }
}

void Input::WorldTap(Vec2 screen) {
    PhysicsWorld* world = engine_.GetService<PhysicsWorld>();
    Camera* camera = Camera::Main(engine_.ActiveScene());
    if (!world || !camera) return;
    const Vec2 point = camera->ScreenToWorld(screen);
    // Refs, not plain pointers, because a tap handler may destroy objects later in the list.
    std::vector<Ref<GameObject>> objects;
    for (Collider2D* c : world->OverlapPoint(point, tapLayerMask)) {
        GameObject* go = &c->gameObject();
        // An object with two colliders under the point is tapped once.
        if (std::none_of(objects.begin(), objects.end(), [go](const Ref<GameObject>& r) { return r.Get() == go; })) {
            objects.emplace_back(go);
        }
    }
    for (const Ref<GameObject>& ref : objects) {
        GameObject* go = ref.Get();
        // Checked again for each object, since an earlier tap may have hidden it.
        if (!go || !go->activeInHierarchy()) continue;
        std::vector<Ref<Component>> comps;
        // A copy of the list, so a handler that adds or removes components does not disturb the
        // iteration.
        for (const auto& c : go->components()) comps.emplace_back(c.get());
        for (const Ref<Component>& c : comps) {
            if (Component* live = c.Get(); live && live->isActiveAndEnabled()) live->OnPointerTap(point);
        }
    }
}

ClickResult Input::Click(GameObject& target) {
    ClickResult result;
    if (target.IsDestroyed() || target.IsDestroyPending()) {
        result.reason = "destroyed";
        return result;
    }
    if (const GameObject* hider = HiddenBy(target)) {
        result.reason =
            hider == &target ? "hidden (inactive)" : "hidden ('" + UiSystem::PathOf(*hider) + "' is inactive)";
        return result;
    }
    const UiLayout layout = RectTransform::LayoutOf(target);
    if (!layout.valid) {
        result.reason = "not a UI object (inside no canvas)";
        return result;
    }
    const RectF r = layout.ScreenRect();
    const Vec2 centre{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    // The right and bottom edges are outside: a centre exactly at Canvas::Width is off the screen.
    if (centre.x < 0 || centre.y < 0 || centre.x >= Canvas::Width || centre.y >= Canvas::Height) {
        result.reason = "off the screen (centre at " + std::to_string(centre.x) + ", " + std::to_string(centre.y) + ")";
        return result;
    }
    Component* wanted = NearestPressHandler(&target);
    // Taken before the press, because the click itself may change what lies there, and the reasons
    // below name what was on top beforehand.
    const UiHit top = UiSystem::Raycast(engine_.ActiveScene(), centre);

    // Without the reset, an earlier click on the same control could pass for this one.
    lastClicked_.Reset();
    // Calling the routes directly leaves GetPointerDown and GetPointerUp untouched, as only Route
    // sets those flags. A press in progress is ended first by RouteDown.
    RouteDown(centre);
    RouteUp(centre);

    if (wanted) {
        // Both must hold: the release clicked this very handler, and the handler was able to
        // answer it.
        if (lastClicked_.Get() == wanted && lastClickInteractable_) {
            result.received = true;
            return result;
        }
    } else if (top && top.object->transform().IsChildOf(target.transform())) {
        result.received = true;  // a plain element: it was the one under the pointer
        return result;
    }
    if (!top) {
        result.reason = "nothing there catches the pointer (no raycast-target graphic at its centre)";
    } else if (!wanted || NearestPressHandler(top.object) != wanted) {
        result.reason = "covered by '" + UiSystem::PathOf(*top.object) + "'";
    } else if (auto* sel = dynamic_cast<Selectable*>(wanted); sel && !sel->IsInteractable()) {
        result.reason = "not interactable";
    } else {
        result.reason = "the press did not click it";
    }
    return result;
}

}  // namespace bf
