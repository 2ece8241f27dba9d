#pragma once
// The level's four archer towers and the arrow they shoot.
#include <memory>

#include "engine/core/Engine.hpp"
#include "game/buildings/Gun.hpp"

namespace game {

class GAMEController;

// Each tower stands a few units inside a wall, so that its range covers the wall's front, where the
// enemies stop, and a stretch of the road outside it.
inline constexpr float TOWER_X[4] = {-40.5f, 33.5f, 98.5f, 176.0f};

std::shared_ptr<TowerArrowTemplate> MakeTowerArrow();
// The towers, in the level controller's `towers` list in order from left to right.
void BuildTowers(engine::Scene& scene, GAMEController& gc);

}  // namespace game
