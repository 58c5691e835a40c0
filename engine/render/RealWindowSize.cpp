#include "engine/render/RealWindowSize.hpp"

// On its own: the X11 headers SDL_syswm.h brings define names (None, Status, Bool) the rest of the renderer
// must not see.
#include <SDL.h>
#include <SDL_syswm.h>

#include "engine/core/SharedLibrary.hpp"

namespace bf {

bool RealWindowSize(SDL_Window* window, int& width, int& height) {
#if defined(SDL_VIDEO_DRIVER_X11)
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    using GetGeometry = Status (*)(Display*, Drawable, Window*, int*, int*, unsigned*, unsigned*, unsigned*,
                                   unsigned*);
    static GetGeometry getGeometry = nullptr;
    if (!getGeometry) {
        // SDL's X11 backend has loaded it already; this finds it.
        void* x11 = OpenFirstLibrary({"libX11.so.6", "libX11.so"});
        if (!x11 || !BindSymbol(x11, "XGetGeometry", getGeometry)) return false;
    }
    Window root = 0;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    if (!getGeometry(info.info.x11.display, info.info.x11.window, &root, &x, &y, &w, &h, &border, &depth)) return false;
    width = static_cast<int>(w);
    height = static_cast<int>(h);
    return true;
#else
    (void)window;
    (void)width;
    (void)height;
    return false;
#endif
}

}  // namespace bf
