#pragma once
// A finished sound in memory: mono, signed 16-bit PCM at a fixed sample rate. Clips are built once at
// start-up by the Synth and then shared (read-only) by the clip bank and the backends.
#include <cstdint>
#include <string>
#include <vector>

namespace bf {

struct AudioClip {
    std::string name;                   // the name the game plays it by ("archer_fire")
    int sampleRate = 44100;             // samples per second
    std::vector<std::int16_t> samples;  // mono frames, in order

    // Length in seconds (samples / sampleRate); 0 for an empty clip.
    double Seconds() const {
        return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
    }
};

}  // namespace bf
