#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.hpp"
#include "game/scenes/LevelLayout.hpp"
#include "tests/support/LevelFixture.hpp"

namespace {

using engine::Key;

// Held for longer than the whole strip takes to walk (about 80 s from the start at 3.45 units a second).
struct StripEndCase {
    const char* name;
    Key key;
    float end;
};
class HeroStripEnds : public testing::TestWithParam<StripEndCase> {};

TEST_P(HeroStripEnds, StandsAtTheEndHoweverLongHePushes) {
    const StripEndCase& c = GetParam();
    test::LevelFixture level;
    level.Down(c.key);
    float furthest = level.Hero().Object().Position().x;
    for (int i = 0; i < 100 * 60; ++i) {
        level.Frames(1);
        const float x = level.Hero().Object().Position().x;
        furthest = c.end < 0 ? std::min(furthest, x) : std::max(furthest, x);
    }
    EXPECT_FLOAT_EQ(furthest, c.end);  // never past the end, in any drawn frame
    EXPECT_FLOAT_EQ(level.Hero().Object().Position().x, c.end);
    EXPECT_EQ(level.Hero().rb->velocity.x, 0);
    EXPECT_FALSE(level.Hero().moving);  // no walking on the spot against the end
    level.Up(c.key);
    // And he walks back in at once.
    level.Down(c.key == Key::A ? Key::D : Key::A);
    level.Seconds(1);
    EXPECT_GT(std::abs(level.Hero().Object().Position().x - c.end), 2.5f);
}

INSTANTIATE_TEST_SUITE_P(Table, HeroStripEnds,
                         testing::Values(StripEndCase{"LeftEnd", Key::A, game::layout::HERO_MIN_X},
                                         StripEndCase{"RightEnd", Key::D, game::layout::HERO_MAX_X}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(HeroStrip, TheEndsAreWhereTheCameraStillShowsHim) {
    // The camera stops at its limits; the view is 15 units wide.
    EXPECT_GT(game::layout::HERO_MIN_X, game::layout::CAMERA_MIN_X - 7.5f);
    EXPECT_LT(game::layout::HERO_MAX_X, game::layout::FINISH_LEVEL_X - 6 + 7.5f);
}

}  // namespace
