/*
 * Checks the set of game actions against a bare input system, without a level. Most tests follow
 * one path: create the set with its default bindings, feed raw key, stick or pointer events, then
 * read the action or its list of bindings. Rebinding goes through StartListening, where the next
 * key pressed is either taken or refused and the outcome is logged. The set registers itself with
 * the input system, so the input system has to outlive it, and the last test checks that nothing
 * stays behind.
 */
#include "game/hero/PlayerControls.hpp"

#include <gtest/gtest.h>

#include "engine/input/TouchLayer.hpp"
#include "tests/engine/input/InputTestSupport.hpp"

namespace {

using engine::InputEvent;
using engine::Key;
using engine::PadAxis;
using game::PlayerControls;

struct DefaultBinding {
    const char* action;
    std::vector<std::string> paths;  // in the order they were added
};

// Rows stand in the order in which the set holds its actions and are compared by index, so a new
// action needs its row at the same place. Order inside a row counts too: the spear has its pad
// button before its key.
const DefaultBinding DEFAULTS[] = {
    {"Exit", {"<Keyboard>/escape", "<Gamepad>/start"}},
    {"Encyclopedia", {"<Keyboard>/i", "<Gamepad>/dpad/down"}},
    {"Build/Upgrade", {"<Keyboard>/e", "<Gamepad>/buttonSouth"}},
    {"Train/Upgrade", {"<Keyboard>/t", "<Gamepad>/buttonNorth"}},
    {"Call Infantry", {"<Keyboard>/n", "<Gamepad>/buttonWest"}},
    {"Call Archer", {"<Keyboard>/m", "<Gamepad>/buttonEast"}},
    {"Magic 1(Arrow rain)", {"<Keyboard>/1", "<Gamepad>/dpad/left"}},
    {"Magic 2(Summon warrior)", {"<Keyboard>/2", "<Gamepad>/dpad/up"}},
    {"Magic 3(Wrath of Gods)", {"<Keyboard>/3", "<Gamepad>/dpad/right"}},
    {"Throw spear", {"<Gamepad>/rightShoulder", "<Keyboard>/f"}},
    {"Move Left", {"<Keyboard>/leftArrow", "<Keyboard>/a", "<Gamepad>/leftStick/left"}},
    {"Move Right", {"<Keyboard>/rightArrow", "<Keyboard>/d", "<Gamepad>/leftStick/right"}},
    {"", {}},  // Move: reads the two actions above
    {"Skip wave", {"<Keyboard>/k", "<Gamepad>/leftShoulder"}},
};

// Bindings are compared as text, so a failed check prints readable paths.
std::vector<std::string> Paths(const engine::ButtonAction& action) {
    std::vector<std::string> out;
    for (const auto& b : action.Bindings()) out.push_back(b.ToString());
    return out;
}

TEST(PlayerControls, ActionsAndDefaultBindingsComeInTheirOrder) {
    engine::InputSystem input;
    const auto controls = PlayerControls::CreateWithDefaultBindings(input);
    const auto& actions = controls->Actions();
    // The loop indexes DEFAULTS by action, so with a longer list of actions it would read past the
    // table's end.
    ASSERT_EQ(actions.size(), std::size(DEFAULTS));
    for (size_t i = 0; i < actions.size(); ++i) {
        SCOPED_TRACE(DEFAULTS[i].action);
        EXPECT_EQ(actions[i]->Name(), DEFAULTS[i].action);
        // The cast gives null for an action that is no button. Such an action must be Move itself,
        // compared by address, as it has no list of bindings to check.
        if (const auto* button = dynamic_cast<const engine::ButtonAction*>(actions[i].get()))
            EXPECT_EQ(Paths(*button), DEFAULTS[i].paths);
        else
            EXPECT_EQ(actions[i].get(), &controls->Move);
    }
}

// The test above goes by position in the list; this one catches a field tied to the wrong action,
// such as Left and Right swapped.
TEST(PlayerControls, FieldsNameTheirActions) {
    engine::InputSystem input;
    const auto c = PlayerControls::CreateWithDefaultBindings(input);
    const std::pair<const engine::InputAction*, const char*> fields[] = {
        {&c->Exit, "Exit"}, {&c->Encyclopedia, "Encyclopedia"}, {&c->Build, "Build/Upgrade"},
        {&c->Train, "Train/Upgrade"}, {&c->CallInfantry, "Call Infantry"}, {&c->CallArcher, "Call Archer"},
        {&c->ArrowRain, "Magic 1(Arrow rain)"}, {&c->CallViking, "Magic 2(Summon warrior)"},
        {&c->CallEagles, "Magic 3(Wrath of Gods)"}, {&c->ThrowSpear, "Throw spear"},
        {&c->Left, "Move Left"}, {&c->Right, "Move Right"}, {&c->skipWave, "Skip wave"}};
    for (const auto& [action, name] : fields) EXPECT_EQ(action->Name(), name);
    // Addresses, not names: Move has to read the very actions Left and Right, so that a key bound
    // to one of them also moves the hero.
    EXPECT_EQ(&c->Move.Negative(), &c->Left);
    EXPECT_EQ(&c->Move.Positive(), &c->Right);
}

struct MoveCase {
    const char* name;
    std::vector<Key> keys;
    // Raw stick position as the device reports it, before any dead zone.
    float stickX;
    float move;
};

class MoveAxis : public testing::TestWithParam<MoveCase> {};

TEST_P(MoveAxis, ReadsKeysAndTheLeftStick) {
    const MoveCase& c = GetParam();
    engine::InputSystem input;
    input.Feed(InputEvent::PadAdded(0, "Pad"));
    const auto controls = PlayerControls::CreateWithDefaultBindings(input);
    for (Key k : c.keys) test::Press(input, k);
    test::Stick(input, 0, PadAxis::LeftX, c.stickX);
    // Takes the fed events into a frame before the axis is read.
    input.BeginFrame();
    EXPECT_FLOAT_EQ(controls->Move.Value(), c.move);
}

// Left counts as -1 and right as 1, and the two are added: A with D, or A with the stick fully
// right, gives 0. Two bindings of one action don't add up, so LeftArrow with A stays at -1. The
// stick is rescaled past a dead zone: 0.1 reads 0 and 0.525 reads 0.5.
INSTANTIATE_TEST_SUITE_P(
    Sources, MoveAxis,
    testing::Values(MoveCase{"Nothing", {}, 0, 0}, MoveCase{"A", {Key::A}, 0, -1}, MoveCase{"D", {Key::D}, 0, 1},
                    MoveCase{"LeftArrow", {Key::LeftArrow}, 0, -1}, MoveCase{"RightArrow", {Key::RightArrow}, 0, 1},
                    MoveCase{"AAndD", {Key::A, Key::D}, 0, 0},
                    MoveCase{"LeftArrowAndA", {Key::LeftArrow, Key::A}, 0, -1},
                    MoveCase{"StickFullLeft", {}, -1, -1}, MoveCase{"StickFullRight", {}, 1, 1},
                    MoveCase{"StickPartlyRight", {}, 0.525f, 0.5f}, MoveCase{"StickAtRest", {}, 0.1f, 0},
                    MoveCase{"StickRightAndA", {Key::A}, 1, 0}, MoveCase{"WKeyIsNoMove", {Key::W}, 0, 0}),
    [](const auto& i) { return std::string(i.param.name); });

// A refused key ends the listening and leaves the bindings as they were, which is why
// StartListening is called again for K. K belongs to Skip wave at first, so it is taken away there
// and put at the end of Build's list; one key doesn't serve both.
TEST(PlayerControls, ListeningRefusesEscapeAndMovesATakenBinding) {
    test::LogCapture log;
    engine::InputSystem input;
    const auto c = PlayerControls::CreateWithDefaultBindings(input);
    c->StartListening(c->Build);
    test::Press(input, Key::Escape);
    EXPECT_TRUE(log.Contains("Binding rejected... "));
    EXPECT_EQ(Paths(c->Build), (std::vector<std::string>{"<Keyboard>/e", "<Gamepad>/buttonSouth"}));
    EXPECT_FALSE(input.IsListening());
    // Let go, so that Escape isn't still held when the second listening starts.
    test::Release(input, Key::Escape);

    c->StartListening(c->Build);
    test::Press(input, Key::K);
    EXPECT_TRUE(log.Contains("Binding added... Keyboard: K"));
    EXPECT_EQ(Paths(c->Build), (std::vector<std::string>{"<Keyboard>/e", "<Gamepad>/buttonSouth", "<Keyboard>/k"}));
    EXPECT_EQ(Paths(c->skipWave), std::vector<std::string>{"<Gamepad>/leftShoulder"});
}

// Move Left starts with three bindings: J becomes the fourth and is taken, H would be the fifth
// and is refused.
TEST(PlayerControls, ListeningStopsAtFourBindingsAnAction) {
    test::LogCapture log;
    engine::InputSystem input;
    const auto c = PlayerControls::CreateWithDefaultBindings(input);
    c->StartListening(c->Left);
    test::Press(input, Key::J);
    c->StartListening(c->Left);
    test::Press(input, Key::H);
    EXPECT_EQ(c->Left.Bindings().size(), 4u);
    EXPECT_TRUE(log.Contains("Binding rejected... \"Move Left\" already has 4 bindings"));
}

TEST(PlayerControls, ATouchButtonStandingForAPadControlTriggersItsAction) {
    engine::InputSystem input;
    const auto c = PlayerControls::CreateWithDefaultBindings(input);
    engine::TouchLayer layer(input);
    // The rectangle is in fractions of the screen, x from 0.85 to 0.95 and y from 0.75 to 0.95, so
    // the press below at 0.9 and 0.8 falls inside it.
    layer.AddButton("spear", {0.85f, 0.75f, 0.1f, 0.2f}, "<Gamepad>/rightShoulder");
    const engine::ScreenRect screen = input.GetScreenRect();
    input.Feed(InputEvent::Pointer(InputEvent::Type::PointerDown, 0, screen.width * 0.9f, screen.height * 0.8f));
    input.BeginFrame();
    EXPECT_TRUE(c->ThrowSpear.WentDown());
    EXPECT_FALSE(c->Build.IsPressed());
    // No pointer-up is fed: switching the layer off must itself let go of the button, or the
    // action would stay held.
    layer.SetEnabled(false);
    input.BeginFrame();
    EXPECT_FALSE(c->ThrowSpear.IsPressed());
}

TEST(PlayerControls, DestroyingTheSetLeavesTheInputSystemClean) {
    engine::InputSystem input;
    auto c = PlayerControls::CreateWithDefaultBindings(input);
    // Still listening when the set is destroyed, so both the registration and the pending
    // listening must be taken back.
    c->StartListening(c->Train);
    c.reset();
    EXPECT_EQ(input.ActionSetCount(), 0);
    EXPECT_FALSE(input.IsListening());
    // Input after the end of the set: a listener or an action left registered would be reached
    // here through a dead pointer.
    test::Press(input, Key::Y);
    input.BeginFrame();
}

}  // namespace
