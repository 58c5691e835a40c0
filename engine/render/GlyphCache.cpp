/*
 * Turns UTF-8 text into pen positions, and codepoints into images on atlas pages. Layout decodes
 * the text, adds up cached advances and kernings, breaks it into lines and leaves the result in
 * placed_. Get supplies the image of one glyph: the first request renders it, and Upload finds it
 * a place through Pack and copies it there. Fonts, metrics, kernings and images stay in their maps
 * until the cache is destroyed, and a glyph that failed stays there as a blank, so it is not tried
 * again. All of them reach the font library through Font, which turns ok_ off when a font cannot
 * be opened.
 */
#include "engine/render/GlyphCache.hpp"

#include "engine/core/SharedLibrary.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace bf {

namespace {

// The side of a square page in pixels. Pack keeps a margin of one pixel around a glyph, so the
// largest image that fits is 1022 x 1022.
constexpr int kPageSize = 1024;

// Folders where Debian and other distributions keep DejaVu; BF_FONT_DIR goes first when set.
std::string FindFont(const char* file, std::string& looked) {
    std::vector<std::string> dirs;
    if (const char* env = std::getenv("BF_FONT_DIR")) dirs.emplace_back(env);
    for (const char* d : {"/usr/share/fonts/truetype/dejavu", "/usr/share/fonts/dejavu", "/usr/share/fonts/TTF",
                          "/usr/share/fonts/truetype", "/usr/local/share/fonts", "/usr/share/fonts"}) {
        dirs.emplace_back(d);
    }
    looked.clear();
    for (const auto& dir : dirs) {
        std::string path = dir + "/" + file;
        // Opening the file is the test that it exists and can be read; the handle is closed at
        // once because the font is opened later by its path.
        if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
            SDL_RWclose(rw);
            return path;
        }
        looked += (looked.empty() ? "" : ", ") + dir;
    }
    // An empty path means not found, and `looked` then names every folder tried, ready for the
    // error message.
    return {};
}

// Decodes UTF-8; malformed bytes become U+FFFD.
void DecodeUtf8(std::string_view s, std::vector<char32_t>& out) {
    out.clear();
    std::size_t i = 0;
    while (i < s.size()) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte's high bits give the number of bytes that follow: 0 for ASCII, 1 to 3 for
        // longer sequences, -1 for a byte that cannot start one.
        const int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
        // The last byte must lie within the text, so a sequence cut off at the end is malformed
        // and the loop below never reads past it.
        bool ok = extra >= 0 && i + static_cast<std::size_t>(extra) < s.size();
        // The mask keeps the lead byte's payload bits. For E2 82 AC, extra is 2 and the mask 0x0F,
        // which leaves 2; the two following bytes add six bits each, giving 0x82 and then 0x20AC,
        // the euro sign.
        char32_t cp = ok ? static_cast<char32_t>(extra == 0 ? c : (c & (0x3F >> extra))) : 0;
        for (int k = 1; ok && k <= extra; ++k) {
            const unsigned char cc = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            ok = (cc & 0xC0) == 0x80;
            cp = (cp << 6) | (cc & 0x3F);
        }
        if (!ok) {
            out.push_back(0xFFFD);
            // Only one byte is skipped, so decoding picks up again at the next valid lead byte. A
            // text ending in E2 82 gives two U+FFFD, one for each byte.
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
}

// Packs the four values into separate bits: the codepoint from bit 0, the outline in bits 40 to
// 47, the size in bits 50 to 59 and bold in bit 63. A size up to PixelSize's limit of 512 fits its
// ten bits; an outline above 255 would share a key with a smaller one.
std::uint64_t GlyphKey(FontWeight weight, int size, int outline, char32_t cp) {
    return (static_cast<std::uint64_t>(weight == FontWeight::Bold) << 63) |
           (static_cast<std::uint64_t>(size & 0x3FF) << 50) | (static_cast<std::uint64_t>(outline & 0xFF) << 40) |
           static_cast<std::uint64_t>(cp);
}

}  // namespace

