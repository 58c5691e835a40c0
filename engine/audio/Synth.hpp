#pragma once
// Builds the game's clips from recipes (content/audio/*.json): mono 16-bit PCM, deterministic (the same
// recipe always gives the same samples; noise comes from a fixed seed per recipe).
//
// A sound recipe:
//   { "length": 0.25, "volume": 0.8, "seed": 3,              length in seconds, volume 0..1, optional seed
//     "layers": [ { tone }, ... ] }                            or the tone fields at the top level
//   tone: "wave" sine|square|triangle|saw|noise, "freq"/"freqEnd" Hz (an exponential sweep over the
//         tone's span; for noise, the rate a new random value is drawn, absent = every sample),
//         "noise" 0..1 (white noise mixed into the tone), "duty" 0.05..0.95 (square), "volume" 0..1,
//         "envelope" {attack, decay, sustain 0..1, release} in seconds, "lowpass" Hz, "vibratoRate" Hz,
//         "vibratoDepth" semitones, "start"/"length" seconds (the tone's span inside the clip; default
//         from start to the clip's end).
//   The clip has exactly round(length * rate) samples.
//
// A pattern (music) recipe:
//   { "bpm": 120, "stepsPerBeat": 2, "volume": 0.7, "loop": true, "seed": 1,
//     "parts": [ { tone fields except start/length/freqEnd, plus "notes": ["C4", "E4", "-", "=", "x"],
//                  "transpose" semitones, "sweep" (end/start pitch ratio over each note) }, ... ] }
//   Each note is one step: a note name ("C4", "F#3", "Bb2"), "-" a rest, "=" holds the previous note one
//   step longer, "x" a hit at the part's "freq" (drums). Parts shorter than the longest repeat; the
//   longest must be a whole multiple of each. A note's envelope releases after its last step, and with
//   "loop" (the default) release tails that pass the end wrap round to the start, so the loop is seamless.
//   The clip has exactly round(steps * 60 / bpm / stepsPerBeat * rate) samples.
//
// Every value is checked: a missing or mistyped field, a value out of range or an unknown field comes
// back as a ContentError naming the file and the field ("archer_fire.layers[1].envelope.attack").
#include <atomic>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioClip.hpp"
#include "engine/content/Content.hpp"

namespace bf {

// Attack, decay, sustain, release; times in seconds, sustain a level in 0..1.
struct Envelope {
    float attack = 0.002f;
    float decay = 0.0f;
    float sustain = 1.0f;
    float release = 0.01f;

    // Level in 0..1 at t seconds into a note lasting span seconds (release included): rises over attack,
    // falls to sustain over decay, holds, and from span - release falls linearly to 0 at span. Outside
    // [0, span) the level is 0.
    float LevelAt(float t, float span) const;
};

class Synth {
public:
    static constexpr int kSampleRate = 44100;

    // Builds the clip `name` from its recipe. `file` is the content file it came from (for errors).
    // On a malformed recipe returns nullopt and fills `error` (file, "<name>.<field path>", message).
    // Never throws.
    // A set `cancel` stops the rendering between two tones or notes (nullopt then, error untouched).
    static std::optional<AudioClip> Build(const std::string& name, const nlohmann::json& recipe,
                                          const std::string& file, ContentError& error,
                                          int sampleRate = kSampleRate, const std::atomic<bool>* cancel = nullptr);
    // Checks the recipe as Build does, without rendering a sample (fast enough for every clip at start-up).
    static bool Check(const std::string& name, const nlohmann::json& recipe, const std::string& file,
                      ContentError& error, int sampleRate = kSampleRate);

private:
    static std::optional<AudioClip> Make(const std::string& name, const nlohmann::json& recipe,
                                         const std::string& file, ContentError& error, int sampleRate, bool render,
                                         const std::atomic<bool>* cancel);
};

}  // namespace bf
