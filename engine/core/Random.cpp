#include "engine/core/Random.hpp"

namespace bf {
namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

Random::Random(std::uint64_t seed) { Seed(seed); }

void Random::Seed(std::uint64_t seed) {
    for (auto& s : s_) s = SplitMix(seed);
}

// xoshiro256**: small, fast and the same sequence on every platform (unlike std distributions).
std::uint64_t Random::NextU64() {
    const std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    const std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

int Random::Range(int a, int b) {
    if (b <= a) return a;
    const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(b) - a);
    // Multiply-shift maps 32 random bits onto [0, span) without modulo bias worth caring about here.
    const std::uint64_t r = (NextU64() >> 32) * span >> 32;
    return static_cast<int>(a + static_cast<std::int64_t>(r));
}

float Random::Value() {
    // 24 random bits over (2^24 - 1) so that both 0 and 1 can come out.
    const std::uint32_t bits = static_cast<std::uint32_t>(NextU64() >> 40);
    return static_cast<float>(bits) / 16777215.0f;
}

float Random::Range(float a, float b) {
    if (b <= a) return a;
    const float t = Value();
    return t >= 1.0f ? b : a + (b - a) * t;
}

}  // namespace bf
