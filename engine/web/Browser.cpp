/*
 * Gives the program's dynamic library lookups functions linked into the build, and carries calls
 * from C++ to the page. Registration pairs each C function's name with its address and hands over
 * one table per library. The other methods forward to JavaScript glue that calls optional hooks on
 * Module, so a page that defines none of them still works. Waiting for the display suspends the
 * C++ caller until the next animation frame; the other two calls return at once.
 */
#include "engine/web/Browser.hpp"

#include <SDL_image.h>
#include <SDL_mixer.h>
#include <SDL_ttf.h>
#include <emscripten.h>

#include <iterator>

#include "engine/core/SharedLibrary.hpp"

namespace bf {

namespace {

template <class F>
LinkedFunction Fn(const char* name, F* function) {
    // The signature is lost in the cast, so whoever looks the name up must cast back to the exact
    // type before calling.
    return {name, reinterpret_cast<void*>(function)};
}

}  // namespace

void Browser::RegisterLinkedLibraries() {
    // Later calls return here, so each table is registered once per process.
    static bool done = false;
    if (done) return;
    done = true;
    // Static, so the table's storage outlives this call.
    static const LinkedFunction ttf[] = {
        Fn("TTF_Init", &TTF_Init),
        Fn("TTF_Quit", &TTF_Quit),
        Fn("TTF_OpenFont", &TTF_OpenFont),
        Fn("TTF_CloseFont", &TTF_CloseFont),
        Fn("TTF_SetFontOutline", &TTF_SetFontOutline),
        Fn("TTF_GlyphMetrics32", &TTF_GlyphMetrics32),
        Fn("TTF_GetFontKerningSizeGlyphs32", &TTF_GetFontKerningSizeGlyphs32),
        Fn("TTF_FontLineSkip", &TTF_FontLineSkip),
        Fn("TTF_FontHeight", &TTF_FontHeight),
        Fn("TTF_RenderGlyph32_Blended", &TTF_RenderGlyph32_Blended),
    };
    static const LinkedFunction mixer[] = {
        Fn("Mix_OpenAudioDevice", &Mix_OpenAudioDevice),
        Fn("Mix_AllocateChannels", &Mix_AllocateChannels),
        Fn("Mix_Volume", &Mix_Volume),
        Fn("Mix_CloseAudio", &Mix_CloseAudio),
        Fn("Mix_HaltChannel", &Mix_HaltChannel),
        Fn("Mix_FreeChunk", &Mix_FreeChunk),
        Fn("Mix_QuickLoad_RAW", &Mix_QuickLoad_RAW),
        Fn("Mix_PlayChannelTimed", &Mix_PlayChannelTimed),
        Fn("Mix_Playing", &Mix_Playing),
    };
    static const LinkedFunction image[] = {Fn("IMG_SavePNG", &IMG_SavePNG), Fn("IMG_SavePNG_RW", &IMG_SavePNG_RW)};
    RegisterLinkedLibrary("libSDL2_ttf-2.0.so.0", ttf, std::size(ttf));
    RegisterLinkedLibrary("libSDL2_mixer-2.0.so.0", mixer, std::size(mixer));
    RegisterLinkedLibrary("libSDL2_image-2.0.so.0", image, std::size(image));
}

// The page times each frame's work (from one display frame to the program's next wait) for its report.
EM_ASYNC_JS(void, bf_await_display, (), {
    if (Module["bfFrameDone"]) Module["bfFrameDone"]();
    await new Promise(function(resolve) { requestAnimationFrame(function() { resolve(); }); });
    if (Module["bfFrameShown"]) Module["bfFrameShown"]();
});

EM_JS(void, bf_script_ended, (int status), {
    if (Module["bfScriptEnded"]) Module["bfScriptEnded"](status);
});

EM_JS(void, bf_save_profile, (), {
    if (Module["bfSaveProfile"]) Module["bfSaveProfile"]();
});

// The frame-done hook runs before the suspension and the frame-shown hook after it.
void Browser::AwaitDisplay() { bf_await_display(); }

void Browser::ScriptEnded(int status) { bf_script_ended(status); }

void Browser::SaveProfile() { bf_save_profile(); }

}  // namespace bf
