/*
 * Checks how an action set listens for a control to bind: a set is told which action is waiting,
 * and the next suitable input fed to the system is added, swapped in or refused. The answer comes
 * while the event is being fed, so bindings, log and result are checked without a BeginFrame; one
 * is needed only to see whether an action was pressed. An answer ends the listening, while input
 * that does not qualify leaves it going. The tests start from shared bindings and options and
 * change just what they need.
 */
#include <gtest/gtest.h>

#include "engine/input/ActionSet.hpp"
#include "tests/engine/input/InputTestSupport.hpp"

namespace {

using engine::ControlPath;
using engine::InputEvent;
using engine::Key;
using engine::PadControl;

// Jump starts with Space, Fire with F and the pad's east button. The expected binding lists below
// build on these and on their order.
class Listening : public testing::Test {
protected:
    Listening() {
        jump.AddBinding("<Keyboard>/space");
        fire.AddBinding("<Keyboard>/f");
        fire.AddBinding("<Gamepad>/buttonEast");
        engine::ListenOptions options;
        options.acceptUnknownControllers = true;
        // Small enough that a test can fill Jump by adding two bindings.
        options.maxBindingsPerAction = 3;
        // A control found for one action is taken away from the other, so the two do not end up
        // sharing it.
        options.removeFromOtherActions = true;
        options.cancelBindings = {ControlPath::Of(Key::Escape)};
        set.SetListenOptions(options);
    }
    // The set is built from input and the two references point to buttons in the set, so this
    // order of members must stay.
    engine::InputSystem input;
    engine::ActionSet set{input};
    engine::ButtonAction& jump = set.AddButton("Jump");
    engine::ButtonAction& fire = set.AddButton("Fire");
    test::LogCapture log;
};

TEST_F(Listening, EscapeIsRefusedAndEndsListening) {
    set.StartListening(jump);
    test::Press(input, Key::Escape);
    // Escape is on the cancel list, so it ends the listening and is not bound.
    EXPECT_FALSE(jump.HasBinding(ControlPath::Of(Key::Escape)));
    EXPECT_TRUE(log.Contains("Binding rejected... Escape cancels listening for \"Jump\""));
    EXPECT_EQ(set.ListeningAction(), nullptr);
    EXPECT_FALSE(input.IsListening());
    test::Press(input, Key::G);  // heard by nobody now
    EXPECT_FALSE(jump.HasBinding(ControlPath::Of(Key::G)));
}

TEST_F(Listening, ABindingTakenFromAnotherActionMovesAndIsLogged) {
    set.StartListening(jump);
    test::Press(input, Key::F);
    EXPECT_TRUE(log.Contains("Binding added... Keyboard: F"));
    // New bindings go to the end, so F follows Space. Fire loses F and keeps its pad button.
    EXPECT_EQ(jump.Bindings(), (std::vector<ControlPath>{ControlPath::Of(Key::Space), ControlPath::Of(Key::F)}));
    EXPECT_EQ(fire.Bindings(), std::vector<ControlPath>{ControlPath::Of(PadControl::ButtonEast)});
    input.BeginFrame();
    EXPECT_FALSE(jump.WentDown());  // the press that was taken is no press of the action
    EXPECT_FALSE(fire.IsPressed());
    // F is still held after being taken. It has to be let go and pressed again before it counts as
    // a press of its new action.
    test::Release(input, Key::F);
    test::Press(input, Key::F);
    input.BeginFrame();
    EXPECT_TRUE(jump.WentDown());
}

TEST_F(Listening, APadButtonIsLoggedWithThePadsName) {
    input.Feed(InputEvent::PadAdded(4, "Arcade Pad"));
    set.StartListening(jump);
    test::Pad(input, 4, PadControl::ButtonEast, true);
    // The log shows the pad's own name where the keyboard shows "Keyboard", and the east button is
    // written as B.
    EXPECT_TRUE(log.Contains("Binding added... Arcade Pad: B"));
    EXPECT_TRUE(jump.HasBinding(ControlPath::Of(PadControl::ButtonEast)));
    EXPECT_FALSE(fire.HasBinding(ControlPath::Of(PadControl::ButtonEast)));
}

TEST_F(Listening, AnUnknownControllerAnswersOnlyWhenTheOptionAllowsIt) {
    set.StartListening(jump);
    // Pad 42 was never added. With the option on, its button is accepted and the pad is known to
    // the system from then on, under the name "Unknown controller".
    test::Pad(input, 42, PadControl::ButtonNorth, true);
    EXPECT_TRUE(jump.HasBinding(ControlPath::Of(PadControl::ButtonNorth)));
    EXPECT_TRUE(log.Contains("Binding added... Unknown controller: Y"));
    ASSERT_NE(input.FindPad(42), nullptr);

    // The options are read, changed in one field and set again as a whole, which keeps the
    // fixture's other choices.
    auto options = set.GetListenOptions();
    options.acceptUnknownControllers = false;
    set.SetListenOptions(options);
    set.StartListening(fire);
    test::Pad(input, 43, PadControl::ButtonNorth, true);
    EXPECT_FALSE(fire.HasBinding(ControlPath::Of(PadControl::ButtonNorth)));
    EXPECT_EQ(input.FindPad(43), nullptr);
    // An ignored controller does not use up the listening; Fire is still waiting for an answer.
    EXPECT_TRUE(input.IsListening());
}

TEST_F(Listening, AFullActionRefusesAnotherBinding) {
    // With Space these make three, the most an action may have here.
    jump.AddBinding("<Keyboard>/w");
    jump.AddBinding("<Keyboard>/upArrow");
    set.StartListening(jump);
    test::Press(input, Key::J);
    EXPECT_FALSE(jump.HasBinding(ControlPath::Of(Key::J)));
    EXPECT_TRUE(log.Contains("Binding rejected... \"Jump\" already has 3 bindings"));
    EXPECT_FALSE(input.IsListening());
}

TEST_F(Listening, TheBindingTheActionAlreadyHasIsRefused) {
    set.StartListening(jump);
    test::Press(input, Key::Space);
    // The refused key must not be listed twice.
    EXPECT_EQ(jump.Bindings().size(), 1u);
    EXPECT_TRUE(log.Contains("Binding rejected... \"Jump\" is already bound to Space"));
}

TEST_F(Listening, AStickPushedPastHalfwayIsABinding) {
    input.Feed(InputEvent::PadAdded(1, "Pad"));
    set.StartListening(fire);
    // A slight push, such as a stick that rests off centre, must not be taken as an answer, and
    // the listening goes on.
    test::Stick(input, 1, engine::PadAxis::LeftY, 0.3f);
    EXPECT_TRUE(input.IsListening());
    test::Stick(input, 1, engine::PadAxis::LeftY, 0.9f);
    // A positive Y value means down, so 0.9 on LeftY is bound as the down direction.
    EXPECT_TRUE(fire.HasBinding(ControlPath::Of(PadControl::LeftStickDown)));
}

TEST_F(Listening, AnotherSetStartingToListenTakesOver) {
    engine::ActionSet other(input);
    auto& menu = other.AddButton("Menu");
    set.StartListening(jump);
    // One system has one listener at a time: the second start ends the first set's listening, and
    // Tab goes to Menu alone.
    other.StartListening(menu);
    EXPECT_EQ(set.ListeningAction(), nullptr);
    test::Press(input, Key::Tab);
    EXPECT_TRUE(menu.HasBinding(ControlPath::Of(Key::Tab)));
    EXPECT_FALSE(jump.HasBinding(ControlPath::Of(Key::Tab)));
}

// A settings screen replaces one binding of a column: the found control takes its place, and with
// swapping the action it came from takes the replaced one, so both keep a key.
struct SwapCase {
    const char* name;
    bool swap;
    // What Fire holds after F has been taken from it for Jump.
    std::vector<ControlPath> fireAfter;
};
class ListeningReplace : public Listening, public testing::WithParamInterface<SwapCase> {};
TEST_P(ListeningReplace, TheFoundControlTakesTheReplacedOnesPlace) {
    auto options = set.GetListenOptions();
    options.swapWithOtherActions = GetParam().swap;
    set.SetListenOptions(options);
    // A second binding after Space, so that the test can tell replacing in place from removing and
    // adding at the end.
    jump.AddBinding("<Gamepad>/buttonSouth");
    engine::ListenTarget target;
    target.replace = ControlPath::Of(Key::Space);
    // Limits the answer to the keyboard, which matches the key being replaced.
    target.device = engine::DeviceKind::Keyboard;
    set.StartListening(jump, target);
    test::Press(input, Key::F);
    EXPECT_EQ(jump.Bindings(), (std::vector<ControlPath>{ControlPath::Of(Key::F), ControlPath::Of(PadControl::ButtonSouth)}));
    EXPECT_EQ(fire.Bindings(), GetParam().fireAfter);
    const engine::ListenResult& r = set.LastListenResult();
    EXPECT_EQ(r.outcome, engine::ListenResult::Outcome::Added);
    EXPECT_EQ(r.otherAction, "Fire");
    // otherAction names the action that lost the control in both cases; otherGot is filled only if
    // that action was given something in return.
    EXPECT_EQ(r.otherGot.has_value(), GetParam().swap);
    EXPECT_TRUE(log.Contains("Binding added... Keyboard: F"));
}
// Fire starts with F and the east button. Swapped, Space takes the place of F at the front;
// removed, just the east button is left.
INSTANTIATE_TEST_SUITE_P(
    Other, ListeningReplace,
    testing::Values(SwapCase{"Swapped", true, {ControlPath::Of(Key::Space), ControlPath::Of(PadControl::ButtonEast)}},
                    SwapCase{"Removed", false, {ControlPath::Of(PadControl::ButtonEast)}}),
    [](const auto& i) { return std::string(i.param.name); });

TEST_F(Listening, AReplacementNeedsNoRoomLeft) {
    jump.AddBinding("<Keyboard>/w");
    jump.AddBinding("<Keyboard>/upArrow");  // three: full
    // W is the middle one of three. J takes its place, so the count stays at the limit and the
    // full action does not refuse it.
    set.StartListening(jump, {ControlPath::Of(Key::W), engine::DeviceKind::Keyboard});
    test::Press(input, Key::J);
    EXPECT_EQ(jump.Bindings(), (std::vector<ControlPath>{ControlPath::Of(Key::Space), ControlPath::Of(Key::J),
                                                        ControlPath::Of(Key::UpArrow)}));
}

TEST_F(Listening, AControlOfTheOtherDeviceIsRefusedAndChangesNothing) {
    input.Feed(InputEvent::PadAdded(1, "Pad"));
    // The target asks for a key, so a pad button is an answer of the wrong kind. It is refused and
    // ends the listening, and F stays where it was.
    set.StartListening(fire, {ControlPath::Of(Key::F), engine::DeviceKind::Keyboard});
    test::Pad(input, 1, PadControl::ButtonSouth, true);
    EXPECT_EQ(fire.Bindings(), (std::vector<ControlPath>{ControlPath::Of(Key::F), ControlPath::Of(PadControl::ButtonEast)}));
    EXPECT_EQ(set.LastListenResult().outcome, engine::ListenResult::Outcome::Refused);
    EXPECT_TRUE(log.Contains("Binding rejected... \"Fire\" takes a key here, not A"));
    EXPECT_FALSE(input.IsListening());
}

TEST_F(Listening, EscapeCancelsAReplacementToo) {
    // The target wants a pad control and Escape is a key, yet the result is Cancelled and not
    // Refused: the cancel list takes precedence over the wanted device.
    set.StartListening(fire, {ControlPath::Of(Key::F), engine::DeviceKind::Gamepad});
    test::Press(input, Key::Escape);
    EXPECT_EQ(set.LastListenResult().outcome, engine::ListenResult::Outcome::Cancelled);
    EXPECT_EQ(fire.Bindings(), (std::vector<ControlPath>{ControlPath::Of(Key::F), ControlPath::Of(PadControl::ButtonEast)}));
}

}  // namespace
