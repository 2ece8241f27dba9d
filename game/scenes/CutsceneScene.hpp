#pragma once
// The four stories told between the story waves: after wave 10, 30, 60 and 100, each a few
// illustrated panels with their captions, the story's music and the way back to the village.
#include "engine/core/Engine.hpp"

namespace game {

// number 1 to 4: the story after wave 10, 30, 60 or 100 (anything else tells the first).
void BuildCutscene(engine::Scene& scene, int number);

}  // namespace game
