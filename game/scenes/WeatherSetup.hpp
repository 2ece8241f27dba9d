#pragma once
// The level's weather objects: the wind that gusts all through the level, and the storm its bosses
// bring (a thunderstorm in summer, heavy snow in winter, where a light snowfall never stops).
#include "engine/core/Engine.hpp"

namespace game {

class GAMEController;
class PlayerControl;

// After the camera and the hero exist; hands the storm to the level controller (`rain` or `snow2`)
// and the wind's material to it (`windMat`).
void BuildWeather(engine::Scene& scene, engine::GameObject& camera, GAMEController& gc, PlayerControl& hero,
                  bool winter);

}  // namespace game
