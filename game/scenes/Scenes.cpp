#include "game/scenes/Scenes.hpp"

namespace game {

void RegisterScenes(engine::SceneRegistry& registry) {
    // An empty stage: the engine running with nothing in it.
    registry.Register("Empty", [](engine::Scene&) {});
}

std::string FirstScene() { return "Empty"; }

}  // namespace game
