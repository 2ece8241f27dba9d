#pragma once
// The kingdom's army: the unit templates (foot soldiers of five levels, archers and the ballista)
// and the three training buildings in the village.
#include "engine/core/Engine.hpp"

namespace game {

class GAMEController;

void BuildArmy(engine::Scene& scene, GAMEController& gc);

}  // namespace game
