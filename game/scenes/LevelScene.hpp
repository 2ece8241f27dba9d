#pragma once
#include "engine/core/Engine.hpp"

namespace game {

// The village in summer ("Level") or winter ("LevelWinter").
void BuildLevel(engine::Scene& scene, bool winter);

}  // namespace game
