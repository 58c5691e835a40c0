/*
 * Keeps no list of open dialogs: Mark puts flags on buttons, and PressTop later finds the one to
 * press by casting a ray at each candidate's centre.
 */
#include "game/screens/DialogButton.hpp"

#include "engine/ui/Button.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiSystem.hpp"

bf::Button* DialogButton::Mark(bf::Button* button, bool isDefault, bool isCancel) {
    if (!button) return nullptr;
    DialogButton* mark = button->gameObject().GetComponent<DialogButton>();
    if (!mark) mark = button->gameObject().AddComponent<DialogButton>();
    // Flags are only ever added, so a button marked once as default and once as cancel ends up as
    // both.
    mark->isDefault = mark->isDefault || isDefault;
    mark->isCancel = mark->isCancel || isCancel;
    return button;
}

bool DialogButton::PressTop(const bf::Scene& scene, bool cancel) {
    for (DialogButton* mark : scene.FindObjectsOfType<DialogButton>()) {
        if (!(cancel ? mark->isCancel : mark->isDefault)) continue;
        bf::Button* button = mark->GetComponent<bf::Button>();
        if (!button || !button->IsInteractable()) continue;
        const bf::Vec2 centre = bf::RectTransform::Of(button->gameObject()).ScreenCenter();
        const bf::UiHit top = bf::UiSystem::Raycast(scene, centre);
        // The ray can meet a child such as the label, so a hit anywhere below the button counts as
        // reaching it.
        if (!top || !top.object->transform().IsChildOf(button->transform())) continue;
        button->onClick.Invoke();
        return true;
    }
    return false;
}
