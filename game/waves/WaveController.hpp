#pragma once
// The wave number and the spawner of the level.
#include "engine/core/Engine.hpp"

namespace game {

class WaveController final : public engine::Behaviour {
public:
    int waveId = 0;  // the current wave; 0 before the first
};

}  // namespace game
