#pragma once
// The saving indicator: a small "Saving..." in the bottom right corner, hidden until a save shows it.
#include "engine/core/Engine.hpp"

namespace game {

engine::GameObject& BuildSaveIndicator(engine::Scene& scene, engine::GameObject* parent);

}  // namespace game
