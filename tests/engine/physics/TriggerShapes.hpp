#pragma once
// Shapes for the trigger pass's tests, and the overlap rules written out plainly as the brute-force
// reference those tests check the pass against.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "engine/physics/TriggerWorld.hpp"

namespace trigger_shapes {

using engine::ColliderShape;
using engine::ShapeKind;

inline ColliderShape Circle(float x, float y, float r, bool trigger = true) {
    ColliderShape s;
    s.kind = ShapeKind::Circle;
    s.x = x;
    s.y = y;
    s.radius = r;
    s.isTrigger = trigger;
    return s;
}

inline ColliderShape Box(float x, float y, float hw, float hh, bool trigger = true) {
    ColliderShape s;
    s.kind = ShapeKind::Box;
    s.x = x;
    s.y = y;
    s.halfWidth = hw;
    s.halfHeight = hh;
    s.isTrigger = trigger;
    return s;
}

inline ColliderShape OnLayer(ColliderShape s, uint8_t layer, uint16_t meets, bool trigger = true) {
    s.layer = layer;
    s.meets = meets;
    s.isTrigger = trigger;
    return s;
}

inline bool ReferenceOverlap(const ColliderShape& a, const ColliderShape& b) {
    if (!a.enabled || !b.enabled || (!a.isTrigger && !b.isTrigger)) return false;
    if (a.layer >= engine::LAYER_COUNT || b.layer >= engine::LAYER_COUNT) return false;
    if (!((a.meets >> b.layer) & 1u) || !((b.meets >> a.layer) & 1u)) return false;
    if (a.kind == ShapeKind::Circle && a.radius <= 0) return false;
    if (b.kind == ShapeKind::Circle && b.radius <= 0) return false;
    const double ax = a.x, ay = a.y, bx = b.x, by = b.y;
    if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Box) {
        return std::abs(ax - bx) < double{a.halfWidth} + b.halfWidth &&
               std::abs(ay - by) < double{a.halfHeight} + b.halfHeight;
    }
    if (a.kind == ShapeKind::Circle && b.kind == ShapeKind::Circle) {
        const double dx = ax - bx, dy = ay - by, r = double{a.radius} + b.radius;
        return dx * dx + dy * dy < r * r;
    }
    const ColliderShape& c = a.kind == ShapeKind::Circle ? a : b;
    const ColliderShape& box = a.kind == ShapeKind::Circle ? b : a;
    const double qx = std::clamp(double{c.x}, double{box.x} - box.halfWidth, double{box.x} + box.halfWidth);
    const double qy = std::clamp(double{c.y}, double{box.y} - box.halfHeight, double{box.y} + box.halfHeight);
    const double dx = c.x - qx, dy = c.y - qy, r = c.radius;
    return dx * dx + dy * dy < r * r;
}

// The draws of the randomized trigger tests.
struct Dice {
    std::mt19937 rng;
    explicit Dice(uint32_t seed) : rng(seed) {}
    float Uniform(float lo, float hi) { return std::uniform_real_distribution<float>{lo, hi}(rng); }
    bool Chance(double p) { return std::bernoulli_distribution{p}(rng); }
    // On a grid of quarters half the time, so that shapes exactly touching are common.
    float Position(float lo, float hi) {
        const float x = Uniform(lo, hi);
        return Chance(0.5) ? std::round(x * 4) / 4 : x;
    }
};

using PairSet = std::set<std::pair<uint32_t, uint32_t>>;

// Every pair of the given colliders (shapes by id) that overlaps, by the plain rules.
inline PairSet AllPairs(const std::vector<uint32_t>& ids, const std::vector<ColliderShape>& shapes) {
    PairSet pairs;
    for (size_t i = 0; i < ids.size(); ++i) {
        for (size_t j = i + 1; j < ids.size(); ++j) {
            const uint32_t a = std::min(ids[i], ids[j]), b = std::max(ids[i], ids[j]);
            if (ReferenceOverlap(shapes[a], shapes[b])) pairs.insert({a, b});
        }
    }
    return pairs;
}

// The pairs a Step must report going from `before` to `now`, sorted by (a, b) as it reports them.
inline void PairChanges(const PairSet& before, const PairSet& now, std::vector<engine::ContactPair>& begun,
                        std::vector<engine::ContactPair>& ended) {
    for (auto [a, b] : now)
        if (!before.count({a, b})) begun.push_back({a, b});
    for (auto [a, b] : before)
        if (!now.count({a, b})) ended.push_back({a, b});
}

}  // namespace trigger_shapes
