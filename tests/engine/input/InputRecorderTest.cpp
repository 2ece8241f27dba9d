// What the input system takes is written as script lines that replay it: the same events, at the
// exact time of the frame that latched them.
#include "engine/input/InputRecorder.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/CaseName.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using engine::InputEvent;
using engine::InputScript;
using engine::Key;
using engine::PadAxis;
using engine::PadControl;
using T = InputEvent::Type;

// The event lines of a recording, without their times.
std::vector<std::string> EventLines(const std::string& text) {
    std::vector<std::string> out;
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t end = text.find('\n', pos);
        // Without a final newline end is npos and the count is huge, but substr cuts it off at the
        // end of the text.
        const std::string line = text.substr(pos, end - pos);
        pos = end == std::string::npos ? text.size() : end + 1;
        if (line.empty() || line[0] == '#') continue;
        // Drops everything up to the first space, which is the time. A line without a space is
        // kept whole, because npos + 1 wraps to 0.
        out.push_back(line.substr(line.find(' ') + 1));
    }
    return out;
}

// An input system with a recorder attached, writing into text. The recorder's callback holds this
// object's address, so a Recording must not be copied or moved. The recorder is declared last and
// so is destroyed before the two members it works with.
struct Recording {
    engine::InputSystem input;
    std::string text;
    engine::InputRecorder recorder{[this](std::string_view t) { text += t; }};
    Recording() {
        // The offset and size are chosen so that window positions turn into simple fractions:
        // (500, 250) becomes (400 / 800, 200 / 400), or 0.5 and 0.5.
        input.SetScreenRect({100, 50, 800, 400});
        recorder.Attach(input);
    }
    // Plays one frame. The time is stamped before BeginFrame latches the events, so the lines
    // written for them carry this frame's time.
    void Frame(double now, const std::vector<InputEvent>& events) {
        for (const InputEvent& e : events) input.Feed(e);
        recorder.Stamp(now);
        input.BeginFrame();
    }
};

struct RecordCase {
    const char* name;
    std::vector<InputEvent> events;
    std::vector<std::string> lines;
};

class InputRecording : public testing::TestWithParam<RecordCase> {};

TEST_P(InputRecording, WritesWhatTheInputSystemTookAndReadsBackTheSame) {
    const RecordCase& c = GetParam();
    test::LogCapture quiet;
    Recording first;
    // The tiny addition makes a time that survives only if it is written with full precision; the
    // exact comparison of line times below would catch any rounding.
    const double now = 7.0 / 60.0 + 1e-13;  // any double comes back as itself
    first.Frame(now, c.events);
    EXPECT_EQ(EventLines(first.text), c.lines);

    const InputScript script = InputScript::Parse(first.text);
    EXPECT_EQ(script.ErrorCount(), 0) << first.text;
    ASSERT_EQ(script.Lines().size(), c.lines.size());
    for (const auto& line : script.Lines()) EXPECT_EQ(line.time, now);

    // Replayed into a second input system and recorded again, it says the same, and the two
    // systems latched the same controls and pointer events.
    Recording second;
    InputScript replay = script;
    // Each line's time equals now, so one call feeds the whole script. The stamp and BeginFrame
    // that follow repeat the order used in Frame.
    replay.FeedDue(now, second.input);
    second.recorder.Stamp(now);
    second.input.BeginFrame();
    // This also holds for the pad numbers and the cleaned-up pad name: recording a replay must not
    // change them a second time.
    EXPECT_EQ(second.text, first.text);
    const auto& a = first.input.FramePointerEvents();
    const auto& b = second.input.FramePointerEvents();
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].type, b[i].type);
        // A small tolerance is needed because replayed positions have been turned into fractions
        // of the screen area and back.
        EXPECT_NEAR(a[i].x, b[i].x, 1e-3);
        EXPECT_NEAR(a[i].y, b[i].y, 1e-3);
    }
    for (auto path : {"<Keyboard>/e", "<Keyboard>/leftArrow", "<Gamepad>/buttonSouth", "<Gamepad>/leftStick/left"}) {
        const auto control = *engine::ControlPath::Parse(path);
        EXPECT_EQ(first.input.Read(control).pressed, second.input.Read(control).pressed) << path;
        EXPECT_FLOAT_EQ(first.input.Read(control).value, second.input.Read(control).value) << path;
    }
    EXPECT_EQ(first.input.Devices().size(), second.input.Devices().size());
}

// An id outside the script's own pads, so the recorder has to pick a number for it, starting at 0.
const int REAL_PAD = 7;

