#pragma once
// What the state report says of the powers and of the soldier-bonus buildings.
#include <nlohmann/json.hpp>

namespace game {

class GAMEController;

// Each power: its level, whether its button is lit (unlocked and its wave has come), its active
// wave; the arrow rain and the eagles also whether they are under way, the warrior how many live.
nlohmann::json PowersReport(const GAMEController& gc);
// The blacksmith and the armory, appended to the report's buildings.
void AddSmithiesReport(const GAMEController& gc, nlohmann::json& buildings);

}  // namespace game
