/*
 * Feeds text scripts of timed input through the parser and checks the events that come out, the
 * lines it refuses and the files it will not open. Parsing tests look at the parsed lines and the
 * captured log; playback tests call FeedDue with a script time, then BeginFrame on the input
 * system, and only then read actions or pointer events. That order matters because fed events show
 * in actions after the next BeginFrame. Loading tests use real paths and expect an empty result
 * plus a logged reason when a file is refused.
 */
#include "engine/input/InputScript.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

#include "engine/input/ActionSet.hpp"
#include "engine/input/TouchLayer.hpp"
#include "tests/engine/input/InputTestSupport.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

using engine::InputEvent;
using engine::InputScript;
using T = engine::InputEvent::Type;

// Scripted pads are numbered from this base, so "pad" is PAD0 and "pad:2" is PAD0 + 2.
constexpr int PAD0 = InputScript::SCRIPT_PAD_BASE;

// One script line and the event it must become. The code holds a Key, PadAxis or PadControl value
// depending on the type, and 0 for attaching and detaching.
struct GoodLine {
    const char* text;
    T type;
    int device;
    int code;
    float value;
};

// The rows also vary the spelling: names in any letter case, tabs between words, a trailing
// comment and whole-number times. "key 1" must give the digit key and not a key with code 1.
const GoodLine GOOD_LINES[] = {
    {"2.5 key E down", T::KeyDown, 0, static_cast<int>(engine::Key::E), 0},
    {"2.6 key e up", T::KeyUp, 0, static_cast<int>(engine::Key::E), 0},
    {"3 key leftArrow down  # walk left", T::KeyDown, 0, static_cast<int>(engine::Key::LeftArrow), 0},
    {"3 key 1 down", T::KeyDown, 0, static_cast<int>(engine::Key::Digit1), 0},
    {"4.0 pad leftx -1", T::PadAxisMotion, PAD0, static_cast<int>(engine::PadAxis::LeftX), -1},
    {"4.1 pad:2 righttrigger 0.25", T::PadAxisMotion, PAD0 + 2, static_cast<int>(engine::PadAxis::RightTrigger), 0.25f},
    {"4.2 pad a down", T::PadButtonDown, PAD0, static_cast<int>(engine::PadControl::ButtonSouth), 0},
    {"4.3 PAD DPDOWN UP", T::PadButtonUp, PAD0, static_cast<int>(engine::PadControl::DpadDown), 0},
    {"4.4 pad buttonNorth down", T::PadButtonDown, PAD0, static_cast<int>(engine::PadControl::ButtonNorth), 0},
    {"5 pad attach", T::PadAdded, PAD0, 0, 0},
    {"6\tpad:1\tdetach", T::PadRemoved, PAD0 + 1, 0, 0},
    {"7.0 touch 0.1 0.9 down", T::PointerDown, 0, 0, 0},
    {"7.5 mouse 0.5 0.5 move", T::PointerMove, 0, 0, 0},
};

TEST(InputScript, ReadsEveryKindOfLine) {
    for (const GoodLine& g : GOOD_LINES) {
        SCOPED_TRACE(g.text);
        test::LogCapture log;
        const InputScript script = InputScript::Parse(g.text);
        // The parser's own complaint is printed on failure. The empty check is needed because the
        // message must not index into a log without lines.
        ASSERT_EQ(script.ErrorCount(), 0) << (log.lines.empty() ? "" : log.lines[0]);
        ASSERT_EQ(script.EventCount(), 1u);
        const InputEvent& e = script.Lines()[0].event;
        EXPECT_EQ(e.type, g.type);
        // The table gives pointer lines no real device or code, so those two fields are compared
        // just for the other types. The position is checked in the screen rectangle test further
        // down.
        if (g.type != T::PointerDown && g.type != T::PointerMove) {
            EXPECT_EQ(e.device, g.device);
            EXPECT_EQ(e.code, g.code);
        }
        EXPECT_FLOAT_EQ(e.value, g.value);
    }
}

// A line the parser must refuse, and a part of the message it must log for it.
struct BadLine {
    const char* text;
    const char* complaint;
};

// The rows go through a line from left to right: time, device, then what that device takes. Ranges
// differ by control: a stick axis goes from -1 to 1, while a trigger starts at 0, so -0.5 is
// refused for lefttrigger.
const BadLine BAD_LINES[] = {
    {"soon key E down", "the time \"soon\" is not a number"},
    {"-1 key E down", "is not a number of seconds"},
    {"2", "a device must follow the time"},
    {"2 keyboard E down", "unknown device \"keyboard\""},
    {"2 key Q7 down", "unknown key \"Q7\""},
    {"2 key E pressed", "expected down or up after the key"},
    {"2 key E", "expected \"<time> key <name> down|up\""},
    {"2 pad leftx -2", "axis leftx takes a number from -1 to 1"},
    {"2 pad lefttrigger -0.5", "axis lefttrigger takes a number from 0 to 1"},
    {"2 pad z down", "unknown pad control \"z\""},
    {"2 pad:9 a down", "unknown device \"pad:9\""},
    {"2 pad detach now", "nothing may follow detach"},
    {"2 touch 1.5 0.5 down", "pointer coordinates are numbers from 0 to 1"},
    {"2 touch 0.5 0.5 tap", "expected down, up or move"},
};