// '#' in a pad name becomes '?' and the double space becomes one. The axis value is written with
// enough digits to give back the same float. When pad 0 goes, pad 1 keeps its number. Fingers take
// the lowest free number: 123456789 gets 0, 55 gets 1, and 77 gets 0 again after the first finger
// lifts. Its position (300, 150) becomes 200 / 800 and 100 / 400, both 0.25.
INSTANTIATE_TEST_SUITE_P(
    Events, InputRecording,
    testing::Values(
        RecordCase{"keys",
                   {InputEvent::KeyDown(Key::E), InputEvent::KeyUp(Key::E), InputEvent::KeyDown(Key::LeftArrow),
                    InputEvent::KeyDown(static_cast<Key>(300))},
                   {"key e down", "key e up", "key leftArrow down", "key scancode300 down"}},
        RecordCase{"a real pad becomes pad 0 with its name",
                   {InputEvent::PadAdded(REAL_PAD, "Arcade #1  Stick"),
                    InputEvent::PadButton(REAL_PAD, PadControl::ButtonSouth, true),
                    InputEvent::PadAxisMotion(REAL_PAD, PadAxis::LeftX, -0.73f)},
                   {"pad attach Arcade ?1 Stick", "pad a down", "pad leftx -0.7300000190734863"}},
        RecordCase{"a pad that goes is detached",
                   {InputEvent::PadAdded(REAL_PAD, "Pad"), InputEvent::PadAdded(REAL_PAD + 1, "Other"),
                    InputEvent::PadRemoved(REAL_PAD), InputEvent::PadButton(REAL_PAD + 1, PadControl::ButtonSouth, true)},
                   {"pad attach Pad", "pad:1 attach Other", "pad detach", "pad:1 a down"}},
        RecordCase{"events of a pad never added are left out, as the input system leaves them",
                   {InputEvent::PadButton(9, PadControl::ButtonSouth, true), InputEvent::PadRemoved(9),
                    InputEvent::KeyDown(Key::E)},
                   {"key e down"}},
        RecordCase{"a script's own pads keep their numbers",
                   {InputEvent::PadAdded(InputScript::SCRIPT_PAD_BASE + 3, "Scripted Gamepad 3"),
                    InputEvent::PadButton(InputScript::SCRIPT_PAD_BASE + 3, PadControl::DpadDown, true)},
                   {"pad:3 attach Scripted Gamepad 3", "pad:3 dpdown down"}},
        RecordCase{"mouse and fingers on the game's screen area",
                   {InputEvent::Pointer(T::PointerMove, engine::MOUSE_POINTER, 500, 250),
                    InputEvent::Pointer(T::PointerDown, 123456789, 100, 450),
                    InputEvent::Pointer(T::PointerDown, 55, 900, 50),
                    InputEvent::Pointer(T::PointerUp, 123456789, 100, 450),
                    InputEvent::Pointer(T::PointerDown, 77, 300, 150)},  // the number 0 is free again
                   {"mouse 0.5 0.5 move", "touch 0 1 down", "touch:1 1 0 down", "touch 0 1 up", "touch 0.25 0.25 down"}}),
    test::CaseName{});

TEST(InputRecording, HeadersAndCommentsReadBackAndStayOneLine) {
    std::string text;
    // No input system is attached here: comments and headers go straight to the callback.
    engine::InputRecorder recorder([&](std::string_view t) { text += t; });
    // The second half must stay a comment too, or it would be read as a broken script line.
    recorder.WriteComment("a recorded game\nover two lines");
    // The largest 64-bit unsigned value, kept as text, so no number conversion can change it.
    recorder.WriteHeader("seed", "18446744073709551615");
    // Tabs and the space at the end belong to the value and must survive being read back.
    recorder.WriteHeader("setting", "name\ts\ttext ending in a space ");
    // The added lines try to confuse the parser: an empty header, a plain comment that looks like
    // one, and a header mark after an event. None may count as an error or replace the seed, and
    // the key event must still be read.
    const InputScript script = InputScript::Parse(text + "#! \n# seed 4\n1 key e down #! seed 5\n");
    EXPECT_EQ(script.ErrorCount(), 0);
    EXPECT_EQ(script.EventCount(), 1u);
    EXPECT_EQ(script.HeaderValue("seed"), "18446744073709551615");  // comments are no headers
    EXPECT_EQ(script.HeaderValue("setting"), "name\ts\ttext ending in a space ");
    EXPECT_EQ(script.Headers().size(), 2u);
    EXPECT_FALSE(script.HeaderValue("over"));
}

}  // namespace
