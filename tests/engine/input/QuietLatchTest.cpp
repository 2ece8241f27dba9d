#include <gtest/gtest.h>

#include <string>

#include "engine/input/ActionSet.hpp"
#include "engine/input/InputSystem.hpp"
#include "tests/engine/input/InputTestSupport.hpp"

namespace {

using engine::ControlPath;
using engine::InputSystem;
using engine::Key;
using engine::PadControl;

// Action sets latch their actions again only when a control latched to a new state, a pad came or
// went, or a binding changed. Each case changes one of these after quiet frames (nothing fed), and
// the action must read the change in the very next frame.
struct Desk {
    InputSystem input;
    engine::ActionSet set{input};
    engine::ButtonAction& spear = set.AddButton("Spear");
    int pad = input.AddVirtualPad("Test pad");
    Desk() {
        spear.AddBinding("<Keyboard>/f");
        spear.AddBinding("<Gamepad>/rightTrigger");
        Quiet(3);
    }
    void Quiet(int frames) {
        for (int i = 0; i < frames; ++i) input.BeginFrame();
    }
};

struct QuietCase {
    const char* name;
    void (*setUp)(Desk&);  // followed by quiet frames
    void (*change)(Desk&);
    bool wentDown, pressed;
    float value;
};

class QuietFrames : public testing::TestWithParam<QuietCase> {};

TEST_P(QuietFrames, EndAtTheFirstChangeOfWhatAnActionReads) {
    Desk d;
    GetParam().setUp(d);
    d.Quiet(3);
    GetParam().change(d);
    d.input.BeginFrame();
    EXPECT_EQ(d.spear.WentDown(), GetParam().wentDown);
    EXPECT_EQ(d.spear.IsPressed(), GetParam().pressed);
    EXPECT_FLOAT_EQ(d.spear.Value(), GetParam().value);
}

void Nothing(Desk&) {}
void HoldG(Desk& d) { test::Press(d.input, Key::G); }
void HoldF(Desk& d) { test::Press(d.input, Key::F); }
void HalfTrigger(Desk& d) { d.input.SetVirtualPadControl(d.pad, PadControl::RightTrigger, 0.7f); }

INSTANTIATE_TEST_SUITE_P(
    Table, QuietFrames,
    testing::Values(
        QuietCase{"NothingChanged", HoldF, Nothing, false, true, 1},
        QuietCase{"KeyPressed", Nothing, HoldF, true, true, 1},
        QuietCase{"KeyPressedAndReleasedInOneFrame", Nothing,
                  [](Desk& d) {
                      test::Press(d.input, Key::F);
                      test::Release(d.input, Key::F);
                  },
                  true, true, 1},
        QuietCase{"KeyReleased", HoldF, [](Desk& d) { test::Release(d.input, Key::F); }, false, false, 0},
        QuietCase{"HeldKeyBound", HoldG, [](Desk& d) { d.spear.AddBinding("<Keyboard>/g"); }, false, true, 1},
        QuietCase{"HeldKeyUnbound", HoldF, [](Desk& d) { d.spear.RemoveBinding(ControlPath::Of(Key::F)); }, false,
                  false, 0},
        QuietCase{"BindingReplacedByAHeldKey", HoldG,
                  [](Desk& d) { d.spear.ReplaceBinding(ControlPath::Of(Key::F), ControlPath::Of(Key::G)); }, false,
                  true, 1},
        QuietCase{"TriggerPressedFurther", HalfTrigger,
                  [](Desk& d) { d.input.SetVirtualPadControl(d.pad, PadControl::RightTrigger, 0.9f); }, false, true,
                  0.9f},
        QuietCase{"TriggerEasedBelowThePressPoint", HalfTrigger,
                  [](Desk& d) { d.input.SetVirtualPadControl(d.pad, PadControl::RightTrigger, 0.3f); }, false, false,
                  0.3f},
        QuietCase{"PadHoldingTheTriggerRemoved", HalfTrigger, [](Desk& d) { d.input.RemoveVirtualPad(d.pad); },
                  false, false, 0},
        QuietCase{"SecondPadAdded", HalfTrigger, [](Desk& d) { d.input.AddVirtualPad("Second"); }, false, true,
                  0.7f}),
    [](const testing::TestParamInfo<QuietCase>& info) { return std::string(info.param.name); });

// An action added, or a set made, after quiet frames reads a key held since before at once.
TEST(QuietFrames, ANewActionReadsAKeyHeldBefore) {
    Desk d;
    test::Press(d.input, Key::H);
    d.Quiet(3);
    engine::ButtonAction& later = d.set.AddButton("Later");
    later.AddBinding("<Keyboard>/h");
    engine::ActionSet other(d.input);
    engine::ButtonAction& elsewhere = other.AddButton("Elsewhere");
    elsewhere.AddBinding("<Keyboard>/h");
    d.input.BeginFrame();
    EXPECT_TRUE(later.IsPressed());
    EXPECT_TRUE(elsewhere.IsPressed());
    EXPECT_FALSE(later.WentDown()) << "held since before it was bound";
}

// The press of a quiet spell: it goes down in one frame, and is no new press in the next ones.
TEST(QuietFrames, APressLastsOneFrameAfterQuietFrames) {
    Desk d;
    test::Press(d.input, Key::F);
    d.input.BeginFrame();
    EXPECT_TRUE(d.spear.WentDown());
    for (int i = 0; i < 3; ++i) {
        d.input.BeginFrame();
        EXPECT_FALSE(d.spear.WentDown()) << "frame " << i;
        EXPECT_TRUE(d.spear.IsPressed()) << "frame " << i;
    }
}

}  // namespace
