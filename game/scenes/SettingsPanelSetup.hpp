#pragma once
// The settings screen as an overlay of any scene: hidden until its Open() (a "Settings" button of
// the main menu or the pause panel calls it).
#include "engine/core/Engine.hpp"

namespace game {

class SettingsPanel;

SettingsPanel& BuildSettingsPanel(engine::Scene& scene, engine::GameObject* parent = nullptr);

}  // namespace game
