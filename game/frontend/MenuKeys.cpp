/*
 * Turns keys and pad controls into six menu moves and tells when the mouse reaches a new button;
 * the only state between frames is the handle the caller keeps.
 */
#include "game/frontend/MenuKeys.hpp"

#include "engine/gfx/Ui.hpp"

namespace game::menu {

using engine::ControlPath;
using engine::Key;
using engine::PadControl;

// The six flags are read independently, so opposite moves can both be true in one frame, and the
// caller's order of tests decides which one counts.
Keys ReadKeys(const engine::InputSystem& in) {
    Keys k;
    k.left = in.AnyWentDown({ControlPath::Of(Key::LeftArrow), ControlPath::Of(Key::A),
                             ControlPath::Of(PadControl::DpadLeft), ControlPath::Of(PadControl::LeftStickLeft)});
    k.right = in.AnyWentDown({ControlPath::Of(Key::RightArrow), ControlPath::Of(Key::D), ControlPath::Of(Key::Tab),
                              ControlPath::Of(PadControl::DpadRight), ControlPath::Of(PadControl::LeftStickRight)});
    k.up = in.AnyWentDown({ControlPath::Of(Key::UpArrow), ControlPath::Of(Key::W),
                           ControlPath::Of(PadControl::DpadUp), ControlPath::Of(PadControl::LeftStickUp)});
    k.down = in.AnyWentDown({ControlPath::Of(Key::DownArrow), ControlPath::Of(Key::S),
                             ControlPath::Of(PadControl::DpadDown), ControlPath::Of(PadControl::LeftStickDown)});
    k.press = in.AnyWentDown({ControlPath::Of(Key::Enter), ControlPath::Of(Key::NumpadEnter), ControlPath::Of(Key::Space),
                              ControlPath::Of(PadControl::ButtonSouth), ControlPath::Of(PadControl::Start)});
    k.back = in.AnyWentDown({ControlPath::Of(Key::Escape), ControlPath::Of(PadControl::ButtonEast)});
    return k;
}

bool MouseCameOnButton(engine::Scene& scene, engine::Handle<engine::Behaviour>& last) {
    engine::Button* hovered = nullptr;
    // There is no early exit: where several buttons are hovered, the last one in the scene's list
    // wins.
    for (engine::Button* b : scene.FindObjectsOfType<engine::Button>())
        if (b->Hovered() && b->interactable) hovered = b;
    const bool came = hovered && hovered != last.Get();
    // Leaving the buttons empties the handle, so from an empty start the frames A, A, nothing, A
    // give true, false, false, true.
    last = hovered ? hovered->GetHandle() : engine::Handle<engine::Behaviour>{};
    return came;
}

}  // namespace game::menu
