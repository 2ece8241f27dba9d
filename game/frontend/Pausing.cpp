/*
 * Finds the hero in the loaded scene and, unless he is paused, switches the touch controls off
 * before hero->PauseGame().
 */
#include "game/frontend/Pausing.hpp"

#include "game/hero/PlayerControl.hpp"
#include "game/level/GAMEController.hpp"

namespace game {

void PauseIfPlaying(engine::Engine& engine) {
    if (!engine.HasScene()) return;
    auto* hero = engine.CurrentScene().FindObjectOfType<PlayerControl>();
    if (!hero || hero->paused) return;
    if (hero->gamecontroller) hero->gamecontroller->DisableTouchControls();
    hero->PauseGame();
}

}  // namespace game
