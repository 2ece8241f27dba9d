#include "game/scenes/VillageSetup.hpp"

namespace game {

void BuildVillage(engine::Scene&, GAMEController&) {}

}  // namespace game
