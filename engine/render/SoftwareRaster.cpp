#include "engine/render/SoftwareRaster.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace bf {

namespace {

constexpr int kSubBits = 8;
constexpr std::int64_t kSub = std::int64_t{1} << kSubBits;  // snapping steps a pixel
constexpr std::int64_t kHalf = kSub / 2;                    // a pixel's centre
// How far past the buffer (pixels) a vertex may lie before its triangle is clipped first. Keeps the snapped
// coordinates small enough that every edge product fits 64 bits with lots of room.
constexpr float kGuard = 4096.0f;

struct Quotient {
    std::int64_t q, r;  // n = q * d + r, 0 <= r < d
};
// floor(n / d) for d > 0 and |n| well below 2^53: a floating-point estimate (truncated, so off by at most
// one either way), corrected to the exact answer.
inline Quotient FloorDivide(std::int64_t n, std::int64_t d) {
    std::int64_t q = static_cast<std::int64_t>(static_cast<double>(n) / static_cast<double>(d));
    std::int64_t r = n - q * d;
    if (r < 0) {
        r += d;
        --q;
    } else if (r >= d) {
        r -= d;
        ++q;
    }
    return {q, r};
}

// Snaps a coordinate (pixels) to 1/256 pixel, half away from zero.
inline std::int64_t Snap(float v) {
    const float s = v * static_cast<float>(kSub);
    return static_cast<std::int64_t>(s + (s >= 0 ? 0.5f : -0.5f));
}

// Rounded (src * a + dst * (255 - a)) / 255 on two 8-bit channels sitting 16 bits apart; srcPremul holds
// src * a for both.
inline std::uint32_t BlendLanes(std::uint32_t dstLanes, std::uint32_t inv, std::uint32_t srcPremul) {
    const std::uint32_t t = dstLanes * inv + srcPremul + 0x00800080u;
    return ((t + ((t >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// Source-over of one pixel: rb = (r << 16 | b) * a, ag = (255 << 16 | g) * a (the source's alpha channel
// counts as 255 before the multiply), inv = 255 - a.
inline std::uint32_t BlendPixel(std::uint32_t d, std::uint32_t rb, std::uint32_t ag, std::uint32_t inv) {
    return BlendLanes(d & 0x00FF00FFu, inv, rb) | (BlendLanes((d >> 8) & 0x00FF00FFu, inv, ag) << 8);
}

// n pixels of one colour from px on, four pixels a store where the processor has the lanes for it: short
// runs (most spans of a frame are a few dozen pixels) in overlapping unaligned stores, long ones (the clear)
// aligned.
inline void FillRow(std::uint32_t* px, std::int64_t n, std::uint32_t colour) {
#if defined(__SSE2__)
    const __m128i c = _mm_set1_epi32(static_cast<int>(colour));
    if (n >= 4 && n <= 64) {
        std::uint32_t* const last = px + n - 4;
        for (; px < last; px += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(px), c);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(last), c);
        return;
    }
    if (n > 64) {
        while (reinterpret_cast<std::uintptr_t>(px) & 15u) {
            *px++ = colour;
            --n;
        }
        for (; n >= 16; n -= 16, px += 16) {
            _mm_store_si128(reinterpret_cast<__m128i*>(px), c);
            _mm_store_si128(reinterpret_cast<__m128i*>(px + 4), c);
            _mm_store_si128(reinterpret_cast<__m128i*>(px + 8), c);
            _mm_store_si128(reinterpret_cast<__m128i*>(px + 12), c);
        }
        for (; n >= 4; n -= 4, px += 4) _mm_store_si128(reinterpret_cast<__m128i*>(px), c);
    }
#endif
    for (; n > 0; --n) *px++ = colour;
}

// Source-over of one straight colour (r, g, b at alpha a, 0 < a < 255) onto n pixels: BlendPixel, four
// pixels at a time where the processor has the lanes for it (the very same arithmetic, so the same bytes).
inline void BlendRow(std::uint32_t* px, std::int64_t n, std::uint32_t r, std::uint32_t g, std::uint32_t b,
                     std::uint32_t a) {
    const std::uint32_t inv = 255u - a;
#if defined(__SSE2__)
    if (n >= 4) {
        // Per 16-bit lane, in the bytes' order in memory (b, g, r, alpha): src * a, and 255 - a.
        const __m128i src =
            _mm_set_epi16(static_cast<short>(255u * a), static_cast<short>(r * a), static_cast<short>(g * a),
                          static_cast<short>(b * a), static_cast<short>(255u * a), static_cast<short>(r * a),
                          static_cast<short>(g * a), static_cast<short>(b * a));
        const __m128i invs = _mm_set1_epi16(static_cast<short>(inv));
        const __m128i round = _mm_set1_epi16(0x80);
        const __m128i zero = _mm_setzero_si128();
        auto lanes = [&](__m128i d) {
            const __m128i t = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(d, invs), src), round);
            return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
        };
        for (; n >= 4; n -= 4, px += 4) {
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px));
            const __m128i lo = lanes(_mm_unpacklo_epi8(d, zero)), hi = lanes(_mm_unpackhi_epi8(d, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(px), _mm_packus_epi16(lo, hi));
        }
    }
#endif
    const std::uint32_t rb = ((r << 16) | b) * a, ag = ((255u << 16) | g) * a;
    for (; n > 0; --n, ++px) *px = BlendPixel(*px, rb, ag, inv);
}

// One slanted edge of a triangle, walked down the rows. A pixel centre is inside the edge when its edge
// function E = dx * (py - yi) - dy * (px - xi) reaches the threshold (0 for a top or left edge, 1 otherwise).
// On a given row that bounds the column: from below when the edge goes up (dy < 0), from above when it goes
// down. The bound is floor(m / d) of a numerator that grows by the same amount every row, so it is kept as
// quotient and remainder and stepped without dividing.
struct EdgeWalk {
    std::int64_t q = 0, r = 0, d = 1, stepQ = 0, stepR = 0;

    void Start(std::int64_t xi, std::int64_t yi, std::int64_t dx, std::int64_t dy, bool topLeft, std::int64_t py) {
        const std::int64_t m = dx * (py - yi) + dy * (xi - kHalf) - (topLeft ? 0 : 1);
        d = (dy < 0 ? -dy : dy) * kSub;
        // The step dx * kSub over d = |dy| * kSub: the quotient of dx / |dy|, its remainder scaled by kSub.
        const std::int32_t ady = static_cast<std::int32_t>(dy < 0 ? -dy : dy), idx = static_cast<std::int32_t>(dx);
        std::int32_t stepQuot = idx / ady, stepRem = idx % ady;
        if (stepRem < 0) {
            stepRem += ady;
            --stepQuot;
        }
        const Quotient now = FloorDivide(m, d);
        q = now.q;
        r = now.r;
        stepQ = stepQuot;
        stepR = std::int64_t{stepRem} * kSub;
    }
    void Next() {
        q += stepQ;
        r += stepR;
        const std::int64_t carry = r >= d;
        q += carry;
        r -= d & -carry;
    }
};

// Notes the edge's bound for rows y0..y1 (the walk started at y0), negated for an edge bounding from below.
template <bool Negate>
void NoteBounds(const EdgeWalk& walk, std::int32_t* bound, std::int64_t y0, std::int64_t y1) {
    std::int64_t q = walk.q, r = walk.r;
    const std::int64_t d = walk.d, stepQ = walk.stepQ, stepR = walk.stepR;
    for (std::int64_t y = y0; y <= y1; ++y) {
        bound[y] = static_cast<std::int32_t>(Negate ? -q : q);
        r += stepR;
        const std::int64_t carry = r >= d;  // without a branch: it goes either way row by row
        q += stepQ + carry;
        r -= d & -carry;
    }
}

// Triangles at most this many pixels wide and high are filled by testing every pixel of their box.
constexpr std::int64_t kSmallSize = 24;

// The edge functions of a small triangle over its (clipped) bounding box, stepped per column and per row.
struct SmallBox {
    std::int64_t rowFirst = 0, rowLast = -1, colFirst = 0, colLast = -1;
    std::int64_t start[3] = {}, perCol[3] = {}, perRow[3] = {};  // already less the edge's threshold

    template <class Paint>
    void Walk(Paint&& paint) {
        std::int64_t e0 = start[0], e1 = start[1], e2 = start[2];
        for (std::int64_t y = rowFirst; y <= rowLast; ++y) {
            std::int64_t a0 = e0, a1 = e1, a2 = e2, x = colFirst;
            while (x <= colLast && (a0 | a1 | a2) < 0) {  // some edge still excludes the pixel
                a0 += perCol[0];
                a1 += perCol[1];
                a2 += perCol[2];
                ++x;
            }
            const std::int64_t lo = x;
            while (x <= colLast && (a0 | a1 | a2) >= 0) {
                a0 += perCol[0];
                a1 += perCol[1];
                a2 += perCol[2];
                ++x;
            }
            if (x > lo) paint(y, lo, x - 1);
            e0 += perRow[0];
            e1 += perRow[1];
            e2 += perRow[2];
        }
    }
};

// Visits the rows of a triangle with its column span [lo, hi] (already clipped), for Lowers edges bounding
// from the left and Uppers from the right.
template <int Lowers, int Uppers, class Paint>
void WalkRows(EdgeWalk* lower, EdgeWalk* upper, std::int64_t rowFirst, std::int64_t rowLast, std::int64_t clipLo,
              std::int64_t clipHi, Paint&& paint) {
    for (std::int64_t y = rowFirst; y <= rowLast; ++y) {
        std::int64_t lo = clipLo, hi = clipHi;
        for (int i = 0; i < Lowers; ++i) {
            lo = std::max(lo, -lower[i].q);
            lower[i].Next();
        }
        for (int i = 0; i < Uppers; ++i) {
            hi = std::min(hi, upper[i].q);
            upper[i].Next();
        }
        if (lo <= hi) paint(y, lo, hi);
    }
}

// A triangle has one or two edges on each side (a horizontal one bounds no column).
template <class Paint>
void WalkRows(int lowers, int uppers, EdgeWalk* lower, EdgeWalk* upper, std::int64_t rowFirst, std::int64_t rowLast,
              std::int64_t clipLo, std::int64_t clipHi, Paint&& paint) {
    if (lowers == 2) return WalkRows<2, 1>(lower, upper, rowFirst, rowLast, clipLo, clipHi, paint);
    if (uppers == 2) return WalkRows<1, 2>(lower, upper, rowFirst, rowLast, clipLo, clipHi, paint);
    WalkRows<1, 1>(lower, upper, rowFirst, rowLast, clipLo, clipHi, paint);
}

// Paints the spans a shape's rows give in one straight colour, source-over.
template <class Spans>
void PaintFlat(std::uint32_t* const pixels, const std::int64_t pitch, const RasterVertex& c0, Spans&& spans) {
    const std::uint32_t a = c0.a;
    if (a == 0) return;
    if (a == 255) {
        const std::uint32_t colour = 0xFF000000u | (std::uint32_t{c0.r} << 16) | (std::uint32_t{c0.g} << 8) | c0.b;
        spans([=](std::int64_t y, std::int64_t lo, std::int64_t hi) {
            FillRow(pixels + y * pitch + lo, hi - lo + 1, colour);
        });
        return;
    }
    const std::uint32_t r = c0.r, g = c0.g, b = c0.b;
    spans([=](std::int64_t y, std::int64_t lo, std::int64_t hi) {
        BlendRow(pixels + y * pitch + lo, hi - lo + 1, r, g, b, a);
    });
}

// A colour channel across the triangle (a plane), in 0..255 units.
struct Channel {
    double atOrigin = 0, perX = 0, perY = 0;  // value at pixel (0, 0)'s centre, and its gradient
};

inline std::uint32_t Clamp255(std::int64_t fixed) {  // 16.16 fixed point
    const std::int64_t v = fixed >> 16;
    return static_cast<std::uint32_t>(v < 0 ? 0 : (v > 255 ? 255 : v));
}

inline bool Finite(const RasterVertex& v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// floor() and ceil() of a value well inside the int range, without the library call.
inline std::int64_t FloorOf(float v) {
    const auto t = static_cast<std::int64_t>(v);  // towards zero
    return t - (static_cast<float>(t) > v);
}
inline std::int64_t CeilOf(float v) {
    const auto t = static_cast<std::int64_t>(v);
    return t + (static_cast<float>(t) < v);
}

// Four rows at a time where the processor has the lanes for it (one otherwise): the arithmetic the round
// shapes need per row, in float.
#if defined(__SSE2__)
struct Lanes {
    static constexpr int kCount = 4;
    __m128 v;

    static Lanes Splat(float f) { return {_mm_set1_ps(f)}; }
    // The centres of rows y, y + 1, ...
    static Lanes RowCentres(std::int64_t y) {
        return {_mm_add_ps(_mm_set1_ps(static_cast<float>(y) + 0.5f), _mm_set_ps(3.0f, 2.0f, 1.0f, 0.0f))};
    }
    friend Lanes operator+(Lanes x, Lanes y) { return {_mm_add_ps(x.v, y.v)}; }
    friend Lanes operator-(Lanes x, Lanes y) { return {_mm_sub_ps(x.v, y.v)}; }
    friend Lanes operator*(Lanes x, Lanes y) { return {_mm_mul_ps(x.v, y.v)}; }
    friend Lanes Min(Lanes x, Lanes y) { return {_mm_min_ps(x.v, y.v)}; }
    friend Lanes Max(Lanes x, Lanes y) { return {_mm_max_ps(x.v, y.v)}; }
    friend Lanes Sqrt(Lanes x) { return {_mm_sqrt_ps(x.v)}; }
    // x where x <= y holds, otherwise `other`.
    friend Lanes WhereAtMost(Lanes x, Lanes y, Lanes keep, Lanes other) {
        const __m128 m = _mm_cmple_ps(x.v, y.v);
        return {_mm_or_ps(_mm_and_ps(m, keep.v), _mm_andnot_ps(m, other.v))};
    }
    // floor() and ceil() of each lane into four ints (values well inside the int range). Truncation goes
    // towards zero, so it is one too high for a negative fraction and one too low for a positive one.
    void StoreFloor(std::int32_t* out) const {
        const __m128i t = _mm_cvttps_epi32(v);
        const __m128i above = _mm_castps_si128(_mm_cmpgt_ps(_mm_cvtepi32_ps(t), v));  // -1 where so
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_add_epi32(t, above));
    }
    void StoreCeil(std::int32_t* out) const {
        const __m128i t = _mm_cvttps_epi32(v);
        const __m128i below = _mm_castps_si128(_mm_cmplt_ps(_mm_cvtepi32_ps(t), v));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_sub_epi32(t, below));
    }
};
#else
struct Lanes {
    static constexpr int kCount = 1;
    float v;

