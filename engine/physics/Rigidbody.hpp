#pragma once
// Bodies move their object in the fixed step: dynamic bodies by velocity, forces and gravity, kinematic
// bodies only where they are told (MovePosition, or velocity without forces). There are no solid
// collisions: the game meets itself through trigger contacts.
#include <cstdint>
#include <cstring>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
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

    // Called by the physics world once per fixed step; `step` as for StillAtRest (0: none, the body
    // is not taken as resting).
    void Integrate(float dt, Vec2 gravity, uint64_t step = 0);
    // The step would change nothing (see below): the world skips Integrate. `step` names the step's
    // length and gravity (the world counts their changes).
    bool StillAtRest(uint64_t step) const {
        uint64_t force;
        std::memcpy(&force, &m_force, sizeof force);
        return m_resting && step == m_restStep && (force | uint64_t(m_hasTarget)) == 0 &&
               std::memcmp(&kind, m_restSettings, SETTINGS_BYTES) == 0 && Object().TransformUnchangedSince(m_restAt);
    }

private:
    // A step that changed nothing (no move asked, no force, the place and velocity came out the same
    // to the bit) changes nothing again while everything it was worked out from stays the same: the
    // settings (the public fields from `kind` to `floorY`, kept as bytes), the step and gravity, and
    // the transforms of the body's object and of its parents.
    static constexpr size_t SETTINGS_BYTES = 32;
    Vec2 m_force;
    Vec2 m_target;
    bool m_hasTarget = false;
    bool m_resting = false;
    unsigned char m_restSettings[SETTINGS_BYTES] = {};
    uint64_t m_restStep = 0;
    uint64_t m_restAt = 0;  // the transform clock after that step
};

// The point `maxDelta` closer from `current` to `target`, not beyond it.
Vec2 MoveTowards(Vec2 current, Vec2 target, float maxDelta);
float MoveTowards(float current, float target, float maxDelta);

}  // namespace engine
