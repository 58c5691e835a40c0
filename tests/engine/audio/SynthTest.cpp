/*
 * Builds clips from JSON recipes written in the tests and checks the resulting samples or the
 * reported fault. Good recipes go through MustBuild, and Peak then measures loudness over a time
 * window, so most expectations are stated in seconds and sample levels. The recipes take two
 * forms: a clip with a length and one or more layers, and a note pattern whose length follows from
 * its tempo and step count. Malformed recipes call Synth::Build directly, because there the error
 * is the result under test.
 */
#include "engine/audio/Synth.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace bf {
namespace {

using nlohmann::json;

constexpr int kRate = Synth::kSampleRate;

// A failed build is recorded with EXPECT because ASSERT cannot be used in a function that returns
// a value. The caller then gets an empty clip, so a test that indexes samples should check for
// that first.
AudioClip MustBuild(const json& recipe) {
    ContentError error;
    auto clip = Synth::Build("clip", recipe, "audio/test.json", error);
    EXPECT_TRUE(clip.has_value()) << error.What();
    return clip ? *clip : AudioClip{};
}

// Largest |sample| over [from, to) seconds.
int Peak(const AudioClip& clip, double from, double to) {
    const auto a = static_cast<std::size_t>(from * clip.sampleRate);
    // The end is cut to the clip's size, so a huge value such as 1e9 means the whole clip. A
    // window that starts beyond the end leaves the loop with nothing to do and yields 0.
    const auto b = std::min(clip.samples.size(), static_cast<std::size_t>(to * clip.sampleRate));
    int peak = 0;
    // Widening to int before taking the absolute value matters for -32768, whose magnitude does
    // not fit in 16 bits.
    for (std::size_t i = a; i < b; ++i) peak = std::max(peak, std::abs(static_cast<int>(clip.samples[i])));
    return peak;
}

struct LengthCase {
    const char* label;
    json recipe;
    std::size_t samples;
};

TEST(SynthTest, ClipLengthIsExactlyWhatTheRecipeSays) {
    // At 44100 samples per second, 0.25 s gives 11025 samples. The cut layer would run to 1.1 s,
    // but the clip keeps its 0.2 s, or 8820 samples. Eight steps at 120 bpm with four steps per
    // beat last 0.125 s each, making 1 s. At 97 bpm with three steps per beat, the nine-step part
    // lasts about 1.856 s, and the three-step part fits into it three times.
    const LengthCase cases[] = {
        {"plain", json{{"length", 0.25}, {"wave", "sine"}, {"freq", 440}}, 11025},
        {"zero length", json{{"length", 0}, {"wave", "square"}}, 0},
        {"sweep rounds to the nearest sample",
         json{{"length", 0.123456}, {"wave", "saw"}, {"freq", 200}, {"freqEnd", 2000}},
         static_cast<std::size_t>(std::llround(0.123456 * kRate))},
        {"layer running past the end is cut",
         json{{"length", 0.2},
              {"layers", json::array({json{{"wave", "sine"}},
                                      json{{"wave", "noise"}, {"start", 0.1}, {"length", 1.0}}})}},
         8820},
        {"pattern with rests",
         json{{"bpm", 120},
              {"stepsPerBeat", 4},
              {"parts", json::array({json{{"wave", "square"},
                                          {"notes", {"C4", "-", "E4", "-", "G4", "=", "-", "-"}}}})}},
         44100},
        {"pattern at an odd tempo, shorter part repeating",
         json{{"bpm", 97},
              {"stepsPerBeat", 3},
              {"parts", json::array({json{{"wave", "triangle"}, {"notes", {"A3", "-", "C4", "-", "E4", "=", "-", "D4",
                                                                            "-"}}},
                                     json{{"wave", "noise"}, {"notes", {"x", "-", "-"}}}})}},
         static_cast<std::size_t>(std::llround(9 * 60.0 / 97.0 / 3.0 * kRate))},
    };
    for (const LengthCase& c : cases) {
        SCOPED_TRACE(c.label);
        const AudioClip clip = MustBuild(c.recipe);
        EXPECT_EQ(clip.samples.size(), c.samples);
        EXPECT_EQ(clip.sampleRate, kRate);
        EXPECT_EQ(clip.name, "clip");
        // The zero-length recipe is valid and has nothing to measure, so only clips with samples
        // must be audible.
        if (c.samples > 0) {
            EXPECT_GT(Peak(clip, 0.0, 1e9), 3000) << "a sounding clip came out silent";
        }
    }
}

TEST(SynthTest, EnvelopeShapeAtKnownPoints) {
    // A square wave is always +-1, so each sample's magnitude is the envelope level itself.
    const AudioClip clip = MustBuild(json{{"length", 1.0},
                                          {"wave", "square"},
                                          {"freq", 100},
                                          {"envelope", {{"attack", 0.1}, {"decay", 0.2}, {"sustain", 0.5},
                                                        {"release", 0.3}}}});
    // Turns a time into the nearest sample index and scales the magnitude by 32767, so full volume
    // reads as 1.0.
    auto level = [&](double t) {
        return std::abs(clip.samples[static_cast<std::size_t>(std::lround(t * kRate))]) / 32767.0;
    };
    EXPECT_NEAR(level(0.0), 0.0, 1e-3);
    EXPECT_NEAR(level(0.05), 0.5, 1e-3);   // half way up the attack
    EXPECT_NEAR(level(0.1), 1.0, 1e-3);    // peak
    EXPECT_NEAR(level(0.2), 0.75, 1e-3);   // half way down the decay
    EXPECT_NEAR(level(0.5), 0.5, 1e-3);    // sustain
    EXPECT_NEAR(level(0.85), 0.25, 1e-3);  // half way through the release, which starts at 0.7
    // Index 44096 of 44100, almost at the end of the release; a time of 1.0 would index one past
    // the last sample.
    EXPECT_LT(level(0.9999), 0.001);

    // A note shorter than attack + release releases from wherever the attack had got to.
    const Envelope shortNote{0.1f, 0.0f, 1.0f, 0.05f};
    // The arguments are the time and the note's length. The release starts at 0.08 - 0.05 = 0.03
    // s, when the 0.1 s attack has reached only 0.3; half way through the release, at 0.055 s,
    // half of that is left.
    EXPECT_NEAR(shortNote.LevelAt(0.03f, 0.08f), 0.3f, 1e-4f);
    EXPECT_NEAR(shortNote.LevelAt(0.055f, 0.08f), 0.15f, 1e-4f);
    // Exact comparison is intended here: at the note's end and before its start the level is zero,
    // not merely small.
    EXPECT_EQ(shortNote.LevelAt(0.08f, 0.08f), 0.0f);
    EXPECT_EQ(shortNote.LevelAt(-0.01f, 0.08f), 0.0f);
}

TEST(SynthTest, LayersAddUpAndClampInsteadOfWrappingRound) {
    // Without attack or release the square wave stays at full level from the first sample to the
    // last, so the sum of three layers exceeds the 16-bit range at each sample.
    const json loud{{"wave", "square"}, {"freq", 50}, {"envelope", {{"attack", 0}, {"release", 0}}}};
    const AudioClip clip = MustBuild(json{{"length", 0.1}, {"layers", json::array({loud, loud, loud})}});
    ASSERT_FALSE(clip.samples.empty());
    // ASSERT stops at the first wrong sample; EXPECT could report thousands of them.
    for (std::int16_t s : clip.samples) ASSERT_EQ(std::abs(static_cast<int>(s)), 32767);

    // The same layer at a third of the volume alone is a third as loud.
    json quiet = loud;
    quiet["volume"] = 1.0 / 3.0;
    const AudioClip one = MustBuild(json{{"length", 0.1}, {"layers", json::array({quiet})}});
    // A third of 32767 is 10922; the tolerance of 2 leaves room for rounding.
    EXPECT_NEAR(Peak(one, 0.0, 0.1), 32767 / 3, 2);
}

TEST(SynthTest, RestsAreSilentHoldsSoundAndLoopTailsWrap) {
    // At 60 bpm with one step per beat each entry lasts one second, so four notes make a 4 s clip
    // and list positions can be read as seconds.
    auto pattern = [](std::vector<std::string> notes, bool loop) {
        return json{{"bpm", 60},
                    {"stepsPerBeat", 1},
                    {"loop", loop},
                    {"parts", json::array({json{{"wave", "sine"},
                                                {"notes", notes},
                                                {"envelope", {{"attack", 0.01}, {"release", 0.4}}}}})}};
    };
    const AudioClip rests = MustBuild(pattern({"C4", "-", "-", "-"}, true));
    EXPECT_GT(Peak(rests, 0.0, 0.9), 10000);
    EXPECT_EQ(Peak(rests, 1.5, 4.0), 0);  // the release ends at 1.4 s

    const AudioClip held = MustBuild(pattern({"C4", "=", "-", "-"}, true));
    EXPECT_GT(Peak(held, 1.5, 2.0), 10000);  // still sounding where the unheld note had died away
    // The hold moves the note's end to 2 s and the end of its release to 2.4 s, so silence is
    // expected from 2.5 s.
    EXPECT_EQ(Peak(held, 2.5, 4.0), 0);

    // The last note's release runs over the loop's end into its start, unless the pattern does not loop.
    const AudioClip looped = MustBuild(pattern({"-", "-", "-", "C4"}, true));
    const AudioClip once = MustBuild(pattern({"-", "-", "-", "C4"}, false));
    // The note fills the last second, and its 0.4 s release belongs at 4.0 to 4.4 s, which wraps
    // to 0.0 to 0.4 s. The window stops at 0.3 s, before the tail has faded out.
    EXPECT_GT(Peak(looped, 0.0, 0.3), 1000);
    EXPECT_EQ(Peak(once, 0.0, 3.0), 0);
    // The tail is either mixed into the start or dropped; in neither case does it lengthen the
    // clip.
    EXPECT_EQ(looped.samples.size(), once.samples.size());
}

TEST(SynthTest, SameRecipeGivesSameSamplesAndTheSeedChangesNoise) {
    const json noisy{{"length", 0.05}, {"wave", "noise"}, {"seed", 7}};
    // Building twice from the same recipe must match sample for sample, so noise may depend on the
    // seed but not on state left by an earlier build.
    EXPECT_EQ(MustBuild(noisy).samples, MustBuild(noisy).samples);
    json other = noisy;
    other["seed"] = 8;
    EXPECT_NE(MustBuild(noisy).samples, MustBuild(other).samples);
}

// The field must match exactly, while messagePart need only occur somewhere in the message, which
// leaves the wording free to change.
struct BadCase {
    json recipe;
    const char* field;
    const char* messagePart;
};

TEST(SynthTest, MalformedRecipeNamesTheFileAndTheField) {
    const json sine{{"wave", "sine"}};
    // Field paths start with the clip's name and count list entries from zero. Valid entries are
    // placed before some faulty ones so that the index is tested too. The misspelt "atack" shows
    // that unknown keys are refused rather than ignored, and the three-note part fails because 3
    // does not divide the 4 steps of the longer one.
    const BadCase cases[] = {
        {json{{"wave", "sine"}}, "clip.length", "missing"},
        {json{{"length", -1}, {"wave", "sine"}}, "clip.length", "between"},
        {json{{"length", "long"}, {"wave", "sine"}}, "clip.length", "number"},
        {json{{"length", 1}, {"wave", "organ"}}, "clip.wave", "organ"},
        {json{{"length", 1}, {"wave", "sine"}, {"envelope", {{"atack", 0.1}}}}, "clip.envelope.atack", "unknown"},
        {json{{"length", 1}, {"wave", "sine"}, {"envelope", {{"sustain", "half"}}}}, "clip.envelope.sustain",
         "number"},
        {json{{"length", 1}, {"layers", json::array({sine, json{{"wave", "saw"}, {"volume", 2}}})}},
         "clip.layers[1].volume", "between"},
        {json{{"length", 1}, {"layers", json::array()}}, "clip.layers", "at least one"},
        {json{{"bpm", 0}, {"parts", json::array({json{{"wave", "sine"}, {"notes", {"C4"}}}})}}, "clip.bpm",
         "between"},
        {json{{"bpm", 120}, {"parts", json::array({json{{"wave", "square"}, {"notes", {"C4", "H4"}}}})}},
         "clip.parts[0].notes[1]", "H4"},
        {json{{"bpm", 120},
              {"parts", json::array({json{{"wave", "sine"}, {"notes", {"C4", "-", "-", "-"}}},
                                     json{{"wave", "sine"}, {"notes", {"C4", "-", "-"}}}})}},
         "clip.parts[1].notes", "divide"},
        {json{{"bpm", 120}, {"parts", json::array({json{{"notes", {"C4"}}}})}}, "clip.parts[0].wave", "missing"},
        {json(5), "clip", "object"},
    };
    for (const BadCase& c : cases) {
        // The cases carry no label, so the recipe itself identifies a failing one.
        SCOPED_TRACE(c.recipe.dump());
        ContentError error;
        EXPECT_FALSE(Synth::Build("clip", c.recipe, "audio/test.json", error).has_value());
        EXPECT_EQ(error.file, "audio/test.json");
        EXPECT_EQ(error.field, c.field);
        EXPECT_NE(error.message.find(c.messagePart), std::string::npos) << error.message;
        EXPECT_NE(error.What().find("audio/test.json"), std::string::npos);
    }
}

}  // namespace
}  // namespace bf
