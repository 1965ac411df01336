// The process-wide random generator; one seed reproduces a whole run.
#pragma once

#include <cstdint>

namespace eng {

class Random {
public:
    static void Seed(std::uint64_t seed);
    static std::uint64_t CurrentSeed() { return seed_; }
    // Uniform integer in [min, max); returns min when the range is empty.
    static int Range(int min, int max);
    // Uniform float in [min, max], both ends included.
    static float Range(float min, float max);
    // Uniform float in [0, 1].
    static float Value();
    static std::uint64_t NextU64();

private:
    static inline std::uint64_t seed_ = 1;
    static inline std::uint64_t s_[4] = {0x9E3779B97F4A7C15ull, 0xBF58476D1CE4E5B9ull, 0x94D049BB133111EBull,
                                         0x2545F4914F6CDD1Dull};
};

}  // namespace eng
