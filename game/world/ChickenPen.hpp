#pragma once
// The pen's voice: now and then one of its hens clucks, only while the camera is near enough for the
// player to see the pen, and never while the game is paused (the pauses are game time).
#include "engine/core/Engine.hpp"
#include "engine/core/Random.hpp"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class ChickenPen final : public engine::Behaviour {
public:
    ENGINE_CALLS();

    engine::AudioSource* aud = nullptr;  // on our own object
    const engine::AudioClip* cluck = nullptr;
    engine::Handle<engine::GameObject> cameraTransform;  // the main camera; found at start when empty
    float hearing = 9;                 // world units between the camera and the pen's middle
    float pauseMin = 6, pauseMax = 16; // seconds of game time between two clucks
    int cluckCount = 0;                // clucks heard so far
    engine::Random dice{1};            // the pen's own dice, seeded by the scene

    void OnStart() override;
    void Cluck();  // called by name after each pause
};

}  // namespace game
