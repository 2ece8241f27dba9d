#include "game/scenes/SimpleScreens.hpp"

#include "game/scenes/MenuSetup.hpp"
#include "game/waves/WaveController.hpp"

namespace game {

namespace {
// The one note the level leaves behind: how far the kingdom came. Read once, then dropped; the page
// keeps a copy of its own that stays with it (the state report reads it).
int TakeWaveReached(engine::Scene& scene) {
    int wave = 0;
    bool found = false;
    for (WaveReachedNote* note : scene.FindObjectsOfType<WaveReachedNote>()) {
        wave = note->waveId;
        found = true;
        scene.Remove(note->Object());
    }
    if (found) scene.CreateObject("WaveReached").Add<WaveReachedNote>().waveId = wave;
    return wave;
}
}  // namespace

void BuildMainMenu(engine::Scene& scene) {
    TakeWaveReached(scene);
    BuildButtonsMenu(scene);
}

void BuildGameOver(engine::Scene& scene) { BuildGameOverScreen(scene, TakeWaveReached(scene)); }

}  // namespace game
