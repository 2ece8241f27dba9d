#include "game/world/Bird1.hpp"

#include <cmath>

namespace game {

void Bird1::OnStart() { tempPosition = Object().Position(); }

// Unscaled time is the engine's own clock, not the wall clock: a headless run with the same script
// sees the same heights.
void Bird1::OnFixedStep() {
    tempPosition.x += horSpeed;
    tempPosition.y = ampl * float(std::sin(double(verSpeed) * GetTime().UnscaledTime()));
    Object().SetPosition(tempPosition);
}

}  // namespace game
