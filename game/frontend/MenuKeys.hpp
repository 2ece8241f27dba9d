#pragma once
// What the front-end pages read alike from the keys, the pads and the mouse.
#include "engine/core/Handle.hpp"
#include "engine/core/Scene.hpp"
#include "engine/input/InputSystem.hpp"

namespace game::menu {

// The moves that went down this frame. left: Left, A, the d-pad or stick left; right: Right, D, Tab,
// the d-pad or stick right; up and down likewise (W, S); press: Enter, keypad Enter, Space, the
// pad's A or Start; back: Escape or the pad's B.
struct Keys {
    bool left = false, right = false, up = false, down = false, press = false, back = false;
    bool next() const { return down || right; }  // the focus to the following button
    bool prev() const { return up || left; }     // and to the one before
};
Keys ReadKeys(const engine::InputSystem& input);

// True once as the mouse comes onto an interactable button other than the one it was on: the
// moment to announce it. `last` is the button the mouse is on, kept by the caller (empty: none).
bool MouseCameOnButton(engine::Scene& scene, engine::Handle<engine::Behaviour>& last);

}  // namespace game::menu
