#pragma once
// A chicken in its pen: walks to a random spot along the pen, rests there 2 to 5 s (pecking), then
// picks the next spot by a delayed call to "ResetDestionation". A chicken set `pecking` in the scene
// only pecks, at its own slow pace, and never moves. The picture faces left unmirrored, so the
// chicken is mirrored (negative x scale) while it faces right.
#include "engine/core/Engine.hpp"
#include "engine/core/Random.hpp"

namespace engine {
class Animator;
class Rigidbody;
class SpriteRenderer;
}  // namespace engine

namespace game {

class ChickenController final : public engine::Behaviour {
public:
    ENGINE_CALLS();

    float speedS = 0.65f;  // walking speed, world units a second
    float speed = 0.65f;   // current speed
    bool moving = true;
    engine::Rigidbody* rb = nullptr;        // our own body (kinematic), taken at creation
    engine::Animator* anim = nullptr;       // bool "walk"; its playback speed
    engine::SpriteRenderer* sp = nullptr;
    engine::Vec3 destination;
    engine::Vec2 localScale{1, 1};
    bool flipLeft = false;
    float randomSec = 0;   // length of the current rest, seconds of game time
    bool pecking = false;  // set in the scene before creation

    // The pen the chicken walks in: destinations are drawn along x in [penLeft, penRight] at height penY.
    float penLeft = 14, penRight = 24, penY = 0.9f;
    // The chickens' own dice, seeded by the scene, so that they never take a draw from the game's.
    engine::Random dice{1};

    void OnCreate() override;
    void OnFixedStep() override;
    void ResetDestionation();  // called by name after each rest
    void FlipControl();
};

}  // namespace game
