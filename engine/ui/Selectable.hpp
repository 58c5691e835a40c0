#pragma once
// The base of the UI controls the pointer presses (Button, Toggle, Slider): the interactable flag and a
// colour tint of the target graphic by state. The tint follows the state at once on a press or release and
// at every LateUpdate (so a change of `interactable` shows in the same frame's drawing).
#include "engine/core/Core.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/PointerHandlers.hpp"

namespace bf {

struct ColorBlock {
    Color normalColor = Color::White();
    Color pressedColor = Color(0.78f, 0.78f, 0.78f, 1.0f);
    Color disabledColor = Color(0.78f, 0.78f, 0.78f, 0.5f);
    float colorMultiplier = 1.0f;
};

enum class SelectionState { Normal, Pressed, Disabled };
enum class SelectableTransition { None, ColorTint };

class Selectable : public Component, public PointerPressHandler {
public:
    bool interactable = true;
    SelectableTransition transition = SelectableTransition::ColorTint;
    ColorBlock colors;
    Ref<Graphic> targetGraphic;  // null: the first Graphic on this object

    // interactable, enabled and on an active object.
    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    // Whether a press while not interactable is still heard (a button that tells why it refuses).
    virtual bool HearsRefusedPress() const { return false; }
    bool isPressed() const { return pressed_; }
    SelectionState CurrentState() const;
    Graphic* ResolvedTargetGraphic() const;
    // Applies the state's tint to the target graphic now.
    void RefreshTint();

    void OnPointerDown(const PointerEventData& data) override;
    void OnPointerUp(const PointerEventData& data) override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    bool pressed_ = false;
};

}  // namespace bf
