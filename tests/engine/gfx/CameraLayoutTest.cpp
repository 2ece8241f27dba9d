/*
 * Checks the arithmetic that turns a camera's eye, zoom and viewport into window pixels. The table
 * tests call ComputeViewLayout directly with plain numbers and compare the rectangles it returns.
 * The conversion tests then send points through the resulting layout in both directions. The last
 * tests go through Camera components in a scene, where the choice of main camera and the screen
 * provided to the engine also matter. The expected numbers rest on a target picture of 480x270
 * pixels and, while pixel snapping is on, a whole number of target pixels per unit.
 */
#include <gtest/gtest.h>

#include "engine/gfx/Camera.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using engine::ComputeViewLayout;
using engine::PixelRect;
using engine::ScaleMode;
using engine::Vec2;
using engine::ViewportRect;

struct LetterboxCase {
    const char* name;
    int width, height;
    ScaleMode mode;
    int scale;
    PixelRect world;
};

class LetterboxTest : public testing::TestWithParam<LetterboxCase> {};

TEST_P(LetterboxTest, ShowsTheTargetCentredAtAWholeFactor) {
    const LetterboxCase& c = GetParam();
    const engine::ViewLayout l = ComputeViewLayout({0, 0}, 4.2f, true, {}, c.width, c.height, c.mode);
    EXPECT_EQ(l.scale, c.scale);
    EXPECT_EQ(l.world, c.world);
    // The viewport stays the whole window even where the picture is smaller than it (bars) or
    // larger (cut off at the edges).
    EXPECT_EQ(l.viewport, (PixelRect{0, 0, c.width, c.height}));
}

// WholeNumber takes the smaller of width/480 and height/270, rounded down but at least 1. 1366x768
// gives 2.84, so 2: a 960x540 picture with (1366 - 960) / 2 = 203 pixels on the left. 400x200
// stays at 1, so the picture overhangs by 40 on each side and x is negative. SharpFill sizes the
// picture by the fraction itself, 480 * 2.844 = 1365 wide, while its scale is the whole number
// above, 3.
INSTANTIATE_TEST_SUITE_P(
    WindowSizes, LetterboxTest,
    testing::Values(LetterboxCase{"Hd", 1280, 720, ScaleMode::WholeNumber, 2, {160, 90, 960, 540}},
                    LetterboxCase{"FullHd", 1920, 1080, ScaleMode::WholeNumber, 4, {0, 0, 1920, 1080}},
                    LetterboxCase{"Laptop", 1366, 768, ScaleMode::WholeNumber, 2, {203, 114, 960, 540}},
                    LetterboxCase{"Svga", 800, 600, ScaleMode::WholeNumber, 1, {160, 165, 480, 270}},
                    LetterboxCase{"Uhd", 3840, 2160, ScaleMode::WholeNumber, 8, {0, 0, 3840, 2160}},
                    LetterboxCase{"TinyStillShowsTarget", 400, 200, ScaleMode::WholeNumber, 1, {-40, -35, 480, 270}},
                    LetterboxCase{"FillHd", 1280, 720, ScaleMode::SharpFill, 3, {0, 0, 1280, 720}},
                    LetterboxCase{"FillLaptop", 1366, 768, ScaleMode::SharpFill, 3, {0, 0, 1365, 768}},
                    LetterboxCase{"FillSvga", 800, 600, ScaleMode::SharpFill, 2, {0, 75, 800, 450}},
                    LetterboxCase{"FillUhdExact", 3840, 2160, ScaleMode::SharpFill, 8, {0, 0, 3840, 2160}}),
    [](const auto& i) { return std::string{i.param.name}; });

struct ViewportCase {
    const char* name;
    ViewportRect viewport;
    int width, height;
    PixelRect pixels;
};

class ViewportTest : public testing::TestWithParam<ViewportCase> {};

TEST_P(ViewportTest, ViewportFractionsBecomeWindowPixelsMeasuredFromTheBottom) {
    const ViewportCase& c = GetParam();
    const auto l = ComputeViewLayout({0, 0}, 4.2f, true, c.viewport, c.width, c.height, ScaleMode::WholeNumber);
    EXPECT_EQ(l.viewport, c.pixels);
    // The world never leaves the viewport when it fits.
    if (c.pixels.width >= 480 && c.pixels.height >= 270) {
        // Below 480x270 the factor stays at 1 and the picture overhangs its viewport, so these
        // bounds hold only under the size condition.
        EXPECT_GE(l.world.x, c.pixels.x);
        EXPECT_GE(l.world.y, c.pixels.y);
        EXPECT_LE(l.world.x + l.world.width, c.pixels.x + c.pixels.width);
        EXPECT_LE(l.world.y + l.world.height, c.pixels.y + c.pixels.height);
    }
}

// Viewport y counts up from the bottom, pixel y down from the top: a lower half of 800 rows has
// its top at 800 - 400 = 400. Clamping cuts the rectangle's ends: x from -0.5 to 1.5 becomes 0 to
// 1, and y from 0.5 to 1.5 becomes 0.5 to 1, the upper 400 rows.
INSTANTIATE_TEST_SUITE_P(
    Fits, ViewportTest,
    testing::Values(ViewportCase{"Full", {0, 0, 1, 1}, 1280, 720, {0, 0, 1280, 720}},
                    ViewportCase{"BarsAboveAndBelow", {0, 0.125f, 1, 0.75f}, 800, 600, {0, 75, 800, 450}},
                    ViewportCase{"BarsLeftAndRight", {0.0556f, 0, 0.8889f, 1}, 2160, 1080, {120, 0, 1920, 1080}},
                    ViewportCase{"LowerHalfIsAtTheBottom", {0, 0, 1, 0.5f}, 1000, 800, {0, 400, 1000, 400}},
                    ViewportCase{"ClampedToTheWindow", {-0.5f, 0.5f, 2, 1}, 1000, 800, {0, 0, 1000, 400}}),
    [](const auto& i) { return std::string{i.param.name}; });

