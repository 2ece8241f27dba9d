#include "engine/physics/Rigidbody.hpp"

#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

Vec2 Rigidbody::Position() const { return Object().Position().XY(); }

void Rigidbody::OnEnable() { GetEngine().Physics().AddBody(*this); }
void Rigidbody::OnDisable() {
    GetEngine().Physics().RemoveBody(*this);
    m_force = {};
    m_hasTarget = false;
}

void Rigidbody::Integrate(float dt, Vec2 gravity) {
    Vec2 pos = Position();
    if (m_hasTarget) {
        pos = m_target;
    } else {
        if (kind == Kind::Dynamic) {
            const float invMass = mass > 0 ? 1.0f / mass : 1.0f;
            velocity += (gravity * gravityScale + m_force * invMass) * dt;
            velocity *= 1.0f / (1.0f + dt * linearDrag);
        }
        pos += velocity * dt;
    }
    if (hasFloor && pos.y < floorY) {
        pos.y = floorY;
        if (velocity.y < 0) velocity.y = 0;
    }
    m_force = {};
    m_hasTarget = false;
    Object().SetPosition(Vec3{pos, Object().Position().z});
}

Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
    const Vec2 d = target - current;
    const float dist = d.Length();
    if (dist <= maxDelta || dist == 0) return target;
    return current + d * (maxDelta / dist);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace engine
