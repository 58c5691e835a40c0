#pragma once
// The one seedable generator for gameplay. A fixed seed gives a repeatable battle.
// Ranges follow the game's rules: integers are drawn in [a, b) (b excluded), floats in [a, b] (both ends).
#include <cstdint>

namespace bf {

class Random {
public:
    explicit Random(std::uint64_t seed = 0x5eed);
    void Seed(std::uint64_t seed);

    // An integer in [a, b); returns a when b <= a.
    int Range(int a, int b);
    // A float in [a, b], both ends reachable; returns a when b <= a.
    float Range(float a, float b);
    // A float in [0, 1].
    float Value();
    std::uint64_t NextU64();

private:
    std::uint64_t s_[4];
};

}  // namespace bf