    static Lanes Splat(float f) { return {f}; }
    static Lanes RowCentres(std::int64_t y) { return {static_cast<float>(y) + 0.5f}; }
    friend Lanes operator+(Lanes x, Lanes y) { return {x.v + y.v}; }
    friend Lanes operator-(Lanes x, Lanes y) { return {x.v - y.v}; }
    friend Lanes operator*(Lanes x, Lanes y) { return {x.v * y.v}; }
    friend Lanes Min(Lanes x, Lanes y) { return {y.v < x.v ? y.v : x.v}; }
    friend Lanes Max(Lanes x, Lanes y) { return {y.v > x.v ? y.v : x.v}; }
    friend Lanes Sqrt(Lanes x) { return {std::sqrt(x.v)}; }
    friend Lanes WhereAtMost(Lanes x, Lanes y, Lanes keep, Lanes other) { return x.v <= y.v ? keep : other; }
    void StoreFloor(std::int32_t* out) const { *out = static_cast<std::int32_t>(FloorOf(v)); }
    void StoreCeil(std::int32_t* out) const { *out = static_cast<std::int32_t>(CeilOf(v)); }
};
#endif

struct LaneSpan {
    Lanes lo, hi;  // the x interval of the shape on a row
};

// Notes rows' first and last columns from the x where a round shape's sides cross the rows' centres (the
// first column is the first centre at or right of the left side, the last the last one at or left of the
// right side), held to the clip [x0, x1): an empty row comes out with its first column past its last. Rows
// are noted Lanes::kCount at a time, so up to kCount - 1 rows past `last` are written too. The row centres
// step on by whole rows, which is exact in float for every row of a canvas (halves of integers below 2^22).
// Unless HeldToClip, the columns are left as they come (within the guard band, so well inside the int range),
// for a painter that holds every row to the clip itself: a column past the clip on either side leaves the row
// just as empty or just as cut as the held one would.
template <bool HeldToClip = true>
class RowNotes {
public:
    RowNotes(int x0, int x1, std::int32_t* rowLo, std::int32_t* rowHi)
        : half_(Lanes::Splat(0.5f)),
          loMin_(Lanes::Splat(static_cast<float>(x0))),
          loMax_(Lanes::Splat(static_cast<float>(x1))),
          hiMin_(Lanes::Splat(static_cast<float>(x0 - 1))),
          hiMax_(Lanes::Splat(static_cast<float>(x1 - 1))),
          rowLo_(rowLo),
          rowHi_(rowHi) {}

