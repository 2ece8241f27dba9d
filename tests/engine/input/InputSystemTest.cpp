/*
 * Checks how fed device events turn into per-frame state: what counts as a press, how sticks
 * become buttons, and what happens when pads, action sets or the input system itself go away.
 * Events go in through Feed, BeginFrame makes them the state of the frame, and buttons or raw
 * controls are then read. Action sets register with the system and subscriptions listen to it, so
 * several tests destroy one side while the other lives on. Device numbers are chosen freely and
 * need not follow one another.
 */
#include "engine/input/InputSystem.hpp"

#include <gtest/gtest.h>

#include "engine/input/ActionSet.hpp"
#include "tests/engine/input/InputTestSupport.hpp"

namespace {

using engine::InputEvent;
using engine::InputSystem;
using engine::Key;
using engine::PadAxis;
using engine::PadControl;

// One frame: the key events fed before its BeginFrame ('d' down, 'u' up), then what it reads.
struct Frame {
    const char* events;
    // True just in the frame in which the press was latched, while pressed stays true as long as
    // the key is held.
    bool wentDown;
    bool pressed;
};
struct LatchCase {
    const char* name;
    std::vector<Frame> frames;
};

class PressedThisFrame : public testing::TestWithParam<LatchCase> {};

// Plays the frames of a case against one button bound to E. State carries over from frame to
// frame, so each row depends on the rows before it.
TEST_P(PressedThisFrame, IsLatchedOncePerFrame) {
    InputSystem input;
    engine::ActionSet set(input);
    engine::ButtonAction& build = set.AddButton("Build");
    build.AddBinding("<Keyboard>/e");
    int n = 0;
    for (const Frame& f : GetParam().frames) {
        // Picks the helper by letter and calls it at once; any letter other than 'd' counts as a
        // release.
        for (const char* c = f.events; *c; ++c) (*c == 'd' ? test::Press : test::Release)(input, Key::E);
        input.BeginFrame();
        // Every read in the frame (fixed steps and updates) agrees.
        for (int read = 0; read < 3; ++read) {
            EXPECT_EQ(build.WentDown(), f.wentDown) << "frame " << n;
            EXPECT_EQ(build.IsPressed(), f.pressed) << "frame " << n;
        }
        ++n;
    }
}

// A tap that ends within its frame ("du") still reads as pressed for that frame and as released in
// the next, so a quick tap is not lost. Letting go and pressing again in one frame ("ud") is a new
// press although the key was held before and after, whereas a second down without a release is
// not.
INSTANTIATE_TEST_SUITE_P(
    Frames, PressedThisFrame,
    testing::Values(
        LatchCase{"HeldKey", {{"d", true, true}, {"", false, true}, {"", false, true}, {"u", false, false}}},
        LatchCase{"DownAndUpInOneFrame", {{"du", true, true}, {"", false, false}}},
        LatchCase{"TwoTapsInOneFrameAreOnePress", {{"dudu", true, true}, {"", false, false}}},
        LatchCase{"ReleasedAndPressedAgainInOneFrame", {{"d", true, true}, {"ud", true, true}, {"", false, true}}},
        LatchCase{"PressAgainLater", {{"d", true, true}, {"u", false, false}, {"d", true, true}}},
        LatchCase{"RepeatedDownIsNoNewPress", {{"d", true, true}, {"d", false, true}}},
        LatchCase{"ReleaseBeforeAnyPress", {{"u", false, false}}},
        LatchCase{"ReleasedAfterQuietFrames",
                  {{"d", true, true}, {"", false, true}, {"", false, true}, {"", false, true}, {"u", false, false},
                   {"", false, false}, {"", false, false}, {"d", true, true}}}),
    [](const auto& i) { return std::string(i.param.name); });

// Only the keys fed lately are latched again; a key held over quiet frames still reads as held.
TEST(InputSystem, HeldThroughFromTheFrameAfterThePressUntilTheRelease) {
    InputSystem input;
    const engine::ControlPath e{engine::DeviceKind::Keyboard, static_cast<int>(Key::E)};
    const engine::ControlPath a{engine::DeviceKind::Keyboard, static_cast<int>(Key::A)};
    // A goes down one frame before E, so the same frame shows a key already held next to one just
    // pressed.
    test::Press(input, Key::A);
    input.BeginFrame();
    test::Press(input, Key::E);
    input.BeginFrame();
    EXPECT_TRUE(input.Read(e).wentDown);
    // heldThrough stays false in the frame of the press itself and turns true from the next one
    // on.
    EXPECT_FALSE(input.Read(e).heldThrough);
    EXPECT_TRUE(input.Read(a).heldThrough);
    // No events are fed in these frames, so the held state must last without being fed again.
    for (int frame = 0; frame < 5; ++frame) {
        input.BeginFrame();
        EXPECT_FALSE(input.Read(e).wentDown) << frame;
        EXPECT_TRUE(input.Read(e).heldThrough) << frame;
        EXPECT_EQ(input.Read(e).value, 1.0f) << frame;
        EXPECT_TRUE(input.Read(a).pressed) << frame;
    }
    test::Release(input, Key::E);
    input.BeginFrame();
    EXPECT_FALSE(input.Read(e).pressed);
    EXPECT_FALSE(input.Read(e).heldThrough);
    EXPECT_EQ(input.Read(e).value, 0.0f);
    // Releasing E must leave A alone, though A has had no event since the first frame.
    EXPECT_TRUE(input.Read(a).heldThrough);
}

TEST(InputSystem, EventsFedAfterBeginFrameWaitForTheNextFrame) {
    InputSystem input;
    engine::ActionSet set(input);
    auto& build = set.AddButton("Build");
    build.AddBinding("<Keyboard>/e");
    input.BeginFrame();
    test::Press(input, Key::E);
    // The press is fed but not latched yet; reading it now would let two reads in one frame
    // disagree.
    EXPECT_FALSE(build.WentDown());
    input.BeginFrame();
    EXPECT_TRUE(build.WentDown());
}

TEST(InputSystem, ASecondBindingPressedWhileTheFirstHoldsIsNoNewPress) {
    InputSystem input;
    engine::ActionSet set(input);
    auto& left = set.AddButton("Move Left");
    left.AddBinding("<Keyboard>/leftArrow");
    left.AddBinding("<Keyboard>/a");
    test::Press(input, Key::LeftArrow);
    input.BeginFrame();
    ASSERT_TRUE(left.WentDown());
    test::Press(input, Key::A);
    input.BeginFrame();
    // The press is judged for the action as a whole: Left was already down through the arrow key,
    // so A adds no edge.
    EXPECT_FALSE(left.WentDown());
    // Both keys have to be up in a latched frame before either of them can count as a new press.
    test::Release(input, Key::LeftArrow);
    test::Release(input, Key::A);
    input.BeginFrame();
    test::Press(input, Key::A);
    input.BeginFrame();
    EXPECT_TRUE(left.WentDown());
}

// A deflection of the left stick's X axis and what the buttons for its two directions must read.
// Values are positive in both directions, and the opposite side reads 0.
struct StickCase {
    const char* name;
    float leftX;
    bool leftPressed, rightPressed;
    float leftValue, rightValue;
};

class StickDirections : public testing::TestWithParam<StickCase> {};

// The stick is fed once and latched, then both directions are read. Value and press are separate:
// at -0.4 the left value is already above 0 while the button is still up.
TEST_P(StickDirections, PressBeyondHalfAndReadTheirDeflectionPastTheDeadZone) {
    const StickCase& c = GetParam();
    InputSystem input;
    input.Feed(InputEvent::PadAdded(3, "Pad"));
    engine::ActionSet set(input);
    auto& left = set.AddButton("Left");
    auto& right = set.AddButton("Right");
    left.AddBinding("<Gamepad>/leftStick/left");
    right.AddBinding("<Gamepad>/leftStick/right");
    test::Stick(input, 3, PadAxis::LeftX, c.leftX);
    input.BeginFrame();
    EXPECT_EQ(left.IsPressed(), c.leftPressed);
    EXPECT_EQ(right.IsPressed(), c.rightPressed);
    EXPECT_FLOAT_EQ(left.Value(), c.leftValue);
    EXPECT_FLOAT_EQ(right.Value(), c.rightValue);
}

// The expected values fit a linear scale from 0.125 to 0.925: for -0.4 it is (0.4 - 0.125) / 0.8 =
// 0.34375, and for -0.6 it is 0.475 / 0.8 = 0.59375. Below the scale, as at -0.1, the value is 0;
// above it, as at 0.95, it is held at 1.
INSTANTIATE_TEST_SUITE_P(
    LeftX, StickDirections,
    testing::Values(StickCase{"Rest", 0, false, false, 0, 0},
                    StickCase{"InsideDeadZone", -0.1f, false, false, 0, 0},
                    StickCase{"BelowPressPoint", -0.4f, false, false, 0.34375f, 0},
                    StickCase{"PastPressPoint", -0.6f, true, false, 0.59375f, 0},
                    StickCase{"FullLeft", -1, true, false, 1, 0},
                    StickCase{"FullRight", 1, false, true, 0, 1},
                    StickCase{"NearlyFullRight", 0.95f, false, true, 0, 1}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(InputSystem, APadAddedLaterWorksAtOnceAndAnyPadDrivesAGamepadBinding) {
    InputSystem input;
    engine::ActionSet set(input);
    auto& build = set.AddButton("Build");
    // Bound before any pad exists: the binding names a kind of control and not a certain device,
    // so pads that come later drive it too.
    build.AddBinding("<Gamepad>/buttonSouth");
    input.Feed(InputEvent::PadAdded(0, "First"));
    input.Feed(InputEvent::PadAdded(7, "Second"));
    test::Pad(input, 7, PadControl::ButtonSouth, true);
    input.BeginFrame();
    EXPECT_TRUE(build.WentDown());
    // The keyboard is listed first without having been added, and the pads follow in the order
    // they were added.
    ASSERT_EQ(input.Devices().size(), 3u);
    EXPECT_EQ(input.Devices()[0].name, "Keyboard");
    EXPECT_EQ(input.Devices()[2].name, "Second");
}

TEST(InputSystem, EventsOfAPadNeverConnectedAreIgnoredWithOneWarning) {
    test::LogCapture log;
    InputSystem input;
    engine::ActionSet set(input);
    auto& build = set.AddButton("Build");
    build.AddBinding("<Gamepad>/buttonSouth");
    test::Pad(input, 5, PadControl::ButtonSouth, true);
    test::Pad(input, 5, PadControl::ButtonSouth, false);
    input.BeginFrame();
    EXPECT_FALSE(build.IsPressed());
    int warnings = 0;
    // Counts just the lines that name this pad, so that other log output cannot disturb the
    // result. Two events were fed, but one warning is expected.
    for (const auto& l : log.lines) warnings += l.find("game-pad 5") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

// One connected pad, a button bound to it and a handler that notes the name of each pad it is told
// about.
class DetachedPad : public testing::Test {
protected:
    DetachedPad() {
        input.Feed(InputEvent::PadAdded(2, "Test Pad"));
        build.AddBinding("<Gamepad>/buttonSouth");
        subscription = input.OnDeviceDetached([this](const engine::InputDevice& d) { detached.push_back(d.name); });
    }
    InputSystem input;
    // Declared after input because it is built from it; build in turn refers to a button inside
    // the set. Members are set up in this order and destroyed in reverse, so the set goes before
    // the system.
    engine::ActionSet set{input};
    engine::ButtonAction& build = set.AddButton("Build");
    engine::Subscription subscription;
    std::vector<std::string> detached;
};

TEST_F(DetachedPad, RemovingAPadNotifiesOnceAtTheNextFrameAndReleasesItsControls) {
    // The button is still held when the pad goes, and no release event is ever fed for it. The
    // release must come from the removal itself.
    test::Pad(input, 2, PadControl::ButtonSouth, true);
    input.BeginFrame();
    ASSERT_TRUE(build.IsPressed());
    input.Feed(InputEvent::PadRemoved(2));
    EXPECT_TRUE(detached.empty());  // told from BeginFrame, not from inside the event pump
    input.BeginFrame();
    EXPECT_EQ(detached, std::vector<std::string>{"Test Pad"});
    EXPECT_EQ(input.DetachedCount(), 1);
    EXPECT_FALSE(build.IsPressed());
    EXPECT_EQ(input.FindPad(2), nullptr);
    // A further frame must not tell the handler about the same pad again.
    input.BeginFrame();
    EXPECT_EQ(detached.size(), 1u);
}

TEST_F(DetachedPad, AnEndedSubscriptionHearsNothing) {
    subscription.Reset();
    input.Feed(InputEvent::PadRemoved(2));
    input.BeginFrame();
    EXPECT_TRUE(detached.empty());
    // The system counts the detachment even if nobody is listening.
    EXPECT_EQ(input.DetachedCount(), 1);
}

TEST_F(DetachedPad, RemovingAPadNeverAddedOrAVirtualPadIsNoDetachment) {
    // A virtual pad is added and removed by the program, so its going is not reported as a lost
    // controller. Number 99 was never added at all.
    const int virtualPad = input.AddVirtualPad("Touchscreen");
    input.Feed(InputEvent::PadRemoved(99));
    input.RemoveVirtualPad(virtualPad);
    input.BeginFrame();
    EXPECT_TRUE(detached.empty());
}

TEST_F(DetachedPad, AHandlerMayDestroyTheActionSetsAndItsOwnSubscription) {
    auto other = std::make_unique<engine::ActionSet>(input);
    // The handler runs inside BeginFrame, while the system is going through its subscribers. It
    // removes a set and another subscription at that moment, so the system must not rely on either
    // list staying as it was.
    engine::Subscription second = input.OnDeviceDetached([&](const engine::InputDevice&) {
        other.reset();
        subscription.Reset();
    });
    input.Feed(InputEvent::PadRemoved(2));
    input.BeginFrame();
    EXPECT_EQ(other, nullptr);
    // The fixture's own set is the one left.
    EXPECT_EQ(input.ActionSetCount(), 1);
}

TEST(InputSystem, DestroyingASetReleasesItsRegistration) {
    InputSystem input;
    {
        engine::ActionSet set(input);
        set.AddButton("Build").AddBinding("<Keyboard>/e");
        // The set is destroyed while it is still listening for a binding, so its end has to stop
        // the listening as well as remove the registration.
        set.StartListening(*set.FindButton("Build"));
        EXPECT_EQ(input.ActionSetCount(), 1);
        EXPECT_TRUE(input.IsListening());
    }
    EXPECT_EQ(input.ActionSetCount(), 0);
    EXPECT_FALSE(input.IsListening());
    test::Press(input, Key::E);  // would reach the destroyed set if it were still registered
    input.BeginFrame();
}

TEST(InputSystem, ASetThatOutlivesItsSystemReadsReleased) {
    auto input = std::make_unique<InputSystem>();
    // The set holds on to a system that is destroyed before it, the reverse of the usual order.
    engine::ActionSet set(*input);
    auto& build = set.AddButton("Build");
    build.AddBinding("<Keyboard>/e");
    test::Press(*input, Key::E);
    input->BeginFrame();
    ASSERT_TRUE(build.IsPressed());
    engine::Subscription sub = input->OnDeviceDetached([](const engine::InputDevice&) {});
    // Build was pressed at this point. The set and the subscription must notice that the system is
    // gone, and the button must read released and not keep its last state.
    input.reset();
    EXPECT_FALSE(set.Attached());
    EXPECT_FALSE(build.IsPressed());
    EXPECT_FALSE(sub.Active());
}

TEST(InputSystem, PointerEventsAreHandedToTheFrameInOrder) {
    InputSystem input;
    input.Feed(InputEvent::Pointer(InputEvent::Type::PointerDown, 4, 10, 20));
    input.Feed(InputEvent::Pointer(InputEvent::Type::PointerUp, 4, 11, 21));
    // Pointer events wait for BeginFrame like key events do.
    EXPECT_TRUE(input.FramePointerEvents().empty());
    input.BeginFrame();
    ASSERT_EQ(input.FramePointerEvents().size(), 2u);
    EXPECT_EQ(input.FramePointerEvents()[1].type, InputEvent::Type::PointerUp);
    EXPECT_FLOAT_EQ(input.FramePointerEvents()[1].x, 11);
    // The list covers one frame: the next BeginFrame replaces it, here with nothing.
    input.BeginFrame();
    EXPECT_TRUE(input.FramePointerEvents().empty());
}

}  // namespace
