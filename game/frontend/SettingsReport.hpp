#pragma once
// The settings screen's part of the state report.
#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"

namespace game {

// The open settings panel as the front-end screens report it ("panel": "settings", the page, the
// focused item, the action being listened for, the message line, the values and the bindings that
// differ from the defaults); null when none is open.
nlohmann::json SettingsMenuReport(engine::Scene& scene);
// The level's small entry: whether the panel is open, what it listens for, the hero's rebound actions.
nlohmann::json LevelSettingsReport(engine::Scene& scene);

}  // namespace game
