#pragma once
// Shapes for the trigger pass's tests, and the overlap rules written out plainly as the brute-force
// reference those tests check the pass against.
#include <algorithm>
#include <cmath>
#include <cstdint>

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

}  // namespace trigger_shapes
