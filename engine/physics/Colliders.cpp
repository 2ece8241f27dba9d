/*
 * Computes world shapes for box and circle colliders and caches the inputs they came from.
 * Enabling a collider adds it to the physics world and disabling removes it. TakeShape reads a
 * shape and records its inputs, which ShapeHolds later compares to tell whether another read is
 * needed. The body lookup has its own cache, keyed by the hierarchy version.
 */
#include "engine/physics/Colliders.hpp"

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace engine {

const std::string& Collider::Tag() const { return Object().Tag(); }

Rigidbody* Collider::AttachedBody() const {
    // Contacts ask for the body twice a pair; the hierarchy seldom changes between them.
    if (m_bodyVersion != GameObject::HierarchyVersion()) {
        // A null result is cached too, so a collider without a body does not search again until
        // the version changes.
        m_body = Object().GetInParents<Rigidbody>();
        m_bodyVersion = GameObject::HierarchyVersion();
    }
    return m_body;
}

GameObject& Collider::BodyObject() const {
    Rigidbody* body = AttachedBody();
    return body ? body->Object() : Object();
}

Vec2 Collider::WorldCenter() const { return Object().TransformPoint(offset); }

ColliderShape Collider::TakeShape() {
    const ColliderShape s = WorldShape();
    m_shapeKept = std::isfinite(s.x) && std::isfinite(s.y) && std::isfinite(s.halfWidth) &&
                  std::isfinite(s.halfHeight) && std::isfinite(s.radius);
    for (int i = 0; i < 3; ++i) m_kept[i] = InputWord(i);
    m_keptAt = GameObject::TransformClock();
    return s;
}

void Collider::OnEnable() { GetEngine().Physics().AddCollider(*this); }
void Collider::OnDisable() { GetEngine().Physics().RemoveCollider(*this); }

ColliderShape BoxCollider::WorldShape() const {
    const Vec2 scale = Object().WorldScale();
    const Vec2 c = WorldCenter();
    ColliderShape s;
    s.kind = ShapeKind::Box;
    s.x = c.x;
    s.y = c.y;
    // Half extents stay non-negative under mirroring: size 2 at scale -3 gives 3.
    s.halfWidth = std::fabs(size.x * scale.x) * 0.5f;
    s.halfHeight = std::fabs(size.y * scale.y) * 0.5f;
    s.isTrigger = isTrigger;
    s.layer = layer;
    s.meets = meets;
    return s;
}

ColliderShape CircleCollider::WorldShape() const {
    const Vec2 scale = Object().WorldScale();
    const Vec2 c = WorldCenter();
    ColliderShape s;
    s.kind = ShapeKind::Circle;
    s.x = c.x;
    s.y = c.y;
    // A circle stays a circle under uneven scale by taking the larger axis: radius 0.5 at scale
    // (2, -3) gives 1.5.
    s.radius = radius * std::fmax(std::fabs(scale.x), std::fabs(scale.y));
    s.isTrigger = isTrigger;
    s.layer = layer;
    s.meets = meets;
    return s;
}

}  // namespace engine
