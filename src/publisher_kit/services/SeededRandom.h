// A small generator of its own, so the stand-in services never disturb the game's random sequence.
#pragma once

#include <cstdint>

namespace Quorrel::Bundles::Internal::kitsvc {

class SeededRandom {
public:
    explicit SeededRandom(std::uint64_t seed) : state_(seed ^ 0x6B69747376635F31ull) {}
    // Uniform in [0, 1).
    double Next01() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }
    // True with the given probability.
    bool Chance(double probability) { return Next01() < probability; }

private:
    std::uint64_t Next() {  // splitmix64
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    std::uint64_t state_;
};

}  // namespace Quorrel::Bundles::Internal::kitsvc