// SDL_ttf's functions, from the library loaded when the first text is laid out rather than linked: a start
// that lays out no text (a headless run) does not load it and the ten libraries it brings. Kept for the
// rest of the process; null when the library or one of its functions is missing.
struct GlyphCache::TtfLibrary {
    // decltype takes each signature from SDL_ttf's header without calling the function, so the
    // types are checked while nothing needs linking.
    decltype(&TTF_Init) Init = nullptr;
    decltype(&TTF_Quit) Quit = nullptr;
    decltype(&TTF_OpenFont) OpenFont = nullptr;
    decltype(&TTF_CloseFont) CloseFont = nullptr;
    decltype(&TTF_SetFontOutline) SetFontOutline = nullptr;
    decltype(&TTF_GlyphMetrics32) GlyphMetrics32 = nullptr;
    decltype(&TTF_GetFontKerningSizeGlyphs32) GetFontKerningSizeGlyphs32 = nullptr;
    decltype(&TTF_FontLineSkip) FontLineSkip = nullptr;
    decltype(&TTF_FontHeight) FontHeight = nullptr;
    decltype(&TTF_RenderGlyph32_Blended) RenderGlyph32_Blended = nullptr;
};

const GlyphCache::TtfLibrary* GlyphCache::LoadTtf() {
    // A static local is initialised once, so every cache in the process shares the result, a
    // failed load included.
    static const std::optional<TtfLibrary> library = []() -> std::optional<TtfLibrary> {
        void* handle = OpenFirstLibrary({"libSDL2_ttf-2.0.so.0", "libSDL2_ttf.so"});
        if (!handle) return std::nullopt;
        TtfLibrary t;
        bool complete = true;
        // BindSymbol stands before `&& complete` so that it runs for each symbol, even after an
        // earlier one was missing.
        auto bind = [&](auto& function, const char* symbol) { complete = BindSymbol(handle, symbol, function) && complete; };
        bind(t.Init, "TTF_Init");
        bind(t.Quit, "TTF_Quit");
        bind(t.OpenFont, "TTF_OpenFont");
        bind(t.CloseFont, "TTF_CloseFont");
        bind(t.SetFontOutline, "TTF_SetFontOutline");
        bind(t.GlyphMetrics32, "TTF_GlyphMetrics32");
        bind(t.GetFontKerningSizeGlyphs32, "TTF_GetFontKerningSizeGlyphs32");
        bind(t.FontLineSkip, "TTF_FontLineSkip");
        bind(t.FontHeight, "TTF_FontHeight");
        bind(t.RenderGlyph32_Blended, "TTF_RenderGlyph32_Blended");
        if (!complete) return std::nullopt;
        return t;
    }();
    // Points into the static above, so the pointer stays valid for every cache that holds it.
    return library ? &*library : nullptr;
}

GlyphCache::GlyphCache(SDL_Renderer* renderer) : renderer_(renderer) {}

bool GlyphCache::ok() {
    Start();
    return ok_;
}

const std::string& GlyphCache::error() {
    Start();
    return error_;
}

// Loads the library, starts it and finds the fonts, in that order; ok_ becomes true only when all
// of it worked. Otherwise error_ holds the reason, which is also printed.
void GlyphCache::Start() {
    if (started_) return;
    // Set before anything can fail, so a failure is reported once and not repeated at each later
    // call.
    started_ = true;
    ttf_ = LoadTtf();
    if (!ttf_) {
        error_ = std::string("SDL_ttf could not be loaded (install the libsdl2-ttf-2.0-0 package): ") + SDL_GetError();
        std::fprintf(stderr, "render: %s\n", error_.c_str());
        return;
    }
    if (ttf_->Init() != 0) {
        // Cleared so that the destructor does not call Quit for an Init that failed. When only the
        // fonts are missing ttf_ stays set, because Init succeeded and needs its Quit.
        ttf_ = nullptr;
        error_ = std::string("SDL_ttf could not start: ") + TTF_GetError();
        std::fprintf(stderr, "render: %s\n", error_.c_str());
        return;
    }
    std::string looked;
    paths_[0] = FindFont("DejaVuSans.ttf", looked);
    if (paths_[0].empty()) {
        error_ = "font DejaVuSans.ttf not found (looked in " + looked +
                 "); install the fonts-dejavu-core package or set BF_FONT_DIR";
        std::fprintf(stderr, "render: %s\n", error_.c_str());
        return;
    }
    paths_[1] = FindFont("DejaVuSans-Bold.ttf", looked);
    if (paths_[1].empty()) paths_[1] = paths_[0];  // bold falls back to regular
    ok_ = true;
}

