#pragma once
// The arena beyond the left inner wall with its gladiators, the hero's dog, and the kid archers at
// the emperor's side.
#include <memory>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Template.hpp"

namespace game {

class GAMEController;

// After the hero and the emperor exist: the dog follows the hero, the kid archers stand at the emperor.
void BuildArenaSide(engine::Scene& scene, GAMEController& gc);
// The three gladiator looks, one template each.
std::vector<std::shared_ptr<engine::Template>> GladiatorTemplates();

}  // namespace game
