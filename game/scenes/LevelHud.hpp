#pragma once
// The level's head-up display: gold and income, the wave banner, life, spears, people counts, the
// error line, the touch buttons' stand-ins, and the overlays that stop the game (OverlaySetup.hpp).
#include "engine/core/Engine.hpp"

namespace game {

class GAMEController;

void BuildHud(engine::Scene& scene, GAMEController& gc);

}  // namespace game
