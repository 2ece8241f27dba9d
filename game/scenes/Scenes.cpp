#include "game/scenes/Scenes.hpp"

#include "game/scenes/LevelScene.hpp"

namespace game {

void RegisterScenes(engine::SceneRegistry& registry) {
    // An empty stage: the engine running with nothing in it.
    registry.Register("Empty", [](engine::Scene&) {});
    registry.Register("Level", [](engine::Scene& s) { BuildLevel(s, false); });
    registry.Register("LevelWinter", [](engine::Scene& s) { BuildLevel(s, true); });
}

std::string FirstScene() { return "Level"; }

}  // namespace game
