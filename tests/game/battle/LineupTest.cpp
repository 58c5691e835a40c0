// The line-up of every fighting figure: each type drawn to its own picture on a see-through background, each
// side's figures wearing the side's colour over a large part of the body, and no two types of one side with
// the same outline.
#include <SDL.h>

#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/content/Content.hpp"
#include "game/battle/Lineup.hpp"
#include "tests/support/TempDir.hpp"

namespace {

// One picture as read back: straight RGBA, a row after another.
struct Picture {
    int w = 0, h = 0;
    std::vector<SDL_Color> px;
    // Pixels lie row by row, so in a picture 10 wide, x = 3, y = 2 is index 23. Neither coordinate
    // is range-checked; callers must stay within w and h.
    const SDL_Color& At(int x, int y) const { return px[static_cast<std::size_t>(y * w + x)]; }
    // Half opacity is the cut, so faint edge pixels count as background.
    bool Solid(int x, int y) const { return At(x, y).a >= 128; }
};

// Finds SDL_image's loader by name at run time, so the test needs neither its header nor linking
// against it. Ready() must have returned true before Read() is called, since Read() calls the
// loader without checking it.
class PngReader {
public:
    PngReader() {
        library_ = SDL_LoadObject("libSDL2_image-2.0.so.0");
        if (library_) load_ = reinterpret_cast<Load>(SDL_LoadFunction(library_, "IMG_Load"));
    }
    // The loader's code lives in the library, so load_ must not be called once this has run.
    ~PngReader() {
        if (library_) SDL_UnloadObject(library_);
    }
    bool Ready() const { return load_ != nullptr; }
    // Returns false and leaves out untouched when the file can't be loaded or converted; otherwise
    // it replaces the size and every pixel.
    bool Read(const std::filesystem::path& file, Picture& out) const {
        SDL_Surface* loaded = load_(file.c_str());
        if (!loaded) return false;
        SDL_Surface* s = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);  // R G B A bytes
        SDL_FreeSurface(loaded);
        if (!s) return false;
        out.w = s->w;
        out.h = s->h;
        out.px.resize(static_cast<std::size_t>(s->w * s->h));
        for (int y = 0; y < s->h; ++y) {
            // Rows are stepped by pitch, not by 4 * w, because a surface may pad its rows.
            const auto* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
            for (int x = 0; x < s->w; ++x) out.px[static_cast<std::size_t>(y * s->w + x)] =
                SDL_Color{row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]};
        }
        SDL_FreeSurface(s);
        return true;
    }

private:
    using Load = SDL_Surface* (*)(const char*);
    void* library_ = nullptr;
    Load load_ = nullptr;
};

// Other also takes in grey and dark pixels and the hues between the three bands.
enum class Hue { Blue, Red, Green, Other };

// Which of the sides' colours a pixel shows: a clearly coloured (not grey, not dark) pixel by its hue.
Hue HueOf(const SDL_Color& c) {
    const float r = c.r / 255.0f, g = c.g / 255.0f, b = c.b / 255.0f;
    const float hi = std::max({r, g, b}), lo = std::min({r, g, b});
    // Grey is judged relative to brightness: (200, 160, 160) has a spread of 0.157, below a
    // quarter of 0.784, and is Other. Black stops here too, so d below is never zero.
    if (hi < 0.2f || hi - lo < 0.25f * hi) return Hue::Other;
    float h = 0.0f;
    const float d = hi - lo;
    if (hi == r) {
        // Adding 6 before the remainder keeps hues just under red positive: (255, 0, 51) gives
        // -0.2 + 6 = 5.8, which is 348 degrees and still Red.
        h = std::fmod((g - b) / d + 6.0f, 6.0f);
    } else if (hi == g) {
        h = (b - r) / d + 2.0f;
    } else {
        // For example, (51, 102, 204) gives -0.2 / 0.6 + 4 = 3.67, or 220 degrees: Blue.
        h = (r - g) / d + 4.0f;
    }
    h *= 60.0f;
    // Red straddles 0 degrees, so its two limits are joined by "or" while the other bands use
    // "and".
    if (h < 15.0f || h >= 340.0f) return Hue::Red;
    if (h >= 75.0f && h < 165.0f) return Hue::Green;
    if (h >= 195.0f && h < 260.0f) return Hue::Blue;
    return Hue::Other;
}

