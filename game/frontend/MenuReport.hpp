#pragma once
// The front-end screens' part of the state report: which panel is open and which button has the
// keyboard and pad focus; on the save-slot screen also what each slot shows.
#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"

namespace game {

// Null when the scene has no buttons to report (the level reports its own state).
nlohmann::json MenuReport(engine::Scene& scene);

}  // namespace game
