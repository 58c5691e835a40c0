#pragma once
// Fitting the logical canvas into a window: the largest centred rectangle with the canvas's aspect ratio
// (bars on two sides). Pure functions, no SDL.
#include "engine/core/Math.hpp"

namespace bf {

struct Letterboxing {
    int x = 0, y = 0;   // top-left of the viewport, window pixels
    int w = 0, h = 0;   // size of the viewport, window pixels
    float scale = 1.0f; // window pixels per logical pixel (0 for an empty window)
};

// The viewport for a logicalW x logicalH canvas in a windowW x windowH window. A window of zero (or negative)
// size gives an empty viewport with scale 0.
Letterboxing Letterbox(int windowW, int windowH, int logicalW, int logicalH);

// A window pixel to a logical pixel (may lie outside the canvas when the point is on a bar).
Vec2 WindowToLogical(const Letterboxing& box, Vec2 windowPixel);
// A logical pixel to a window pixel.
Vec2 LogicalToWindow(const Letterboxing& box, Vec2 logicalPixel);

}  // namespace bf
