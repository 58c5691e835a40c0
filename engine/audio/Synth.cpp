/*
 * Turns JSON recipes into 16-bit clips by summing oscillator tones in a float buffer. Build and
 * Check both enter Make, which sends a recipe with "bpm" to BuildPattern and any other to
 * BuildSound. These validate fields through a ContentReader, fill a Tone and call Render per layer
 * or note; Finish then scales, clamps and quantises the sum. Check takes the same path with
 * rendering off. The reading helpers return a fallback after an error, so Failed() has to be
 * tested before their values are used. Noise comes from seeded generators, which makes the order
 * of draws part of the output.
 */
#include "engine/audio/Synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <sstream>
#include <vector>

namespace bf {

namespace {

using nlohmann::json;

constexpr double kPi = 3.14159265358979323846;
// The length limits bound the float mix allocated before rendering: 300 s at 44100 Hz is already
// 13,230,000 samples.
constexpr float kMaxSoundSeconds = 60.0f;
constexpr double kMaxPatternSeconds = 300.0;
constexpr std::size_t kMaxNotes = 4096;

enum class Wave { Sine, Square, Triangle, Saw, Noise };

struct Tone {
    Wave wave = Wave::Sine;
    bool hasFreq = false;
    float freq = 440.0f;
    float freqEnd = 440.0f;
    float noise = 0.0f;
    float duty = 0.5f;
    float volume = 1.0f;
    float lowpass = 0.0f;  // 0 = off
    float vibratoRate = 0.0f;
    float vibratoDepth = 0.0f;
    Envelope envelope;
};

// xorshift32: small, fast and the same on every platform.
class Noise {
public:
    // A zero state would stay zero through every shift and xor, so seed 0 is swapped for a nonzero
    // constant.
    explicit Noise(std::uint32_t seed) : state_(seed ? seed : 0x6D2B79F5u) {}
    float Next() {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 17;
        state_ ^= state_ << 5;
        // Maps the state onto -1..1: the largest, 4294967295, gives 2 - 1 = 1, and the smallest,
        // 1, lands next to -1.
        return static_cast<float>(state_ / 2147483647.5 - 1.0);
    }

private:
    std::uint32_t state_;
};

// The default seed for recipes without one. std::hash would not do, as its values may differ
// between standard libraries and the noise with them.
std::uint32_t HashName(const std::string& name) {
    std::uint32_t h = 2166136261u;  // FNV-1a
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return h;
}

// Gives each layer or part its own noise stream, so two noise layers of one recipe do not double
// each other. Moving a layer to another index therefore changes its noise.
std::uint32_t SubSeed(std::uint32_t seed, std::size_t index) {
    std::uint32_t x = seed + 0x9E3779B9u * static_cast<std::uint32_t>(index + 1);
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    return x;
}

// Fails on any key of `obj` that is not in `allowed`, so a typo ("atack") is reported, not ignored.
void CheckKeys(ContentReader& r, const json& obj, std::initializer_list<const char*> allowed) {
    if (!obj.is_object()) return;
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool known = false;
        for (const char* a : allowed) known = known || it.key() == a;
        if (!known) {
            std::string list;
            for (const char* a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
            r.Fail(it.key(), "unknown field (known: " + list + ")");
            return;
        }
    }
}

// Stream formatting keeps the bounds short in messages: 0.05f prints as 0.05, where std::to_string
// gives 0.050000.
std::string Num(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

// An optional number that must lie in [lo, hi].
float Ranged(ContentReader& r, const json& obj, const char* field, float fallback, float lo, float hi) {
    // The fallback itself is not range-checked. That lets "lowpass" default to 0, meaning off,
    // while a written 0 is rejected as below its minimum of 1.
    if (!obj.is_object() || !obj.contains(field)) return fallback;
    const float v = r.Float(obj, field);
    if (r.Failed()) return fallback;
    if (!std::isfinite(v) || v < lo || v > hi) {
        r.Fail(field, "must be between " + Num(lo) + " and " + Num(hi) + ", found " + obj.at(field).dump());
        return fallback;
    }
    return v;
}

float RequiredRanged(ContentReader& r, const json& obj, const char* field, float lo, float hi) {
    // Absence is reported here because Ranged accepts a missing field and returns the fallback.
    if (obj.is_object() && !obj.contains(field)) {
        r.Fail(field, "missing");
        return lo;
    }
    return Ranged(r, obj, field, lo, lo, hi);
}

std::uint32_t ReadSeed(ContentReader& r, const json& recipe, const std::string& name) {
    // Without a seed the name decides the noise, so renaming a clip that uses noise changes its
    // samples.
    if (!recipe.contains("seed")) return HashName(name);
    return static_cast<std::uint32_t>(r.Int(recipe, "seed"));
}

Envelope ReadEnvelope(ContentReader& r, const json& owner) {
    Envelope env;
    if (!owner.contains("envelope")) return env;
    const json& e = r.Object(owner, "envelope");
    if (r.Failed()) return env;
    ContentReader er = r.Nested("envelope");
    CheckKeys(er, e, {"attack", "decay", "sustain", "release"});
    env.attack = Ranged(er, e, "attack", env.attack, 0.0f, kMaxSoundSeconds);
    env.decay = Ranged(er, e, "decay", env.decay, 0.0f, kMaxSoundSeconds);
    env.sustain = Ranged(er, e, "sustain", env.sustain, 0.0f, 1.0f);
    env.release = Ranged(er, e, "release", env.release, 0.0f, kMaxSoundSeconds);
    if (er.Failed()) r.Fail("envelope", "");  // keeps r's failed flag; the first message stays
    return env;
}

// The tone fields shared by sound layers and pattern parts (only layers have "freqEnd").
Tone ReadTone(ContentReader& r, const json& obj, int sampleRate, bool isLayer) {
    Tone t;
    const std::string wave = r.String(obj, "wave");
    if (r.Failed()) return t;
    if (wave == "sine") t.wave = Wave::Sine;
    else if (wave == "square") t.wave = Wave::Square;
    else if (wave == "triangle") t.wave = Wave::Triangle;
    else if (wave == "saw") t.wave = Wave::Saw;
    else if (wave == "noise") t.wave = Wave::Noise;
    else {
        r.Fail("wave", "unknown waveform '" + wave + "' (sine, square, triangle, saw, noise)");
        return t;
    }
    const float nyquist = sampleRate / 2.0f;
    // Whether "freq" was written matters only to the noise wave: Render then holds each random
    // value for one cycle of that frequency instead of drawing one per sample.
    t.hasFreq = obj.contains("freq");
    t.freq = Ranged(r, obj, "freq", 440.0f, 1.0f, nyquist);
    // A missing "freqEnd" equals the start, which Render takes as no sweep. Pattern parts sweep
    // per note instead, by a ratio applied in BuildPattern.
    t.freqEnd = isLayer ? Ranged(r, obj, "freqEnd", t.freq, 1.0f, nyquist) : t.freq;
    t.noise = Ranged(r, obj, "noise", 0.0f, 0.0f, 1.0f);
    t.duty = Ranged(r, obj, "duty", 0.5f, 0.05f, 0.95f);
    t.volume = Ranged(r, obj, "volume", 1.0f, 0.0f, 1.0f);
    t.lowpass = Ranged(r, obj, "lowpass", 0.0f, 1.0f, nyquist);
    t.vibratoRate = Ranged(r, obj, "vibratoRate", 0.0f, 0.0f, 100.0f);
    t.vibratoDepth = Ranged(r, obj, "vibratoDepth", 0.0f, 0.0f, 24.0f);
    t.envelope = ReadEnvelope(r, obj);
    return t;
}

// sin(2 pi x) for x in [0, 1), from a table with linear interpolation (error below 1e-6; the clips are
// made at start-up, where libm's sin was most of the time spent).
class SineTable {
public:
    SineTable() {
        // The extra last entry lets the interpolation read values_[i + 1] when x is just under 1
        // and i is 4095. An x of 1 or more would read past the table, so callers wrap their phases
        // first.
        for (int i = 0; i <= kSize; ++i) values_[i] = std::sin(2.0 * kPi * i / kSize);
    }
    double operator()(double x) const {
        const double pos = x * kSize;
        const int i = static_cast<int>(pos);
        const double t = pos - i;
        return values_[i] + (values_[i + 1] - values_[i]) * t;
    }

private:
    static constexpr int kSize = 4096;
    double values_[kSize + 1];
};

const SineTable& Sine() {
    // C++ runs this initialisation once even if several threads make the first call together.
    static const SineTable table;  // immutable once built
    return table;
}

// Adds one tone, spanning `span` samples from `start`, into `mix`. With `wrap`, samples past the end of
// the mix continue from its start (loops); without, they are dropped.
void Render(std::vector<float>& mix, std::size_t start, std::size_t span, const Tone& tone, float f0, float f1,
            Noise& noise, bool wrap, int sampleRate) {
    // An empty mix would make the modulo below divide by zero, and a span of 0 would do the same
    // to the sweep.
    if (mix.empty() || span == 0) return;
    const double rate = sampleRate;
    const double spanSeconds = span / rate;
    // Exponential sweep from f0 to f1 over the span, as a per-sample factor.
    const double sweepStep = f1 != f0 ? std::exp(std::log(static_cast<double>(f1) / f0) / span) : 1.0;
    double swept = f0;
    // Coefficient of a one-pole low-pass: 1000 Hz at a rate of 44100 gives about 0.133. With the
    // filter off it is 1, and the filter step below passes its input through unchanged.
    const double alpha = tone.lowpass > 0.0f ? 1.0 - std::exp(-2.0 * kPi * tone.lowpass / rate) : 1.0;
    const bool holdNoise = tone.wave == Wave::Noise && tone.hasFreq;
    const SineTable& sine = Sine();
    const double invRate = 1.0 / rate;
    const bool vibrato = tone.vibratoDepth > 0.0f && tone.vibratoRate > 0.0f;
    const double vibratoStep = tone.vibratoRate * invRate;
    double vibratoPhase = 0.0;
    double phase = 0.0;
    // Drawn for every tone, whatever its wave. Notes of a pattern part share one generator, so
    // removing this draw would alter the noise of later notes.
    double held = noise.Next();
    double filtered = 0.0;
    for (std::size_t i = 0; i < span; ++i) {
        std::size_t at = start + i;
        if (at >= mix.size()) {
            if (!wrap) break;
            // A modulo, not one subtraction, since a release tail can be longer than the whole
            // loop and go round more than once.
            at %= mix.size();
        }
        const double t = i * invRate;
        double f = swept;
        swept *= sweepStep;
        if (vibrato) {
            // Depth counts semitones to either side: 12 swings the frequency between half and
            // double, 1 moves it by about 6 percent.
            f *= std::exp2(tone.vibratoDepth / 12.0 * sine(vibratoPhase));
            vibratoPhase += vibratoStep;
            vibratoPhase -= std::floor(vibratoPhase);
        }
        // The phase is accumulated, not computed as t * f, so a changing frequency bends the pitch
        // without making the waveform jump.
        phase += f * invRate;
        bool wrapped = false;
        if (phase >= 1.0) {
            // Vibrato or a pattern's sweep can push f beyond the sample rate, advancing more than
            // a full cycle per sample. Subtracting 1 could then leave a phase outside the sine
            // table.
            phase -= std::floor(phase);
            wrapped = true;
        }
        double v = 0.0;
        switch (tone.wave) {
            case Wave::Sine: v = sine(phase); break;
            case Wave::Square: v = phase < tone.duty ? 1.0 : -1.0; break;
            // Starts at 1 for phase 0, reaches -1 at 0.5 and climbs back.
            case Wave::Triangle: v = 4.0 * std::abs(phase - 0.5) - 1.0; break;
            case Wave::Saw: v = 2.0 * phase - 1.0; break;
            case Wave::Noise:
                if (!holdNoise || wrapped) held = noise.Next();
                v = held;
                break;
        }
        // A crossfade, which keeps the result within -1..1: noise 0.25 leaves 75 percent of the
        // tone. The noise wave is skipped, being random already.
        if (tone.noise > 0.0f && tone.wave != Wave::Noise) v = v * (1.0 - tone.noise) + noise.Next() * tone.noise;
        // Filtering comes before the envelope, so a low cutoff dulls the tone but does not smear
        // its attack and release.
        filtered += alpha * (v - filtered);
        const float level = tone.envelope.LevelAt(static_cast<float>(t), static_cast<float>(spanSeconds));
        mix[at] += static_cast<float>(filtered * level * tone.volume);
    }
}

AudioClip Finish(const std::string& name, const std::vector<float>& mix, float volume, int sampleRate) {
    AudioClip clip;
    clip.name = name;
    clip.sampleRate = sampleRate;
    clip.samples.resize(mix.size());
    for (std::size_t i = 0; i < mix.size(); ++i) {
        // Overlapping tones can push the float mix past 1, so clipping waits until the volume is
        // applied: a peak of 1.6 at volume 0.5 becomes 0.8 and is stored as 26214.
        const float v = std::clamp(mix[i] * volume, -1.0f, 1.0f);
        clip.samples[i] = static_cast<std::int16_t>(std::lround(v * 32767.0f));
    }
    return clip;
}

// With render false the recipe is only checked: the clip comes back without samples.
std::optional<AudioClip> BuildSound(const std::string& name, const json& recipe, ContentReader& r,
                                    int sampleRate, bool render, const std::atomic<bool>* cancel) {
    // The two shapes accept different keys, so a tone field left beside "layers" is reported as
    // unknown instead of having no effect.
    const bool layered = recipe.contains("layers");
    if (layered) CheckKeys(r, recipe, {"length", "volume", "seed", "layers"});
    else
        CheckKeys(r, recipe,
                  {"length", "volume", "seed", "wave", "freq", "freqEnd", "noise", "duty", "envelope", "lowpass",
                   "vibratoRate", "vibratoDepth"});
    const float length = RequiredRanged(r, recipe, "length", 0.0f, kMaxSoundSeconds);
    const float volume = Ranged(r, recipe, "volume", 1.0f, 0.0f, 1.0f);
    const std::uint32_t seed = ReadSeed(r, recipe, name);
    if (r.Failed()) return std::nullopt;

    const std::size_t total = static_cast<std::size_t>(std::llround(static_cast<double>(length) * sampleRate));
    std::vector<float> mix(render ? total : 0, 0.0f);
    auto renderLayer = [&](ContentReader& lr, const json& layer, std::size_t index, bool own) -> bool {
        // own is false for a flat recipe: its keys were checked above, and its one tone covers the
        // whole clip.
        if (own) {
            CheckKeys(lr, layer,
                      {"wave", "freq", "freqEnd", "noise", "duty", "volume", "envelope", "lowpass", "vibratoRate",
                       "vibratoDepth", "start", "length"});
        }
        const Tone tone = ReadTone(lr, layer, sampleRate, true);
        const float start = own ? Ranged(lr, layer, "start", 0.0f, 0.0f, length) : 0.0f;
        // By default the tone ends with the clip. A longer span is accepted, and its envelope
        // still counts to the full span, so Render drops the tail, possibly before the release has
        // finished.
        const float span = own ? Ranged(lr, layer, "length", length - start, 0.0f, kMaxSoundSeconds) : length;
        if (lr.Failed()) return false;
        Noise noise(SubSeed(seed, index));
        const auto first = static_cast<std::size_t>(std::llround(static_cast<double>(start) * sampleRate));
        const auto count = static_cast<std::size_t>(std::llround(static_cast<double>(span) * sampleRate));
        // Tested after the fields, so a mistake in this layer is reported even when cancel is
        // already set.
        if (cancel && *cancel) return false;
        if (render) Render(mix, first, count, tone, tone.freq, tone.freqEnd, noise, false, sampleRate);
        return true;
    };
    if (layered) {
        const json& layers = r.Array(recipe, "layers");
        if (r.Failed()) return std::nullopt;
        if (layers.empty()) {
            r.Fail("layers", "needs at least one layer");
            return std::nullopt;
        }
        for (std::size_t i = 0; i < layers.size(); ++i) {
            ContentReader lr = r.Nested("layers[" + std::to_string(i) + "]");
            if (!layers[i].is_object()) {
                lr.Fail("", "expected an object");
                return std::nullopt;
            }
            if (!renderLayer(lr, layers[i], i, true)) return std::nullopt;
        }
    } else if (!renderLayer(r, recipe, 0, false)) {
        return std::nullopt;
    }
    return Finish(name, mix, volume, sampleRate);
}

// "C4" -> semitones from C-1 (MIDI number); nullopt for anything else.
std::optional<int> ParseNote(const std::string& text) {
    static const int base[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    // The size test makes text[1] readable below.
    if (text.size() < 2 || text[0] < 'A' || text[0] > 'G') return std::nullopt;
    int semis = base[text[0] - 'A'];
    std::size_t i = 1;
    if (text[i] == '#') semis += 1, ++i;
    else if (text[i] == 'b') semis -= 1, ++i;
    // Exactly one digit must remain, so "C10" and "C-1" are refused. For a bare "C#" the size
    // comparison fails first and text[i] is not examined.
    if (i + 1 != text.size() || text[i] < '0' || text[i] > '9') return std::nullopt;
    // C4 is 0 + 12 * 5 = 60, A4 is 9 + 60 = 69 and Bb2 is 10 + 36 = 46. An accidental may cross
    // the octave: B#4 gives 72, the same as C5.
    return semis + 12 * (text[i] - '0' + 1);
}

float NoteHz(int midi) {
    // Equal temperament around note 69 at 440 Hz; note 60 comes out at 261.63 Hz.
    return static_cast<float>(440.0 * std::exp2((midi - 69) / 12.0));
}

std::optional<AudioClip> BuildPattern(const std::string& name, const json& recipe, ContentReader& r,
                                      int sampleRate, bool render, const std::atomic<bool>* cancel) {
    CheckKeys(r, recipe, {"bpm", "stepsPerBeat", "volume", "loop", "seed", "parts"});
    const float bpm = RequiredRanged(r, recipe, "bpm", 1.0f, 1000.0f);
    const int stepsPerBeat = r.IntOr(recipe, "stepsPerBeat", 2);
    if (!r.Failed() && (stepsPerBeat < 1 || stepsPerBeat > 16)) r.Fail("stepsPerBeat", "must be from 1 to 16");
    const float volume = Ranged(r, recipe, "volume", 1.0f, 0.0f, 1.0f);
    const bool loop = r.BoolOr(recipe, "loop", true);
    const std::uint32_t seed = ReadSeed(r, recipe, name);
    const json& parts = r.Array(recipe, "parts");
    if (r.Failed()) return std::nullopt;
    if (parts.empty()) {
        r.Fail("parts", "needs at least one part");
        return std::nullopt;
    }

    // The longest part sets the clip's length and how often the others repeat, so it must be known
    // before any part is rendered. This pass also rejects empty note lists, which the modulo in
    // the second pass relies on.
    std::size_t steps = 0;
    for (std::size_t p = 0; p < parts.size(); ++p) {
        ContentReader pr = r.Nested("parts[" + std::to_string(p) + "]");
        if (!parts[p].is_object()) {
            pr.Fail("", "expected an object");
            return std::nullopt;
        }
        const json& notes = pr.Array(parts[p], "notes");
        if (pr.Failed()) return std::nullopt;
        if (notes.empty() || notes.size() > kMaxNotes) {
            pr.Fail("notes", "needs 1 to " + std::to_string(kMaxNotes) + " steps");
            return std::nullopt;
        }
        steps = std::max(steps, notes.size());
    }
    const double stepSeconds = 60.0 / bpm / stepsPerBeat;
    // At 120 bpm with 2 steps per beat a step lasts 0.25 s, so 1200 steps pass and 1201 fail. The
    // test has to come before the mix is allocated.
    if (steps * stepSeconds > kMaxPatternSeconds) {
        r.Fail("parts", "the pattern lasts longer than " + std::to_string(static_cast<int>(kMaxPatternSeconds)) +
                            " seconds");
        return std::nullopt;
    }
    const auto total = static_cast<std::size_t>(std::llround(steps * stepSeconds * sampleRate));
    auto stepSample = [&](std::size_t step) {
        // Rounds the absolute position, so errors do not add up. At 130 bpm and 2 steps per beat a
        // step is 10176.92 samples: step 13 starts at 132300, where adding a rounded 10177 each
        // time would reach 132301.
        return static_cast<std::size_t>(std::llround(step * stepSeconds * sampleRate));
    };
    std::vector<float> mix(render ? total : 0, 0.0f);

    for (std::size_t p = 0; p < parts.size(); ++p) {
        ContentReader pr = r.Nested("parts[" + std::to_string(p) + "]");
        const json& part = parts[p];
        CheckKeys(pr, part,
                  {"wave", "freq", "noise", "duty", "volume", "envelope", "lowpass", "vibratoRate", "vibratoDepth",
                   "notes", "transpose", "sweep"});
        const Tone tone = ReadTone(pr, part, sampleRate, false);
        const int transpose = pr.IntOr(part, "transpose", 0);
        if (!pr.Failed() && (transpose < -48 || transpose > 48)) pr.Fail("transpose", "must be from -48 to 48");
        const float sweep = Ranged(pr, part, "sweep", 1.0f, 0.01f, 100.0f);
        const json& notes = pr.Array(part, "notes");
        if (pr.Failed()) return std::nullopt;
        // Keeps the parts aligned: 4 notes against 16 steps repeat four times, whereas 6 would be
        // cut off in the middle of a repeat.
        if (steps % notes.size() != 0) {
            pr.Fail("notes", "has " + std::to_string(notes.size()) + " steps, which does not divide the longest part's " +
                                 std::to_string(steps));
            return std::nullopt;
        }
        // Turn the steps into notes: a start step, a number of held steps and a pitch.
        struct Note {
            std::size_t step;
            std::size_t held;
            float hz;
        };
        std::vector<Note> played;
        bool sounding = false;
        for (std::size_t s = 0; s < steps; ++s) {
            const std::size_t k = s % notes.size();
            if (!notes[k].is_string()) {
                pr.Fail("notes[" + std::to_string(k) + "]", "expected a note name, \"-\", \"=\" or \"x\"");
                return std::nullopt;
            }
            const std::string token = notes[k].get<std::string>();
            if (token == "-") {
                sounding = false;
            } else if (token == "=") {
                // With nothing sounding, at the start or after a rest, the token acts as a rest.
                // At the start of a repeat it extends the note that ended the previous pass.
                if (sounding) played.back().held += 1;
            } else if (token == "x") {
                // Plays the part's own frequency, 440 Hz if none is given, and is not affected by
                // "transpose".
                played.push_back({s, 1, tone.freq});
                sounding = true;
            } else if (auto midi = ParseNote(token)) {
                const float hz = NoteHz(*midi + transpose);
                // Checked after transposing, so a valid name can still fail: C9 is 8372 Hz, and
                // raised by 24 semitones it passes half of 44100.
                if (hz > sampleRate / 2.0f || hz < 1.0f) {
                    pr.Fail("notes[" + std::to_string(k) + "]", "note '" + token + "' is out of range");
                    return std::nullopt;
                }
                played.push_back({s, 1, hz});
                sounding = true;
            } else {
                pr.Fail("notes[" + std::to_string(k) + "]",
                        "unknown note '" + token + "' (a name like \"C4\", \"F#3\", \"Bb2\", or \"-\", \"=\", \"x\")");
                return std::nullopt;
            }
        }
        // One generator serves the whole part, so successive drum hits draw different noise, yet
        // each build repeats the same sequence.
        Noise noise(SubSeed(seed, p));
        const auto release =
            static_cast<std::size_t>(std::llround(static_cast<double>(tone.envelope.release) * sampleRate));
        for (const Note& n : played) {
            // The tokens have been parsed by now, so Check has already caught bad notes without
            // rendering any.
            if (!render) break;
            if (cancel && *cancel) return std::nullopt;
            const std::size_t first = stepSample(n.step);
            // Difference of two rounded positions, so a note's gate ends exactly on the sample
            // where the next step begins.
            const std::size_t gate = stepSample(n.step + n.held) - first;
            // Adding the release to the span makes the envelope start falling right at the end of
            // the gate. With loop set, the tail then wraps onto the clip's start; otherwise
            // whatever passes the end is dropped.
            Render(mix, first, gate + release, tone, n.hz, n.hz * sweep, noise, loop, sampleRate);
        }
    }
    return Finish(name, mix, volume, sampleRate);
}

}  // namespace

float Envelope::LevelAt(float t, float span) const {
    // Written as negations so that a NaN time or span also gives 0.
    if (!(t >= 0.0f) || !(t < span)) return 0.0f;
    auto held = [this](float x) {
        // An attack of 0 fails this test and so never divides by zero; the decay below works the
        // same way.
        if (x < attack) return x / attack;
        x -= attack;
        if (x < decay) return 1.0f - (1.0f - sustain) * (x / decay);
        return sustain;
    };
    const float gate = std::max(0.0f, span - release);
    if (t < gate) return held(t);
    // The release falls from the level reached at the gate, so a note let go during its attack
    // does not jump. With attack 0.1, decay 0.1, sustain 0.5, release 0.2 and span 1, the gate is
    // at 0.8 and the level at 0.9 is 0.5 * 0.5 = 0.25.
    const float from = held(gate);
    return release > 0.0f ? std::max(0.0f, from * (1.0f - (t - gate) / release)) : 0.0f;
}

std::optional<AudioClip> Synth::Build(const std::string& name, const json& recipe, const std::string& file,
                                      ContentError& error, int sampleRate, const std::atomic<bool>* cancel) {
    return Make(name, recipe, file, error, sampleRate, true, cancel);
}

bool Synth::Check(const std::string& name, const json& recipe, const std::string& file, ContentError& error,
                  int sampleRate) {
    return Make(name, recipe, file, error, sampleRate, false, nullptr).has_value();
}

std::optional<AudioClip> Synth::Make(const std::string& name, const json& recipe, const std::string& file,
                                     ContentError& error, int sampleRate, bool render,
                                     const std::atomic<bool>* cancel) {
    ContentReader r(error, file, name);
    try {
        if (sampleRate < 8000 || sampleRate > 192000) {
            r.Fail("", "unsupported sample rate " + std::to_string(sampleRate));
            return std::nullopt;
        }
        if (!recipe.is_object()) {
            r.Fail("", "expected a recipe object");
            return std::nullopt;
        }
        // "bpm" alone decides the kind, so a recipe mixing it with "length" fails as a pattern
        // with an unknown field.
        if (recipe.contains("bpm")) return BuildPattern(name, recipe, r, sampleRate, render, cancel);
        return BuildSound(name, recipe, r, sampleRate, render, cancel);
    } catch (const std::exception& e) {
        // Exceptions from the JSON library and failed allocations end up here, reported against
        // the clip like any other recipe error.
        r.Fail("", std::string("cannot build the clip: ") + e.what());
        return std::nullopt;
    }
}

}  // namespace bf
