#pragma once
// The screens around the level: the main menu and game over (built in MenuSetup). Both take the
// note of the wave the kingdom reached that a level leaves behind.
#include "engine/core/Engine.hpp"

namespace game {

void BuildMainMenu(engine::Scene& scene);
void BuildGameOver(engine::Scene& scene);

}  // namespace game
