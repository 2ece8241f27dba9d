#pragma once
// The level's on-screen touch buttons, each standing for a game-pad control so that pressing it
// triggers whatever action that control is bound to. Added to the touch layer when the level is
// created and taken away when it goes.
#include "engine/core/Engine.hpp"

namespace game {

class TouchLayout final : public engine::Behaviour {
public:
    void OnCreate() override;
    void OnRemove() override;
};

}  // namespace game
