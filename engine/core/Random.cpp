/*
 * Produces a repeatable random sequence: Seed expands one number into the generator's state,
 * NextU64 advances it, and the Range and Value helpers each draw from it. Adding or removing a
 * draw therefore shifts the results that follow.
 */
#include "engine/core/Random.h"

namespace eng {
namespace {
std::uint64_t SplitMix(std::uint64_t& x) {
    std::uint64_t z = (x += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(std::uint64_t seed) {
    seed_ = seed;
    std::uint64_t x = seed;
    // SplitMix advances x on each call, so the words differ and even seed 0 avoids the all-zero
    // state, which xoshiro can never leave.
    for (auto& s : s_) s = SplitMix(x);
}

// xoshiro256**: the same sequence on every platform, unlike the standard distributions.
std::uint64_t Random::NextU64() {
    std::uint64_t result = Rotl(s_[1] * 5, 7) * 9;
    std::uint64_t t = s_[1] << 17;
    s_[2] ^= s_[0];
    s_[3] ^= s_[1];
    s_[1] ^= s_[2];
    s_[0] ^= s_[3];
    s_[2] ^= t;
    s_[3] = Rotl(s_[3], 45);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    // max is exclusive. Widening to 64 bits first keeps spans beyond the int range from
    // overflowing.
    std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(max) - min);
    // Rejection keeps the draw unbiased.
    std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    std::uint64_t r;
    do r = NextU64();
    while (r >= limit);
    return static_cast<int>(min + static_cast<std::int64_t>(r % span));
}

// The top 24 bits divided by 2^24 - 1 include both 0 and 1.
float Random::Value() { return static_cast<float>((NextU64() >> 40) / double((1ull << 24) - 1)); }

float Random::Range(float min, float max) { return min + (max - min) * Value(); }

}  // namespace eng
