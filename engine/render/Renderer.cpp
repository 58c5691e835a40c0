#include "engine/render/Renderer.hpp"

#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/core/SharedLibrary.hpp"
#include "engine/render/GlyphCache.hpp"
#include "engine/render/RealWindowSize.hpp"
#include "engine/render/SoftwareRaster.hpp"

namespace bf {

namespace {

// Milliseconds a window manager gets to make a window fullscreen before the window looks for itself.
constexpr Uint32 kFullscreenSettle = 400;

constexpr std::size_t kMaxBatchVertices = 3 * 8192;

// The channels 0..1 as 0..255, held to the range (NaN as 0) and rounded half up as std::lround would (the
// fraction of a number below 2^23 is exact), without the library call or a branch: every shape of a frame
// converts its colour.
[[gnu::always_inline]] inline SDL_Color ToSdl(Color c) {
#if defined(__SSE2__)
    // max(NaN, 0) is 0: the second operand wins when either is NaN.
    // A colour arrives as two register halves (r, g) and (b, a): taken as two doubles they join in one
    // move, where channel by channel they would go through the integer registers. (Through memory, two halves
    // stored and read back whole would stall.)
    struct Halves {
        double rg, ba;
    };
    const Halves halves = std::bit_cast<Halves>(c);
    const __m128 rgba = _mm_castpd_ps(_mm_unpacklo_pd(_mm_set_sd(halves.rg), _mm_set_sd(halves.ba)));
    const __m128 x =
        _mm_mul_ps(_mm_min_ps(_mm_max_ps(rgba, _mm_setzero_ps()), _mm_set1_ps(1.0f)), _mm_set1_ps(255.0f));
    const __m128i whole = _mm_cvttps_epi32(x);
    const __m128 up = _mm_cmpge_ps(_mm_sub_ps(x, _mm_cvtepi32_ps(whole)), _mm_set1_ps(0.5f));
    const __m128i rounded = _mm_sub_epi32(whole, _mm_castps_si128(up));  // up is -1 where set
    const __m128i bytes = _mm_packus_epi16(_mm_packs_epi32(rounded, rounded), _mm_setzero_si128());
    const std::uint32_t packed = static_cast<std::uint32_t>(_mm_cvtsi128_si32(bytes));
    return {static_cast<Uint8>(packed), static_cast<Uint8>(packed >> 8), static_cast<Uint8>(packed >> 16),
            static_cast<Uint8>(packed >> 24)};
#else
    auto channel = [](float v) -> Uint8 {
        const float x = math::Clamp01(v) * 255.0f;
        if (!(x > 0.0f)) return 0;  // also NaN
        const int whole = static_cast<int>(x);
        return static_cast<Uint8>(whole + (x - static_cast<float>(whole) >= 0.5f ? 1 : 0));
    };
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
#endif
}

// Segments for a circle of radius r (pixels): the chord error stays near a third of a pixel. ceil(4 sqrt r)
// between 8 and 128.
int CircleSegments(float radiusPixels) {
    if (!(radiusPixels > 0.0f)) return 8;  // also NaN
    const float s = std::sqrt(radiusPixels) * 4.0f;
    if (s >= 128.0f) return 128;
    const int whole = static_cast<int>(s);
    return std::max(8, whole + (static_cast<float>(whole) < s ? 1 : 0));
}

float Cross(Vec2 o, Vec2 a, Vec2 b) { return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x); }

std::uint32_t PackArgb(SDL_Color c) {
    return (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
}

RasterVertex ToRaster(const SDL_Vertex& v) {
    return {v.position.x, v.position.y, v.color.r, v.color.g, v.color.b, v.color.a};
}

// SDL_image's PNG writer, loaded at the first screenshot rather than linked (only screenshots need it, and
// it brings a score of libraries to every start). Kept for the rest of the process; null when missing.
decltype(&IMG_SavePNG_RW) SavePngFunction() {
    static const decltype(&IMG_SavePNG_RW) save = []() -> decltype(&IMG_SavePNG_RW) {
        decltype(&IMG_SavePNG_RW) function = nullptr;
        BindSymbol(OpenFirstLibrary({"libSDL2_image-2.0.so.0", "libSDL2_image.so"}), "IMG_SavePNG_RW", function);
        return function;
    }();
    return save;
}

// A stream into a growing buffer, so the picture is made whole in memory before any of it reaches the file.
struct MemoryStream {
    std::string bytes;
    std::size_t at = 0;
};

SDL_RWops* OpenMemoryStream(MemoryStream& stream) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->hidden.unknown.data1 = &stream;
    rw->size = [](SDL_RWops* ops) -> Sint64 {
        return static_cast<Sint64>(static_cast<MemoryStream*>(ops->hidden.unknown.data1)->bytes.size());
    };
    rw->seek = [](SDL_RWops* ops, Sint64 offset, int whence) -> Sint64 {
        auto* m = static_cast<MemoryStream*>(ops->hidden.unknown.data1);
        const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(m->at)
                                                                                : static_cast<Sint64>(m->bytes.size());
        if (base + offset < 0) return SDL_SetError("seek before the start");
        m->at = static_cast<std::size_t>(base + offset);
        return static_cast<Sint64>(m->at);
    };
    rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
    rw->write = [](SDL_RWops* ops, const void* data, size_t size, size_t count) -> size_t {
        auto* m = static_cast<MemoryStream*>(ops->hidden.unknown.data1);
        const std::size_t n = size * count;
        if (m->bytes.size() < m->at + n) m->bytes.resize(m->at + n);
        std::memcpy(m->bytes.data() + m->at, data, n);
        m->at += n;
        return count;
    };
    rw->close = [](SDL_RWops* ops) -> int {
        SDL_FreeRW(ops);
        return 0;
    };
    return rw;
}

// Writes the picture and says whether all of it reached the file: a full disk or a device that takes
// nothing (/dev/full) is a failed screenshot, not a saved one.
int SavePngFile(SDL_Surface* surface, const std::string& path) {
    const auto save = SavePngFunction();
    if (!save) return SDL_SetError("SDL_image is not installed");
    MemoryStream png;
    SDL_RWops* rw = OpenMemoryStream(png);
    if (!rw || save(surface, rw, 1) != 0) return -1;
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return SDL_SetError("%s", std::strerror(errno));
    std::size_t done = 0;
    while (done < png.bytes.size()) {
        const ssize_t n = write(fd, png.bytes.data() + done, png.bytes.size() - done);
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    const int why = errno;
    if (close(fd) != 0 || done != png.bytes.size()) return SDL_SetError("%s", std::strerror(done != png.bytes.size() ? why : errno));
    return 0;
}

// The canvas as a windowW x windowH window shows it (bars in black); the canvas itself when no size is given.
int SavePngFile(SDL_Surface* canvas, const std::string& path, int windowW, int windowH) {
    if (windowW <= 0 || windowH <= 0) return SavePngFile(canvas, path);
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, windowW, windowH, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!shot) return -1;
    SDL_FillRect(shot, nullptr, SDL_MapRGBA(shot->format, 0, 0, 0, 255));
    const Letterboxing box = Letterbox(windowW, windowH, canvas->w, canvas->h);
    SDL_Rect to{box.x, box.y, box.w, box.h};
    int rc = SDL_SoftStretchLinear(canvas, nullptr, shot, &to);
    if (rc == 0) rc = SavePngFile(shot, path);
    SDL_FreeSurface(shot);
    return rc;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    const float d1 = Cross(a, b, p), d2 = Cross(b, c, p), d3 = Cross(c, a, p);
    const bool neg = d1 < 0 || d2 < 0 || d3 < 0, pos = d1 > 0 || d2 > 0 || d3 > 0;
    return !(neg && pos);
}

// Whether GL on this machine can only be drawn in software, known before any GL library is loaded: the
// player asked SDL for no renderer in particular and there is no graphics device to draw with (no node
// under /dev/dri, no NVIDIA device: a virtual machine, a container, a remote desktop).
bool SoftwareOnly() {
    const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
    if (driver && *driver) return std::strcmp(driver, "software") == 0;
    std::error_code ec;
    if (std::filesystem::exists("/dev/nvidiactl", ec)) return false;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("card", 0) == 0 || name.rfind("render", 0) == 0) return false;
    }
    return true;
}

