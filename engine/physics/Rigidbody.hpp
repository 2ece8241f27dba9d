#pragma once
// Bodies move their object in the fixed step: dynamic bodies by velocity, forces and gravity, kinematic
// bodies only where they are told (MovePosition, or velocity without forces). There are no solid
// collisions: the game meets itself through trigger contacts.
#include "engine/core/Behaviour.hpp"
#include "engine/core/Vec2.hpp"

namespace engine {

class Rigidbody final : public Behaviour {
public:
    enum class Kind { Dynamic, Kinematic };
    Kind kind = Kind::Dynamic;
    float mass = 1;
    float linearDrag = 0;     // velocity *= 1 / (1 + drag * dt) each step
    float gravityScale = 1;   // times the world gravity, (0, -9.81) by default
    Vec2 velocity;
    // Without solid collisions a falling body needs a floor: below floorY it stops falling.
    bool hasFloor = false;
    float floorY = 0;

    bool IsKinematic() const { return kind == Kind::Kinematic; }
    void SetKinematic(bool kinematic) { kind = kinematic ? Kind::Kinematic : Kind::Dynamic; }
    void AddForce(Vec2 force) { m_force += force; }  // for the next step; newtons on `mass`
    // A kinematic move: the body is at `position` after the next fixed step.
    void MovePosition(Vec2 position) { m_target = position; m_hasTarget = true; }
    Vec2 Position() const;

    void OnEnable() override;
    void OnDisable() override;

    // Called by the physics world once per fixed step.
    void Integrate(float dt, Vec2 gravity);

private:
    Vec2 m_force;
    Vec2 m_target;
    bool m_hasTarget = false;
};

// The point `maxDelta` closer from `current` to `target`, not beyond it.
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta);
float MoveTowards(float current, float target, float maxDelta);

}  // namespace engine