// The pictures are written and read back once for the whole suite; the tests only look at the
// shared result, so their order doesn't matter.
class LineupTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        dir_ = new bf::test::TempDir();
        const bf::Content content(bf::Content::FindRoot());
        std::string error;
        written_ = Lineup::Write(content, dir_->Path(), error);
        error_ = error;
        bf::ContentError contentError;
        for (const auto& e : Lineup::Entries(content, contentError)) files_.push_back(e.file);
        PngReader reader;
        // A failed assert only leaves this function, with files_ filled but pictures_ empty.
        ASSERT_TRUE(reader.Ready()) << "SDL_image is needed to read the pictures back";
        for (const std::string& file : files_) {
            Picture p;
            // An unreadable picture is left out of the map, so Find() returns null and the test
            // can name the file.
            if (reader.Read(dir_->Path() / file, p)) pictures_[file] = std::move(p);
        }
    }
    // Clearing files_ matters when the suite is repeated in one process: set-up appends to it and
    // would otherwise list every picture twice.
    static void TearDownTestSuite() {
        delete dir_;
        dir_ = nullptr;
        pictures_.clear();
        files_.clear();
    }
    static const Picture* Find(const std::string& file) {
        const auto it = pictures_.find(file);
        return it == pictures_.end() ? nullptr : &it->second;
    }
    // The names of one side's pictures ("player_", "enemy_", "zombie_").
    static std::vector<std::string> Side(const std::string& prefix) {
        std::vector<std::string> out;
        for (const auto& f : files_) {
            // Searching backwards from position 0 can match only at the very start, so this is a
            // "starts with" test.
            if (f.rfind(prefix, 0) == 0) out.push_back(f);
        }
        return out;
    }

    static inline bf::test::TempDir* dir_ = nullptr;
    static inline bool written_ = false;
    static inline std::string error_;
    static inline std::vector<std::string> files_;
    static inline std::map<std::string, Picture> pictures_;
};

TEST_F(LineupTest, WritesOnePictureForEveryTroopOfBothSidesAndEveryZombie) {
    ASSERT_TRUE(written_) << error_;
    const char* troops[] = {"Sword",   "Archer",       "Spear",  "Miner",      "Wizard", "Giant",
                            "Healer",  "Archer_Tower", "Giant_King", "Spear_King", "Summon"};
    const char* zombies[] = {"Normal", "Run", "Sword", "Archer", "Giant"};
    // Eleven troops for two sides and five zombies make 27 names, spelled out here rather than
    // taken from Lineup::Entries, so an entry missing there is noticed.
    std::vector<std::string> expected;
    for (const char* t : troops) {
        expected.push_back(std::string("player_") + t + ".png");
        expected.push_back(std::string("enemy_") + t + ".png");
    }
    for (const char* z : zombies) expected.push_back(std::string("zombie_") + z + ".png");
    for (const std::string& file : expected) {
        const Picture* p = Find(file);
        ASSERT_NE(p, nullptr) << file << " was not written";
        EXPECT_EQ(p->w, Lineup::WIDTH) << file;
        EXPECT_EQ(p->h, Lineup::HEIGHT) << file;
        // A see-through background around a figure that is there.
        EXPECT_EQ(p->At(0, 0).a, 0) << file;
        EXPECT_EQ(p->At(p->w - 1, 0).a, 0) << file;
        int solid = 0;
        for (const auto& c : p->px) solid += c.a >= 128;
        EXPECT_GT(solid, 1500) << file << " shows almost nothing";
    }
}