GlyphCache::~GlyphCache() {
    for (auto& page : pages_) {
        if (page.texture) SDL_DestroyTexture(page.texture);
    }
    if (!ttf_) return;
    // Fonts must be closed before Quit shuts the library down.
    for (auto& [key, font] : fonts_) ttf_->CloseFont(font);
    ttf_->Quit();
}

// Rounds to whole pixels, as fonts are opened and cached by whole sizes: 15.5 becomes 16, and 0 or
// less becomes 1. The upper limit keeps the size within the bits it has in the cache keys.
int GlyphCache::PixelSize(float size) { return std::clamp(static_cast<int>(std::lround(size)), 1, 512); }

TTF_Font* GlyphCache::Font(FontWeight weight, int size, int outline) {
    Start();
    if (!ok_) return nullptr;
    // Bold is bit 0, the size starts at bit 1 and the outline at bit 12: bold, 16 pixels, outline
    // 2 gives 1 + 32 + 8192 = 8225.
    const std::uint32_t key = (weight == FontWeight::Bold ? 1u : 0u) | (static_cast<std::uint32_t>(size) << 1) |
                              (static_cast<std::uint32_t>(outline) << 12);
    auto it = fonts_.find(key);
    if (it != fonts_.end()) return it->second;
    TTF_Font* font = ttf_->OpenFont(paths_[weight == FontWeight::Bold ? 1 : 0].c_str(), size);
    if (!font) {
        // One font that cannot be opened turns the whole cache off: later calls return null at the
        // check above, so the message is not printed every frame.
        ok_ = false;
        error_ = std::string("could not open font: ") + TTF_GetError();
        std::fprintf(stderr, "render: %s\n", error_.c_str());
        return nullptr;
    }
    // The outline is a setting of the font object, which is why each outline width has its own
    // font and is part of the key.
    if (outline > 0) ttf_->SetFontOutline(font, outline);
    fonts_.emplace(key, font);
    return font;
}

const GlyphCache::Metrics& GlyphCache::GlyphMetrics(FontWeight weight, int size, char32_t cp) {
    const std::uint64_t key = GlyphKey(weight, size, 0, cp);
    auto it = metrics_.find(key);
    if (it != metrics_.end()) return it->second;
    // Without a font or metrics the zeros are cached, so such a glyph takes no room in a line.
    Metrics m;
    if (TTF_Font* font = Font(weight, size, 0)) {
        int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
        if (ttf_->GlyphMetrics32(font, cp, &minx, &maxx, &miny, &maxy, &advance) == 0) {
            m.minx = minx;
            m.advance = advance;
        }
    }
    return metrics_.emplace(key, m).first->second;
}

// Asked of the font once per pair and size: every text is laid out again each frame, and the font library
// looks both glyphs up in the font file's tables on every call.
int GlyphCache::Kerning(FontWeight weight, int size, char32_t prev, char32_t cp) {
    // Each codepoint gets 21 bits, enough for the largest Unicode value, 0x10FFFF. The order of
    // the pair matters, so AV and VA have separate entries.
    const std::uint64_t key = (static_cast<std::uint64_t>(weight == FontWeight::Bold) << 63) |
                              (static_cast<std::uint64_t>(size & 0x3FF) << 42) |
                              (static_cast<std::uint64_t>(prev & 0x1FFFFF) << 21) |
                              static_cast<std::uint64_t>(cp & 0x1FFFFF);
    auto it = kerning_.find(key);
    if (it != kerning_.end()) return it->second;
    int k = 0;
    if (TTF_Font* font = Font(weight, size, 0)) k = ttf_->GetFontKerningSizeGlyphs32(font, prev, cp);
    kerning_.emplace(key, k);
    return k;
}