    // One side, x = xAt(row centres) for rows first..last.
    // (The loops work on local copies: the stores may alias anything, so members and captures would be read
    // again on every pass.)
    template <bool Left, class XAt>
    void Side(std::int64_t first, std::int64_t last, const XAt& xAt) const {
        const XAt at = xAt;
        const Lanes half = half_, low = Left ? loMin_ : hiMin_, high = Left ? loMax_ : hiMax_;
        std::int32_t* const out = Left ? rowLo_ : rowHi_;
        const Lanes step = Lanes::Splat(static_cast<float>(Lanes::kCount));
        Lanes centres = Lanes::RowCentres(first);
        for (std::int64_t y = first; y <= last; y += Lanes::kCount, centres = centres + step) {
            const Lanes x = Held(at(centres) - half, low, high);
            if constexpr (Left) {
                x.StoreCeil(out + y);
            } else {
                x.StoreFloor(out + y);
            }
        }
    }
    // Both sides, the LaneSpan spanAt(row centres) for rows first..last.
    template <class SpanAt>
    void Both(std::int64_t first, std::int64_t last, const SpanAt& spanAt) const {
        const SpanAt at = spanAt;
        const Lanes half = half_, loMin = loMin_, loMax = loMax_, hiMin = hiMin_, hiMax = hiMax_;
        std::int32_t* const rowLo = rowLo_;
        std::int32_t* const rowHi = rowHi_;
        const Lanes step = Lanes::Splat(static_cast<float>(Lanes::kCount));
        Lanes centres = Lanes::RowCentres(first);
        for (std::int64_t y = first; y <= last; y += Lanes::kCount, centres = centres + step) {
            const LaneSpan span = at(centres);
            Held(span.lo - half, loMin, loMax).StoreCeil(rowLo + y);
            Held(span.hi - half, hiMin, hiMax).StoreFloor(rowHi + y);
        }
    }

private:
    static Lanes Held(Lanes x, Lanes low, Lanes high) {
        if constexpr (HeldToClip) {
            return Min(Max(x, low), high);
        } else {
            return x;
        }
    }

    Lanes half_, loMin_, loMax_, hiMin_, hiMax_;
    std::int32_t* rowLo_;
    std::int32_t* rowHi_;
};

}  // namespace

void SoftwareRaster::Bind(std::uint32_t* pixels, int width, int height, int pitch) {
    pixels_ = pixels;
    width_ = std::max(0, width);
    height_ = std::max(0, height);
    pitch_ = pitch;
    rowLo_.assign(static_cast<std::size_t>(height_ + Lanes::kCount), 0);
    rowHi_.assign(static_cast<std::size_t>(height_ + Lanes::kCount), -1);
    holeLo_.assign(static_cast<std::size_t>(height_ + Lanes::kCount), 0);
    holeHi_.assign(static_cast<std::size_t>(height_ + Lanes::kCount), -1);
    ResetClip();
}

void SoftwareRaster::SetClip(int x0, int y0, int x1, int y1) {
    clipX0_ = std::clamp(x0, 0, width_);
    clipY0_ = std::clamp(y0, 0, height_);
    clipX1_ = std::clamp(x1, clipX0_, width_);
    clipY1_ = std::clamp(y1, clipY0_, height_);
}

void SoftwareRaster::ResetClip() { SetClip(0, 0, width_, height_); }

void SoftwareRaster::Clear(std::uint32_t argb) {
    if (!pixels_) return;
    if (pitch_ == width_) return FillRow(pixels_, static_cast<std::int64_t>(width_) * height_, argb);
    for (int y = 0; y < height_; ++y) FillRow(pixels_ + static_cast<std::ptrdiff_t>(y) * pitch_, width_, argb);
}

