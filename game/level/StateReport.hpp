#pragma once
// What a player could see at the end of a run, as JSON (see the README for the schema): used by
// `--state-out` so that scripted runs can be checked from outside.
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.hpp"

namespace game {

nlohmann::json BuildStateReport(engine::Engine& engine);
// Writes the report of the engine's current scene; false (logged) when the file cannot be written.
bool WriteStateReport(engine::Engine& engine, const std::string& path);

}  // namespace game
