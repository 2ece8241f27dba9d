#pragma once
// The level's overlays that stop the game: the pause panel (`pauseGame`), the encyclopedia
// (`encyclopedia`) and the tutorial pages (`turorialC`), all built hidden and set on the level
// controller. Laid out in reference pixels of 1280x720 with the pixel font at sizes that are
// never drawn larger, against the page, than at 1280x720 (see the sizes below).
#include "engine/core/Engine.hpp"

namespace engine {
class Button;
}

namespace game {

class GAMEController;

void BuildOverlays(engine::Scene& scene, GAMEController& gc);

// One more button of the pause panel, inserted at `index` of its list (0 is resume): the panel
// spaces its buttons itself each time it opens. `callName` is an operation of the panel's object.
engine::Button& AddPauseButton(engine::Scene& scene, GAMEController& gc, const char* label, const char* callName,
                               int index);

}  // namespace game
