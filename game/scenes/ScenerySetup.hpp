#pragma once
// The level's scenery: the backdrop (sky, clouds, mountains, hills, trees and ground as endless
// strips with parallax), the far buildings that drift behind the village, the birds and the
// chicken pen. None of it takes part in the game: it reads the camera and, for the far buildings
// that keep near their part of the village, whether the hero is there. Its dice are its own, seeded
// from the scene's, so adding it leaves every draw of the game as it was.
#include "engine/core/Engine.hpp"

namespace game {

// The pen's inside and the hens' walking line (a little behind the hero's, so he walks in front).
inline constexpr float PEN_LEFT = 126.0f, PEN_RIGHT = 136.0f, PEN_Y = 0.9f;

// The level's whole scenery, after the camera (it moves after the camera each frame).
void BuildScenery(engine::Scene& scene, engine::GameObject& camera, bool winter);
// Also declared with the level's prefabs: the backdrop alone, for the menu pages as well.
void BuildBackdrop(engine::Scene& scene, engine::GameObject& camera, bool winter);

}  // namespace game
