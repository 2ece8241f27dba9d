#pragma once
// The life bar of the head-up display: the level controller sets the object's x scale (95 at full
// life, as for a world sprite); the screen panel's width follows it.
#include "engine/core/Engine.hpp"
#include "engine/gfx/Ui.hpp"

namespace game {

class LifeBarFromScale final : public engine::Behaviour {
public:
    float fullWidth = 250;  // reference pixels at full life
    void OnAfterUpdate() override {
        if (auto* panel = TryGet<engine::Panel>()) panel->size.x = fullWidth * Object().LocalScale().x / 95.0f;
    }
};

}  // namespace game