Vec2 GlyphCache::Layout(std::string_view utf8, const TextStyle& style, const RectF& box) {
    placed_.clear();
    lines_.clear();
    DecodeUtf8(utf8, codepoints_);
    if (codepoints_.empty() || !ok_) return {};
    const int size = PixelSize(style.size);
    TTF_Font* font = Font(style.weight, size, 0);
    if (!font) return {};
    const float wrap = style.wrapWidth;
    const int n = static_cast<int>(codepoints_.size());
    // Each glyph's advance, and its kerning after the one before it, looked up once: the breaking, the
    // widths and the placing below all add them up.
    advances_.resize(static_cast<std::size_t>(n));
    kernings_.resize(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) {
        advances_[i] = static_cast<float>(GlyphMetrics(style.weight, size, codepoints_[i]).advance);
        const char32_t prev = i > 0 ? codepoints_[i - 1] : 0;
        kernings_[i] = prev != 0 ? static_cast<float>(Kerning(style.weight, size, prev, codepoints_[i])) : 0.0f;
    }
    // The advance of glyph i on a line that begins at b (no kerning for a line's first glyph).
    auto advanceAt = [&](int b, int i) { return advances_[i] + (i > b ? kernings_[i] : 0.0f); };

    // The width of the codepoints from b up to, but not including, e.
    auto widthOf = [&](int b, int e) {
        while (e > b && codepoints_[e - 1] == U' ') --e;  // trailing spaces take no room
        float w = 0;
        for (int i = b; i < e; ++i) w += advanceAt(b, i);
        return w;
    };

    // Greedy line breaking. `width` is the running width of the line from `begin` to the current
    // glyph, and `lastSpace` the latest space on that line, -1 when it has none.
    int begin = 0, lastSpace = -1;
    float width = 0;
    for (int i = 0; i < n; ++i) {
        const char32_t cp = codepoints_[i];
        if (cp == U'\n') {
            lines_.push_back({begin, i, widthOf(begin, i)});
            begin = i + 1;
            lastSpace = -1;
            width = 0;
            continue;
        }
        width += advanceAt(begin, i);
        // A space never starts a new line itself; spaces may run past the wrap width, since
        // widthOf drops them at a line's end.
        if (cp == U' ') {
            lastSpace = i;
            continue;
        }
        // With advances of 10, no kerning and a wrap of 50, "abc defg" reaches 60 at the "e": the
        // line "abc" (width 30) ends at the space, the next begins at "d" and its width so far is
        // 20. `i > begin` leaves a single glyph wider than the wrap on a line of its own instead
        // of adding empty lines.
        if (wrap > 0 && width > wrap && i > begin) {
            if (lastSpace > begin) {
                lines_.push_back({begin, lastSpace, widthOf(begin, lastSpace)});
                begin = lastSpace + 1;
            } else {
                // No space to break at, so the word is split before the glyph that did not fit.
                lines_.push_back({begin, i, widthOf(begin, i)});
                begin = i;
            }
            lastSpace = -1;
            width = widthOf(begin, i + 1);
        }
    }
    // Added even when it is empty, as after a final newline, so there is always at least one line
    // and size() - 1 below cannot wrap around.
    lines_.push_back({begin, n, widthOf(begin, n)});

    const float lineHeight = static_cast<float>(ttf_->FontLineSkip(font)) * style.lineSpacing;
    const float fontHeight = static_cast<float>(ttf_->FontHeight(font));
    float blockW = 0;
    for (const auto& l : lines_) blockW = std::max(blockW, l.width);
    // Line steps lie between the tops of lines, and the last line adds only the font's height:
    // three lines with a step of 20 and a height of 18 make 58.
    const float blockH = lineHeight * static_cast<float>(lines_.size() - 1) + fontHeight;

    float top = box.y;
    if (style.verticalAlign == TextVerticalAlign::Middle) top = box.y + (box.h - blockH) * 0.5f;
    if (style.verticalAlign == TextVerticalAlign::Bottom) top = box.y + box.h - blockH;
    for (std::size_t li = 0; li < lines_.size(); ++li) {
        const Line& l = lines_[li];
        float x = box.x;
        if (style.align == TextAlign::Center) x = box.x + (box.w - l.width) * 0.5f;
        if (style.align == TextAlign::Right) x = box.x + box.w - l.width;
        // Advances and kernings are whole numbers, so rounding the start of the line keeps every
        // pen position in it on a whole pixel.
        x = std::round(x);
        const float y = std::round(top + lineHeight * static_cast<float>(li));
        for (int i = l.begin; i < l.end; ++i) {
            if (i > l.begin) x += kernings_[i];
            placed_.push_back({codepoints_[i], x, y});
            x += advances_[i];
        }
    }
    return {blockW, blockH};
}