TEST(InputScript, ABadLineIsLoggedWithItsNumberAndSkipped) {
    for (const BadLine& b : BAD_LINES) {
        SCOPED_TRACE(b.text);
        test::LogCapture log;
        const std::string text = std::string("# header\n\n1 key K down\n") + b.text + "\n3 key K up\n";
        const InputScript script = InputScript::Parse(text, "bot.txt");
        EXPECT_EQ(script.ErrorCount(), 1);
        // The two K lines survive; the refused line adds no event of its own.
        EXPECT_EQ(script.EventCount(), 2u);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("bot.txt line 4: "), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find(b.complaint), std::string::npos) << log.lines[0];
    }
}

TEST(InputScript, FeedsEachEventOnceWhenItsTimeHasComeInTimeOrder) {
    engine::InputSystem input;
    engine::ActionSet set(input);
    auto& build = set.AddButton("Build");
    build.AddBinding("<Keyboard>/e");
    auto& skip = set.AddButton("Skip");
    skip.AddBinding("<Keyboard>/k");
    // The lines are out of order on purpose. By time they run E down 1, E up 1, K up 2, K down 3,
    // and the two events at time 1 must keep their order in the text.
    InputScript script = InputScript::Parse("3 key K down\n1 key E down\n1 key E up\n2 key K up\n");
    EXPECT_DOUBLE_EQ(script.EndTime(), 3);

    // Nothing is due before time 1, so this call must feed nothing.
    script.FeedDue(0.5, input);
    input.BeginFrame();
    EXPECT_FALSE(build.IsPressed());
    // An event is due when its time equals the given time, not just when it has passed.
    script.FeedDue(1.0, input);  // down and up in the same frame: one press
    input.BeginFrame();
    EXPECT_TRUE(build.WentDown());
    // Asking again for the same time must not feed the E events a second time, or Build would go
    // down again.
    script.FeedDue(1.0, input);
    input.BeginFrame();
    EXPECT_FALSE(build.WentDown());
    // In the order of the text, K would go down and then up, and Skip would end released. Sorted
    // by time the stray release comes first and the key stays down.
    script.FeedDue(10, input);   // the K up at 2 comes before the K down at 3
    input.BeginFrame();
    EXPECT_TRUE(skip.IsPressed());
    EXPECT_TRUE(script.Finished());
}

TEST(InputScript, APadIsAttachedWhenFirstUsedAndItsDetachIsHeard) {
    engine::InputSystem input;
    engine::ActionSet set(input);
    auto& left = set.AddButton("Left");
    left.AddBinding("<Gamepad>/leftStick/left");
    int detached = 0;
    auto sub = input.OnDeviceDetached([&](const engine::InputDevice& d) {
        ++detached;
        EXPECT_EQ(d.name, "Scripted Gamepad 0");
    });
    // No attach line comes before the first use of pad 0, so the axis line itself must bring the
    // pad into being. Everything after "attach" is the pad's name, spaces included.
    InputScript script = InputScript::Parse("4.0 pad leftx -1\n6 pad detach\n7 pad:1 attach Arcade Stick\n");
    script.FeedDue(4, input);
    input.BeginFrame();
    EXPECT_TRUE(left.IsPressed());
    script.FeedDue(6, input);
    input.BeginFrame();
    EXPECT_EQ(detached, 1);
    EXPECT_FALSE(left.IsPressed());
    script.FeedDue(7, input);
    // No BeginFrame comes between feeding and looking, so an attached pad must be findable as soon
    // as its event is fed.
    ASSERT_NE(input.FindPad(PAD0 + 1), nullptr);
    EXPECT_EQ(input.FindPad(PAD0 + 1)->name, "Arcade Stick");
}