// Whether a renderer SDL made draws in software after all: its own software renderer, or GL answered by a
// software rasteriser (Mesa's llvmpipe and softpipe, which keep a thread per core busy drawing).
bool DrawsInSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    if (info.flags & SDL_RENDERER_SOFTWARE) return true;
    if (!info.name || std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned int);
    const auto glGetString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!glGetString) return false;
    constexpr unsigned int kGlRenderer = 0x1F01;
    const auto* name = reinterpret_cast<const char*>(glGetString(kGlRenderer));
    if (!name) return false;
    const std::string lower = [&] {
        std::string l(name);
        for (char& ch : l) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
        return l;
    }();
    for (const char* soft : {"llvmpipe", "softpipe", "software rasterizer", "swrast", "lavapipe"}) {
        if (lower.find(soft) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

struct Renderer::Impl {
    bool headless = true;
    SDL_Window* window = nullptr;
    SDL_Renderer* sdl = nullptr;     // what we draw with
    SDL_Renderer* screen = nullptr;  // the window's renderer (sdl itself when the canvas is its texture)
    // The canvas in memory: headless, and in a window whose renderer draws in software anyway (no graphics
    // device). Our own triangle filler draws untextured batches into the surface, and glyphs on whole pixels
    // (GlyphQuad); SDL's software renderer only draws the other glyphs. SDL queues its commands, so
    // sdlPending says it may still owe pixels, and SyncSdl() runs its queue before we touch the surface again
    // (keeps the drawing order as queued). A window shows it through one streaming texture, updated once a
    // frame.
    bool cpuCanvas = true;
    SDL_Surface* surface = nullptr;
    // A window drawn in software shows the canvas through the window's own surface (no renderer of its
    // own, no texture): the canvas is then only as large as the picture it shows (up to 1920x1080), and
    // everything is drawn scaled by `device` canvas pixels a logical pixel instead of being scaled after.
    bool windowSurface = false;
    bool drawsInWindow = false;  // the canvas is the picture's part of the window's surface itself
    SDL_Surface* shownSurface = nullptr;
    void* shownPixels = nullptr;  // its pixels: a surface made again may come back at the same address
    Letterboxing shownBox;
    float device = 1.0f;
    SoftwareRaster raster;
    bool sdlPending = false;
    SDL_Texture* canvas = nullptr;  // the canvas as the window renderer's target texture
    bool videoStarted = false;
    bool isFullscreen = false;
    // Fullscreen is asked of the window manager; with none (a bare X server) nobody resizes the window while
    // SDL believes it covers the screen. A while after the request the window's real size is looked at, and
    // when it did not change the window is made to cover the display itself: borderless, at its bounds.
    Uint32 fullscreenCheckAt = 0;  // SDL ticks; 0 for no check due
    bool ownFullscreen = false;    // covering the display by our own move and size, not the manager's
    SDL_Rect windowedRect{};       // where the window was before it went fullscreen
    void RequestFullscreen(bool on);
    void CheckFullscreen();
    std::unique_ptr<GlyphCache> glyphs;

    Affine2D user;  // the transform as set (logical pixels)
    Affine2D xf;    // the same mapped to canvas pixels
    float xfScale = 1.0f;
    // Whether the transform keeps circles round (turns, flips and the same scale on both axes; the camera's
    // and most objects' are such), so a disc or a limb maps to one, its radius scaled by xfScale.
    bool xfRound = true;
    std::vector<RectF> clips;
    bool clippedOut = false;

    std::vector<SDL_Vertex> batch;
    SDL_Texture* batchTexture = nullptr;
    std::vector<Vec2> pts;     // scratch outlines
    std::vector<Vec2> pts2;
    std::vector<Vec2> quad;
    std::vector<int> ring;     // ear clipping scratch
    std::vector<RasterVertex> corners;  // convex outlines for the canvas in memory
    // Unit circles by segment count and half circles by half that (see CircleSegments: 8 to 128).
    std::array<std::vector<Vec2>, 129> unitCircles;
    std::array<std::vector<Vec2>, 65> unitArcs;
    RenderStats stats;

    ~Impl() {
        glyphs.reset();
        if (canvas) SDL_DestroyTexture(canvas);
        if (screen && screen != sdl) SDL_DestroyRenderer(screen);
        if (sdl) SDL_DestroyRenderer(sdl);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // A canvas of w x h pixels: its own memory, or the given pixels (pitch bytes a row) when there are some.
    bool MakeCpuCanvas(int w = LogicalWidth, int h = LogicalHeight, void* pixels = nullptr, int pitch = 0);
    bool FitWindowCanvas();
    void SyncSdl() {
        if (!sdlPending) return;
        SDL_RenderFlush(sdl);
        sdlPending = false;
    }
    void Flush() {
        if (batch.empty()) return;
        if (cpuCanvas && !batchTexture) {
            SyncSdl();
            for (std::size_t i = 0; i + 2 < batch.size(); i += 3) {
                raster.FillTriangle(ToRaster(batch[i]), ToRaster(batch[i + 1]), ToRaster(batch[i + 2]));
            }
        } else {
            SDL_RenderGeometry(sdl, batchTexture, batch.data(), static_cast<int>(batch.size()), nullptr, 0);
            sdlPending = cpuCanvas;
        }
        ++stats.batches;
        stats.triangles += static_cast<int>(batch.size() / 3);
        batch.clear();
    }
    void UseTexture(SDL_Texture* t) {
        if (t != batchTexture) {
            Flush();
            batchTexture = t;
        }
    }
    // Queues a triangle in local coordinates (mapped by the transform).
    void Tri(Vec2 a, Vec2 b, Vec2 c, SDL_Color ca, SDL_Color cb, SDL_Color cc) {
        if (clippedOut) return;
        UseTexture(nullptr);
        if (batch.size() + 3 > kMaxBatchVertices) Flush();
        for (auto [p, col] : {std::pair{a, ca}, std::pair{b, cb}, std::pair{c, cc}}) {
            const Vec2 q = xf.Apply(p);
            batch.push_back(SDL_Vertex{SDL_FPoint{q.x, q.y}, col, SDL_FPoint{0, 0}});
        }
    }
    void Tri(Vec2 a, Vec2 b, Vec2 c, SDL_Color col) { Tri(a, b, c, col, col, col); }
    // Before drawing straight into the canvas in memory: whatever is queued or owed by SDL goes first.
    void ReadyCanvas() {
        UseTexture(nullptr);
        Flush();
        SyncSdl();
    }
    // A limb or disc straight into the canvas in memory, when the transform keeps it round and it lies near
    // the canvas; false when it is to be outlined instead.
    bool RoundCapsule(Vec2 a, Vec2 b, float halfWidth, SDL_Color col) {
        if (!cpuCanvas || !xfRound) return false;
        ReadyCanvas();
        const Vec2 p = xf.Apply(a), q = xf.Apply(b);
        if (!raster.FillCapsule(p.x, p.y, q.x, q.y, halfWidth * xfScale, col.r, col.g, col.b, col.a)) return false;
        ++stats.shapes;
        return true;
    }
    bool RoundEllipse(Vec2 c, Vec2 radii, SDL_Color col) {
        if (!cpuCanvas) return false;
        float rx = 0, ry = 0;
        if (xf.b == 0.0f && xf.c == 0.0f) {  // the axes kept, each with its own scale
            rx = radii.x * std::fabs(xf.a);
            ry = radii.y * std::fabs(xf.d);
        } else if (xf.a == 0.0f && xf.d == 0.0f) {  // the axes swapped
            rx = radii.y * std::fabs(xf.c);
            ry = radii.x * std::fabs(xf.b);
        } else if (xfRound && radii.x == radii.y) {  // a disc turned
            rx = ry = radii.x * xfScale;
        } else {
            return false;
        }
        ReadyCanvas();
        const Vec2 q = xf.Apply(c);
        if (!raster.FillEllipse(q.x, q.y, rx, ry, col.r, col.g, col.b, col.a)) return false;
        ++stats.shapes;
        return true;
    }
    // A convex quad as two triangles; the canvas in memory fills it as one outline (the same pixels: both
    // tile the quad, and the top-left rule gives each pixel centre to just one piece).
    void Quad(Vec2 a, Vec2 b, Vec2 c, Vec2 d, SDL_Color col) {
        if (cpuCanvas) {
            quad.assign({a, b, c, d});
            return Convex(quad, col);
        }
        Tri(a, b, c, col);
        Tri(a, c, d, col);
    }
    // A fan around a convex outline.
    void Fan(Vec2 center, const std::vector<Vec2>& outline, SDL_Color col, bool closed = true) {
        const std::size_t n = outline.size();
        for (std::size_t i = 0; i + 1 < n; ++i) Tri(center, outline[i], outline[i + 1], col);
        if (closed && n > 2) Tri(center, outline[n - 1], outline[0], col);
    }
    // A convex outline as a zigzag strip starting at its topmost vertex on screen. Each triangle spans a band
    // of rows rather than reaching in to a centre; two fewer triangles than a fan. The canvas in memory fills
    // the outline row by row instead, covering the very pixels the strip would.
    void Convex(const std::vector<Vec2>& outline, SDL_Color col) {
        const int n = static_cast<int>(outline.size());
        if (n < 3 || clippedOut) return;
        if (cpuCanvas) {
            ReadyCanvas();
            if (corners.size() < outline.size()) corners.resize(outline.size());
            RasterVertex* out = corners.data();
            for (const Vec2& p : outline) {
                const Vec2 q = xf.Apply(p);
                *out++ = {q.x, q.y, col.r, col.g, col.b, col.a};
            }
            raster.FillConvex(corners.data(), n);
            stats.triangles += n - 2;  // what the strip would have drawn
            return;
        }
        int top = 0;
        float topY = xf.Apply(outline[0]).y;
        for (int i = 1; i < n; ++i) {
            const float y = xf.Apply(outline[static_cast<std::size_t>(i)]).y;
            if (y < topY) {
                topY = y;
                top = i;
            }
        }
        auto at = [&](int i) {  // i stays within (-n, 2n)
            return outline[static_cast<std::size_t>(i < 0 ? i + n : (i >= n ? i - n : i))];
        };
        int l = top + 1, r = top - 1;
        Tri(at(top), at(l), at(r), col);
        for (int k = 0; k < n - 3; ++k) {
            if (k % 2 == 0) {
                Tri(at(l), at(l + 1), at(r), col);
                ++l;
            } else {
                Tri(at(l), at(r - 1), at(r), col);
                --r;
            }
        }
    }
    // A band between two outlines of equal length.
    void Band(const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, SDL_Color col) {
        const std::size_t n = outer.size();
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t j = (i + 1) % n;
            Quad(outer[i], outer[j], inner[j], inner[i], col);
        }
    }
    int Segments(float radius) const { return CircleSegments(radius * xfScale); }

    void ApplyClip() {
        Flush();
        if (clips.empty()) {
            clippedOut = false;
            SDL_RenderSetClipRect(sdl, nullptr);
            raster.ResetClip();
            return;
        }
        const RectF& c = clips.back();
        const int x0 = static_cast<int>(std::floor(c.x * device)), y0 = static_cast<int>(std::floor(c.y * device));
        const int x1 = static_cast<int>(std::ceil(c.Right() * device));
        const int y1 = static_cast<int>(std::ceil(c.Bottom() * device));
        clippedOut = x1 <= x0 || y1 <= y0;
        if (clippedOut) return;
        SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
        SDL_RenderSetClipRect(sdl, &r);
        raster.SetClip(x0, y0, x1, y1);
    }

    void RoundedRectOutline(const RectF& r, float radius, std::vector<Vec2>& out) {
        out.clear();
        radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
        const int seg = radius > 0 ? std::max(2, Segments(radius) / 4) : 0;
        const Vec2 centers[4] = {{r.Right() - radius, r.y + radius},
                                 {r.Right() - radius, r.Bottom() - radius},
                                 {r.x + radius, r.Bottom() - radius},
                                 {r.x + radius, r.y + radius}};
        for (int corner = 0; corner < 4; ++corner) {
            const float start = -90.0f + 90.0f * static_cast<float>(corner);  // degrees, screen (y down)
            for (int i = 0; i <= seg; ++i) {
                const float a = (start + 90.0f * (seg ? static_cast<float>(i) / seg : 0.0f)) * math::Deg2Rad;
                out.push_back(centers[corner] + Vec2{std::cos(a), std::sin(a)} * radius);
                if (seg == 0) break;
            }
        }
    }
    // The corners of a unit circle in n segments, from angle 0 on, worked out once per segment count (a frame
    // draws thousands of discs and caps out of a few dozen counts).
    const std::vector<Vec2>& UnitCircle(int n) {
        std::vector<Vec2>& corners = unitCircles[static_cast<std::size_t>(n)];
        if (corners.empty()) {
            for (int i = 0; i < n; ++i) {
                const float a = 2.0f * math::Pi * static_cast<float>(i) / static_cast<float>(n);
                corners.push_back({std::cos(a), std::sin(a)});
            }
        }
        return corners;
    }
    // Half a unit circle in `half` segments, from +90 to -90 degrees (half + 1 corners), once per count.
    const std::vector<Vec2>& UnitArc(int half) {
        std::vector<Vec2>& corners = unitArcs[static_cast<std::size_t>(half)];
        if (corners.empty()) {
            for (int i = 0; i <= half; ++i) {
                const float t = math::Pi * 0.5f - math::Pi * static_cast<float>(i) / static_cast<float>(half);
                corners.push_back({std::cos(t), std::sin(t)});
            }
        }
        return corners;
    }
    void CircleOutline(Vec2 c, Vec2 radii, std::vector<Vec2>& out) {
        const std::vector<Vec2>& unit = UnitCircle(Segments(std::max(radii.x, radii.y)));
        out.resize(unit.size());
        for (std::size_t i = 0; i < unit.size(); ++i) out[i] = {c.x + unit[i].x * radii.x, c.y + unit[i].y * radii.y};
    }
    // A stadium (segment with half-discs on both ends), convex, so a strip fills it.
    void Capsule(Vec2 a, Vec2 b, float halfWidth, SDL_Color col) {
        if (clippedOut || RoundCapsule(a, b, halfWidth, col)) return;
        const Vec2 d = b - a;
        const float len = d.Length();
        if (len < 1e-6f) {
            CircleOutline(a, {halfWidth, halfWidth}, pts2);
            Convex(pts2, col);
            return;
        }
        const Vec2 along = d / len;
        const std::vector<Vec2>& arc = UnitArc(std::max(4, Segments(halfWidth) / 2));
        const std::size_t half = arc.size();
        pts2.resize(2 * half);
        // Around b from +90 to -90 degrees off the direction, then around a the same way turned half round:
        // the arc's corners turned by the direction's angle.
        for (std::size_t i = 0; i < half; ++i) {
            const Vec2 u = arc[i];
            const Vec2 turned = Vec2{along.x * u.x - along.y * u.y, along.y * u.x + along.x * u.y} * halfWidth;
            pts2[i] = b + turned;
            pts2[half + i] = a - turned;
        }
        Convex(pts2, col);
    }
    void Segment(Vec2 a, Vec2 b, float halfWidth, SDL_Color col) {
        const Vec2 n = Vec2{-(b - a).y, (b - a).x}.Normalized() * halfWidth;
        Quad(a + n, b + n, b - n, a - n, col);
    }
    void Disc(Vec2 c, float r, SDL_Color col) {
        if (clippedOut || RoundEllipse(c, {r, r}, col)) return;
        CircleOutline(c, {r, r}, pts2);
        Convex(pts2, col);
    }

    void EarClip(std::span<const Vec2> poly, SDL_Color col) {
        const int n = static_cast<int>(poly.size());
        if (n < 3) return;
        float area = 0;
        for (int i = 0; i < n; ++i) area += Cross({0, 0}, poly[i], poly[(i + 1) % n]);
        ring.resize(static_cast<std::size_t>(n));
        for (int i = 0; i < n; ++i) ring[static_cast<std::size_t>(i)] = area >= 0 ? i : n - 1 - i;  // positive turn order
        int guard = 0;
        while (ring.size() > 3 && guard < n * n) {
            ++guard;
            bool clipped = false;
            const int m = static_cast<int>(ring.size());
            for (int i = 0; i < m; ++i) {
                const Vec2 a = poly[ring[(i + m - 1) % m]], b = poly[ring[i]], c = poly[ring[(i + 1) % m]];
                if (Cross(a, b, c) <= 0) continue;  // reflex or degenerate
                bool empty = true;
                for (int k = 0; k < m && empty; ++k) {
                    const int idx = ring[k];
                    if (idx == ring[(i + m - 1) % m] || idx == ring[i] || idx == ring[(i + 1) % m]) continue;
                    const Vec2 p = poly[idx];
                    if (p == a || p == b || p == c) continue;
                    empty = !InTriangle(p, a, b, c);
                }
                if (!empty) continue;
                Tri(a, b, c, col);
                ring.erase(ring.begin() + i);
                clipped = true;
                break;
            }
            if (!clipped) {  // degenerate input: drop a collinear vertex or give up with a fan
                bool dropped = false;
                for (int i = 0; i < m; ++i) {
                    if (std::fabs(Cross(poly[ring[(i + m - 1) % m]], poly[ring[i]], poly[ring[(i + 1) % m]])) < 1e-6f) {
                        ring.erase(ring.begin() + i);
                        dropped = true;
                        break;
                    }
                }
                if (!dropped) break;
            }
        }
        for (std::size_t i = 1; i + 1 < ring.size(); ++i) Tri(poly[ring[0]], poly[ring[i]], poly[ring[i + 1]], col);
    }

    void GlyphQuad(const GlyphCache::Raster& r, float x, float y, SDL_Color col) {
        if (clippedOut || r.page < 0) return;
        // The canvas in memory blends a glyph on whole pixels itself (laid-out text sits on whole pixels),
        // in order with the queued triangles; anything turned, scaled or between pixels goes to SDL.
        if (cpuCanvas && r.coverage && xf.a == 1.0f && xf.b == 0.0f && xf.c == 0.0f && xf.d == 1.0f) {
            const float left = x + r.dx + xf.tx, top = y + r.dy + xf.ty;
            if (std::fabs(left) < 1e6f && std::fabs(top) < 1e6f && left == std::floor(left) && top == std::floor(top)) {
                Flush();
                SyncSdl();
                // Only the inked part: blank coverage leaves a pixel as it is.
                raster.BlendCoverage(r.coverage + static_cast<std::ptrdiff_t>(r.inkY) * r.coveragePitch + r.inkX,
                                     r.coveragePitch, r.inkW, r.inkH, static_cast<int>(left) + r.inkX,
                                     static_cast<int>(top) + r.inkY, col.r, col.g, col.b, col.a);
                stats.triangles += 2;
                return;
            }
        }
        SDL_Texture* texture = glyphs->Texture(r);
        if (!texture) return;
        UseTexture(texture);
        if (batch.size() + 6 > kMaxBatchVertices) Flush();
        const Vec2 p0 = xf.Apply({x + r.dx, y + r.dy}), p1 = xf.Apply({x + r.dx + r.w, y + r.dy});
        const Vec2 p2 = xf.Apply({x + r.dx + r.w, y + r.dy + r.h}), p3 = xf.Apply({x + r.dx, y + r.dy + r.h});
        const SDL_Vertex v0{{p0.x, p0.y}, col, {r.u0, r.v0}}, v1{{p1.x, p1.y}, col, {r.u1, r.v0}};
        const SDL_Vertex v2{{p2.x, p2.y}, col, {r.u1, r.v1}}, v3{{p3.x, p3.y}, col, {r.u0, r.v1}};
        batch.insert(batch.end(), {v0, v1, v2, v0, v2, v3});
    }
};

// ---- creation ----

Renderer::Renderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Renderer::~Renderer() = default;

// The canvas in memory: a 1920x1080 ARGB surface, SDL's software renderer on it for glyphs, our filler for
// the rest.
bool Renderer::Impl::MakeCpuCanvas(int w, int h, void* pixels, int pitch) {
    cpuCanvas = true;
    surface = pixels ? SDL_CreateRGBSurfaceWithFormatFrom(pixels, w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888)
                     : SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface) sdl = SDL_CreateSoftwareRenderer(surface);
    if (!sdl) return false;
    SDL_SetRenderDrawBlendMode(sdl, SDL_BLENDMODE_BLEND);
    raster.Bind(static_cast<std::uint32_t*>(surface->pixels), surface->w, surface->h, surface->pitch / 4);
    device = static_cast<float>(w) / static_cast<float>(LogicalWidth);
    return true;
}

// The canvas of a window drawn in software: the picture's part of the window's own surface, drawn into
// straight (no copy), when the window shows the picture at most 1920x1080 in a layout the canvas shares;
// otherwise a canvas of its own, copied in (scaled up for a larger window). Made again whenever the window's
// surface or the picture's place in it changes (the glyphs with it: they belong to the canvas's SDL renderer).
bool Renderer::Impl::FitWindowCanvas() {
    SDL_Surface* shown = SDL_GetWindowSurface(window);
    if (!shown) return surface != nullptr;
    const Letterboxing box = Letterbox(shown->w, shown->h, LogicalWidth, LogicalHeight);
    if (surface && shown == shownSurface && shown->pixels == shownPixels && box.x == shownBox.x &&
        box.y == shownBox.y && box.w == shownBox.w && box.h == shownBox.h) {
        return true;
    }
    Flush();
    SyncSdl();
    glyphs.reset();
    if (sdl) SDL_DestroyRenderer(sdl);
    sdl = nullptr;
    if (surface) SDL_FreeSurface(surface);
    surface = nullptr;
    shownSurface = shown;
    shownPixels = shown->pixels;
    shownBox = box;
    const Uint32 format = shown->format->format;
    drawsInWindow = box.w > 0 && box.h > 0 && box.w <= LogicalWidth && box.h <= LogicalHeight &&
                    (format == SDL_PIXELFORMAT_RGB888 || format == SDL_PIXELFORMAT_ARGB8888);
    bool made = false;
    if (drawsInWindow) {
        auto* at = static_cast<std::uint8_t*>(shown->pixels) + static_cast<std::ptrdiff_t>(box.y) * shown->pitch +
                   static_cast<std::ptrdiff_t>(box.x) * 4;
        made = MakeCpuCanvas(box.w, box.h, at, shown->pitch);
    }
    if (!made) {
        drawsInWindow = false;
        made = MakeCpuCanvas();
    }
    // Black bars around the picture; nothing draws there afterwards.
    const Uint32 black = SDL_MapRGB(shown->format, 0, 0, 0);
    const SDL_Rect bars[4] = {{0, 0, shown->w, box.y},
                              {0, box.y + box.h, shown->w, shown->h - box.y - box.h},
                              {0, box.y, box.x, box.h},
                              {box.x + box.w, box.y, shown->w - box.x - box.w, box.h}};
    for (const SDL_Rect& bar : bars) {
        if (bar.w > 0 && bar.h > 0) SDL_FillRect(shown, &bar, black);
    }
    glyphs = std::make_unique<GlyphCache>(sdl);
    glyphs->keepCoverage = true;
    return made;
}

std::unique_ptr<Renderer> Renderer::CreateHeadless(std::string* error) {
    auto impl = std::make_unique<Impl>();
    impl->headless = true;
    if (!impl->MakeCpuCanvas()) {
        if (error) *error = std::string("headless renderer: ") + SDL_GetError();
        return nullptr;
    }
    impl->glyphs = std::make_unique<GlyphCache>(impl->sdl);
    impl->glyphs->keepCoverage = true;
    std::unique_ptr<Renderer> r(new Renderer(std::move(impl)));
    r->BeginFrame(Color::Black());
    return r;
}

std::unique_ptr<Renderer> Renderer::CreateWindowed(const WindowOptions& options, std::string* error) {
    auto fail = [&](const char* what) -> std::unique_ptr<Renderer> {
        if (error) *error = std::string(what) + ": " + SDL_GetError();
        return nullptr;
    };
    auto impl = std::make_unique<Impl>();
    impl->headless = false;
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return fail("SDL video");
    impl->videoStarted = true;
    Uint32 flags = SDL_WINDOW_RESIZABLE | (options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    impl->window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                    std::max(1, options.width), std::max(1, options.height), flags);
    if (!impl->window) return fail("window");
    impl->isFullscreen = options.fullscreen;
    if (options.fullscreen) {
        impl->windowedRect = {SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, std::max(1, options.width),
                              std::max(1, options.height)};
        impl->fullscreenCheckAt = SDL_GetTicks() + kFullscreenSettle;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");  // smooth letterbox scaling
    SDL_Renderer*& screen = impl->screen;
    if (!SoftwareOnly()) {
        const Uint32 accel = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
        if (options.vsync) screen = SDL_CreateRenderer(impl->window, -1, accel | SDL_RENDERER_PRESENTVSYNC);
        if (!screen) screen = SDL_CreateRenderer(impl->window, -1, accel);
        if (screen && DrawsInSoftware(screen)) {
            SDL_DestroyRenderer(screen);
            screen = nullptr;
        }
    }
    if (!screen) {
        // Drawn in software either way: our filler on the canvas in memory, at the size the window shows it,
        // copied into the window's own surface once a frame. SDL is told to keep that surface in memory
        // too (by default it would put it in a texture of a GL renderer, in software all the same).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        impl->windowSurface = true;
        if (!SDL_GetWindowSurface(impl->window)) return fail("window surface");
        if (!impl->FitWindowCanvas()) return fail("canvas");
    } else {
        impl->cpuCanvas = false;
        impl->sdl = screen;
        impl->canvas = SDL_CreateTexture(impl->sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, LogicalWidth,
                                         LogicalHeight);
        if (!impl->canvas) return fail("canvas texture");
        SDL_SetRenderTarget(impl->sdl, impl->canvas);
        SDL_SetRenderDrawBlendMode(impl->sdl, SDL_BLENDMODE_BLEND);
    }
    if (!impl->glyphs) {
        impl->glyphs = std::make_unique<GlyphCache>(impl->sdl);
        impl->glyphs->keepCoverage = impl->cpuCanvas;
    }
    std::unique_ptr<Renderer> r(new Renderer(std::move(impl)));
    r->BeginFrame(Color::Black());
    return r;
}

bool Renderer::headless() const { return impl_->headless; }

// ---- frame ----

void Renderer::BeginFrame(Color clear) {
    if (impl_->windowSurface) impl_->FitWindowCanvas();
    impl_->stats = {};
    impl_->glyphs->glyphsRendered = 0;
    impl_->clips.clear();
    impl_->ApplyClip();
    SetTransform(Affine2D::Identity());
    Clear(clear);
}

void Renderer::Clear(Color color) {
    impl_->Flush();
    const SDL_Color c = ToSdl(color);
    if (impl_->cpuCanvas) {
        impl_->SyncSdl();
        impl_->raster.Clear(PackArgb(c));
        return;
    }
    SDL_SetRenderDrawBlendMode(impl_->sdl, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(impl_->sdl, c.r, c.g, c.b, c.a);
    SDL_RenderClear(impl_->sdl);
    SDL_SetRenderDrawBlendMode(impl_->sdl, SDL_BLENDMODE_BLEND);
}

void Renderer::Present() {
    Impl& m = *impl_;
    m.CheckFullscreen();
    m.Flush();
    m.stats.glyphsRendered = m.glyphs->glyphsRendered;
    if (m.headless) return;  // the surface is the picture
    // Drawing into the canvas texture, SDL reports the texture's size as the output: back to the window first,
    // so the letterbox is the window's.
    if (!m.cpuCanvas) SDL_SetRenderTarget(m.sdl, nullptr);
    const Letterboxing box = CurrentLetterbox();
    const SDL_Rect dst{box.x, box.y, box.w, box.h};
    if (m.cpuCanvas) {
        m.SyncSdl();
        SDL_Surface* shown = SDL_GetWindowSurface(m.window);
        // A window resized since the frame began has a new surface: the next frame is drawn to its size.
        if (!shown || shown != m.shownSurface || shown->pixels != m.shownPixels) return;
        if (!m.drawsInWindow) {  // copied in as it is, or scaled up for a window larger than the canvas
            SDL_Rect to = dst;
            if (m.surface->w == dst.w && m.surface->h == dst.h) {
                SDL_BlitSurface(m.surface, nullptr, shown, &to);
            } else {
                SDL_BlitScaled(m.surface, nullptr, shown, &to);
            }
        }
        SDL_UpdateWindowSurface(m.window);
        return;
    }
    SDL_RenderSetClipRect(m.sdl, nullptr);
    SDL_SetRenderDrawColor(m.sdl, 0, 0, 0, 255);
    SDL_RenderClear(m.sdl);
    SDL_RenderCopy(m.sdl, m.canvas, nullptr, &dst);
    SDL_RenderPresent(m.sdl);
    SDL_SetRenderTarget(m.sdl, m.canvas);
    m.ApplyClip();
}

// ---- window ----

void Renderer::SetFullscreen(bool on) {
    if (impl_->window) impl_->RequestFullscreen(on);
}

void Renderer::Impl::RequestFullscreen(bool on) {
    if (on == isFullscreen) return;
    if (on) {
        SDL_GetWindowPosition(window, &windowedRect.x, &windowedRect.y);
        SDL_GetWindowSize(window, &windowedRect.w, &windowedRect.h);
        if (SDL_SetWindowFullscreen(window, SDL_WINDOW_FULLSCREEN_DESKTOP) != 0) return;
        isFullscreen = true;
        fullscreenCheckAt = SDL_GetTicks() + kFullscreenSettle;
        return;
    }
    fullscreenCheckAt = 0;
    isFullscreen = false;
    if (ownFullscreen) {
        ownFullscreen = false;
        SDL_SetWindowBordered(window, SDL_TRUE);
        SDL_SetWindowSize(window, windowedRect.w, windowedRect.h);
        SDL_SetWindowPosition(window, windowedRect.x, windowedRect.y);
        return;
    }
    SDL_SetWindowFullscreen(window, 0);
}

void Renderer::Impl::CheckFullscreen() {
    if (fullscreenCheckAt == 0 || SDL_TICKS_PASSED(SDL_GetTicks(), fullscreenCheckAt) == SDL_FALSE) return;
    fullscreenCheckAt = 0;
    if (!isFullscreen || ownFullscreen) return;
    SDL_Rect bounds{};
    int realW = 0, realH = 0;
    if (SDL_GetDisplayBounds(std::max(0, SDL_GetWindowDisplayIndex(window)), &bounds) != 0) return;
    if (!RealWindowSize(window, realW, realH) || (realW == bounds.w && realH == bounds.h)) return;
    // Nobody made the window cover the screen: it does so itself, and SDL is told the size it really has.
    SDL_SetWindowFullscreen(window, 0);
    SDL_SetWindowBordered(window, SDL_FALSE);
    SDL_SetWindowPosition(window, bounds.x, bounds.y);
    SDL_SetWindowSize(window, bounds.w, bounds.h);
    ownFullscreen = true;
}
bool Renderer::fullscreen() const { return impl_->isFullscreen; }

void Renderer::WindowSize(int& w, int& h) const {
    if (!impl_->window) {
        w = LogicalWidth;
        h = LogicalHeight;
        return;
    }
    SDL_GetWindowSize(impl_->window, &w, &h);
}

Letterboxing Renderer::CurrentLetterbox() const {
    int w = LogicalWidth, h = LogicalHeight;
    if (impl_->window) {
        // While the canvas texture is the renderer's target SDL gives the texture's size as the output, so
        // then the window's own drawable size is asked for.
        if (!impl_->screen || SDL_GetRenderTarget(impl_->screen)) {
            SDL_GetWindowSizeInPixels(impl_->window, &w, &h);
        } else {
            SDL_GetRendererOutputSize(impl_->screen, &w, &h);
        }
    }
    return Letterbox(w, h, LogicalWidth, LogicalHeight);
}

Vec2 Renderer::WindowToLogical(Vec2 windowPixel) const {
    int w = 0, h = 0;
    WindowSize(w, h);  // events come in window coordinates, which may differ from output pixels
    return bf::WindowToLogical(Letterbox(w, h, LogicalWidth, LogicalHeight), windowPixel);
}

std::uint32_t Renderer::WindowId() const { return impl_->window ? SDL_GetWindowID(impl_->window) : 0; }

// ---- transform and clip ----

void Renderer::SetTransform(const Affine2D& user) {
    impl_->user = user;
    const float d = impl_->device;
    const Affine2D t = d == 1.0f ? user : Affine2D::Scale({d, d}) * user;
    impl_->xf = t;
    impl_->xfScale = std::max(t.ScaleFactor(), 1e-3f);
    // Columns (a, b) and (c, d) at right angles and of one length, to a part in ten thousand.
    const float colA = t.a * t.a + t.b * t.b, colC = t.c * t.c + t.d * t.d;
    impl_->xfRound = std::fabs(t.a * t.c + t.b * t.d) <= 1e-4f * colA && std::fabs(colA - colC) <= 1e-4f * colA;
}
const Affine2D& Renderer::transform() const { return impl_->user; }

void Renderer::PushClip(const RectF& rect) {
    impl_->clips.push_back(RectF::Intersect(CurrentClip(), rect));
    impl_->ApplyClip();
}
void Renderer::PopClip() {
    if (impl_->clips.empty()) return;
    impl_->clips.pop_back();
    impl_->ApplyClip();
}
RectF Renderer::CurrentClip() const {
    return impl_->clips.empty() ? RectF{0, 0, LogicalWidth, LogicalHeight} : impl_->clips.back();
}

// ---- shapes ----

void Renderer::FillRect(const RectF& r, Color color) {
    impl_->Quad({r.x, r.y}, {r.Right(), r.y}, {r.Right(), r.Bottom()}, {r.x, r.Bottom()}, ToSdl(color));
}

void Renderer::DrawRect(const RectF& r, Color color, float t) {
    t = std::min({t, r.w * 0.5f, r.h * 0.5f});
    if (t <= 0) return;
    const SDL_Color c = ToSdl(color);
    Impl& m = *impl_;
    m.Quad({r.x, r.y}, {r.Right(), r.y}, {r.Right(), r.y + t}, {r.x, r.y + t}, c);
    m.Quad({r.x, r.Bottom() - t}, {r.Right(), r.Bottom() - t}, {r.Right(), r.Bottom()}, {r.x, r.Bottom()}, c);
    m.Quad({r.x, r.y + t}, {r.x + t, r.y + t}, {r.x + t, r.Bottom() - t}, {r.x, r.Bottom() - t}, c);
    m.Quad({r.Right() - t, r.y + t}, {r.Right(), r.y + t}, {r.Right(), r.Bottom() - t}, {r.Right() - t, r.Bottom() - t}, c);
}

void Renderer::FillRoundedRect(const RectF& r, float radius, Color color) {
    if (r.w <= 0 || r.h <= 0) return;
    impl_->RoundedRectOutline(r, radius, impl_->pts);
    impl_->Convex(impl_->pts, ToSdl(color));
}

void Renderer::DrawRoundedRect(const RectF& r, float radius, Color color, float t) {
    t = std::min({t, r.w * 0.5f, r.h * 0.5f});
    if (t <= 0) return;
    Impl& m = *impl_;
    radius = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
    // Both outlines with the same point count so they pair up into a band.
    m.RoundedRectOutline(r, std::max(radius, t), m.pts);
    const std::size_t n = m.pts.size();
    m.RoundedRectOutline({r.x + t, r.y + t, r.w - 2 * t, r.h - 2 * t}, std::max(radius, t) - t, m.pts2);
    if (m.pts2.size() != n) {  // inner corners collapsed: rebuild it with the outer's shape, pulled in
        m.pts2 = m.pts;
        for (auto& p : m.pts2) {
            p.x = std::clamp(p.x, r.x + t, r.Right() - t);
            p.y = std::clamp(p.y, r.y + t, r.Bottom() - t);
        }
    }
    m.Band(m.pts, m.pts2, ToSdl(color));
}

void Renderer::FillGradientRect(const RectF& r, Color from, Color to, GradientDirection dir) {
    const SDL_Color a = ToSdl(from), b = ToSdl(to);
    const bool v = dir == GradientDirection::Vertical;
    const Vec2 tl{r.x, r.y}, tr{r.Right(), r.y}, br{r.Right(), r.Bottom()}, bl{r.x, r.Bottom()};
    impl_->Tri(tl, tr, br, a, v ? a : b, b);
    impl_->Tri(tl, br, bl, a, b, v ? b : a);
}

void Renderer::FillCircle(Vec2 c, float radius, Color color) {
    if (radius <= 0) return;
    impl_->Disc(c, radius, ToSdl(color));
}

void Renderer::FillEllipse(Vec2 c, Vec2 radii, Color color) {
    if (radii.x <= 0 || radii.y <= 0) return;
    if (impl_->clippedOut || impl_->RoundEllipse(c, radii, ToSdl(color))) return;
    impl_->CircleOutline(c, radii, impl_->pts);
    impl_->Convex(impl_->pts, ToSdl(color));
}

void Renderer::DrawRing(Vec2 c, float radius, float thickness, Color color) {
    if (radius <= 0 || thickness <= 0) return;
    if (thickness >= radius) return FillCircle(c, radius, color);
    Impl& m = *impl_;
    if (m.clippedOut) return;
    if (m.cpuCanvas && m.xfRound) {  // straight from the circles, where the transform keeps them round
        m.ReadyCanvas();
        const Vec2 q = m.xf.Apply(c);
        const SDL_Color col = ToSdl(color);
        if (m.raster.FillRing(q.x, q.y, radius * m.xfScale, (radius - thickness) * m.xfScale, col.r, col.g, col.b,
                              col.a)) {
            ++m.stats.shapes;
            return;
        }
    }
    m.CircleOutline(c, {radius, radius}, m.pts);
    m.pts2 = m.pts;
    const float k = (radius - thickness) / radius;
    for (auto& p : m.pts2) p = c + (p - c) * k;
    m.Band(m.pts, m.pts2, ToSdl(color));
}

void Renderer::FillPie(Vec2 c, float radius, float startDegrees, float sweepDegrees, Color color) {
    if (radius <= 0 || sweepDegrees == 0) return;
    sweepDegrees = std::clamp(sweepDegrees, -360.0f, 360.0f);
    Impl& m = *impl_;
    const int n = std::max(2, static_cast<int>(std::ceil(m.Segments(radius) * std::fabs(sweepDegrees) / 360.0f)));
    m.pts.clear();
    for (int i = 0; i <= n; ++i) {
        const float a = (startDegrees + sweepDegrees * static_cast<float>(i) / n) * math::Deg2Rad;
        m.pts.push_back({c.x + std::sin(a) * radius, c.y - std::cos(a) * radius});  // 0 = up, clockwise
    }
    m.Fan(c, m.pts, ToSdl(color), false);
}

void Renderer::DrawLine(Vec2 a, Vec2 b, float thickness, Color color, bool roundCaps) {
    if (thickness <= 0) return;
    if (roundCaps) {
        impl_->Capsule(a, b, thickness * 0.5f, ToSdl(color));
    } else if (!(a == b)) {
        impl_->Segment(a, b, thickness * 0.5f, ToSdl(color));
    }
}

void Renderer::DrawPolyline(std::span<const Vec2> points, float thickness, Color color, bool closed) {
    if (thickness <= 0 || points.empty()) return;
    const SDL_Color c = ToSdl(color);
    Impl& m = *impl_;
    const float hw = thickness * 0.5f;
    if (points.size() == 1) return m.Disc(points[0], hw, c);
    const std::size_t n = points.size();
    const std::size_t segs = closed ? n : n - 1;
    // A limb a segment: their round ends make the joins and the caps.
    for (std::size_t i = 0; i < segs; ++i) m.Capsule(points[i], points[(i + 1) % n], hw, c);
}

void Renderer::FillPolygon(std::span<const Vec2> points, Color color) { impl_->EarClip(points, ToSdl(color)); }

void Renderer::DrawPolygon(std::span<const Vec2> points, float thickness, Color color) {
    DrawPolyline(points, thickness, color, true);
}

void Renderer::DrawTriangles(std::span<const Vertex> v) {
    for (std::size_t i = 0; i + 2 < v.size(); i += 3) {
        impl_->Tri(v[i].position, v[i + 1].position, v[i + 2].position, ToSdl(v[i].color), ToSdl(v[i + 1].color),
                   ToSdl(v[i + 2].color));
    }
}

void Renderer::DrawTriangles(std::span<const Vertex> v, std::span<const int> idx) {
    const int n = static_cast<int>(v.size());
    for (std::size_t i = 0; i + 2 < idx.size(); i += 3) {
        const int a = idx[i], b = idx[i + 1], c = idx[i + 2];
        if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
        impl_->Tri(v[a].position, v[b].position, v[c].position, ToSdl(v[a].color), ToSdl(v[b].color), ToSdl(v[c].color));
    }
}

// ---- text ----

void Renderer::DrawText(std::string_view utf8, const RectF& box, const TextStyle& style) {
    Impl& m = *impl_;
    const float d = m.device;
    const Affine2D& u = m.user;
    if (d != 1.0f && u.a == 1.0f && u.b == 0.0f && u.c == 0.0f && u.d == 1.0f) {
        // On a canvas smaller than the logical one, text that is not turned or scaled is laid out at its size
        // there, from a whole canvas pixel, so its glyphs stay sharp and are blended on whole pixels.
        TextStyle scaled = style;
        scaled.size *= d;
        scaled.wrapWidth *= d;
        scaled.outlineWidth *= d;
        scaled.shadowOffset = style.shadowOffset * d;
        const RectF at{std::round((box.x + u.tx) * d), std::round((box.y + u.ty) * d), box.w * d, box.h * d};
        const Affine2D xf = m.xf;
        m.xf = Affine2D::Identity();
        DrawTextOnCanvas(utf8, at, scaled);
        m.xf = xf;
        return;
    }
    DrawTextOnCanvas(utf8, box, style);
}

void Renderer::DrawTextOnCanvas(std::string_view utf8, const RectF& box, const TextStyle& style) {
    Impl& m = *impl_;
    GlyphCache& g = *m.glyphs;
    if (utf8.empty() || !g.ok() || m.clippedOut) return;
    g.Layout(utf8, style, box);
    if (g.placed().empty()) return;
    ++m.stats.textsDrawn;
    const int size = GlyphCache::PixelSize(style.size);
    const int outline = std::clamp(static_cast<int>(std::lround(style.outlineWidth)), 0, 64);
    auto pass = [&](int outlinePx, Vec2 offset, Color color) {
        const SDL_Color c = ToSdl(color);
        for (const auto& p : g.placed()) {
            if (p.codepoint == U' ' || p.codepoint == U'\t') continue;
            m.GlyphQuad(g.Get(style.weight, size, outlinePx, p.codepoint), p.x + offset.x, p.y + offset.y, c);
        }
    };
    if (!(style.shadowOffset == Vec2{}) && style.shadowColor.a > 0) pass(outline, style.shadowOffset, style.shadowColor);
    if (outline > 0 && style.outlineColor.a > 0) pass(outline, {}, style.outlineColor);
    pass(0, {}, style.color);
    m.stats.glyphsRendered = g.glyphsRendered;
}

void Renderer::DrawText(std::string_view utf8, Vec2 anchor, const TextStyle& style) {
    DrawText(utf8, RectF{anchor.x, anchor.y, 0, 0}, style);
}

Vec2 Renderer::MeasureText(std::string_view utf8, const TextStyle& style) {
    return impl_->glyphs->Layout(utf8, style, RectF{});
}

bool Renderer::fontsAvailable() const { return impl_->glyphs->ok(); }
const std::string& Renderer::fontError() const { return impl_->glyphs->error(); }

// ---- read back ----

Pixel Renderer::ReadPixel(int x, int y) {
    if (x < 0 || y < 0 || x >= LogicalWidth || y >= LogicalHeight) return {0, 0, 0, 255};
    impl_->Flush();
    Uint32 value = 0;
    if (impl_->cpuCanvas) {
        impl_->SyncSdl();
        const float d = impl_->device;
        value = d == 1.0f ? impl_->raster.PixelAt(x, y)
                          : impl_->raster.PixelAt(static_cast<int>((static_cast<float>(x) + 0.5f) * d),
                                                  static_cast<int>((static_cast<float>(y) + 0.5f) * d));
        return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
                static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 24)};
    }
    SDL_RenderSetClipRect(impl_->sdl, nullptr);
    const SDL_Rect r{x, y, 1, 1};
    const int rc = SDL_RenderReadPixels(impl_->sdl, &r, SDL_PIXELFORMAT_ARGB8888, &value, 4);
    impl_->ApplyClip();
    if (rc != 0) return {};
    return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
            static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 24)};
}

