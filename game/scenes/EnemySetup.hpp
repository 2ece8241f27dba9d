#pragma once
// The enemies of the level: the six kinds' templates, the emperor, and the floor areas.
#include <memory>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Template.hpp"

namespace game {

class GAMEController;

// enemies [0] to [5], the kinds the wave schedule names by number, in summer ("Level") or winter
// ("LevelWinter", the same kinds hardened).
const std::vector<std::shared_ptr<engine::Template>>& EnemyTemplates(bool winter = false);
// The six boss templates of a level (boss ids 0 to 5) in summer ("Level") or winter ("LevelWinter");
// which boss is which id is SeasonBoss (BossSetup.hpp).
const std::vector<std::shared_ptr<engine::Template>>& BossTemplates(bool winter = false);

// The emperor at the middle and the floor areas (fire, ice, poison) of the level.
void BuildEnemySide(engine::Scene& scene, GAMEController& gc);

}  // namespace game
