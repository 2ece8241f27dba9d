/*
 * Turns the events an input system handles into script text. The feed tap hands each event to
 * Take, which swaps pad and finger ids for script numbers, scales pointer positions to fractions
 * and queues a line. Stamp then gives the whole queue one time and passes it to the writer as a
 * single text. Headers and comments skip the queue and are written at once. Neither Detach nor the
 * destructor writes the queue, so the last events need a final Stamp.
 */
#include "engine/input/InputRecorder.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

// Each line break becomes a space, so the text cannot begin a script line of its own: "a\nb" is
// written as "a b".
std::string OneLine(std::string_view text) {
    std::string out(text);
    std::replace_if(out.begin(), out.end(), [](char c) { return c == '\n' || c == '\r'; }, ' ');
    return out;
}

bool IsPadEvent(InputEvent::Type t) {
    using T = InputEvent::Type;
    return t == T::PadAdded || t == T::PadRemoved || t == T::PadButtonDown || t == T::PadButtonUp ||
           t == T::PadAxisMotion;
}

}  // namespace

InputRecorder::InputRecorder(Writer writer) : m_writer(std::move(writer)) {}

// The tap's lambda holds this recorder's address, so it must be cleared before the recorder is
// destroyed.
InputRecorder::~InputRecorder() { Detach(); }

void InputRecorder::Attach(InputSystem& input) {
    // Clears the tap of an input system attached earlier, which would otherwise go on calling
    // Take.
    Detach();
    m_input = &input;
    input.SetFeedTap([this](const InputEvent& e) { Take(e); });
}

// Pad numbers, finger numbers and queued lines are kept, so a Stamp after detaching still writes
// what was taken. Calling it twice does no harm.
void InputRecorder::Detach() {
    if (m_input) m_input->SetFeedTap(nullptr);
    m_input = nullptr;
}

void InputRecorder::WriteHeader(std::string_view name, std::string_view value) {
    m_writer("#! " + OneLine(name) + " " + OneLine(value) + "\n");
}

void InputRecorder::WriteComment(std::string_view text) { m_writer("# " + OneLine(text) + "\n"); }

// Gives the script number a pad already has. For a new pad it returns -1 when `assign` is false or
// when every number is in use.
int InputRecorder::PadNumber(int padId, bool assign) {
    if (auto it = m_pads.find(padId); it != m_pads.end()) return it->second;
    if (!assign) return -1;
    bool used[InputScript::MAX_SCRIPT_PADS] = {};
    for (const auto& [id, n] : m_pads) used[n] = true;
    // A script's own pads keep their numbers, so a recorded replay reads like the script it ran.
    const int own = padId - InputScript::SCRIPT_PAD_BASE;
    int number = own >= 0 && own < InputScript::MAX_SCRIPT_PADS && !used[own] ? own : -1;
    for (int n = 0; number < 0 && n < InputScript::MAX_SCRIPT_PADS; ++n)
        if (!used[n]) number = n;
    if (number >= 0) m_pads[padId] = number;
    return number;
}

void InputRecorder::Add(InputScript::Line line) { m_pending.push_back(std::move(line)); }

void InputRecorder::Take(const InputEvent& e) {
    using T = InputEvent::Type;
    InputScript::Line line;
    line.event = e;
    if (IsPadEvent(e.type)) {
        const InputDevice* pad = m_input->FindPad(e.device);
        if (e.type == T::PadRemoved) {
            // Handled only if it was a pad we know (the input system ignores the others).
            line.scriptPad = PadNumber(e.device, false);
            // A pad that FindPad still returns counts as not removed, so no detach line is made.
            if (line.scriptPad < 0 || pad) return;
            // Frees the number for reuse: with pads 0 and 1 recorded and 0 removed, the next new
            // pad takes 0, unless it is a script pad whose own number is free.
            m_pads.erase(e.device);
            Add(std::move(line));
            return;
        }
        if (!pad || pad->isVirtual) return;  // ignored by the input system
        // Has to be read before the next line assigns a number. Otherwise a pad first seen through
        // a button press would look known and get no attach line before the press.
        const bool known = PadNumber(e.device, false) >= 0;
        line.scriptPad = PadNumber(e.device, true);
        if (line.scriptPad < 0) {
            ++m_leftOut;
            return;
        }
        if (e.type == T::PadAdded || !known) {
            // A pad the input system took on the spot (a listening action set) is attached first.
            InputScript::Line attach;
            attach.scriptPad = line.scriptPad;
            attach.event = InputEvent::PadAdded(e.device, pad->name);
            Add(std::move(attach));
            if (e.type == T::PadAdded) return;
        }
        Add(std::move(line));
        return;
    }
    if (e.type == T::PointerDown || e.type == T::PointerUp || e.type == T::PointerMove) {
        if (e.pointer != MOUSE_POINTER) {
            auto it = m_fingers.find(e.pointer);
            // Whatever event shows a finger first gives it a number, even a move or an up.
            if (it == m_fingers.end()) {
                int number = 0;
                std::vector<bool> used(100, false);
                for (const auto& [id, n] : m_fingers) used[std::size_t(n)] = true;
                while (number < 100 && used[std::size_t(number)]) ++number;
                if (number == 100) {
                    ++m_leftOut;
                    return;
                }
                it = m_fingers.emplace(e.pointer, number).first;
            }
            // The number is copied into the line before the erase below, which invalidates the
            // iterator.
            line.event.pointer = it->second;
            if (e.type == T::PointerUp) m_fingers.erase(it);
        }
        const ScreenRect screen = m_input->GetScreenRect();
        // Stored as a fraction so a replay fits another screen size: with left 100 and width 800,
        // x 500 becomes 0.5. An empty rect gives 0 instead of dividing by zero.
        const float x = screen.width > 0 ? (e.x - screen.left) / screen.width : 0.0f;
        const float y = screen.height > 0 ? (e.y - screen.top) / screen.height : 0.0f;
        // The script parser refuses coordinates outside 0 to 1, so a pointer dragged off the
        // screen is held at its edge.
        line.event.x = std::clamp(x, 0.0f, 1.0f);
        line.event.y = std::clamp(y, 0.0f, 1.0f);
        line.normalized = true;
        Add(std::move(line));
        return;
    }
    if (e.code <= 0 || e.code >= KEY_CODE_COUNT) return;  // ignored by the input system
    Add(std::move(line));
}

// Lines keep their arrival order and share one time; the stable sort in InputScript::Parse
// preserves that order on replay.
void InputRecorder::Stamp(double now) {
    if (m_pending.empty()) return;
    std::string text;
    for (InputScript::Line& line : m_pending) {
        line.time = now;
        const std::string formatted = InputScript::Format(line);
        // Format returns nothing for an event the script language cannot express; it is counted as
        // left out and the rest are still written.
        if (formatted.empty()) {
            ++m_leftOut;
            continue;
        }
        text += formatted;
        ++m_written;
    }
    m_pending.clear();
    if (!text.empty()) m_writer(text);
}

}  // namespace engine