bool Renderer::SavePng(const std::string& path, int windowW, int windowH) {
    impl_->Flush();
    if (impl_->cpuCanvas) {  // the surface is the canvas
        impl_->SyncSdl();
        const bool saved = SavePngFile(impl_->surface, path, windowW, windowH) == 0;
        if (!saved) std::fprintf(stderr, "render: could not save %s: %s\n", path.c_str(), SDL_GetError());
        return saved;
    }
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, LogicalWidth, LogicalHeight, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = shot != nullptr;
    if (ok) {
        SDL_RenderSetClipRect(impl_->sdl, nullptr);
        ok = SDL_RenderReadPixels(impl_->sdl, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
        impl_->ApplyClip();
    }
    if (ok) ok = SavePngFile(shot, path, windowW, windowH) == 0;
    if (!ok) std::fprintf(stderr, "render: could not save %s: %s\n", path.c_str(), SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

bool Renderer::SavePngRegion(const std::string& path, int x, int y, int w, int h) {
    if (w <= 0 || h <= 0 || x < 0 || y < 0 || x + w > LogicalWidth || y + h > LogicalHeight) {
        std::fprintf(stderr, "render: could not save %s: the region %dx%d at (%d, %d) leaves the canvas\n",
                     path.c_str(), w, h, x, y);
        return false;
    }
    impl_->Flush();
    SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    bool ok = shot != nullptr;
    if (ok && impl_->cpuCanvas) {
        impl_->SyncSdl();
        for (int row = 0; row < h; ++row) {
            auto* out = reinterpret_cast<Uint32*>(static_cast<Uint8*>(shot->pixels) + row * shot->pitch);
            for (int col = 0; col < w; ++col) out[col] = impl_->raster.PixelAt(x + col, y + row);
        }
    } else if (ok) {
        SDL_RenderSetClipRect(impl_->sdl, nullptr);
        const SDL_Rect rect{x, y, w, h};
        ok = SDL_RenderReadPixels(impl_->sdl, &rect, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0;
        impl_->ApplyClip();
    }
    if (ok) ok = SavePngFile(shot, path) == 0;
    if (!ok) std::fprintf(stderr, "render: could not save %s: %s\n", path.c_str(), SDL_GetError());
    SDL_FreeSurface(shot);
    return ok;
}

const RenderStats& Renderer::stats() const { return impl_->stats; }

}  // namespace bf
