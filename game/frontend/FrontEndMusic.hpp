#pragma once
// The end of the front end's music: stops and removes the surviving intro and menu music players,
// when a level loads.
#include "engine/core/Engine.hpp"

namespace game {

void StopFrontEndMusic(engine::Scene& scene);

}  // namespace game
