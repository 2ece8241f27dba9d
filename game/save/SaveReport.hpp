#pragma once
// The save members of the state report: saveSlot, waveReached, lastSave, restoredFrom and stateHash.
#include <nlohmann/json.hpp>

namespace game {

class GAMEController;

void AddSaveReport(GAMEController& gc, nlohmann::json& report);

}  // namespace game
