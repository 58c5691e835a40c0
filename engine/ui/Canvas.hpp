#pragma once
// The root of a UI tree. Its descendants with UI components (Image, Text, Button, ...) are drawn in hierarchy
// order (later siblings on top of earlier ones, children on top of their parent) and receive the pointer
// in the reverse order (see UiSystem and the Input service).
//
// Two kinds:
//   ScreenSpaceOverlay  covers the logical 1920x1080 screen, whatever its own RectTransform says, and is
//                       drawn over the world; canvases draw by sortOrder (higher on top), ties in hierarchy
//                       order.
//   WorldSpace          a rectangle of sizeDelta canvas pixels (from its RectTransform; 100x100 without one)
//                       placed in the world at its object's position (the pivot sits there) and scaled by
//                       worldUnitsPerPixel and the object's scale, then seen through the scene's main camera:
//                       health bars, floating texts. Drawn after the world and before every overlay canvas.
// A Canvas inside another canvas is laid out and drawn as an ordinary element of the outer one.
#include "engine/core/Core.hpp"
#include "engine/ui/RectTransform.hpp"

namespace bf {

enum class CanvasRenderMode { ScreenSpaceOverlay, WorldSpace };

class Canvas : public Component {
    BF_COMPONENT(Canvas)
public:
    static constexpr float Width = 1920.0f;  // the logical screen the overlay canvases cover
    static constexpr float Height = 1080.0f;

    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    int sortOrder = 0;
    float worldUnitsPerPixel = 0.01f;  // world canvases only

    // No Canvas above this one.
    bool IsRootCanvas() const;
    // The layout of the canvas object itself (its rectangle and its map to the screen).
    UiLayout RootLayout() const;
};

}  // namespace bf
