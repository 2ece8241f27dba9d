/*
 * Pushes hand-made SDL events through the SDL adapter and checks what the engine's input system
 * makes of them. The input tests share a fixture with one action bound to the E key. They call
 * Handle, then BeginFrame, and only after that read the action or the frame's pointer events. A
 * last group checks the text shown for control paths.
 */
#include "engine/backend/sdl/SdlInput.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/input/ActionSet.hpp"

namespace {

// Only the scancode names the key. The keycode stays zero from the value-initialization, so an
// adapter reading keycodes would not see E.
SDL_Event KeyEvent(Uint32 type, SDL_Scancode code, bool repeat = false) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    e.key.repeat = repeat ? 1 : 0;
    return e;
}

class SdlInputTest : public testing::Test {
protected:
    SdlInputTest() { build.AddBinding("<Keyboard>/e"); }
    engine::InputSystem input;
    engine::SdlInput sdl{input};
    engine::ActionSet set{input};
    engine::ButtonAction& build = set.AddButton("Build");
};

TEST_F(SdlInputTest, KeysAreReadByScancodeAndRepeatsAreDropped) {
    EXPECT_TRUE(sdl.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_E)));
    input.BeginFrame();
    EXPECT_TRUE(build.WentDown());
    sdl.Handle(KeyEvent(SDL_KEYUP, SDL_SCANCODE_E));
    // The repeat comes after the release in the same frame, so counting it as a press would leave
    // the action held.
    sdl.Handle(KeyEvent(SDL_KEYDOWN, SDL_SCANCODE_E, /*repeat=*/true));
    input.BeginFrame();
    EXPECT_FALSE(build.IsPressed());
}

TEST_F(SdlInputTest, AFingerCountsOnceNotAlsoAsTheMouseSdlMakesOfIt) {
    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    finger.tfinger.fingerId = 3;
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    SDL_Event mouse{};
    mouse.type = SDL_MOUSEBUTTONDOWN;
    mouse.button.which = SDL_TOUCH_MOUSEID;
    mouse.button.button = SDL_BUTTON_LEFT;
    EXPECT_TRUE(sdl.Handle(finger));
    // Handle returns true for the mouse event too, although it adds no second pointer sample.
    EXPECT_TRUE(sdl.Handle(mouse));
    input.BeginFrame();
    ASSERT_EQ(input.FramePointerEvents().size(), 1u);
    const engine::PointerSample& p = input.FramePointerEvents()[0];
    EXPECT_EQ(p.pointer, 3);
    EXPECT_FLOAT_EQ(p.x, 640);  // no window: the default 1280 x 720 view
    EXPECT_FLOAT_EQ(p.y, 180);
}

TEST_F(SdlInputTest, TheLeftMouseButtonIsAPointerAndOtherButtonsAreNot) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.which = 0;
    e.button.button = SDL_BUTTON_RIGHT;
    // The right button goes first; if it counted as a pointer, the list would hold two samples.
    sdl.Handle(e);
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 100;
    e.button.y = 50;
    sdl.Handle(e);
    input.BeginFrame();
    ASSERT_EQ(input.FramePointerEvents().size(), 1u);
    EXPECT_EQ(input.FramePointerEvents()[0].pointer, engine::MOUSE_POINTER);
    EXPECT_FLOAT_EQ(input.FramePointerEvents()[0].x, 100);
}

TEST_F(SdlInputTest, OtherEventsAreNotInput) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    EXPECT_FALSE(sdl.Handle(e));
}

TEST(KeyDisplayName, NamesKeysPadControlsAndLeavesOtherTextAlone) {
    EXPECT_EQ(engine::KeyDisplayName("<Keyboard>/e"), "E");
    EXPECT_EQ(engine::KeyDisplayName("<Keyboard>/escape"), "Escape");
    EXPECT_EQ(engine::KeyDisplayName("<Gamepad>/dpad/down"), "D-Pad Down");
    EXPECT_EQ(engine::KeyDisplayName("no path"), "no path");
}

}  // namespace