TEST(CameraConversionTest, WorldPointsMapToScreenWithYUpAndBack) {
    const auto l = ComputeViewLayout({10, 2}, 4.2f, true, {}, 1920, 1080, ScaleMode::WholeNumber);
    // The eye is the middle of the picture; one unit is 32 target pixels, 4 window pixels each.
    EXPECT_FLOAT_EQ(l.WorldToScreen({10, 2}).x, 960);
    EXPECT_FLOAT_EQ(l.WorldToScreen({10, 2}).y, 540);
    EXPECT_FLOAT_EQ(l.WorldToScreen({11, 2}).x, 960 + 128);
    EXPECT_FLOAT_EQ(l.WorldToScreen({10, 3}).y, 540 - 128);
    for (Vec2 p : {Vec2{10, 2}, Vec2{4.25f, -1.5f}, Vec2{17, 6.125f}}) {
        const Vec2 back = l.ScreenToWorld(l.WorldToScreen(p));
        EXPECT_NEAR(back.x, p.x, 1e-4f);
        EXPECT_NEAR(back.y, p.y, 1e-4f);
    }
}

TEST(CameraConversionTest, LetterboxOffsetsAndPixelSnappingApply) {
    // 1280x720 at factor 2 leaves 160 pixels on the left; the eye snaps to 1/32 unit.
    const auto l = ComputeViewLayout({0.01f, 0}, 4.2f, true, {}, 1280, 720, ScaleMode::WholeNumber);
    // 0.01 units are 0.32 of a target pixel, which rounds to pixel 0.
    EXPECT_FLOAT_EQ(l.eye.x, 0);
    // 7.5 units are 240 target pixels or 480 window pixels, and 640 - 480 = 160 is the picture's
    // left edge.
    EXPECT_FLOAT_EQ(l.WorldToScreen({-7.5f, 0}).x, 160);
    EXPECT_FLOAT_EQ(l.pixelsPerUnit, 32);
    const auto free = ComputeViewLayout({0.01f, 0}, 4.2f, false, {}, 1280, 720, ScaleMode::WholeNumber);
    EXPECT_FLOAT_EQ(free.eye.x, 0.01f);
    // Without snapping the zoom is exact: 270 rows over twice the half height of 4.2 give 32.14
    // pixels a unit, where snapping gives 32.
    EXPECT_NEAR(free.pixelsPerUnit, 270 / 8.4f, 1e-4f);
}

TEST(CameraConversionTest, ZoomChangesUnitsOnScreen) {
    const auto wide = ComputeViewLayout({0, 0}, 8.4f, true, {}, 1920, 1080, ScaleMode::WholeNumber);
    EXPECT_FLOAT_EQ(wide.pixelsPerUnit, 16);
    // 16 target pixels a unit at factor 4 are 64 window pixels, so 1920 pixels show 30 units and
    // the left edge lies at -15.
    EXPECT_NEAR(wide.ScreenToWorld({0, 540}).x, -15, 1e-4f);
}

TEST(CameraMainTest, PicksTheActiveCameraWithTheHighestPriority) {
    test::TestEngine t;
    auto& a = t.Scene().CreateObject("A").Add<engine::Camera>();
    auto& b = t.Scene().CreateObject("B").Add<engine::Camera>();
    // Both cameras still have the same priority here, and the one created first wins.
    EXPECT_EQ(engine::Camera::Main(t.Scene()), &a);
    b.priority = 1;
    EXPECT_EQ(engine::Camera::Main(t.Scene()), &b);
    b.Object().SetActive(false);
    EXPECT_EQ(engine::Camera::Main(t.Scene()), &a);
    a.SetEnabled(false);
    // An inactive object and a disabled component both drop out of the choice. With no camera left
    // the result is null, so callers have to allow for it.
    EXPECT_EQ(engine::Camera::Main(t.Scene()), nullptr);
}

}  // namespace

namespace {

TEST(CameraScreenTest, ConversionsFollowTheProvidedScreen) {
    test::TestEngine t;
    auto& cam = t.Scene().CreateObject("Camera").Add<engine::Camera>();
    cam.Object().SetPosition(engine::Vec3{3, 1, 0});
    // Headless: a 1280x720 screen filled by the picture.
    EXPECT_FLOAT_EQ(cam.WorldToScreenPoint({3, 1}).x, 640);
    // The picture is 480 / 32 = 15 units wide and spans all 1280 pixels.
    EXPECT_FLOAT_EQ(cam.WorldToScreenPoint({4, 1}).x, 640 + 1280.0f / 15);
    engine::ScreenInfo screen{800, 600, ScaleMode::WholeNumber};
    t.engine.Provide<engine::ScreenInfo>(&screen);
    EXPECT_EQ(cam.ScreenHeight(), 600);
    // The camera takes up the new screen without being touched itself: 800x600 allows only factor
    // 1, so a unit is 32 pixels and the centre is at 400.
    EXPECT_FLOAT_EQ(cam.WorldToScreenPoint({4, 1}).x, 400 + 32);
    const Vec2 back = cam.ScreenToWorldPoint({400 + 64, 300});
    EXPECT_NEAR(back.x, 5, 1e-4f);
    EXPECT_NEAR(back.y, 1, 1e-4f);
}

}  // namespace
