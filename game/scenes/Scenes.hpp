#pragma once
// Every scene of the game, registered by name.
#include <string>

#include "engine/core/Engine.hpp"

namespace game {

void RegisterScenes(engine::SceneRegistry& registry);
// The scene a run starts in when none is asked for.
std::string FirstScene();

}  // namespace game