TEST_F(LineupTest, EverySideWearsItsColourOnALargeAreaAndNotTheOtherSides) {
    ASSERT_TRUE(written_) << error_;
    struct SideCase {
        const char* prefix;
        Hue own;
        Hue other;
    };
    // Zombies are held only against the player's blue; red on them is not counted.
    const SideCase cases[] = {{"player_", Hue::Blue, Hue::Red}, {"enemy_", Hue::Red, Hue::Blue},
                              {"zombie_", Hue::Green, Hue::Blue}};
    for (const SideCase& side : cases) {
        const auto files = Side(side.prefix);
        ASSERT_FALSE(files.empty()) << side.prefix;
        for (const std::string& file : files) {
            const Picture* p = Find(file);
            ASSERT_NE(p, nullptr) << file;
            int solid = 0, own = 0, other = 0;
            for (const auto& c : p->px) {
                if (c.a < 128) continue;
                ++solid;
                const Hue h = HueOf(c);
                own += h == side.own;
                other += h == side.other;
            }
            ASSERT_GT(solid, 0) << file;
            // With 12000 solid pixels, at least 2400 must show the side's own colour and at most
            // 480 the other's.
            EXPECT_GE(own, solid / 5) << file << ": " << own << " of " << solid << " pixels in the side's colour";
            EXPECT_LE(other, solid / 25) << file << ": " << other << " of " << solid
                                         << " pixels in the other side's colour";
        }
    }
}

TEST_F(LineupTest, NoTwoTypesOfASideShareAnOutline) {
    ASSERT_TRUE(written_) << error_;
    // Every figure stands on the same point of its picture, so outlines compare pixel for pixel: two types
    // differ when at least a quarter of the pixels either covers are covered by only one of them.
    for (const char* prefix : {"player_", "enemy_", "zombie_"}) {
        const auto files = Side(prefix);
        for (std::size_t i = 0; i < files.size(); ++i) {
            // Starting at i + 1 compares each pair once and never a picture with itself.
            for (std::size_t j = i + 1; j < files.size(); ++j) {
                const Picture* a = Find(files[i]);
                const Picture* b = Find(files[j]);
                ASSERT_TRUE(a && b) << files[i] << " " << files[j];
                int either = 0, onlyOne = 0;
                // The loops use a's size for both pictures, which relies on all of them sharing
                // one size.
                for (int y = 0; y < a->h; ++y) {
                    for (int x = 0; x < a->w; ++x) {
                        const bool sa = a->Solid(x, y), sb = b->Solid(x, y);
                        either += sa || sb;
                        onlyOne += sa != sb;
                    }
                }
                // Multiplying instead of dividing avoids rounding: if 8000 pixels are covered by
                // either figure, 2000 must belong to just one.
                EXPECT_GE(onlyOne * 4, either) << files[i] << " and " << files[j] << " share an outline: "
                                               << onlyOne << " of " << either << " pixels differ";
            }
        }
    }
}

TEST(LineupContent, ARigThatIsMissingIsNamedAndNothingCrashes) {
    bf::test::TempDir content;
    std::filesystem::create_directories(content.Path() / "Scenes");
    // The temporary stream closes at the end of the statement, so the file is complete before
    // Write() reads it.
    std::ofstream(content.Path() / "Scenes" / "Troops.json")
        << R"({"summon": {"characterClass": 4, "rig": "unit_none"},
              "troops": [{"characterClass": 4, "rig": "unit_none"}]})";
    // An empty list keeps the zombies out of this first case, leaving the missing rig to be
    // reported.
    std::ofstream(content.Path() / "Scenes" / "Zombies.json") << R"({"zombies": []})";
    bf::test::TempDir out;
    std::string error;
    EXPECT_FALSE(Lineup::Write(bf::Content(content.Path()), out.Path(), error));
    EXPECT_NE(error.find("unit_none"), std::string::npos) << error;

    // Opening the file again replaces its content; a number now stands where a list belongs.
    // Troops.json still names the missing rig, yet the error has to name this file.
    std::ofstream(content.Path() / "Scenes" / "Zombies.json") << R"({"zombies": 3})";
    // Emptied so that the message from the first call can't satisfy the next check.
    error.clear();
    EXPECT_FALSE(Lineup::Write(bf::Content(content.Path()), out.Path(), error));
    EXPECT_NE(error.find("Zombies.json"), std::string::npos) << error;
}

}  // namespace
