#pragma once
// A bird crossing the sky: every fixed step it flies `horSpeed` along x and bobs to
// `ampl` x sin(`verSpeed` x the real seconds since the game started), so its height does not depend
// on where it set off and a paused or fast-forwarded game does not change the bobbing's phase. The
// object is the bird's flight line; its picture is a child drawn at the bird's altitude above it.
#include "engine/core/Engine.hpp"

namespace game {

class Bird1 final : public engine::Behaviour {
public:
    float horSpeed = 0.04f;  // world units per fixed step; negative flies left
    float verSpeed = 2.0f;   // radians per second of real time
    float ampl = 0.25f;      // world units
    engine::Vec3 tempPosition;

    void OnStart() override;
    void OnFixedStep() override;
};

}  // namespace game
