#pragma once
// A look at the art in the engine: camera, sky, far hills, trees, ground, the hero idling, coins,
// a sign text over the world and a HUD line, a button and drifting pollen. For developers: tools/
// showcase builds it; the game may register it under a name of its own.
//
// The builder takes the pictures from the engine's ArtLibrary service
// (engine.Provide<game::art::ArtLibrary>(&art)); without it only the camera and texts appear.
#include "engine/core/Scene.hpp"

namespace game {

void BuildShowcase(engine::Scene& scene);

}  // namespace game
