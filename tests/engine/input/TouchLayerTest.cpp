/*
 * Drives on-screen touch buttons with pointer events and checks the actions bound to the same
 * game-pad controls. A touch inside a button's rectangle presses a control on the layer's virtual
 * pad, and the input system passes that on to the actions at the next BeginFrame. So the tests
 * feed touches or change the layer first, begin a frame, and then read the actions, the button
 * state and the pointer events. Fingers are told apart by id, which matters when several hold one
 * button or the layer is switched off under them.
 */
#include "engine/input/TouchLayer.hpp"

#include <gtest/gtest.h>

#include "engine/input/ActionSet.hpp"
#include "tests/engine/input/InputTestSupport.hpp"

namespace {

using engine::InputEvent;
using T = engine::InputEvent::Type;

// A 1000 x 500 view 100 px from the window's left edge; the spear button covers its lower right.
class TouchLayerTest : public testing::Test {
protected:
    // Button rectangles are fractions of the view. The spear spans window x 900 to 1100 and y 400
    // to 500, since 100 + 0.8 * 1000 = 900; build spans x 100 to 300 at the same height.
    TouchLayerTest() {
        input.SetScreenRect({100, 0, 1000, 500});
        spear.AddBinding("<Gamepad>/rightShoulder");
        build.AddBinding("<Gamepad>/buttonSouth");
        spearButton = layer.AddButton("spear", {0.8f, 0.8f, 0.2f, 0.2f}, "<Gamepad>/rightShoulder", 3, "5");
        buildButton = layer.AddButton("build", {0.0f, 0.8f, 0.2f, 0.2f}, "<Gamepad>/buttonSouth");
    }
    // Takes window pixels, not fractions of the view, and has no effect on the actions until the
    // next BeginFrame.
    void Touch(T type, long long finger, float px, float py) { input.Feed(InputEvent::Pointer(type, finger, px, py)); }

