#pragma once
// The engine's seeded generator: the same seed gives the same run.
#include <cstdint>

namespace engine {

class Random {
public:
    explicit Random(uint64_t seed = 1) { Seed(seed); }
    void Seed(uint64_t seed);
    uint64_t Next();
    // Integer in [min, max); returns min when max <= min.
    int Range(int min, int max);
    // Fraction in [min, max], both ends reachable.
    float Range(float min, float max);
    // Fraction in [0, 1].
    float Value() { return Range(0.0f, 1.0f); }

private:
    uint64_t m_state[4]{};
};

}  // namespace engine
