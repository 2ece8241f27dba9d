#pragma once
// Small helpers shared by the input tests: one-line device actions, and the shared log capture.
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/input/InputSystem.hpp"
#include "tests/support/TestEngine.hpp"

namespace test {

inline void Press(engine::InputSystem& in, engine::Key k) { in.Feed(engine::InputEvent::KeyDown(k)); }
inline void Release(engine::InputSystem& in, engine::Key k) { in.Feed(engine::InputEvent::KeyUp(k)); }
inline void Pad(engine::InputSystem& in, int pad, engine::PadControl b, bool down) {
    in.Feed(engine::InputEvent::PadButton(pad, b, down));
}
inline void Stick(engine::InputSystem& in, int pad, engine::PadAxis a, float v) {
    in.Feed(engine::InputEvent::PadAxisMotion(pad, a, v));
}

}  // namespace test
