#pragma once
// The game's one set of input actions. Every command of the level reads it, whatever the device:
// keyboard, game-pad, or the on-screen touch buttons (which stand for game-pad controls).
// The hero makes it when enabled and destroys it when disabled; everyone else reaches it through
// the hero's pControls.
#include <memory>

#include "engine/input/ActionSet.hpp"

namespace game {

class PlayerControls final : public engine::ActionSet {
public:
    explicit PlayerControls(engine::InputSystem& input);  // the actions, without bindings

    // A new set with the default keyboard and game-pad bindings and the listening options set.
    static std::unique_ptr<PlayerControls> CreateWithDefaultBindings(engine::InputSystem& input);

    // Declared in the order the actions are made.
    engine::ButtonAction& Exit;
    engine::ButtonAction& Encyclopedia;
    engine::ButtonAction& Build;
    engine::ButtonAction& Train;
    engine::ButtonAction& CallInfantry;
    engine::ButtonAction& CallArcher;
    engine::ButtonAction& ArrowRain;
    engine::ButtonAction& CallViking;
    engine::ButtonAction& CallEagles;
    engine::ButtonAction& ThrowSpear;
    engine::ButtonAction& Left;
    engine::ButtonAction& Right;
    engine::AxisAction& Move;  // Left is its negative side, Right its positive side
    engine::ButtonAction& skipWave;

    static constexpr int MAX_BINDINGS_PER_ACTION = 4;
};

}  // namespace game
