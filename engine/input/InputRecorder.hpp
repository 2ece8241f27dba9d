#pragma once
// Records what an InputSystem takes as an input script that replays it: every event the input
// system handled (from the devices, an input script, the bot or the touch layer's pointer), each
// stamped with the script clock of the frame whose BeginFrame latched it, so a replay feeds it
// before the same latch. Events the input system ignored (a pad never added) are left out, since
// a replay would attach the pad and act on them.
//
// Real pads become script pads 0-7 (a script's own pad N stays N) with an attach line naming
// them; touch fingers become touch:0-99, the lowest number free when the finger comes down.
// Pointer positions are written as 0..1 of the input system's screen rect.
//
// Lines go to the writer as they are made, a frame's worth at a time.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputScript.hpp"
#include "engine/input/InputSystem.hpp"

namespace engine {

class InputRecorder {
public:
    using Writer = std::function<void(std::string_view text)>;
    explicit InputRecorder(Writer writer);
    ~InputRecorder();
    InputRecorder(const InputRecorder&) = delete;
    InputRecorder& operator=(const InputRecorder&) = delete;

    // Starts taking the events the input system handles (through its feed tap); the recorder must
    // be detached (or destroyed) before the input system goes.
    void Attach(InputSystem& input);
    void Detach();

    // "#! <name> <value>": read back by InputScript::HeaderValue. The value is one line.
    void WriteHeader(std::string_view name, std::string_view value);
    // "# <text>", one line.
    void WriteComment(std::string_view text);
    // Called each frame before InputSystem::BeginFrame, with the script clock: writes the events
    // taken since the last call as lines at time `now`.
    void Stamp(double now);

    long long EventsWritten() const { return m_written; }
    int EventsLeftOut() const { return m_leftOut; }  // no script line can say them (a 9th pad)

private:
    void Take(const InputEvent& event);
    int PadNumber(int padId, bool assign);
    void Add(InputScript::Line line);

    Writer m_writer;
    InputSystem* m_input = nullptr;
    std::vector<InputScript::Line> m_pending;
    std::map<int, int> m_pads;           // pad id -> script pad number
    std::map<long long, int> m_fingers;  // finger id -> touch number, while it is down
    long long m_written = 0;
    int m_leftOut = 0;
};

}  // namespace engine
