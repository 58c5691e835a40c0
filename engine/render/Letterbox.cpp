/*
 * Fits a canvas into a window by the smaller of the two axis ratios and converts points both ways
 * with the result: 1920 x 1080 in 1280 x 1024 gives scale 2/3, a 1280 x 720 viewport and y = 152.
 */
#include "engine/render/Letterbox.hpp"

#include <cmath>

namespace bf {

Letterboxing Letterbox(int windowW, int windowH, int logicalW, int logicalH) {
    Letterboxing box;
    if (windowW <= 0 || windowH <= 0 || logicalW <= 0 || logicalH <= 0) {
        box.scale = 0.0f;
        return box;
    }
    const float sx = static_cast<float>(windowW) / static_cast<float>(logicalW);
    const float sy = static_cast<float>(windowH) / static_cast<float>(logicalH);
    box.scale = sx < sy ? sx : sy;
    if (sx < sy) {  // the window is taller than the canvas: bars above and below
        box.w = windowW;
        // The cap stops rounding from making the viewport larger than the window.
        box.h = std::min(windowH, static_cast<int>(std::lround(static_cast<float>(logicalH) * box.scale)));
    } else {  // wider: bars left and right
        box.h = windowH;
        box.w = std::min(windowW, static_cast<int>(std::lround(static_cast<float>(logicalW) * box.scale)));
    }
    box.x = (windowW - box.w) / 2;
    box.y = (windowH - box.h) / 2;
    return box;
}

Vec2 WindowToLogical(const Letterboxing& box, Vec2 p) {
    // An empty viewport has scale 0; returning the origin avoids dividing by it.
    if (box.scale <= 0.0f) return {};
    return {(p.x - static_cast<float>(box.x)) / box.scale, (p.y - static_cast<float>(box.y)) / box.scale};
}

Vec2 LogicalToWindow(const Letterboxing& box, Vec2 p) {
    return {static_cast<float>(box.x) + p.x * box.scale, static_cast<float>(box.y) + p.y * box.scale};
}

}  // namespace bf
