#pragma once
// Small helpers shared by the input tests: a log capture and one-line device actions.
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/input/InputSystem.hpp"

namespace test {

// Collects every log line while alive.
class LogCapture {
public:
    LogCapture() {
        engine::SetLogSink([this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    ~LogCapture() { engine::SetLogSink(nullptr); }
    bool Contains(std::string_view text) const {
        for (const auto& l : lines) {
            if (l.find(text) != std::string::npos) return true;
        }
        return false;
    }
    std::vector<std::string> lines;
};

inline void Press(engine::InputSystem& in, engine::Key k) { in.Feed(engine::InputEvent::KeyDown(k)); }
inline void Release(engine::InputSystem& in, engine::Key k) { in.Feed(engine::InputEvent::KeyUp(k)); }
inline void Pad(engine::InputSystem& in, int pad, engine::PadControl b, bool down) {
    in.Feed(engine::InputEvent::PadButton(pad, b, down));
}
inline void Stick(engine::InputSystem& in, int pad, engine::PadAxis a, float v) {
    in.Feed(engine::InputEvent::PadAxisMotion(pad, a, v));
}

}  // namespace test
