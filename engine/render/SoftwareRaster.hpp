#pragma once
// Private to the renderer: the headless canvas's triangle filler. Writes coloured triangles straight into a
// 32-bit ARGB pixel buffer (A in the top byte), source-over blended like SDL_BLENDMODE_BLEND
// (rgb = src * a + dst * (1 - a), alpha = a + dstAlpha * (1 - a)), colours interpolated linearly between the
// vertices.
//
// Coverage: a pixel belongs to a triangle when its centre is inside; a centre exactly on an edge belongs to
// the triangle only if that edge is a top or left edge. Vertices are snapped to 1/256 pixel and the edge
// tests are exact integer arithmetic, so triangles sharing an edge cover every pixel along it exactly once
// (no seam of double blending, no gap). Triangles reaching far off the canvas are clipped to a guard band
// first; degenerate or non-finite triangles draw nothing.
//
// Allocates nothing while drawing. The buffer belongs to the caller and must outlive the binding.
#include <cstdint>
#include <vector>

namespace bf {

// A triangle corner in canvas pixels with its straight (not premultiplied) colour, 0..255 a channel.
struct RasterVertex {
    float x = 0, y = 0;
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
};

class SoftwareRaster {
public:
    // Draws into width x height pixels, `pitch` pixels from one row to the next. Resets the clip.
    void Bind(std::uint32_t* pixels, int width, int height, int pitch);

    // Limits drawing to pixels x0 <= x < x1, y0 <= y < y1 (clamped to the buffer). ResetClip: the whole buffer.
    void SetClip(int x0, int y0, int x1, int y1);
    void ResetClip();

    // Every pixel (ignores the clip), no blending.
    void Clear(std::uint32_t argb);
    void FillTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c);
    // A convex outline in one colour (the first corner's), the same pixels as FillStrip's triangles but
    // filled row by row straight from the outline's edges. Outlines that snapping leaves not strictly convex,
    // or that reach far off the canvas, go through FillStrip.
    void FillConvex(const RasterVertex* v, int n);
    // The outline as a zigzag of triangles from its topmost corner (the first of equal ones).
    void FillStrip(const RasterVertex* v, int n);

    // Round shapes filled straight from their geometry, a row at a time (no outline to build, snap and walk):
    // every pixel whose centre lies inside, boundary included, in one straight colour, within the clip.
    // FillCapsule: the pixels within `radius` of the segment a-b (a limb with round ends; a disc when a == b).
    // FillEllipse: the axis-aligned ellipse of radii rx, ry around (cx, cy).
    // FillRing: the pixels within `outer` of (cx, cy) and farther than `inner` from it.
    // All return false, drawing nothing, when the shape reaches past the guard band around the buffer or is
    // not finite (the caller outlines it instead, which clips); an empty shape draws nothing.
    bool FillCapsule(float ax, float ay, float bx, float by, float radius, std::uint8_t r, std::uint8_t g,
                     std::uint8_t b, std::uint8_t a);
    bool FillEllipse(float cx, float cy, float rx, float ry, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                     std::uint8_t a);
    bool FillRing(float cx, float cy, float outer, float inner, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                  std::uint8_t a);

    // A w x h coverage image (0..255 a pixel, `pitch` bytes a row) in one straight colour, its top-left pixel
    // at (x, y): each pixel source-over at alpha coverage * a / 255 (as SDL modulates a texture's alpha),
    // within the clip.
    void BlendCoverage(const std::uint8_t* coverage, int pitch, int w, int h, int x, int y, std::uint8_t r,
                       std::uint8_t g, std::uint8_t b, std::uint8_t a);

    // The stored pixel; 0 off the buffer.
    std::uint32_t PixelAt(int x, int y) const;

private:
    struct Fixed {
        std::int64_t x, y;  // 1/256 pixel
    };
    void FillClipped(const RasterVertex* v, int n);
    // Takes the triangle in place (may reorder its corners).
    void FillSnapped(Fixed p[3], const RasterVertex* colours[3]);
    // Fills rows rowFirst..rowLast (within the clip) from rowLo_/rowHi_, clamped to the clip.
    void PaintRows(std::int64_t rowFirst, std::int64_t rowLast, const RasterVertex& colour);
    // A round shape within the box top..bottom, left..right: `note` notes its rows' spans, then they are painted.
    template <class Note>
    void FillRound(float top, float bottom, float left, float right, Note&& note, const RasterVertex& colour);

    std::uint32_t* pixels_ = nullptr;
    int width_ = 0, height_ = 0, pitch_ = 0;
    int clipX0_ = 0, clipY0_ = 0, clipX1_ = 0, clipY1_ = 0;
    // The span bounds of FillConvex and the round shapes, a row each (sized when bound, a few rows spare for
    // the round shapes' rows noted four at a time, so drawing allocates nothing).
    std::vector<std::int32_t> rowLo_, rowHi_;
    std::vector<std::int32_t> holeLo_, holeHi_;  // a ring's hole, the same way
};

}  // namespace bf
