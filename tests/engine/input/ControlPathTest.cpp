/*
 * Checks the text form of keyboard and gamepad controls in both directions. A table of samples is
 * parsed and written back, then every code in range makes the round trip, and finally a list of
 * bad texts must be refused. Together they hold the rule that saved paths read back as the same
 * control.
 */
#include "engine/input/ControlPath.hpp"

#include <gtest/gtest.h>

namespace {

using engine::ControlPath;
using engine::DeviceKind;
using engine::Key;
using engine::PadControl;

// The text may differ from canonical in letter case, while display is the wording meant for
// players.
struct PathCase {
    const char* text;
    ControlPath control;
    const char* canonical;
    const char* display;
};

// scancode300 shows the form for a key without a name of its own: the number itself goes into the
// path and into the display name.
const PathCase PATHS[] = {
    {"<Keyboard>/e", ControlPath::Of(Key::E), "<Keyboard>/e", "E"},
    {"<Keyboard>/E", ControlPath::Of(Key::E), "<Keyboard>/e", "E"},
    {"<keyboard>/leftarrow", ControlPath::Of(Key::LeftArrow), "<Keyboard>/leftArrow", "Left Arrow"},
    {"<Keyboard>/1", ControlPath::Of(Key::Digit1), "<Keyboard>/1", "1"},
    {"<Keyboard>/0", ControlPath::Of(Key::Digit0), "<Keyboard>/0", "0"},
    {"<Keyboard>/numpad1", ControlPath::Of(Key::Numpad1), "<Keyboard>/numpad1", "Keypad 1"},
    {"<Keyboard>/escape", ControlPath::Of(Key::Escape), "<Keyboard>/escape", "Escape"},
    {"<Keyboard>/scancode300", ControlPath{DeviceKind::Keyboard, 300}, "<Keyboard>/scancode300", "Key 300"},
    {"<Gamepad>/buttonSouth", ControlPath::Of(PadControl::ButtonSouth), "<Gamepad>/buttonSouth", "A"},
    {"<Gamepad>/dpad/down", ControlPath::Of(PadControl::DpadDown), "<Gamepad>/dpad/down", "D-Pad Down"},
    {"<Gamepad>/leftStick/left", ControlPath::Of(PadControl::LeftStickLeft), "<Gamepad>/leftStick/left", "Left Stick Left"},
    {"<Gamepad>/start", ControlPath::Of(PadControl::Start), "<Gamepad>/start", "Start"},
    {"<Gamepad>/rightShoulder", ControlPath::Of(PadControl::RightShoulder), "<Gamepad>/rightShoulder", "Right Bumper"},
};

TEST(ControlPath, ParsesCaseInsensitivelyAndWritesTheCanonicalSpelling) {
    for (const PathCase& c : PATHS) {
        SCOPED_TRACE(c.text);
        const auto parsed = ControlPath::Parse(c.text);
        // This must stop the test on failure, since the lines below dereference the result.
        ASSERT_TRUE(parsed.has_value());
        EXPECT_EQ(*parsed, c.control);
        EXPECT_EQ(parsed->ToString(), c.canonical);
        EXPECT_EQ(parsed->DisplayName(), c.display);
    }
}

TEST(ControlPath, EveryKeyCodeWritesAPathThatReadsBackAsTheSameKey) {
    // Keyboard codes start at 1 because 0 is refused as a scancode; gamepad codes do start at 0.
    for (int code = 1; code < engine::KEY_CODE_COUNT; ++code) {
        const ControlPath key{DeviceKind::Keyboard, code};
        // A failed parse gives an empty optional, which compares unequal to any key, so it shows
        // up as a failure rather than a crash.
        EXPECT_EQ(ControlPath::Parse(key.ToString()), key) << key.ToString();
    }
    for (int code = 0; code < engine::PAD_CONTROL_COUNT; ++code) {
        const ControlPath control{DeviceKind::Gamepad, code};
        EXPECT_EQ(ControlPath::Parse(control.ToString()), control) << control.ToString();
    }
}

TEST(ControlPath, TextThatNamesNoControlIsRefused) {
    // These cover a missing device or control, an unknown device, a stick-like group without its
    // direction ("dpad"), numbers just outside the range (0 and 512), and extra characters after a
    // number. "a" is refused although "A" is a display name: paths take only the control's own
    // spelling.
    for (const char* bad : {"", "e", "<Keyboard>", "<Keyboard>/", "<Keyboard>/ee", "<Mouse>/leftButton",
                            "<Gamepad>/dpad", "<Gamepad>/a", "<Keyboard>/scancode0", "<Keyboard>/scancode512",
                            "<Keyboard>/scancode12x", "Keyboard/e"}) {
        EXPECT_FALSE(ControlPath::Parse(bad).has_value()) << bad;
    }
}

}  // namespace