void SoftwareRaster::BlendCoverage(const std::uint8_t* coverage, int pitch, int w, int h, int x, int y, std::uint8_t r,
                                   std::uint8_t g, std::uint8_t b, std::uint8_t a) {
    if (!pixels_ || !coverage || a == 0) return;
    const int x0 = std::max(x, clipX0_), y0 = std::max(y, clipY0_);
    const int x1 = std::min(x + w, clipX1_), y1 = std::min(y + h, clipY1_);
    if (x0 >= x1 || y0 >= y1) return;
    const std::uint32_t rb = (std::uint32_t{r} << 16) | b, ag = (255u << 16) | g;
#if defined(__SSE2__)
    // Four pixels at a time, the same arithmetic as BlendPixel in 16-bit lanes (an alpha of 255 or 0 comes
    // out as the source or the pixel unchanged, so they need no case of their own).
    const __m128i src = _mm_set_epi16(255, static_cast<short>(r), static_cast<short>(g), static_cast<short>(b), 255,
                                      static_cast<short>(r), static_cast<short>(g), static_cast<short>(b));
    const __m128i modulate = _mm_set1_epi16(static_cast<short>(a));
    const __m128i all = _mm_set1_epi16(255), round = _mm_set1_epi16(0x80), one = _mm_set1_epi16(1);
    const __m128i zero = _mm_setzero_si128();
    auto lanes = [&](__m128i d, __m128i alpha) {
        const __m128i t = _mm_add_epi16(
            _mm_add_epi16(_mm_mullo_epi16(d, _mm_sub_epi16(all, alpha)), _mm_mullo_epi16(src, alpha)), round);
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    };
#endif
    for (int row = y0; row < y1; ++row) {
        const std::uint8_t* cov = coverage + static_cast<std::ptrdiff_t>(row - y) * pitch + (x0 - x);
        std::uint32_t* px = pixels_ + static_cast<std::ptrdiff_t>(row) * pitch_ + x0;
        int n = x1 - x0;
#if defined(__SSE2__)
        for (; n >= 4; n -= 4, cov += 4, px += 4) {
            std::uint32_t four;
            std::memcpy(&four, cov, 4);
            if (four == 0) continue;  // most of a glyph's box
            // coverage * a / 255, rounded down: (t + 1 + (t >> 8)) >> 8 for t below 65536.
            const __m128i t =
                _mm_mullo_epi16(_mm_unpacklo_epi8(_mm_cvtsi32_si128(static_cast<int>(four)), zero), modulate);
            const __m128i alpha = _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(t, one), _mm_srli_epi16(t, 8)), 8);
            const __m128i pairs = _mm_unpacklo_epi16(alpha, alpha);  // a0 a0 a1 a1 a2 a2 a3 a3
            const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(px));
            const __m128i lo = lanes(_mm_unpacklo_epi8(d, zero), _mm_unpacklo_epi32(pairs, pairs));
            const __m128i hi = lanes(_mm_unpackhi_epi8(d, zero), _mm_unpackhi_epi32(pairs, pairs));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(px), _mm_packus_epi16(lo, hi));
        }
#endif
        for (; n > 0; --n, ++cov, ++px) {
            const std::uint32_t alpha = std::uint32_t{*cov} * a / 255u;
            if (alpha != 0) *px = BlendPixel(*px, rb * alpha, ag * alpha, 255u - alpha);
        }
    }
}

