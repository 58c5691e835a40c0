#pragma once
// Private to the renderer: DejaVu fonts opened per (weight, pixel size, outline), glyph metrics, and glyphs
// rasterised once into 1024x1024 atlas textures. Also lays texts out (wrapping, alignment) so measuring and
// drawing share one layout. Holds SDL objects; destroy it before the SDL_Renderer it was made for.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/render/RenderTypes.hpp"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct _TTF_Font;

namespace bf {

class GlyphCache {
public:
    explicit GlyphCache(SDL_Renderer* renderer);
    ~GlyphCache();
    GlyphCache(const GlyphCache&) = delete;
    GlyphCache& operator=(const GlyphCache&) = delete;

    // Whether the fonts can be drawn, and why not. The font library is loaded and the fonts looked for at
    // the first of these calls or the first text laid out.
    bool ok();
    const std::string& error();

    struct Placed {
        char32_t codepoint;
        float x, y;  // pen position on the line's top edge, logical pixels
    };
    // Lays out text aligned in box; the result stays valid until the next Layout. Returns the block size.
    Vec2 Layout(std::string_view utf8, const TextStyle& style, const RectF& box);
    const std::vector<Placed>& placed() const { return placed_; }

    struct Raster {
        int page = -1;  // the atlas page it is packed in; -1 for blank glyphs (space)
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        float dx = 0, dy = 0, w = 0, h = 0;  // quad offset from the pen position and size, pixels
        // The glyph's coverage (w x h, coveragePitch bytes a row) when kept in memory (see keepCoverage).
        const std::uint8_t* coverage = nullptr;
        int coveragePitch = 0;
        // The part of the coverage that is not blank (a glyph's image is as tall as the font, most of it
        // empty above and below the letter): its offset within the w x h image and its size, 0 x 0 when blank.
        int inkX = 0, inkY = 0, inkW = 0, inkH = 0;
    };
    // The glyph's image for (weight, size, outline); rasterised now if new.
    const Raster& Get(FontWeight weight, int size, int outline, char32_t codepoint);
    // The atlas texture of a glyph's page, for SDL to draw it with. With keepCoverage a page's texture is
    // only made when first asked for (a canvas in memory blends most glyphs from their coverage itself).
    SDL_Texture* Texture(const Raster& r);

    // Whether each glyph's coverage is also kept in memory, for a canvas in memory to blend glyphs itself.
    // Set before the first glyph.
    bool keepCoverage = false;

    int glyphsRendered = 0;  // counts rasterisations; the renderer resets it each frame

    static int PixelSize(float size);

private:
    struct Metrics {
        int minx = 0, advance = 0, width = 0;  // width of the glyph's rendered surface
    };
    struct Page {
        SDL_Texture* texture = nullptr;  // with keepCoverage, null until first asked for
        int shelfX = 0, shelfY = 0, shelfH = 0;
    };
    _TTF_Font* Font(FontWeight weight, int size, int outline);
    const Metrics& GlyphMetrics(FontWeight weight, int size, char32_t cp);
    bool Pack(int w, int h, int& page, int& x, int& y);
    SDL_Texture* MakePageTexture(const std::uint8_t* coverage);
    // Copies a rendered glyph into an atlas page and sets r's texture and uv; false when it did not fit.
    bool Upload(SDL_Surface* glyph, Raster& r);
    int Kerning(FontWeight weight, int size, char32_t prev, char32_t cp);

    // SDL_ttf's functions, from the library loaded at the first need (GlyphCache.cpp).
    struct TtfLibrary;
    static const TtfLibrary* LoadTtf();
    // Loads the font library and finds the fonts, once.
    void Start();

    SDL_Renderer* renderer_;
    const TtfLibrary* ttf_ = nullptr;  // null until started, and when the library cannot be used
    bool started_ = false;
    bool ok_ = false;
    std::string error_;
    std::string paths_[2];
    std::unordered_map<std::uint32_t, _TTF_Font*> fonts_;
    std::unordered_map<std::uint64_t, Metrics> metrics_;
    std::unordered_map<std::uint64_t, Raster> rasters_;
    std::unordered_map<std::uint64_t, int> kerning_;  // by weight, size and the pair
    std::vector<Page> pages_;
    // With keepCoverage, the pages' alpha, a byte a pixel (zeroed by the system: only the rows glyphs fill
    // take memory).
    struct FreeBytes {
        void operator()(std::uint8_t* p) const { std::free(p); }
    };
    std::vector<std::unique_ptr<std::uint8_t, FreeBytes>> coveragePages_;
    // Layout scratch, reused.
    std::vector<char32_t> codepoints_;
    std::vector<float> advances_, kernings_;  // a codepoint each
    std::vector<Placed> placed_;
    struct Line {
        int begin, end;  // codepoint range
        float width;
    };
    std::vector<Line> lines_;
};

}  // namespace bf
