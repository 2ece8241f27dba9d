/*
 * Builds the hero's named input actions, ties them to keyboard and game-pad paths and sets the
 * rules for rebinding. The constructor creates the actions without bindings;
 * CreateWithDefaultBindings adds those and hands the finished set to the caller, who owns it.
 */
#include "game/hero/PlayerControls.hpp"

namespace game {

// Members are initialised in the order the class declares them, whatever the order here. Move is
// made from Left and Right, so both must be declared before it.
PlayerControls::PlayerControls(engine::InputSystem& input)
    : engine::ActionSet(input),
      Exit(AddButton("Exit")),
      Encyclopedia(AddButton("Encyclopedia")),
      Build(AddButton("Build/Upgrade")),
      Train(AddButton("Train/Upgrade")),
      CallInfantry(AddButton("Call Infantry")),
      CallArcher(AddButton("Call Archer")),
      ArrowRain(AddButton("Magic 1(Arrow rain)")),
      CallViking(AddButton("Magic 2(Summon warrior)")),
      CallEagles(AddButton("Magic 3(Wrath of Gods)")),
      ThrowSpear(AddButton("Throw spear")),
      Left(AddButton("Move Left")),
      Right(AddButton("Move Right")),
      Move(AddAxis("", Left, Right)),
      skipWave(AddButton("Skip wave")) {}

std::unique_ptr<PlayerControls> PlayerControls::CreateWithDefaultBindings(engine::InputSystem& input) {
    auto controls = std::make_unique<PlayerControls>(input);
    PlayerControls& c = *controls;
    // The order matters to whoever lists the bindings (the HUD shows the first key).
    c.Encyclopedia.AddBinding("<Keyboard>/i");
    c.Encyclopedia.AddBinding("<Gamepad>/dpad/down");
    c.Exit.AddBinding("<Keyboard>/escape");
    c.Exit.AddBinding("<Gamepad>/start");
    c.Build.AddBinding("<Keyboard>/e");
    c.Build.AddBinding("<Gamepad>/buttonSouth");
    c.Train.AddBinding("<Keyboard>/t");
    c.Train.AddBinding("<Gamepad>/buttonNorth");
    c.CallInfantry.AddBinding("<Keyboard>/n");
    c.CallInfantry.AddBinding("<Gamepad>/buttonWest");
    c.CallArcher.AddBinding("<Keyboard>/m");
    c.CallArcher.AddBinding("<Gamepad>/buttonEast");
    c.ArrowRain.AddBinding("<Keyboard>/1");
    c.ArrowRain.AddBinding("<Gamepad>/dpad/left");
    c.CallViking.AddBinding("<Keyboard>/2");
    c.CallViking.AddBinding("<Gamepad>/dpad/up");
    c.CallEagles.AddBinding("<Keyboard>/3");
    c.CallEagles.AddBinding("<Gamepad>/dpad/right");
    // The game-pad comes first here, unlike in the other actions, so it is this action's first
    // binding.
    c.ThrowSpear.AddBinding("<Gamepad>/rightShoulder");
    c.ThrowSpear.AddBinding("<Keyboard>/f");
    c.skipWave.AddBinding("<Keyboard>/k");
    c.skipWave.AddBinding("<Gamepad>/leftShoulder");
    c.Left.AddBinding("<Keyboard>/leftArrow");
    c.Left.AddBinding("<Keyboard>/a");
    c.Left.AddBinding("<Gamepad>/leftStick/left");
    c.Right.AddBinding("<Keyboard>/rightArrow");
    c.Right.AddBinding("<Keyboard>/d");
    c.Right.AddBinding("<Gamepad>/leftStick/right");

    engine::ListenOptions listen;
    listen.acceptUnknownControllers = true;
    listen.maxBindingsPerAction = MAX_BINDINGS_PER_ACTION;
    listen.removeFromOtherActions = true;
    listen.swapWithOtherActions = true;  // a rebinding never leaves the other action without its key
    // Escape breaks off the listening for a new key, so it cannot be chosen as one there; Exit has
    // it by default.
    listen.cancelBindings = {engine::ControlPath::Of(engine::Key::Escape)};
    // The options are moved from, so any further setting has to be made above this line.
    c.SetListenOptions(std::move(listen));
    return controls;
}

}  // namespace game