std::uint32_t SoftwareRaster::PixelAt(int x, int y) const {
    if (!pixels_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return pixels_[static_cast<std::ptrdiff_t>(y) * pitch_ + x];
}

void SoftwareRaster::FillTriangle(const RasterVertex& a, const RasterVertex& b, const RasterVertex& c) {
    if (!pixels_ || clipX0_ >= clipX1_ || clipY0_ >= clipY1_) return;
    if (a.a == 0 && b.a == 0 && c.a == 0) return;
    if (!Finite(a) || !Finite(b) || !Finite(c)) return;
    const float minX = std::min({a.x, b.x, c.x}), maxX = std::max({a.x, b.x, c.x});
    const float minY = std::min({a.y, b.y, c.y}), maxY = std::max({a.y, b.y, c.y});
    if (maxX < static_cast<float>(clipX0_) || minX > static_cast<float>(clipX1_) ||
        maxY < static_cast<float>(clipY0_) || minY > static_cast<float>(clipY1_)) {
        return;  // wholly outside the clip
    }
    const RasterVertex v[3] = {a, b, c};
    if (minX < -kGuard || minY < -kGuard || maxX > static_cast<float>(width_) + kGuard ||
        maxY > static_cast<float>(height_) + kGuard) {
        FillClipped(v, 3);
        return;
    }
    Fixed p[3];
    const RasterVertex* colours[3];
    for (int i = 0; i < 3; ++i) {
        p[i] = {Snap(v[i].x), Snap(v[i].y)};
        colours[i] = &v[i];
    }
    FillSnapped(p, colours);
}

void SoftwareRaster::FillStrip(const RasterVertex* v, int n) {
    if (n < 3) return;
    int top = 0;
    for (int i = 1; i < n; ++i) {
        if (v[i].y < v[top].y) top = i;
    }
    auto at = [&](int i) -> const RasterVertex& { return v[i < 0 ? i + n : (i >= n ? i - n : i)]; };
    int l = top + 1, r = top - 1;
    FillTriangle(at(top), at(l), at(r));
    for (int k = 0; k < n - 3; ++k) {
        if (k % 2 == 0) {
            FillTriangle(at(l), at(l + 1), at(r));
            ++l;
        } else {
            FillTriangle(at(l), at(r - 1), at(r));
            --r;
        }
    }
}

// The strip's triangles of a strictly convex outline tile it exactly, and the top-left rule gives a pixel
// centre on a shared edge to just one of them, so the pixels they cover are those inside every one of the
// outline's own edges (with the same rule on those). Each row is then one span: from the left by the edge
// going up at that row, from the right by the edge going down.
void SoftwareRaster::FillConvex(const RasterVertex* v, int n) {
    constexpr int kMaxCorners = 512;
    if (n < 3) return;
    if (!pixels_ || clipX0_ >= clipX1_ || clipY0_ >= clipY1_ || v[0].a == 0) return;
    if (n > kMaxCorners) return FillStrip(v, n);
    // Corners that are not finite or lie beyond the guard band go to the strip, which clips them first (a
    // comparison with NaN fails, so NaN counts as outside).
    const float bandX1 = static_cast<float>(width_) + kGuard, bandY1 = static_cast<float>(height_) + kGuard;
    bool inBand = true;
    for (int i = 0; i < n; ++i) {
        inBand = inBand & (v[i].x >= -kGuard) & (v[i].x <= bandX1) & (v[i].y >= -kGuard) & (v[i].y <= bandY1);
    }
    if (!inBand) return FillStrip(v, n);

    // Snapped corners, their box, and the top and bottom corners (first of equals).
    Fixed p[kMaxCorners];
    int top = 0, bottom = 0;
    std::int64_t minX = Snap(v[0].x), maxX = minX;
    for (int i = 0; i < n; ++i) {
        p[i] = {Snap(v[i].x), Snap(v[i].y)};
        minX = std::min(minX, p[i].x);
        maxX = std::max(maxX, p[i].x);
        top = p[i].y < p[top].y ? i : top;
        bottom = p[i].y > p[bottom].y ? i : bottom;
    }
    const std::int64_t minY = p[top].y, maxY = p[bottom].y;
    const std::int64_t clipLo = clipX0_, clipHi = clipX1_ - 1;
    if (((minX - kHalf + kSub - 1) >> kSubBits) > clipHi || ((maxX - kHalf) >> kSubBits) < clipLo) return;

    // Strictly convex: every turn the same way, and once round: the edges from the top corner forward to the
    // bottom one never go up and the rest never go down. A horizontal edge along the bottom leaves the
    // centres on it out.
    bool left = false, right = false, straight = false, turnsBack = false, bottomEdge = false;
    const int downward = bottom - top + (bottom < top ? n : 0);  // edges from the top forward to the bottom
    for (int i = 0; i < n; ++i) {
        const int j = i + 1 < n ? i + 1 : 0, k = j + 1 < n ? j + 1 : 0;
        const std::int64_t ex = p[j].x - p[i].x, ey = p[j].y - p[i].y;
        const std::int64_t turn = ex * (p[k].y - p[j].y) - ey * (p[k].x - p[j].x);
        left |= turn > 0;
        right |= turn < 0;
        straight |= turn == 0;
        const bool goingDown = i - top + (i < top ? n : 0) < downward;
        turnsBack |= goingDown ? ey < 0 : ey > 0;
        bottomEdge |= ey == 0 && p[i].y == maxY;
    }
    if (straight || (left && right) || turnsBack) return FillStrip(v, n);
    // Turning one way or the other: the right side is the edges going forward from the top, or going back.
    const bool forwardOnRight = left;

    const std::int64_t rowFirst = std::max<std::int64_t>(clipY0_, (minY - kHalf + kSub - 1) >> kSubBits);
    const std::int64_t rowLast = std::min<std::int64_t>(clipY1_ - 1, (maxY - kHalf - (bottomEdge ? 1 : 0)) >> kSubBits);
    if (rowFirst > rowLast) return;

    // Each edge bounds the rows whose centres lie along it, below its upper end (the first edges of both
    // sides take the top row's centre too when it sits exactly on the top corner): walk it over just those
    // rows and note the bound, then fill the rows between the two sides' bounds. The sides run from the top
    // to the bottom corner; on the right each edge is taken going down, on the left going up.
    std::int32_t* const rowLo = rowLo_.data();
    std::int32_t* const rowHi = rowHi_.data();
    auto side = [&]<bool Right>() {
        const bool forward = Right == forwardOnRight;
        for (int i = top; i != bottom;) {
            const int j = forward ? (i + 1 < n ? i + 1 : 0) : (i > 0 ? i - 1 : n - 1);
            const Fixed& s = Right ? p[i] : p[j];
            const Fixed& e = Right ? p[j] : p[i];
            const std::int64_t upper = Right ? s.y : e.y, lower = Right ? e.y : s.y;
            i = j;
            if (upper == lower) continue;
            const std::int64_t y0 = std::max(
                rowFirst, upper == minY ? (upper - kHalf + kSub - 1) >> kSubBits : ((upper - kHalf) >> kSubBits) + 1);
            const std::int64_t y1 = std::min(rowLast, (lower - kHalf) >> kSubBits);
            if (y0 > y1) continue;
            EdgeWalk walk;
            walk.Start(s.x, s.y, e.x - s.x, e.y - s.y, !Right, y0 * kSub + kHalf);
            NoteBounds<!Right>(walk, Right ? rowHi : rowLo, y0, y1);
        }
    };
    side.template operator()<true>();
    side.template operator()<false>();
    PaintRows(rowFirst, rowLast, v[0]);
}

// Everything the loops read is a plain local: the pixel stores may alias anything (the vector types say
// so), which would otherwise reload every captured value on every row.
void SoftwareRaster::PaintRows(std::int64_t rowFirst, std::int64_t rowLast, const RasterVertex& colour) {
    const std::int32_t* const rowLo = rowLo_.data();
    const std::int32_t* const rowHi = rowHi_.data();
    const std::int64_t clipLo = clipX0_, clipHi = clipX1_ - 1, pitch = pitch_;
    std::uint32_t* const pixels = pixels_;
    const std::uint32_t a = colour.a;
    if (a == 0) return;
    if (a == 255) {
        const std::uint32_t c =
            0xFF000000u | (std::uint32_t{colour.r} << 16) | (std::uint32_t{colour.g} << 8) | colour.b;
        for (std::int64_t y = rowFirst; y <= rowLast; ++y) {
            const std::int64_t lo = std::max<std::int64_t>(clipLo, rowLo[y]);
            const std::int64_t hi = std::min<std::int64_t>(clipHi, rowHi[y]);
            if (lo <= hi) FillRow(pixels + y * pitch + lo, hi - lo + 1, c);
        }
        return;
    }
    const std::uint32_t r = colour.r, g = colour.g, b = colour.b;
    for (std::int64_t y = rowFirst; y <= rowLast; ++y) {
        const std::int64_t lo = std::max<std::int64_t>(clipLo, rowLo[y]);
        const std::int64_t hi = std::min<std::int64_t>(clipHi, rowHi[y]);
        if (lo <= hi) BlendRow(pixels + y * pitch + lo, hi - lo + 1, r, g, b, a);
    }
}

// The rows whose centres lie in [top, bottom], for `note` to give each its first and last column from the
// shape's x interval on the row (x + 0.5 in [lo, hi]: from ceil(lo - 0.5) to floor(hi - 0.5)); then painted.
template <class Note>
void SoftwareRaster::FillRound(float top, float bottom, float left, float right, Note&& note,
                               const RasterVertex& colour) {
    if (!pixels_ || clipX0_ >= clipX1_ || clipY0_ >= clipY1_ || colour.a == 0) return;
    if (right < static_cast<float>(clipX0_) || left > static_cast<float>(clipX1_)) return;
    const std::int64_t rowFirst = std::max<std::int64_t>(clipY0_, CeilOf(top - 0.5f));
    const std::int64_t rowLast = std::min<std::int64_t>(clipY1_ - 1, FloorOf(bottom - 0.5f));
    if (rowFirst > rowLast) return;
    note(RowNotes<false>(clipX0_, clipX1_, rowLo_.data(), rowHi_.data()), rowFirst, rowLast);  // PaintRows holds
    PaintRows(rowFirst, rowLast, colour);
}

bool SoftwareRaster::FillCapsule(float ax, float ay, float bx, float by, float radius, std::uint8_t r, std::uint8_t g,
                                 std::uint8_t b, std::uint8_t a) {
    const float bandX0 = -kGuard, bandY0 = -kGuard;
    const float bandX1 = static_cast<float>(width_) + kGuard, bandY1 = static_cast<float>(height_) + kGuard;
    const bool inBand = ax >= bandX0 && ax <= bandX1 && bx >= bandX0 && bx <= bandX1 && ay >= bandY0 && ay <= bandY1 &&
                        by >= bandY0 && by <= bandY1 && radius <= kGuard;  // false for NaN
    if (!inBand) return false;
    if (!(radius > 0.0f)) return true;
    if (ay > by) {  // from the upper end down
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    const float dx = bx - ax, dy = by - ay, len = std::sqrt(dx * dx + dy * dy);
    if (len < 1e-4f) return FillEllipse(ax, ay, radius, radius, r, g, b, a);
    // Each side of the limb, top to bottom, is an arc of the upper end's disc, then the straight side
    // parallel to the segment between the two discs' tangent points, then an arc of the lower end's disc. The
    // left side's straight part starts at a + radius * (-dy, dx) / len, the right side's at a - that.
    const float offX = radius * dy / len, offY = radius * dx / len;
    const float slope = dy > 0.0f ? dx / dy : 0.0f;  // x a row down the straight sides (none along a row)
    const float rad2 = radius * radius;
    // Both sides' pieces: where each side's straight part starts and ends (its first row, and the first row
    // of its lower arc).
    struct Pieces {
        std::int64_t straightFirst, lowerFirst;
    };
    auto pieces = [&](float sign, std::int64_t rowFirst, std::int64_t rowLast) {
        const float ty = ay - sign * offY;
        // The first row whose centre is at or below y, within the shape's rows (rowLast + 1 when none).
        auto rowAt = [&](float y) { return std::clamp<std::int64_t>(CeilOf(y - 0.5f), rowFirst, rowLast + 1); };
        const std::int64_t straightFirst = rowAt(ty);
        return Pieces{straightFirst, std::max(straightFirst, rowAt(ty + dy))};
    };
    const Lanes r2 = Lanes::Splat(rad2), none = Lanes::Splat(0.0f);
    auto arcSide = [=](float cx, float cy, float sign) {
        const Lanes centreX = Lanes::Splat(cx), centreY = Lanes::Splat(cy), turn = Lanes::Splat(sign);
        return [=](Lanes yc) {
            const Lanes d = yc - centreY;
            return centreX + turn * Sqrt(Max(r2 - d * d, none));
        };
    };
    // Rows where both sides are on the same end's disc share its square root.
    auto arcBoth = [=](float cx, float cy) {
        const Lanes centreX = Lanes::Splat(cx), centreY = Lanes::Splat(cy);
        return [=](Lanes yc) {
            const Lanes d = yc - centreY;
            const Lanes halfWidth = Sqrt(Max(r2 - d * d, none));
            return LaneSpan{centreX - halfWidth, centreX + halfWidth};
        };
    };
    auto side = [&]<bool Left>(auto& notes, const Pieces& own, std::int64_t first, std::int64_t last) {
        const float sign = Left ? -1.0f : 1.0f;
        const float tx = ax + sign * offX, ty = ay - sign * offY;  // where the straight part starts
        // Held to the straight part's own columns, which also keeps a side nearly along a row (a steep slope
        // over a sliver of rows) from running off.
        const Lanes startX = Lanes::Splat(tx), startY = Lanes::Splat(ty), perRow = Lanes::Splat(slope);
        const Lanes fromX = Lanes::Splat(std::min(tx, tx + dx)), toX = Lanes::Splat(std::max(tx, tx + dx));
        auto straight = [=](Lanes yc) { return Min(Max(startX + (yc - startY) * perRow, fromX), toX); };
        notes.template Side<Left>(first, own.straightFirst - 1, arcSide(ax, ay, sign));
        notes.template Side<Left>(own.straightFirst, own.lowerFirst - 1, straight);
        notes.template Side<Left>(own.lowerFirst, last, arcSide(bx, by, sign));
    };
    // Top to bottom: the few rows a piece writes past its end are written again by the next; the two sides'
    // own pieces lie between the rows both spend on the upper disc and those both spend on the lower one.
    auto note = [&](auto notes, std::int64_t rowFirst, std::int64_t rowLast) {
        const Pieces left = pieces(-1.0f, rowFirst, rowLast), right = pieces(1.0f, rowFirst, rowLast);
        const std::int64_t upperLast = std::min(left.straightFirst, right.straightFirst) - 1;
        const std::int64_t lowerFirst = std::max(left.lowerFirst, right.lowerFirst);
        notes.Both(rowFirst, upperLast, arcBoth(ax, ay));
        side.template operator()<true>(notes, left, upperLast + 1, lowerFirst - 1);
        side.template operator()<false>(notes, right, upperLast + 1, lowerFirst - 1);
        notes.Both(lowerFirst, rowLast, arcBoth(bx, by));
    };
    FillRound(ay - radius, by + radius, std::min(ax, bx) - radius, std::max(ax, bx) + radius, note, {0, 0, r, g, b, a});
    return true;
}

bool SoftwareRaster::FillEllipse(float cx, float cy, float rx, float ry, std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                 std::uint8_t a) {
    const bool inBand = cx >= -kGuard && cx <= static_cast<float>(width_) + kGuard && cy >= -kGuard &&
                        cy <= static_cast<float>(height_) + kGuard && rx <= kGuard && ry <= kGuard;
    if (!inBand) return false;
    if (!(rx > 0.0f) || !(ry > 0.0f)) return true;
    // Per row: half the width is rx * sqrt(1 - (dy / ry)^2), worked as sqrt(rx^2 - dy^2 * rx^2 / ry^2) so a
    // circle's is sqrt(r^2 - dy^2).
    const Lanes centre = Lanes::Splat(cx), middle = Lanes::Splat(cy), rx2 = Lanes::Splat(rx * rx);
    const Lanes squash = Lanes::Splat(rx * rx / (ry * ry)), none = Lanes::Splat(0.0f);
    auto note = [&](auto notes, std::int64_t rowFirst, std::int64_t rowLast) {
        notes.Both(rowFirst, rowLast, [=](Lanes yc) {
            const Lanes dy = yc - middle;
            const Lanes halfWidth = Sqrt(Max(rx2 - dy * dy * squash, none));
            return LaneSpan{centre - halfWidth, centre + halfWidth};
        });
    };
    FillRound(cy - ry, cy + ry, cx - rx, cx + rx, note, {0, 0, r, g, b, a});
    return true;
}

bool SoftwareRaster::FillRing(float cx, float cy, float outer, float inner, std::uint8_t r, std::uint8_t g,
                              std::uint8_t b, std::uint8_t a) {
    const bool inBand = cx >= -kGuard && cx <= static_cast<float>(width_) + kGuard && cy >= -kGuard &&
                        cy <= static_cast<float>(height_) + kGuard && outer <= kGuard && !std::isnan(inner);
    if (!inBand) return false;
    if (!(outer > 0.0f) || inner >= outer || a == 0) return true;
    if (!(inner > 0.0f)) return FillEllipse(cx, cy, outer, outer, r, g, b, a);
    if (!pixels_ || clipX0_ >= clipX1_ || clipY0_ >= clipY1_) return true;
    if (cx + outer < static_cast<float>(clipX0_) || cx - outer > static_cast<float>(clipX1_)) return true;
    const std::int64_t rowFirst = std::max<std::int64_t>(clipY0_, CeilOf(cy - outer - 0.5f));
    const std::int64_t rowLast = std::min<std::int64_t>(clipY1_ - 1, FloorOf(cy + outer - 0.5f));
    if (rowFirst > rowLast) return true;
    const std::int64_t holeFirst = std::max(rowFirst, CeilOf(cy - inner - 0.5f));
    const std::int64_t holeLast = std::min(rowLast, FloorOf(cy + inner - 0.5f));
    const Lanes centre = Lanes::Splat(cx), middle = Lanes::Splat(cy), none = Lanes::Splat(0.0f);
    auto circle = [=](float radius) {
        const Lanes r2 = Lanes::Splat(radius * radius);
        return [=](Lanes yc) {
            const Lanes dy = yc - middle;
            const Lanes halfWidth = Sqrt(Max(r2 - dy * dy, none));
            return LaneSpan{centre - halfWidth, centre + halfWidth};
        };
    };
    RowNotes<>(clipX0_, clipX1_, rowLo_.data(), rowHi_.data()).Both(rowFirst, rowLast, circle(outer));
    // The hole's columns, held to the clip the same way (a hole row off the clip comes out empty).
    if (holeFirst <= holeLast) {
        RowNotes<>(clipX0_, clipX1_, holeLo_.data(), holeHi_.data()).Both(holeFirst, holeLast, circle(inner));
    }
    const std::int32_t* const rowLo = rowLo_.data();
    const std::int32_t* const rowHi = rowHi_.data();
    const std::int32_t* const holeLo = holeLo_.data();
    const std::int32_t* const holeHi = holeHi_.data();
    std::uint32_t* const pixels = pixels_;
    const std::int64_t pitch = pitch_;
    const std::uint32_t opaque = 0xFF000000u | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
    auto span = [=](std::int64_t y, std::int64_t lo, std::int64_t hi) {
        if (lo > hi) return;
        if (a == 255) {
            FillRow(pixels + y * pitch + lo, hi - lo + 1, opaque);
        } else {
            BlendRow(pixels + y * pitch + lo, hi - lo + 1, r, g, b, a);
        }
    };
    for (std::int64_t y = rowFirst; y <= rowLast; ++y) {
        const std::int64_t lo = rowLo[y], hi = rowHi[y];
        if (y >= holeFirst && y <= holeLast && holeLo[y] <= holeHi[y]) {  // either side of the hole
            span(y, lo, std::min<std::int64_t>(hi, holeLo[y] - 1));
            span(y, std::max<std::int64_t>(lo, holeHi[y] + 1), hi);
        } else {
            span(y, lo, hi);
        }
    }
    return true;
}

// Clips the triangle to the guard band (one side at a time, in double precision so that far-away vertices
// keep the edges' directions) and fans what is left. An edge is always cut from its lower endpoint (by x,
// then y), so two triangles sharing an edge get the very same new vertex.
void SoftwareRaster::FillClipped(const RasterVertex* in, int n) {
    struct Corner {
        double x, y, c[4];
    };
    Corner bufA[8], bufB[8];
    for (int i = 0; i < n; ++i) {
        const RasterVertex& v = in[i];
        bufA[i] = {
            v.x,
            v.y,
            {static_cast<double>(v.r), static_cast<double>(v.g), static_cast<double>(v.b), static_cast<double>(v.a)}};
    }
    Corner* cur = bufA;
    Corner* next = bufB;
    const double lo[2] = {-kGuard, -kGuard};
    const double hi[2] = {width_ + double{kGuard}, height_ + double{kGuard}};
    for (int side = 0; side < 4 && n >= 3; ++side) {
        const int axis = side / 2;
        const bool upper = side % 2 == 1;
        const double bound = upper ? hi[axis] : lo[axis];
        auto coord = [axis](const Corner& v) { return axis == 0 ? v.x : v.y; };
        auto inside = [&](const Corner& v) { return upper ? coord(v) <= bound : coord(v) >= bound; };
        int m = 0;
        for (int i = 0; i < n; ++i) {
            const Corner& s = cur[i];
            const Corner& e = cur[(i + 1) % n];
            const bool sIn = inside(s), eIn = inside(e);
            if (sIn) next[m++] = s;
            if (sIn == eIn) continue;
            const bool sFirst = s.x < e.x || (s.x == e.x && s.y < e.y);
            const Corner& p = sFirst ? s : e;
            const Corner& q = sFirst ? e : s;
            const double t = (bound - coord(p)) / (coord(q) - coord(p));
            Corner cut;
            cut.x = axis == 0 ? bound : p.x + (q.x - p.x) * t;
            cut.y = axis == 1 ? bound : p.y + (q.y - p.y) * t;
            for (int k = 0; k < 4; ++k) cut.c[k] = p.c[k] + (q.c[k] - p.c[k]) * t;
            next[m++] = cut;
        }
        std::swap(cur, next);
        n = m;
    }
    RasterVertex fan[8];
    Fixed snapped[8];
    for (int i = 0; i < n; ++i) {
        auto channel = [&](int k) { return static_cast<std::uint8_t>(std::clamp(std::lround(cur[i].c[k]), 0L, 255L)); };
        fan[i] = {
            static_cast<float>(cur[i].x), static_cast<float>(cur[i].y), channel(0), channel(1), channel(2), channel(3)};
        snapped[i] = {std::llround(cur[i].x * kSub), std::llround(cur[i].y * kSub)};
    }
    for (int i = 1; i + 1 < n; ++i) {
        Fixed p[3] = {snapped[0], snapped[i], snapped[i + 1]};
        const RasterVertex* colours[3] = {&fan[0], &fan[i], &fan[i + 1]};
        FillSnapped(p, colours);
    }
}

void SoftwareRaster::FillSnapped(Fixed p[3], const RasterVertex* col[3]) {
    std::int64_t area = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
    if (area == 0) return;
    if (area < 0) {                 // one winding for all: the inside is where every edge function is positive
        std::swap(p[1].x, p[2].x);  // field by field: the caller just stored them that way
        std::swap(p[1].y, p[2].y);
        std::swap(col[1], col[2]);
        area = -area;
    }

    const std::int64_t minY = std::min({p[0].y, p[1].y, p[2].y}), maxY = std::max({p[0].y, p[1].y, p[2].y});
    // Edges by the side they bound. A horizontal edge lies along the top (going right: a top edge, its
    // centres are in) or along the bottom (going left: its centres are out), so it only trims the row range.
    EdgeWalk lower[2], upper[2];
    int lowers = 0, uppers = 0;
    bool bottomEdge = false;
    for (int i = 0; i < 3; ++i) {
        const Fixed& s = p[i];
        const Fixed& e = p[(i + 1) % 3];
        if (s.y == e.y) bottomEdge = bottomEdge || e.x < s.x;
    }
    // Rows whose centre (y * kSub + kHalf) lies in [minY, maxY], or [minY, maxY) under a bottom edge.
    // (An arithmetic shift right is floor division by kSub.)
    const std::int64_t rowFirst = std::max<std::int64_t>(clipY0_, (minY - kHalf + kSub - 1) >> kSubBits);
    const std::int64_t rowLast = std::min<std::int64_t>(clipY1_ - 1, (maxY - kHalf - (bottomEdge ? 1 : 0)) >> kSubBits);
    if (rowFirst > rowLast) return;
    const std::int64_t py = rowFirst * kSub + kHalf;
    const std::int64_t clipLo = clipX0_, clipHi = clipX1_ - 1;

    // A small triangle is cheaper to test pixel by pixel over its bounding box than to set up edge walks
    // (which divide); the test is the same exact edge function, so both ways cover the same pixels.
    const std::int64_t minX = std::min({p[0].x, p[1].x, p[2].x}), maxX = std::max({p[0].x, p[1].x, p[2].x});
    const bool small = maxX - minX <= kSmallSize * kSub && maxY - minY <= kSmallSize * kSub;
    SmallBox box;
    if (small) {
        box.rowFirst = rowFirst;
        box.rowLast = rowLast;
        box.colFirst = std::max(clipLo, (minX - kHalf + kSub - 1) >> kSubBits);
        box.colLast = std::min(clipHi, (maxX - kHalf) >> kSubBits);
        if (box.colFirst > box.colLast) return;
        const std::int64_t px = box.colFirst * kSub + kHalf;
        for (int i = 0; i < 3; ++i) {
            const Fixed& s = p[i];
            const Fixed& e = p[(i + 1) % 3];
            const std::int64_t dx = e.x - s.x, dy = e.y - s.y;
            const bool topLeft = dy < 0 || (dy == 0 && dx > 0);
            box.start[i] = dx * (py - s.y) - dy * (px - s.x) - (topLeft ? 0 : 1);
            box.perCol[i] = -dy * kSub;
            box.perRow[i] = dx * kSub;
        }
    } else {
        for (int i = 0; i < 3; ++i) {
            const Fixed& s = p[i];
            const Fixed& e = p[(i + 1) % 3];
            const std::int64_t dx = e.x - s.x, dy = e.y - s.y;
            if (dy == 0) continue;
            EdgeWalk& walk = dy < 0 ? lower[lowers++] : upper[uppers++];
            walk.Start(s.x, s.y, dx, dy, dy < 0, py);  // going up: a left edge
        }
    }
    auto spans = [&](auto&& paint) {
        if (small) return box.Walk(paint);
        WalkRows(lowers, uppers, lower, upper, rowFirst, rowLast, clipLo, clipHi, paint);
    };

    const RasterVertex& c0 = *col[0];
    const bool flat = std::all_of(col + 1, col + 3, [&](const RasterVertex* c) {
        return c->r == c0.r && c->g == c0.g && c->b == c0.b && c->a == c0.a;
    });
    std::uint32_t* const pixels = pixels_;
    const std::int64_t pitch = pitch_;

    if (flat) return PaintFlat(pixels, pitch, c0, spans);

    // Smooth colours: each channel is a plane over the triangle, in pixels.
    Channel ch[4];
    const double fx0 = static_cast<double>(p[0].x) / kSub, fy0 = static_cast<double>(p[0].y) / kSub;
    const double ex1 = static_cast<double>(p[1].x - p[0].x) / kSub, ey1 = static_cast<double>(p[1].y - p[0].y) / kSub;
    const double ex2 = static_cast<double>(p[2].x - p[0].x) / kSub, ey2 = static_cast<double>(p[2].y - p[0].y) / kSub;
    const double det = ex1 * ey2 - ey1 * ex2;
    for (int k = 0; k < 4; ++k) {
        auto channel = [k](const RasterVertex& v) {
            return static_cast<double>(k == 0 ? v.r : k == 1 ? v.g : k == 2 ? v.b : v.a);
        };
        const double v0 = channel(*col[0]), d1 = channel(*col[1]) - v0, d2 = channel(*col[2]) - v0;
        const double gx = (d1 * ey2 - d2 * ey1) / det, gy = (d2 * ex1 - d1 * ex2) / det;
        ch[k] = {v0 + gx * (0.5 - fx0) + gy * (0.5 - fy0), gx, gy};
    }
    spans([&](std::int64_t y, std::int64_t lo, std::int64_t hi) {
        std::int64_t value[4], step[4];  // 16.16 fixed point
        for (int k = 0; k < 4; ++k) {
            const double v =
                ch[k].atOrigin + ch[k].perX * static_cast<double>(lo) + ch[k].perY * static_cast<double>(y);
            value[k] = std::llround(std::clamp(v, -1.0, 256.0) * 65536.0);
            step[k] = std::llround(ch[k].perX * 65536.0);
        }
        std::uint32_t* px = pixels + y * pitch;
        if ((step[0] | step[1] | step[2] | step[3]) == 0) {  // the colour holds along the row (a vertical ramp)
            const std::uint32_t r = Clamp255(value[0]), g = Clamp255(value[1]), b = Clamp255(value[2]);
            const std::uint32_t al = Clamp255(value[3]);
            if (al == 255) {
                FillRow(px + lo, hi - lo + 1, 0xFF000000u | (r << 16) | (g << 8) | b);
            } else if (al != 0) {
                BlendRow(px + lo, hi - lo + 1, r, g, b, al);
            }
            return;
        }
        // A gentle ramp (every channel moving less than an eighth of a step a pixel, as a large gradient
        // does) keeps each colour for a run of pixels: filled a run at a time, with the colours the pixel by
        // pixel walk below gives them.
        constexpr std::int64_t kGentle = 65536 / 8;
        if (std::all_of(step, step + 4, [](std::int64_t d) { return d < kGentle && d > -kGentle; })) {
            for (std::int64_t x = lo; x <= hi;) {
                std::int64_t run = hi - x + 1;
                for (int k = 0; k < 4; ++k) {
                    const std::int64_t d = step[k];
                    if (d == 0) continue;
                    const std::int64_t floorAt = (value[k] >> 16) << 16;  // the channel's whole part, in 16.16
                    // Pixels until the whole part moves: up past the next whole, or down below this one.
                    const std::int64_t n = d > 0 ? (floorAt + 65536 - value[k] + d - 1) / d : (value[k] - floorAt) / -d + 1;
                    run = std::min(run, n);
                }
                const std::uint32_t r = Clamp255(value[0]), g = Clamp255(value[1]), b = Clamp255(value[2]);
                const std::uint32_t al = Clamp255(value[3]);
                if (al == 255) {
                    FillRow(px + x, run, 0xFF000000u | (r << 16) | (g << 8) | b);
                } else if (al != 0) {
                    BlendRow(px + x, run, r, g, b, al);
                }
                for (int k = 0; k < 4; ++k) value[k] += step[k] * run;
                x += run;
            }
            return;
        }
        for (std::int64_t x = lo; x <= hi; ++x) {
            const std::uint32_t r = Clamp255(value[0]), g = Clamp255(value[1]), b = Clamp255(value[2]);
            const std::uint32_t al = Clamp255(value[3]);
            for (int k = 0; k < 4; ++k) value[k] += step[k];
            if (al == 255) {
                px[x] = 0xFF000000u | (r << 16) | (g << 8) | b;
            } else if (al != 0) {
                px[x] = BlendPixel(px[x], ((r << 16) | b) * al, ((255u << 16) | g) * al, 255u - al);
            }
        }
    });
}

}  // namespace bf
