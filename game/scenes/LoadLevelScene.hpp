#pragma once
// The save-slot screen "LoadLevel": the three slot cards, their erase buttons, the way back, the
// erase and difficulty popups and the loading screen (see LevelSelectController).
#include "engine/core/Engine.hpp"

namespace game {

void BuildLoadLevel(engine::Scene& scene);

}  // namespace game
