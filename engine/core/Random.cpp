#include "engine/core/Random.hpp"

namespace engine {
namespace {
uint64_t SplitMix(uint64_t& s) {
    s += 0x9E3779B97F4A7C15ull;
    uint64_t z = s;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::Seed(uint64_t seed) {
    for (auto& s : m_state) s = SplitMix(seed);
}

// xoshiro256**: fast, and good enough for gameplay dice.
uint64_t Random::Next() {
    const uint64_t result = Rotl(m_state[1] * 5, 7) * 9;
    const uint64_t t = m_state[1] << 17;
    m_state[2] ^= m_state[0];
    m_state[3] ^= m_state[1];
    m_state[1] ^= m_state[2];
    m_state[0] ^= m_state[3];
    m_state[2] ^= t;
    m_state[3] = Rotl(m_state[3], 45);
    return result;
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    const uint64_t span = uint64_t(int64_t(max) - int64_t(min));
    // Rejection keeps every value equally likely.
    const uint64_t limit = UINT64_MAX - UINT64_MAX % span;
    uint64_t r;
    do r = Next(); while (r >= limit);
    return int(int64_t(min) + int64_t(r % span));
}

float Random::Range(float min, float max) {
    // 2^24 + 1 equally spaced points from 0 to 1 inclusive, so both ends can come up.
    constexpr uint32_t STEPS = 1u << 24;
    const uint32_t k = uint32_t(Next() % (STEPS + 1));
    const double u = double(k) / double(STEPS);
    return float(double(min) + (double(max) - double(min)) * u);
}

}  // namespace engine
