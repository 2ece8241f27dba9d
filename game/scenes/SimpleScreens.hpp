#pragma once
// The pages around the level: the main menu, game over and the four story
// pages between the story waves. Each is a title, a line about where the game stands, and a way on
// by keyboard, game-pad, mouse or touch.
#include "engine/core/Engine.hpp"

namespace game {

void BuildMainMenu(engine::Scene& scene);
void BuildGameOver(engine::Scene& scene);

}  // namespace game
