/*
 * Steps a body's object and detects when a step changed nothing. Integrate uses up the force and
 * move target gathered since the last step and writes the object's position. If place and velocity
 * come out bit for bit the same, it records what StillAtRest compares later.
 */
#include "engine/physics/Rigidbody.hpp"

#include <cmath>
#include <cstring>

#include "engine/core/Assert.hpp"
#include "engine/core/Engine.hpp"
#include "engine/physics/PhysicsWorld.hpp"

namespace engine {

Vec2 Rigidbody::Position() const { return Object().Position().XY(); }

void Rigidbody::OnEnable() { GetEngine().Physics().AddBody(*this); }
// Pending force and target are dropped, but velocity is kept for the next enable.
void Rigidbody::OnDisable() {
    GetEngine().Physics().RemoveBody(*this);
    m_force = {};
    m_hasTarget = false;
    m_resting = false;
}

namespace {
bool Same(Vec3 a, Vec3 b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }
bool Same(Vec2 a, Vec2 b) { return std::memcmp(&a, &b, sizeof(Vec2)) == 0; }
}  // namespace

void Rigidbody::Integrate(float dt, Vec2 gravity, uint64_t step) {
    const bool pushed = m_hasTarget || !Same(m_force, Vec2{});
    const Vec3 localBefore = Object().LocalPosition();
    const Vec2 velocityBefore = velocity;
    Vec2 pos = Position();
    if (m_hasTarget) {
        pos = m_target;
    } else {
        if (kind == Kind::Dynamic) {
            const float invMass = mass > 0 ? 1.0f / mass : 1.0f;
            // Velocity changes before the place does: from rest without drag, -9.81 over 0.02 s
            // gives -0.1962, then a move of -0.003924.
            velocity += (gravity * gravityScale + m_force * invMass) * dt;
            velocity *= 1.0f / (1.0f + dt * linearDrag);
        }
        pos += velocity * dt;
    }
    // Applies to move targets and kinematic bodies too. Zeroing the fall lets a body lying on the
    // floor end the step unchanged and rest.
    if (hasFloor && pos.y < floorY) {
        pos.y = floorY;
        if (velocity.y < 0) velocity.y = 0;
    }
    m_force = {};
    m_hasTarget = false;
    Object().SetPosition(Vec3{pos, Object().Position().z});
    m_resting = step != 0 && !pushed && Same(Object().LocalPosition(), localBefore) && Same(velocity, velocityBefore);
    if (m_resting) {
        ENGINE_ASSERT(reinterpret_cast<const unsigned char*>(&floorY + 1) ==
                          reinterpret_cast<const unsigned char*>(&kind) + SETTINGS_BYTES,
                      "a body's settings are kept as the bytes from kind to floorY");
        std::memcpy(m_restSettings, &kind, SETTINGS_BYTES);
        m_restStep = step;
        // Read after SetPosition, so this step's own write is not taken for a later change.
        m_restAt = GameObject::TransformClock();
    }
}

Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta) {
    const Vec2 d = target - current;
    const float dist = d.Length();
    // With a negative maxDelta, only the zero test prevents a division by zero.
    if (dist <= maxDelta || dist == 0) return target;
    return current + d * (maxDelta / dist);
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

}  // namespace engine
