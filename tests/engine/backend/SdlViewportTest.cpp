/*
 * Checks that the picture covers the window's output correctly after the output changes size. The
 * layout tests work on plain numbers: ComputeViewLayout must give a centred 16:9 rectangle that
 * depends on nothing laid out earlier. ViewportStale is first tested as a plain comparison of a
 * rectangle with an output size. The last test then drives a real software renderer, sets a wrong
 * viewport behind its back and expects RefreshScreen to correct it.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/backend/sdl/SdlRenderer.hpp"
#include "engine/gfx/Camera.hpp"

namespace {

using engine::PixelRect;

// The letterbox follows the output's size alone: the same size gives the same picture, whatever
// size the window had before (a fullscreen switch, a move to another display).
struct OutputCase {
    const char* name;
    int width, height;
};
class Letterbox : public testing::TestWithParam<OutputCase> {};

TEST_P(Letterbox, FillsTheOutputAt16By9WhateverCameBefore) {
    const OutputCase& c = GetParam();
    // Everything but the output size is fixed here, so a difference between two results can come
    // only from the size or from remembered state.
    const auto layout = [](int w, int h) {
        return engine::ComputeViewLayout({0, 0}, 4.2f, true, {}, w, h, engine::ScaleMode::SharpFill);
    };
    const engine::ViewLayout fresh = layout(c.width, c.height);
    const PixelRect& r = fresh.world;
    EXPECT_GE(r.x, 0);
    EXPECT_GE(r.y, 0);
    EXPECT_LE(r.x + r.width, c.width);
    EXPECT_LE(r.y + r.height, c.height);
    // Touches two opposite edges, centred between the other two.
    EXPECT_TRUE(r.width >= c.width - 1 || r.height >= c.height - 1);
    // Twice the offset plus the size equals the output when centred; 1 is allowed for an odd spare
    // pixel. On 2560x1080 the picture is 1920 wide at x 320, and 640 + 1920 - 2560 is 0. If
    // 900x500 gives a width of 889, x is 5 and the sum is off by 1.
    EXPECT_LE(std::abs(2 * r.x + r.width - c.width), 1);
    EXPECT_LE(std::abs(2 * r.y + r.height - c.height), 1);
    EXPECT_NEAR(double(r.width) / r.height, 16.0 / 9.0, 0.01);
    for (const OutputCase before : {OutputCase{"window", 1280, 720}, OutputCase{"big", 3840, 2160}}) {
        // The result is dropped on purpose: the call is there only to leave traces, if the layout
        // keeps any.
        layout(before.width, before.height);
        EXPECT_EQ(layout(c.width, c.height).world, r) << "after " << before.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, Letterbox,
                         testing::Values(OutputCase{"Window1280x720", 1280, 720},
                                         OutputCase{"Desktop1920x1080", 1920, 1080},
                                         OutputCase{"Ultrawide2560x1080", 2560, 1080},
                                         OutputCase{"FourByThree1024x768", 1024, 768},
                                         OutputCase{"Small900x500", 900, 500},
                                         OutputCase{"HighDpi2560x1600", 2560, 1600}),
                         [](const auto& i) { return std::string(i.param.name); });

struct StaleCase {
    const char* name;
    PixelRect viewport;
    int width, height;
    bool stale;
};
class SdlViewport : public testing::TestWithParam<StaleCase> {};

// The check takes just a rectangle and a size, so it runs without a window or a started SDL.
TEST_P(SdlViewport, IsResetWhenItMissesTheOutput) {
    const StaleCase& c = GetParam();
    EXPECT_EQ(engine::SdlRenderer::ViewportStale(c.viewport, c.width, c.height), c.stale);
}

// A viewport larger than the output is as stale as a smaller one, and the right size at the wrong
// place counts as stale too.
INSTANTIATE_TEST_SUITE_P(
    Table, SdlViewport,
    testing::Values(StaleCase{"CoversTheOutput", {0, 0, 1920, 1080}, 1920, 1080, false},
                    StaleCase{"TheOldWindowAfterFullscreen", {0, 0, 1280, 720}, 1920, 1080, true},
                    StaleCase{"TheFullscreenAfterGoingBack", {0, 0, 1920, 1080}, 1280, 720, true},
                    StaleCase{"Shifted", {4, 0, 1920, 1080}, 1920, 1080, true}),
    [](const auto& i) { return std::string(i.param.name); });

// A real SDL renderer on the off-screen video driver: a viewport left behind by a size change that
// SDL did not hear of is put back over the whole output before the next frame.
TEST(SdlViewport, TheRendererPutsAStaleViewportBack) {
    const char* old = std::getenv("SDL_VIDEODRIVER");
    // Copied before setenv, which may invalidate the pointer; afterwards old is only tested for
    // null.
    const std::string saved = old ? old : "";
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    // SDL picks its video driver during the init above, so the variable can be put back at once,
    // before any skip leaves the test.
    if (old)
        setenv("SDL_VIDEODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_VIDEODRIVER");
    if (!started) GTEST_SKIP() << "no off-screen video driver: " << SDL_GetError();
    SDL_Window* window = SDL_CreateWindow("viewport", 0, 0, 960, 540, SDL_WINDOW_HIDDEN);
    SDL_Renderer* sdl =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE) : nullptr;
    // The window may exist even though its renderer does not, so it is released here along with
    // the video subsystem.
    if (!sdl) {
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        GTEST_SKIP() << "no software renderer: " << SDL_GetError();
    }
    {
        // The inner block makes the engine's renderer go away before the SDL renderer it uses,
        // which this test destroys itself.
        engine::SdlRenderer renderer(sdl, nullptr);
        int w = 0, h = 0;
        // The size is asked from SDL rather than taken as 960x540, so the expected values hold
        // whatever output the driver gives.
        SDL_GetRendererOutputSize(sdl, &w, &h);
        const SDL_Rect stale{0, 0, w / 2, h / 2};  // what a missed resize leaves
        SDL_RenderSetViewport(sdl, &stale);
        // One call has to do both: put SDL's viewport back over the whole output and leave Screen
        // reporting the full size.
        renderer.RefreshScreen();
        SDL_Rect v{};
        SDL_RenderGetViewport(sdl, &v);
        EXPECT_EQ((PixelRect{v.x, v.y, v.w, v.h}), (PixelRect{0, 0, w, h}));
        EXPECT_EQ(renderer.Screen().width, w);
        EXPECT_EQ(renderer.Screen().height, h);
    }
    // Released in reverse order of creation: the renderer before its window, and the subsystem
    // last.
    SDL_DestroyRenderer(sdl);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

}  // namespace
