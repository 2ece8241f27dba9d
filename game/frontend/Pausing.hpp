#pragma once
#include "engine/core/Engine.hpp"

namespace game {

// Opens the pause menu of a running level, as the Exit key would (a lost window focus, a phone
// sending the game to the background). Nothing when no level runs or it is already paused.
void PauseIfPlaying(engine::Engine& engine);

}  // namespace game
