#pragma once
// The wave loop of the level: the wave controller with its spawners, the between-wave countdown and
// its panel.
#include "engine/core/Engine.hpp"

namespace game {

class GAMEController;

// `winter`: the winter village's six bosses.
void BuildWaveSystem(engine::Scene& scene, GAMEController& gc, bool winter = false);

}  // namespace game
