#include "game/scenes/WaveSetup.hpp"

#include "game/level/GAMEController.hpp"
#include "game/waves/WaveController.hpp"

namespace game {

void BuildWaveSystem(engine::Scene& scene, GAMEController& gc) {
    auto& waves = scene.CreateObject("WaveController");
    gc.waveC = &waves.Add<WaveController>();
}

}  // namespace game
