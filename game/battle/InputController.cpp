#include "game/battle/InputController.hpp"

#include <algorithm>
#include <cmath>

#include "engine/app/Screen.hpp"
#include "engine/ui/DragSurface.hpp"
#include "game/core/MainController.hpp"
#include "game/core/PlayerPrefController.hpp"
#include "game/services/TrackingManager.hpp"

float InputController::LeftBound(int w, int h) {
    const int steps = h > 0 ? 5 * w / h : 0;
    return OFFSET_X - (MAX_WIDTH - static_cast<float>(steps));
}

float InputController::RightBound(int w, int h) {
    const int steps = h > 0 ? 5 * w / h : 0;
    return OFFSET_X + (MAX_WIDTH - static_cast<float>(steps));
}

void InputController::Awake() {
    // The drag surface on the same object feeds the three handlers.
    if (auto* surface = GetComponent<bf::DragSurface>()) {
        bf::Ref<InputController> self = this;
        surface->onTouch.AddListener([self](const bf::PointerEventData& d) {
            if (self) self->Touch(d);
        });
        surface->onDrag.AddListener([self](const bf::PointerEventData& d) {
            if (self) self->Drag(d);
        });
        surface->onEndDrag.AddListener([self](const bf::PointerEventData& d) {
            if (self) self->EndDrag(d);
        });
    }
}

void InputController::ScreenSize(int& w, int& h) const {
    // The battle is drawn into the fixed logical canvas (letterboxed in the window), so its shape decides
    // how much of the field shows.
    const bf::Screen* screen = bf::Screen::Of(engine());
    w = screen ? screen->width() : bf::Screen::LogicalWidth;
    h = screen ? screen->height() : bf::Screen::LogicalHeight;
}

float InputController::Dpi() const {
    const bf::Screen* screen = bf::Screen::Of(engine());
    return screen ? screen->dpi() : bf::Screen::DefaultDpi;
}

float InputController::TargetX() const {
    const bf::Transform* t = cameraTarget.Get();
    return t ? t->localPosition.x : 0.0f;
}

void InputController::ValidatePos(float x) {
    bf::Transform* t = cameraTarget.Get();
    if (!t) return;
    int w = 0, h = 0;
    ScreenSize(w, h);
    const float left = LeftBound(w, h), right = RightBound(w, h);
    float result = x;
    if (x < left && m_detaX >= 0.0f) {
        result = left;
    } else if (x > right && m_detaX <= 0.0f) {
        result = right;
    }
    t->localPosition = {result, t->localPosition.y};
}

void InputController::Touch(const bf::PointerEventData&) {
    if (!enabled()) return;
    glideSpeed_ = 0.0f;
    playerMoves_ += 1;
}

void InputController::MoveToward(float x, float share) {
    bf::Transform* t = cameraTarget.Get();
    if (!t) return;
    int w = 0, h = 0;
    ScreenSize(w, h);
    const float goal = std::clamp(x, LeftBound(w, h), RightBound(w, h));
    const float at = t->localPosition.x;
    t->localPosition = {at + (goal - at) * std::clamp(share, 0.0f, 1.0f), t->localPosition.y};
}

void InputController::Step(float pixels) {
    // The step's own direction decides whether a bound holds it, so the first step back from beyond a
    // bound is never held there.
    m_detaX = pixels * ratio * bf::Screen::DefaultDpi / Dpi();
    ValidatePos(TargetX() - pixels * ratio);
}

void InputController::CountFirstDrag() {
    if (!PlayerPrefController::GetFirstDrag()) {
        TrackingManager::PlayerDoStep("first_drag", 0);
        PlayerPrefController::SetFirstDrag();
        MainController::StopSwipeTut();
    }
}

void InputController::Drag(const bf::PointerEventData& data) {
    // Switched off while the first lesson keeps the view still.
    if (!enabled()) return;
    CountFirstDrag();
    Step(data.delta.x);
}

void InputController::EndDrag(const bf::PointerEventData&) {
    if (enabled()) glideSpeed_ = std::fabs(m_detaX);
}

void InputController::ScrollBy(float pixels) {
    // The keys and the wheel move the view as a drag does, first drag included.
    if (!enabled()) return;
    playerMoves_ += 1;
    CountFirstDrag();
    Step(pixels);
    glideSpeed_ = std::fabs(m_detaX);
}

void InputController::Update() {
    if (glideSpeed_ <= 0.0f) return;
    // Never below nothing: a rounding rest must not send the view back the other way.
    glideSpeed_ = std::max(0.0f, glideSpeed_ - 0.1f * ratio);
    ValidatePos(m_detaX > 0.0f ? TargetX() - glideSpeed_ : TargetX() + glideSpeed_);
}