// Fills pages in shelves, rows of glyphs from left to right, each as tall as its tallest glyph. On
// a fresh page a 10 x 20 glyph goes to (1, 1) and the next one to (12, 1); the pixel between them
// keeps smooth scaling from picking up a neighbour. Only the last page is tried; when it is full,
// a new page is added and the second attempt uses it.
bool GlyphCache::Pack(int w, int h, int& page, int& x, int& y) {
    if (w + 2 > kPageSize || h + 2 > kPageSize) return false;
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (!pages_.empty()) {
            Page& p = pages_.back();
            if (p.shelfX + w + 1 > kPageSize) {  // next shelf
                p.shelfY += p.shelfH + 1;
                p.shelfX = 0;
                p.shelfH = 0;
            }
            if (p.shelfY + h + 1 <= kPageSize) {
                x = p.shelfX + 1;
                y = p.shelfY + 1;
                p.shelfX += w + 1;
                p.shelfH = std::max(p.shelfH, h + 1);
                page = static_cast<int>(pages_.size()) - 1;
                return true;
            }
        }
        if (keepCoverage) {
            // The coverage page is pushed together with its entry in pages_, so one index serves
            // both lists. That holds only when keepCoverage is set before the first page.
            auto* bytes = static_cast<std::uint8_t*>(std::calloc(static_cast<std::size_t>(kPageSize) * kPageSize, 1));
            if (!bytes) return false;
            coveragePages_.emplace_back(bytes);
            pages_.push_back({nullptr, 0, 0, 0});
            continue;
        }
        SDL_Texture* tex = MakePageTexture(nullptr);
        if (!tex) return false;
        pages_.push_back({tex, 0, 0, 0});
    }
    return false;
}

// An atlas page as a texture: clear, or white with the coverage as its alpha (white throughout, so a
// smoothly scaled glyph's rim keeps its colour).
SDL_Texture* GlyphCache::MakePageTexture(const std::uint8_t* coverage) {
    SDL_Texture* tex =
        SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, kPageSize, kPageSize);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(kPageSize) * kPageSize, 0u);
    if (coverage) {
        // A coverage of 128 becomes 0x80FFFFFF: alpha in the top byte, white below it.
        for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<std::uint32_t>(coverage[i]) << 24 | 0x00FFFFFFu;
    }
    SDL_UpdateTexture(tex, nullptr, pixels.data(), kPageSize * 4);
    return tex;
}

SDL_Texture* GlyphCache::Texture(const Raster& r) {
    if (r.page < 0 || static_cast<std::size_t>(r.page) >= pages_.size()) return nullptr;
    Page& p = pages_[static_cast<std::size_t>(r.page)];
    if (!p.texture && static_cast<std::size_t>(r.page) < coveragePages_.size()) {
        p.texture = MakePageTexture(coveragePages_[static_cast<std::size_t>(r.page)].get());
    }
    return p.texture;
}

