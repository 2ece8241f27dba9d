/*
 * Fills the scene registry with builders keyed by name, so a scene can be built from its string
 * alone; both levels share one builder and differ only in the winter flag.
 */
#include "game/scenes/Scenes.hpp"

#include "game/scenes/IntroScene.hpp"
#include "game/scenes/CutsceneScene.hpp"
#include "game/scenes/LevelScene.hpp"
#include "game/scenes/LoadLevelScene.hpp"
#include "game/scenes/SimpleScreens.hpp"

namespace game {

void RegisterScenes(engine::SceneRegistry& registry) {
    // An empty stage: the engine running with nothing in it.
    registry.Register("Empty", [](engine::Scene&) {});
    registry.Register("Level", [](engine::Scene& s) { BuildLevel(s, false); });
    registry.Register("LevelWinter", [](engine::Scene& s) { BuildLevel(s, true); });
    registry.Register("Intro", BuildIntro);  // the logo, then the intro
    registry.Register("MainMenu", BuildMainMenu);
    registry.Register("LoadLevel", BuildLoadLevel);
    registry.Register("GameOver", BuildGameOver);
    // Registers Cutscene1 to Cutscene4. The lambda copies n, because the loop variable is gone by
    // the time a builder runs later.
    for (int n = 1; n <= 4; ++n)
        registry.Register("Cutscene" + std::to_string(n), [n](engine::Scene& s) { BuildCutscene(s, n); });
}

std::string FirstScene() { return "Intro"; }

}  // namespace game
