/*
 * Setters that sanitise their input, so the stored window size and density are never negative.
 */
#include "engine/app/Screen.hpp"

#include <algorithm>

namespace bf {

void Screen::SetWindowSize(int w, int h) {
    windowWidth_ = std::max(0, w);
    windowHeight_ = std::max(0, h);
}

void Screen::SetDpi(float dotsPerInch) { dpi_ = dotsPerInch > 0.0f ? dotsPerInch : DefaultDpi; }

}  // namespace bf