bool GlyphCache::Upload(SDL_Surface* glyph, Raster& r) {
    // Converted so that the alpha is in the top byte of each 32-bit pixel, which the coverage copy
    // below relies on.
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(glyph, SDL_PIXELFORMAT_ARGB8888, 0);
    int page = 0, x = 0, y = 0;
    const bool packed = conv && Pack(conv->w, conv->h, page, x, y);
    if (packed) {
        SDL_Rect dst{x, y, conv->w, conv->h};
        // (A page not yet made a texture is made from the coverage, this glyph's included, when asked for.)
        if (SDL_Texture* tex = pages_[page].texture) SDL_UpdateTexture(tex, &dst, conv->pixels, conv->pitch);
        r.page = page;
        r.u0 = static_cast<float>(x) / kPageSize;
        r.v0 = static_cast<float>(y) / kPageSize;
        r.u1 = static_cast<float>(x + conv->w) / kPageSize;
        r.v1 = static_cast<float>(y + conv->h) / kPageSize;
        if (keepCoverage && static_cast<std::size_t>(page) < coveragePages_.size()) {
            std::uint8_t* to = coveragePages_[static_cast<std::size_t>(page)].get() + y * kPageSize + x;
            for (int row = 0; row < conv->h; ++row) {
                // Rows are stepped by the surface's pitch, in bytes, as a row may be longer than
                // its pixels.
                const auto* from = reinterpret_cast<const std::uint32_t*>(
                    static_cast<const std::uint8_t*>(conv->pixels) + static_cast<std::ptrdiff_t>(row) * conv->pitch);
                for (int col = 0; col < conv->w; ++col)
                    to[row * kPageSize + col] = static_cast<std::uint8_t>(from[col] >> 24);
            }
            // Adding pages moves only the owning pointers, not the bytes, so this address stays
            // good as long as the cache.
            r.coverage = to;
            r.coveragePitch = kPageSize;
            // Starts as an inside-out box that any inked pixel corrects; if there is none, right
            // stays below left and the ink size stays 0 x 0.
            int left = conv->w, right = -1, top = conv->h, bottom = -1;
            for (int row = 0; row < conv->h; ++row) {
                for (int col = 0; col < conv->w; ++col) {
                    if (to[row * kPageSize + col] == 0) continue;
                    left = std::min(left, col);
                    right = std::max(right, col);
                    top = std::min(top, row);
                    bottom = std::max(bottom, row);
                }
            }
            if (right >= left) {
                r.inkX = left;
                r.inkY = top;
                r.inkW = right - left + 1;
                r.inkH = bottom - top + 1;
            }
        }
        ++glyphsRendered;
    }
    SDL_FreeSurface(conv);
    return packed;
}

const GlyphCache::Raster& GlyphCache::Get(FontWeight weight, int size, int outline, char32_t cp) {
    const std::uint64_t key = GlyphKey(weight, size, outline, cp);
    auto it = rasters_.find(key);
    if (it != rasters_.end()) return it->second;

    Raster r;
    if (outline > 0) {
        // The plain glyph comes first because the outlined one is placed relative to it.
        const Raster base = Get(weight, size, 0, cp);  // copy: the map may rehash below
        r = base;
        r.page = -1;
        TTF_Font* font = Font(weight, size, outline);
        SDL_Surface* s = font ? ttf_->RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255}) : nullptr;
        if (s && base.page >= 0) {
            r.w = static_cast<float>(s->w);
            r.h = static_cast<float>(s->h);
            // Centres the outlined image on the plain one: widths of 14 and 10 with a plain dx of
            // 0 give -2, so the rim sticks out equally on both sides.
            r.dx = base.dx - (r.w - base.w) * 0.5f;
            r.dy = base.dy - (r.h - base.h) * 0.5f;
        }
        // A blank glyph such as a space has no page, so its outline is not uploaded and stays
        // blank too.
        if (s && base.page >= 0) Upload(s, r);
        SDL_FreeSurface(s);
        return rasters_.emplace(key, r).first->second;
    }

    TTF_Font* font = Font(weight, size, 0);
    const Metrics& m = GlyphMetrics(weight, size, cp);
    SDL_Surface* s =
        (font && cp != U' ') ? ttf_->RenderGlyph32_Blended(font, cp, SDL_Color{255, 255, 255, 255}) : nullptr;
    if (s && s->w > 0 && s->h > 0 && Upload(s, r)) {
        // The rendered surface starts at the pen, or further left for a glyph that overhangs it.
        r.dx = static_cast<float>(std::min(0, m.minx));
        r.dy = 0;
        r.w = static_cast<float>(s->w);
        r.h = static_cast<float>(s->h);
    }
    SDL_FreeSurface(s);
    return rasters_.emplace(key, r).first->second;
}

}  // namespace bf
