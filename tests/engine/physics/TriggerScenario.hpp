#pragma once
// The trigger stress scene shared by the trigger tests and bench/trigger_bench.cpp: a long, low strip
// of circles (attack ranges) and boxes (bodies) sliding back and forth, with batches of circles shrunk
// to radius 0 and grown back. Every number is a float and every draw comes from one SplitMix64, so the
// begin and end counts are the same for every correct implementation.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/physics/TriggerWorld.hpp"

namespace trigger_scenario {

constexpr float BOX_HALF_WIDTH = 0.3f;
constexpr float BOX_HALF_HEIGHT = 0.75f;
constexpr float STEP_SECONDS = 0.02f;
constexpr int RADIUS_PERIOD = 50;  // steps between radius batches

class SplitMix64 {
public:
    explicit SplitMix64(uint64_t seed) : m_state(seed) {}
    uint64_t Next() {
        m_state += 0x9E3779B97F4A7C15ull;
        uint64_t z = m_state;
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // lo + (hi - lo) * u in double, rounded once to float; u in [0, 1) with 53 random bits.
    float Uniform(double lo, double hi) {
        const double u = static_cast<double>(Next() >> 11) * 0x1p-53;
        return static_cast<float>(lo + (hi - lo) * u);
    }

private:
    uint64_t m_state;
};

class Scene {
public:
    // Colliders 0 .. n-1: even ones circles, odd ones boxes.
    explicit Scene(int n) : m_n(n), m_circles(n / 2) {
        SplitMix64 rng{12345};
        for (int i = 0; i < n; ++i) {
            const bool circle = i % 2 == 0;
            x.push_back(rng.Uniform(-55.0, 195.0));
            y.push_back(rng.Uniform(0.0, 2.5));
            v.push_back(rng.Uniform(-3.5, 3.5));
            radius.push_back(circle ? rng.Uniform(0.3, 6.0) : 0.0f);
            engine::ColliderShape shape;
            shape.kind = circle ? engine::ShapeKind::Circle : engine::ShapeKind::Box;
            shape.x = x[i];
            shape.y = y[i];
            shape.halfWidth = circle ? 0.0f : BOX_HALF_WIDTH;
            shape.halfHeight = circle ? 0.0f : BOX_HALF_HEIGHT;
            shape.radius = radius[i];
            ids.push_back(world.Add(shape));
        }
    }

    // Step s = 1, 2, ...: radius batches, motion, then the overlap pass (appending to begun / ended).
    void Step(int s, std::vector<engine::ContactPair>& begun, std::vector<engine::ContactPair>& ended) {
        if (s % RADIUS_PERIOD == 0) ChangeRadii(s / RADIUS_PERIOD);
        for (int i = 0; i < m_n; ++i) {
            const float d = STEP_SECONDS * v[i];
            float moved = x[i] + d;
            if (moved > 195.0f) {
                moved = 390.0f - moved;
                v[i] = -v[i];
            } else if (moved < -55.0f) {
                moved = -110.0f - moved;
                v[i] = -v[i];
            }
            x[i] = moved;
            world.Move(ids[i], moved, y[i]);
        }
        world.Step(begun, ended);
    }

    std::vector<float> x, y, v, radius;  // radius: the original one, 0 for boxes
    std::vector<uint32_t> ids;
    engine::TriggerWorld world;

private:
    void SetBatchRadius(int batch, bool original) {
        const int m = std::max(1, m_circles / 100);
        for (int t = 0; t < m; ++t) {
            const int j = ((batch - 1) * m + t) % m_circles;
            world.Edit(ids[2 * j]).radius = original ? radius[2 * j] : 0.0f;
        }
    }
    void ChangeRadii(int batch) {
        if (batch >= 2) SetBatchRadius(batch - 1, true);
        SetBatchRadius(batch, false);
    }

    int m_n;
    int m_circles;
};

struct Reference {
    int n;
    long long begun, ended, pairsAtEnd;  // begin / end events of steps 101..1100, pairs after 1100
};
inline constexpr Reference REFERENCES[] = {
    {200, 3619, 3608, 502},
    {2000, 362485, 362229, 53947},
    {20000, 35763919, 35767793, 5234511},
};
constexpr int WARMUP_STEPS = 100;
constexpr int MEASURED_STEPS = 1000;

}  // namespace trigger_scenario
