#pragma once
// The village's people: the six houses with their villagers, and the healer tent.
#include "engine/core/Engine.hpp"

namespace game {

class GAMEController;

void BuildVillage(engine::Scene& scene, GAMEController& gc);

}  // namespace game
