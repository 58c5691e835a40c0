#pragma once
// The size a window really has on the screen, asked of the windowing system itself rather than of SDL (whose
// idea of it is what it asked for, which a bare X server without a window manager may not have done).
struct SDL_Window;

namespace bf {

// False where it cannot be asked (not X11, the library missing): the caller then trusts SDL.
bool RealWindowSize(SDL_Window* window, int& width, int& height);

}  // namespace bf
