#pragma once
// The kingdom's army: the unit templates (foot soldiers of five levels, archers and the ballista),
// their projectiles and the three training buildings in the village.
#include <memory>

#include "engine/core/Engine.hpp"
#include "game/allies/ArrowTemplate.hpp"

namespace game {

class GAMEController;

void BuildArmy(engine::Scene& scene, GAMEController& gc);
// A projectile of the kingdom (tagged "Arrow", flying level) with the given values.
std::shared_ptr<ArrowTemplate> MakeArrowTemplate(const ArrowValues& values);

}  // namespace game