TEST(InputScript, TouchCoordinatesAreFractionsOfTheScreenRect) {
    engine::InputSystem input;
    // The rectangle starts at x 80, so a fraction has to be scaled by the size and then moved by
    // the origin: x is 80 + 0.1 * 1600 = 240 and y is 0.9 * 900 = 810.
    input.SetScreenRect({80, 0, 1600, 900});
    engine::TouchLayer layer(input);
    // The button covers x 0 to 0.2 and y 0.8 to 1 of the screen, so the touch at 0.1, 0.9 lands in
    // its middle and presses the shoulder button that Skip is bound to.
    layer.AddButton("skip", {0.0f, 0.8f, 0.2f, 0.2f}, "<Gamepad>/leftShoulder");
    engine::ActionSet set(input);
    auto& skip = set.AddButton("Skip");
    skip.AddBinding("<Gamepad>/leftShoulder");
    InputScript script = InputScript::Parse("7.0 touch 0.1 0.9 down\n");
    script.FeedDue(7, input);
    input.BeginFrame();
    EXPECT_TRUE(skip.WentDown());
    ASSERT_EQ(input.FramePointerEvents().size(), 1u);
    EXPECT_FLOAT_EQ(input.FramePointerEvents()[0].x, 80 + 160);
    EXPECT_FLOAT_EQ(input.FramePointerEvents()[0].y, 810);
}

TEST(InputScript, AFileThatCannotBeReadIsLogged) {
    test::LogCapture log;
    EXPECT_FALSE(InputScript::Load("no/such/dir/script.txt").has_value());
    EXPECT_TRUE(log.Contains("cannot be read"));
}

// Anything but a regular file of at most MAX_SCRIPT_BYTES is refused at once, saying why; nothing
// is read without bound or waited on.
struct RefusedScriptCase {
    const char* name;
    // Selects how the test body prepares the path; the numbers have no meaning outside this test.
    int kind;  // 0 an endless device, 1 a folder, 2 a named pipe, 3 too large
    const char* why;
};
class RefusedScripts : public testing::TestWithParam<RefusedScriptCase> {};

TEST_P(RefusedScripts, AreNotRead) {
    const RefusedScriptCase& c = GetParam();
    test::TempFolder folder;
    std::string path = folder.Path("script.txt");
    if (c.kind == 0) path = "/dev/zero";
    if (c.kind == 1) path = folder.Path();
    if (c.kind == 2) {
        // Opening a pipe for reading normally blocks until someone opens it for writing, and
        // nobody does here. Load has to recognise the pipe without waiting on it.
        ASSERT_TRUE(folder.MakePipe("script.txt"));
    }
    if (c.kind == 3) {
        // The file must exist before it can be resized. Growing it to one byte over the limit,
        // 16777217 bytes, avoids writing that much text, and its valid first line shows that size
        // alone is the reason for the refusal.
        folder.Write("script.txt", "0.5 key E down\n");
        std::filesystem::resize_file(path, InputScript::MAX_SCRIPT_BYTES + 1);
    }
    // Set up before Load, the call that could hang on the pipe or read the device without end.
    test::Watchdog watchdog(10);
    test::LogCapture log;
    EXPECT_FALSE(InputScript::Load(path).has_value());
    EXPECT_TRUE(log.Contains("input script \"" + path + "\" cannot be read: ")) << (log.lines.empty() ? "" : log.lines[0]);
    EXPECT_TRUE(log.Contains(c.why)) << log.lines[0];
}

INSTANTIATE_TEST_SUITE_P(
    Files, RefusedScripts,
    testing::Values(RefusedScriptCase{"EndlessDevice", 0, "not a regular file (a device)"},
                    RefusedScriptCase{"Folder", 1, "not a regular file (a folder)"},
                    RefusedScriptCase{"NamedPipe", 2, "not a regular file (a named pipe)"},
                    RefusedScriptCase{"TooLarge", 3, "exceeds the limit of 16777216 bytes"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InputScript, AFloodOfBadLinesIsLoggedOnlyInPart) {
    test::LogCapture log;
    std::string text;
    for (int i = 0; i < 1000; ++i) text += "garbage\n";
    text += "1 key E down\n";
    const InputScript script = InputScript::Parse(text);
    EXPECT_EQ(script.ErrorCount(), 1000);
    EXPECT_EQ(script.EventCount(), 1u);
    EXPECT_EQ(log.lines.size(), size_t(InputScript::MAX_ERRORS_LOGGED) + 1);
    EXPECT_TRUE(log.Contains("input script: 950 more bad lines skipped"));
}

TEST(InputScript, LoadsAFile) {
    const std::string path = testing::TempDir() + "input_script_test.txt";
    {
        // The inner scope closes the stream, so the text is on disk before Load opens the file.
        std::ofstream out(path);
        // Windows line ends: the carriage return must not become part of "down", or the line would
        // be refused.
        out << "# a run\r\n0.5 key E down\r\n";
    }
    const auto script = InputScript::Load(path);
    // Removed before the first assertion that can leave the test, so a failure leaves no file
    // behind. The parsed script no longer needs it.
    std::remove(path.c_str());
    ASSERT_TRUE(script.has_value());
    EXPECT_EQ(script->EventCount(), 1u);
    EXPECT_EQ(script->ErrorCount(), 0);
}

}  // namespace
