#pragma once
// The summoned powers in the level (the arrow-rain object, the eagles, the summoned warrior's
// template and the buttons' pictures) and the two soldier-bonus buildings, the blacksmith and the
// armory, with their forge smoke.
#include "engine/core/Engine.hpp"

namespace game {

class GAMEController;
class PlayerControl;

// After the army (the warrior is its level-5 template) and the HUD (the power buttons).
void BuildPowers(engine::Scene& scene, GAMEController& gc, PlayerControl& hero, engine::GameObject& camera);
void BuildSmithies(engine::Scene& scene, GAMEController& gc);

}  // namespace game
