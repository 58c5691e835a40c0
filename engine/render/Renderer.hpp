#pragma once
// The renderer: every picture of the game is drawn through this class, in logical pixels of a fixed
// 1920x1080 canvas (origin top-left, +y down). Two backends share one drawing path:
//   - windowed: an SDL window (resizable), an accelerated renderer with vsync when a graphics device draws
//     it; the canvas is an offscreen target that Present() letterboxes into the window;
//   - headless: an offscreen 1920x1080 ARGB8888 surface drawn by our own filler (SoftwareRaster, which also
//     blends glyphs on whole pixels from coverage kept in memory; SDL's software renderer only draws glyphs
//     that are turned, scaled or between pixels); needs no video device.
// A window drawn in software (no graphics device, or GL answered by a software rasteriser) keeps the canvas
// in memory as headless does, but at the size the window shows it (up to 1920x1080: everything is drawn
// scaled rather than the picture scaled after), and copies it into the window's own surface once a frame;
// no SDL renderer, no GL, no texture. So a headless screenshot shows what the window would.
//
// Drawing: every primitive is tessellated into coloured triangles, mapped by the current transform
// (SetTransform; identity = logical pixels) and queued; queued triangles reach SDL in batches (alpha blended).
// The canvas in memory fills discs, ellipses and thick lines with round ends straight from their geometry
// instead (true curves, no triangles), wherever the transform keeps them that shape.
// Stroke widths and radii are in the units of the current transform. Clip rectangles are in logical pixels
// and ignore the transform.
//
// Text: DejaVu Sans (regular and bold) through SDL2_ttf. Glyphs are rasterised once per (weight, size,
// outline) into atlas textures and reused; drawing with a warm cache rasterises nothing.
//
// Not thread-safe; use from the thread that created it. SDL types never appear in this header.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.hpp"
#include "engine/render/Letterbox.hpp"
#include "engine/render/RenderTypes.hpp"

namespace bf {

struct WindowOptions {
    std::string title = "Bannerfall";
    int width = 1280;   // initial window size, window pixels
    int height = 720;
    bool fullscreen = false;  // desktop fullscreen
    bool vsync = true;
};

class Renderer {
public:
    static constexpr int LogicalWidth = 1920;
    static constexpr int LogicalHeight = 1080;

    // A headless renderer (no video device needed). On failure returns null and fills *error if given.
    static std::unique_ptr<Renderer> CreateHeadless(std::string* error = nullptr);
    // A window (initialises SDL's video subsystem). On failure returns null and fills *error if given.
    static std::unique_ptr<Renderer> CreateWindowed(const WindowOptions& options, std::string* error = nullptr);

    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool headless() const;

    // ---- frame ----
    // Clears the canvas, resets transform, clip stack and stats.
    void BeginFrame(Color clear);
    void Clear(Color color);
    // Flushes queued drawing; windowed: letterboxes the canvas into the window and shows it.
    void Present();

    // ---- window (no-ops / fixed answers when headless) ----
    void SetFullscreen(bool fullscreen);
    bool fullscreen() const;
    // Window size in window pixels (the canvas size when headless).
    void WindowSize(int& w, int& h) const;
    // Where the canvas sits in the window right now.
    Letterboxing CurrentLetterbox() const;
    // Window pixels (e.g. a mouse event) to logical canvas pixels.
    Vec2 WindowToLogical(Vec2 windowPixel) const;
    // SDL's id of the window (0 when headless), to match window events.
    std::uint32_t WindowId() const;

    // ---- transform and clip ----
    void SetTransform(const Affine2D& transform);
    const Affine2D& transform() const;
    // Pushes a clip rectangle (logical pixels), intersected with the current one.
    void PushClip(const RectF& rect);
    void PopClip();
    // The current clip (the whole canvas when the stack is empty).
    RectF CurrentClip() const;

    // ---- shapes (in the current transform's units) ----
    void FillRect(const RectF& rect, Color color);
    void DrawRect(const RectF& rect, Color color, float thickness);
    void FillRoundedRect(const RectF& rect, float radius, Color color);
    void DrawRoundedRect(const RectF& rect, float radius, Color color, float thickness);
    void FillGradientRect(const RectF& rect, Color from, Color to, GradientDirection direction);
    void FillCircle(Vec2 center, float radius, Color color);
    // A ring of the given outer radius and thickness (inward).
    void DrawRing(Vec2 center, float radius, float thickness, Color color);
    // A pie slice from startDegrees, sweeping sweepDegrees (positive = clockwise on screen, 0 = up/12 o'clock).
    // Used for radial fills.
    void FillPie(Vec2 center, float radius, float startDegrees, float sweepDegrees, Color color);
    void FillEllipse(Vec2 center, Vec2 radii, Color color);
    // A thick line; round caps when roundCaps, else butt ends.
    void DrawLine(Vec2 a, Vec2 b, float thickness, Color color, bool roundCaps = true);
    // Connected thick segments with round joins and caps.
    void DrawPolyline(std::span<const Vec2> points, float thickness, Color color, bool closed = false);
    // A simple polygon (convex or concave, either winding; not self-intersecting), ear-clipped.
    void FillPolygon(std::span<const Vec2> points, Color color);
    void DrawPolygon(std::span<const Vec2> points, float thickness, Color color);
    // Arbitrary coloured triangles, three vertices each.
    void DrawTriangles(std::span<const Vertex> vertices);
    void DrawTriangles(std::span<const Vertex> vertices, std::span<const int> indices);

    // ---- text ----
    // Draws text aligned inside box (style.align / verticalAlign pick the edge or centre). Lines wrap only at
    // style.wrapWidth (> 0); "\n" always breaks a line. Text is not clipped to the box (push a clip for that).
    void DrawText(std::string_view utf8, const RectF& box, const TextStyle& style);
    // Draws text anchored at a point: the alignments say which edge/centre of the laid-out block is there.
    void DrawText(std::string_view utf8, Vec2 anchor, const TextStyle& style);
    // Width and height of the laid-out block in pixels; (0, 0) for an empty string.
    Vec2 MeasureText(std::string_view utf8, const TextStyle& style);
    // Whether the fonts were found and opened; if not, texts are skipped and fontError() says why.
    bool fontsAvailable() const;
    const std::string& fontError() const;

    // ---- read back ----
    // The canvas pixel at logical (x, y) as drawn so far this frame (flushes queued drawing); black when off
    // the canvas.
    Pixel ReadPixel(int x, int y);
    // Writes the canvas to a PNG file; false (with a message on stderr) on failure. Given a window size, the
    // picture is what a window of that size shows: the canvas letterboxed into it, smoothly scaled.
    bool SavePng(const std::string& path, int windowW = 0, int windowH = 0);
    // Writes the w x h canvas pixels from logical (x, y) as they are (no scaling), transparency kept: a
    // frame begun with a see-through colour gives a picture on a see-through background. False (with a
    // message on stderr) when the region leaves the canvas or the file cannot be written.
    bool SavePngRegion(const std::string& path, int x, int y, int w, int h);

    const RenderStats& stats() const;

private:
    struct Impl;
    explicit Renderer(std::unique_ptr<Impl> impl);
    // Draws text with the box and style in canvas pixels of the current mapping.
    void DrawTextOnCanvas(std::string_view utf8, const RectF& box, const TextStyle& style);
    std::unique_ptr<Impl> impl_;
};

}  // namespace bf
