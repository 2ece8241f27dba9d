#pragma once
// The scene the game opens with: the studio's logo with a saying, then the illustrated intro with
// its music, then the main menu.
#include "engine/core/Engine.hpp"

namespace game {

void BuildIntro(engine::Scene& scene);

}  // namespace game
