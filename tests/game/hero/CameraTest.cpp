/*
 * Runs the camera's follow rule for one frame on a bare engine, then its limits in a real level,
 * and checks the viewport arithmetic as a plain function. The first table gives the hero's
 * distance and the frame length and expects a camera move. The bounds test teleports the hero far
 * past both ends and gives the camera time to settle there.
 */
#include <gtest/gtest.h>

#include "game/hero/CameraFollow.hpp"
#include "tests/support/LevelFixture.hpp"

namespace {

struct FollowCase {
    const char* name;
    float heroOffset;  // from the camera
    double frameTime;
    float expectedMove;
};
class CameraFollowing : public testing::TestWithParam<FollowCase> {};

TEST_P(CameraFollowing, DeadZoneThenCatchUp) {
    const FollowCase& c = GetParam();
    test::TestEngine t;
    auto& hero = t.Scene().CreateObject("Hero");
    auto& cam = t.Scene().CreateObject("Camera");
    cam.SetPosition(engine::Vec3{50, 3, -10});
    auto& follow = cam.Add<game::CameraFollow>();
    follow.player = &hero;
    // A limit of 0 on the left and, with the finish at 200, one of 194 on the right keep the
    // clamping away from a camera near 50.
    follow.minXAndY = {0, 0};
    auto& finish = t.Scene().CreateObject("finish_level");
    finish.SetPosition(engine::Vec3{200, 0, 0});
    follow.finishLevel = &finish;
    hero.SetPosition(engine::Vec3{50 + c.heroOffset, 0.7f, 0});
    t.RunFrames(1, c.frameTime);
    EXPECT_NEAR(cam.Position().x - 50, c.expectedMove, 1e-4);
    // The hero stands at 0.7, so a camera that followed his height would leave 3.
    EXPECT_FLOAT_EQ(cam.Position().y, 3);
}

// Two units away in 0.1 s gives 0.28, which is 0.14 of the distance. In proportion, a frame of 1 s
// would take 1.4 times 3 units, 4.2, and overshoot; the move ends on the hero at 3 instead.
INSTANTIATE_TEST_SUITE_P(Table, CameraFollowing,
                         testing::Values(FollowCase{"InsideTheDeadZone", 0.9f, 0.1, 0},
                                         FollowCase{"TwoUnitsAway", 2, 0.1, 0.28f},
                                         FollowCase{"TwoUnitsLeft", -2, 0.1, -0.28f},
                                         FollowCase{"LongFrameIsCapped", 3, 1.0, 3}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(CameraBounds, NeverPastTheFinishOrBeforeTheLeftLimit) {
    test::LevelFixture level;
    auto* follow = level.Scene().FindObjectOfType<game::CameraFollow>();
    ASSERT_NE(follow, nullptr);
    level.Teleport(400);
    level.Seconds(5);
    EXPECT_FLOAT_EQ(follow->Object().Position().x, follow->finishLevel->Position().x - 6);
    level.Teleport(-400);
    level.Seconds(5);
    EXPECT_FLOAT_EQ(follow->Object().Position().x, follow->minXAndY.x);
}

struct AspectCase { const char* name; int w, h; engine::ViewportRect expected; };
class CameraAspectFit : public testing::TestWithParam<AspectCase> {};

TEST_P(CameraAspectFit, BlackBarsKeepSixteenByNine) {
    const AspectCase& c = GetParam();
    const engine::ViewportRect v = game::CameraAspect::FitViewport(c.w, c.h);
    EXPECT_NEAR(v.x, c.expected.x, 1e-4);
    EXPECT_NEAR(v.y, c.expected.y, 1e-4);
    EXPECT_NEAR(v.width, c.expected.width, 1e-4);
    EXPECT_NEAR(v.height, c.expected.height, 1e-4);
}

// 1024 wide needs 576 rows at 16:9, which is 0.75 of 768 and leaves 0.125 above and below. 1000
// high needs 1777.8 columns, 0.8889 of 2000, and leaves 0.0556 on each side.
INSTANTIATE_TEST_SUITE_P(Table, CameraAspectFit,
                         testing::Values(AspectCase{"FourByThree", 1024, 768, {0, 0.125f, 1, 0.75f}},
                                         AspectCase{"TwoByOne", 2000, 1000, {0.0556f, 0, 0.8889f, 1}},
                                         AspectCase{"SixteenByNine", 1920, 1080, {0, 0, 1, 1}}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