    engine::InputSystem input;
    engine::ActionSet set{input};
    engine::ButtonAction& spear = set.AddButton("Throw spear");
    engine::ButtonAction& build = set.AddButton("Build");
    engine::TouchLayer layer{input};
    int spearButton = -1, buildButton = -1;
};

TEST_F(TouchLayerTest, ATouchOnAButtonPressesTheActionBoundToItsPadControl) {
    Touch(T::PointerDown, 0, 1000, 450);  // normalized (0.9, 0.9)
    input.BeginFrame();
    EXPECT_TRUE(spear.WentDown());
    EXPECT_FALSE(build.IsPressed());
    EXPECT_TRUE(layer.Buttons()[spearButton].pressed);
    ASSERT_FALSE(input.FramePointerEvents().empty());
    EXPECT_TRUE(input.FramePointerEvents()[0].onTouchButton);

    // Nothing is fed here: the press is new for one frame only, while the hold lasts until the
    // finger lifts.
    input.BeginFrame();
    EXPECT_FALSE(spear.WentDown());
    EXPECT_TRUE(spear.IsPressed());
    Touch(T::PointerUp, 0, 1000, 450);
    input.BeginFrame();
    EXPECT_FALSE(spear.IsPressed());
    EXPECT_FALSE(layer.Buttons()[spearButton].pressed);
}

TEST_F(TouchLayerTest, ButtonsLieInTheViewNotTheWindow) {
    Touch(T::PointerDown, 0, 150, 450);  // (150 - 100) / 1000 = 0.05 across the view: "build"
    // The finger is down and up within one frame, yet the action must still report the press.
    Touch(T::PointerUp, 0, 150, 450);
    Touch(T::PointerDown, 1, 50, 450);   // left of the view
    input.BeginFrame();
    EXPECT_TRUE(build.WentDown());
    EXPECT_FALSE(layer.Buttons()[buildButton].pressed);  // the finger left of the view holds nothing
}

TEST_F(TouchLayerTest, ATouchOutsideEveryButtonPressesNothingAndIsLeftToTheScreen) {
    Touch(T::PointerDown, 1, 600, 100);
    input.BeginFrame();
    EXPECT_FALSE(spear.IsPressed());
    EXPECT_FALSE(build.IsPressed());
    ASSERT_EQ(input.FramePointerEvents().size(), 1u);
    EXPECT_FALSE(input.FramePointerEvents()[0].onTouchButton);
}

TEST_F(TouchLayerTest, SlidingOffAButtonReleasesIt) {
    Touch(T::PointerDown, 0, 1000, 450);
    // This is (0.91, 0.92) in the view, still on the button; the later move to x = 500 gives 0.4,
    // which is off it.
    Touch(T::PointerMove, 0, 1010, 460);
    input.BeginFrame();
    EXPECT_TRUE(spear.IsPressed());
    Touch(T::PointerMove, 0, 500, 450);
    input.BeginFrame();
    EXPECT_FALSE(spear.IsPressed());
}

TEST_F(TouchLayerTest, TwoFingersHoldAButtonUntilBothLift) {
    Touch(T::PointerDown, 0, 1000, 450);
    Touch(T::PointerDown, 1, 1050, 480);
    Touch(T::PointerUp, 0, 1000, 450);
    input.BeginFrame();
    EXPECT_TRUE(spear.IsPressed());
    Touch(T::PointerUp, 1, 1050, 480);
    input.BeginFrame();
    EXPECT_FALSE(spear.IsPressed());
}

TEST_F(TouchLayerTest, DisablingTheLayerReleasesHeldControlsAndIgnoresTouches) {
    Touch(T::PointerDown, 0, 1000, 450);
    input.BeginFrame();
    ASSERT_TRUE(spear.IsPressed());
    // Finger 0 is still down, so the release has to come from the layer and not from a lift.
    layer.SetEnabled(false);
    input.BeginFrame();
    EXPECT_FALSE(spear.IsPressed());
    EXPECT_FALSE(layer.Buttons()[spearButton].pressed);

    Touch(T::PointerUp, 0, 1000, 450);
    Touch(T::PointerDown, 1, 1000, 450);
    input.BeginFrame();
    EXPECT_FALSE(spear.IsPressed());
    EXPECT_FALSE(input.FramePointerEvents().back().onTouchButton);

    layer.SetEnabled(true);  // the finger that went down while disabled does not count
    input.BeginFrame();
    EXPECT_FALSE(spear.IsPressed());
    // Finger 1 still rests on the same spot, so only a finger that lands after enabling can press
    // the button.
    Touch(T::PointerDown, 2, 1000, 450);
    input.BeginFrame();
    EXPECT_TRUE(spear.WentDown());
}

TEST_F(TouchLayerTest, AHiddenButtonReleasesAndIgnoresTouches) {
    Touch(T::PointerDown, 0, 1000, 450);
    input.BeginFrame();
    // The finger never lifts, so hiding alone must let go of the control.
    layer.SetButtonVisible(spearButton, false);
    input.BeginFrame();
    EXPECT_FALSE(spear.IsPressed());
    Touch(T::PointerDown, 1, 1000, 450);
    input.BeginFrame();
    EXPECT_FALSE(spear.IsPressed());
}

TEST_F(TouchLayerTest, ADeviceThatIsNotAGamepadCannotBackAButton) {
    test::LogCapture log;
    EXPECT_EQ(layer.AddButton("bad", {0, 0, 1, 1}, "<Keyboard>/e"), -1);
    EXPECT_TRUE(log.Contains("is not a game-pad control"));
    EXPECT_EQ(layer.FindButton("spear"), spearButton);
}

TEST_F(TouchLayerTest, DestroyingTheLayerRemovesItsVirtualPadWithoutADetachment) {
    int detached = 0;
    auto sub = input.OnDeviceDetached([&](const engine::InputDevice&) { ++detached; });
    // Counted with the fixture's own layer already there, so the second layer adds exactly one
    // device.
    const size_t devices = input.Devices().size();
    {
        engine::TouchLayer second(input, "Second layer");
        EXPECT_EQ(input.Devices().size(), devices + 1);
    }
    // A frame begins after the second layer is gone, so that a detachment still waiting to be
    // reported would be counted.
    input.BeginFrame();
    EXPECT_EQ(input.Devices().size(), devices);
    EXPECT_EQ(detached, 0);
}

}  // namespace
