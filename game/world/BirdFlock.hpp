#pragma once
// Sends a bird across the sky now and then: each sets off just outside the view on a random side and
// flies straight across (Bird1). A bird far past the camera or beyond the level is taken away and,
// after a pause, another sets off, so birds never pile up and the sky never stays empty for long.
// Birds are kept by weak handles: one removed by anyone else simply drops out of the list.
#include <memory>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Template.hpp"

namespace game {

class Bird1;

class BirdFlock final : public engine::Behaviour {
public:
    ENGINE_CALLS();

    // Makes one bird: a root with Bird1 and a child "Picture" that draws it (the flock sets the
    // picture's height above the flight line).
    std::shared_ptr<const engine::Template> bird;
    engine::Handle<engine::GameObject> cameraTransform;  // the main camera; found at start when empty
    int maxBirds = 3;
    float pauseMin = 3, pauseMax = 9;          // seconds of game time between two birds setting off
    float startOutside = 9;                    // a new bird sets off this far from the camera's x
    float goneBeyond = 26;                     // and is taken away this far past it, on its way out
    float levelLeft = -80, levelRight = 230;   // or once it is beyond the level
    float altitudeMin = 4.8f, altitudeMax = 6.6f;  // the picture's height over the flight line
    float speedMin = 0.03f, speedMax = 0.055f;     // world units per fixed step
    float bobMin = 1.6f, bobMax = 3.2f;            // radians per second
    float amplMin = 0.12f, amplMax = 0.35f;
    // The flock's own dice, seeded by the scene, so the game's draws stay as they were.
    engine::Random dice{1};

    std::vector<engine::Handle<Bird1>> birds;

    void OnStart() override;
    void OnUpdate() override;
    void SendBird();  // called by name after each pause

private:
    void Schedule();
};

}  // namespace game
