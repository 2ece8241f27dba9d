/*
 * Follows thrown spears and dropped coins through a running level by their timing. A spear needs
 * stock and a cooldown of game time; it appears about half a second after the key, flies at a
 * fixed speed and removes itself. A coin lies still until the hero reaches it, then flies off and
 * adds to the gold once. The waits in these tests are chosen around those moments, so a change to
 * a delay in the game means looking at the waits too.
 */
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.hpp"
#include "game/allies/Arrow.hpp"
#include "game/hero/CoinController.hpp"
#include "game/scenes/LevelPrefabs.hpp"
#include "tests/support/LevelFixture.hpp"

namespace {

using engine::Key;

// Spears share the type Arrow with other shots, and isSpear tells them apart. This returns each
// Arrow in the scene, so the counts below hold as long as nobody else has shot.
std::vector<game::Arrow*> Spears(test::LevelFixture& level) { return level.Scene().FindObjectsOfType<game::Arrow>(); }

// The clock of the last throw starts at 0: the first spear waits for the cooldown of game time too.
struct FirstThrowCase {
    const char* name;
    double pressAt;  // seconds of game time
    size_t thrown;
};
class SpearFirstThrow : public testing::TestWithParam<FirstThrowCase> {};
TEST_P(SpearFirstThrow, WaitsForTheCooldownFromTheStartOfTheGame) {
    const FirstThrowCase& c = GetParam();
    test::LevelFixture level;
    level.Level().spears = 3;
    // Waits for the difference to the clock, so pressAt is an absolute game time, whatever the
    // fixture has already run.
    level.Seconds(c.pressAt - level.engine.GetTime().GameTime());
    level.Tap(Key::F);
    level.Seconds(0.6);
    EXPECT_EQ(Spears(level).size(), c.thrown);
    EXPECT_EQ(level.Level().spears, 3 - int(c.thrown));
}
// The cases close in on a cooldown of 2 s: a press at 1.9 throws nothing, one at 2.1 throws.
INSTANTIATE_TEST_SUITE_P(Clock, SpearFirstThrow,
                         testing::Values(FirstThrowCase{"AtTheStart", 0, 0}, FirstThrowCase{"AtOneSecond", 1.0, 0},
                                         FirstThrowCase{"JustBeforeTwoSeconds", 1.9, 0},
                                         FirstThrowCase{"AfterTwoSeconds", 2.1, 1}),
                         [](const auto& i) { return std::string{i.param.name}; });

TEST(Spear, TwoPressesWithinTheCooldownThrowOnce) {
    test::LevelFixture level;
    // More than one in stock, so that a missing second throw is due to the cooldown and not to an
    // empty hand.
    level.Level().spears = 3;
    level.Seconds(2.1);
    level.Tap(Key::F);
    level.Seconds(1.0);
    level.Tap(Key::F);  // 1 s after the first: cooling down
    // Long enough for a second spear to be released, half a second after its key, yet short enough
    // for the first to be still in flight: it is about 1.1 s old here.
    level.Seconds(0.6);
    EXPECT_EQ(Spears(level).size(), 1u);
    EXPECT_EQ(level.Level().spears, 2);
    EXPECT_EQ(level.Level().spearKey->Label(), "2");
}

TEST(Spear, NoneLeftMeansNothingHappens) {
    test::LevelFixture level;
    level.Level().spears = 0;
    // Past the cooldown, so the empty stock is what stops the throw.
    level.Seconds(2.1);
    level.Tap(Key::F);
    level.Seconds(1);
    EXPECT_TRUE(Spears(level).empty());
    EXPECT_EQ(level.Level().spears, 0);
}

TEST(Spear, ThrownLeftFliesAtMinusTenAndIsGoneAfterItsTime) {
    test::LevelFixture level;
    level.Seconds(2.1);
    level.Down(Key::LeftArrow);  // turn about
    level.Seconds(0.1);
    level.Up(Key::LeftArrow);
    level.Seconds(0.3);
    ASSERT_FALSE(level.Hero().facingRight);
    level.Tap(Key::F);
    level.Seconds(0.5);  // released half a second after the key
    auto spears = Spears(level);
    ASSERT_EQ(spears.size(), 1u);
    EXPECT_FLOAT_EQ(spears[0]->rb->velocity.x, -10);
    EXPECT_TRUE(spears[0]->isSpear);
    level.Seconds(1.25);
    EXPECT_TRUE(Spears(level).empty());
}

TEST(Spear, ThrownRightIsMirroredToPointTheWayItFlies) {
    test::LevelFixture level;
    level.Seconds(2.1);
    level.Tap(Key::F);
    level.Seconds(0.55);
    auto spears = Spears(level);
    ASSERT_EQ(spears.size(), 1u);
    EXPECT_FLOAT_EQ(spears[0]->rb->velocity.x, 10);
    // The spear's picture points left when unmirrored, so flying right takes a negative x scale.
    EXPECT_LT(spears[0]->Object().LocalScale().x, 0);
}

TEST(Coins, TouchedCoinFliesToTheCounterAndIsCreditedOnce) {
    test::LevelFixture level;
    // Three units ahead, out of the hero's reach during the first second.
    const float x = level.Hero().Object().Position().x + 3;
    auto& coin = level.Scene().Instantiate(*game::CoinTemplate(), {x, 0.92f, 0});
    auto handle = coin.GetHandle();
    level.Seconds(1);
    EXPECT_EQ(level.Level().coins, 30);  // lying on the ground: nothing yet
    EXPECT_FALSE(handle.Gone());
    level.WalkTo(x);
    // The coin may have finished its flight by the time the hero arrives. Gone is asked first, so
    // the handle isn't followed to a destroyed object.
    ASSERT_TRUE(handle.Gone() || handle->Get<game::CoinController>().gained);
    level.Seconds(2);
    EXPECT_TRUE(handle.Gone());
    // 30 at the start plus 5 for the coin; a second credit would make 40.
    EXPECT_EQ(level.Level().coins, 35);
    EXPECT_EQ(level.Level().goldText->text, "x 35");
}

TEST(Coins, FlightIsUpAndLeftWhateverTheGravity) {
    test::LevelFixture level;
    auto& coin = level.Scene().Instantiate(*game::CoinTemplate(), {10, 5, 0});
    auto& c = coin.Get<game::CoinController>();
    // Set by hand, without the hero's touch, so the flight is tested alone.
    c.gained = true;
    level.Frames(3);
    // Set each step, before the step's gravity: up and to the left whatever it would do.
    EXPECT_FLOAT_EQ(c.rb->velocity.x, -15);
    // One physics step of 0.02 s takes 0.1962 off, leaving 14.8038. Were the speed not set again
    // at each step, the loss would grow with their number.
    EXPECT_NEAR(c.rb->velocity.y, 15 - 9.81f * 0.02f, 1e-4);
}

}  // namespace
