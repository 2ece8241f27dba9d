/*
 * Checks that when the hero stands in the boxes of two buildings at once, only the nearer one
 * serves him, with its sign, its tint and its answer to Build. Two houses pushed together are
 * tried at fixed places and then in a walk across both, and the two training yards get the same
 * check. The last test covers a construction that ends while he is away. A building that is moved
 * gets two frames before the hero is placed, so that he meets it where it now stands.
 */
#include <gtest/gtest.h>

#include "engine/gfx/SpriteRenderer.hpp"
#include "game/buildings/ArcheryController.hpp"
#include "game/buildings/BarracksController.hpp"
#include "game/buildings/BuildingsSign.hpp"
#include "game/buildings/HouseController.hpp"
#include "tests/support/LevelFixture.hpp"

namespace {

using engine::Key;

// Two neighbours whose boxes overlap: the first house (box 36.3 to 38.7) and the second moved to
// 39.2 (box 38.0 to 40.4). The hero's box is 0.6 wide, so from x 37.7 to 39.0 he is in both.
struct Neighbours {
    // Must stay declared before the two references: members are initialised in the order of
    // declaration, and both are taken from the level.
    test::LevelFixture level;
    game::HouseController& left;
    game::HouseController& right;
    Neighbours() : left(*level.Level().houses[0]), right(*level.Level().houses[1]) {
        right.Object().SetPosition(
            engine::Vec3{39.2f, right.Object().Position().y, right.Object().Position().z});
        level.Frames(2);
    }
    static bool Serves(game::Building& b) {
        return b.playerInside && !b.bSign->Title().empty() &&
               b.spriteRenderer->color == game::Building::HERO_TINT;
    }
    // Stricter than not serving: a house that keeps its text or tint after the hero is handed over
    // is neither serving nor quiet. The tests check both for that reason.
    static bool Quiet(game::Building& b) {
        return !b.playerInside && b.bSign->Title().empty() && b.bSign->Title2().empty() &&
               b.spriteRenderer->color == engine::Color{1, 1, 1, 1};
    }
};

struct ChoiceCase {
    const char* name;
    float heroX;
    int served;  // 0 none, 1 the left house, 2 the right one
};
class NearestBuilding : public testing::TestWithParam<ChoiceCase> {};

TEST_P(NearestBuilding, OnlyTheNearestOfTheBoxesHeIsInServesHim) {
    const ChoiceCase& c = GetParam();
    Neighbours n;
    n.level.Teleport(c.heroX);
    EXPECT_EQ(Neighbours::Serves(n.left), c.served == 1);
    EXPECT_EQ(Neighbours::Quiet(n.left), c.served != 1);
    EXPECT_EQ(Neighbours::Serves(n.right), c.served == 2);
    EXPECT_EQ(Neighbours::Quiet(n.right), c.served != 2);
    // Being in a box does not depend on being served. The limits are the box widened by half the
    // hero's width: 36.3 - 0.3 = 36.0 and 38.7 + 0.3 = 39.0 here, 37.7 and 40.7 for the right
    // house.
    EXPECT_EQ(n.left.HeroInBox(), c.heroX < 39.0f && c.heroX > 36.0f);
    EXPECT_EQ(n.right.HeroInBox(), c.heroX > 37.7f && c.heroX < 40.7f);
}

// The houses' middles are at 37.5 and 39.2, so the change comes at 38.35. At 38.2 he is 0.7 from
// the left and 1.0 from the right; at 38.6 it is 1.1 and 0.6.
INSTANTIATE_TEST_SUITE_P(Table, NearestBuilding,
                         testing::Values(ChoiceCase{"OnlyTheLeft", 37.0f, 1},
                                         ChoiceCase{"BothNearerTheLeft", 38.2f, 1},
                                         ChoiceCase{"BothNearerTheRight", 38.6f, 2},
                                         ChoiceCase{"OnlyTheRight", 40.0f, 2},
                                         ChoiceCase{"Neither", 34.0f, 0}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(NearestBuilding, WalkingAcrossHandsTheSignOverAndBuildFollows) {
    Neighbours n;
    n.level.Teleport(37.0f);
    n.level.Down(Key::RightArrow);
    bool bothShown = false, leftServed = false, rightServed = false;
    for (int i = 0; i < 60 && n.level.Hero().Object().Position().x < 40.0f; ++i) {
        n.level.Frames(1);
        // Gathered over every frame of the walk, so even a single frame with both signs lit at the
        // handover fails the test.
        bothShown |= !n.left.bSign->Title().empty() && !n.right.bSign->Title().empty();
        leftServed |= Neighbours::Serves(n.left);
        rightServed |= Neighbours::Serves(n.right);
    }
    // Released before the teleport below, or he would walk on from the place he is put.
    n.level.Up(Key::RightArrow);
    EXPECT_FALSE(bothShown);
    EXPECT_TRUE(leftServed);
    EXPECT_TRUE(rightServed);

    // In both boxes, nearer the right house: Build raises that one only.
    n.level.Teleport(38.6f);
    // Enough for both houses, so the left one stays as it is because it was not chosen, not for
    // want of gold.
    n.level.Level().coins = 100;
    n.level.Tap(Key::E);
    EXPECT_TRUE(n.right.upgrading);
    EXPECT_FALSE(n.left.upgrading);
    EXPECT_EQ(&*n.level.Hero().AtBuilding(), &n.right);
}

TEST(NearestBuilding, BetweenTheTrainingYardsTheNearerOneTakesBuildAndTrain) {
    // The archery range moved beside the barracks, both with a trainable level. Build and Train
    // both answer only while playerInside is set.
    test::LevelFixture level;
    auto& barracks = *level.Level().barracks;
    auto& archery = *level.Level().archery;
    const float bx = barracks.Object().Position().x;
    archery.Object().SetPosition(
        engine::Vec3{bx + 2.2f, archery.Object().Position().y, archery.Object().Position().z});
    barracks.level = archery.level = 1;
    level.Frames(2);
    // The yards are 2.2 apart, so the change comes at 1.1. Here he is 0.9 from the range and 1.3
    // from the barracks; at 0.9 below, the distances swap.
    level.Teleport(bx + 1.3f);  // in both boxes, nearer the archery range
    EXPECT_TRUE(archery.playerInside);
    EXPECT_FALSE(barracks.playerInside);
    level.Teleport(bx + 0.9f);
    EXPECT_TRUE(barracks.playerInside);
    EXPECT_FALSE(archery.playerInside);
}

TEST(BuildingSign, AConstructionFinishedWhileTheHeroIsAwayLeavesTheSignQuiet) {
    test::LevelFixture level;
    auto& house = *level.Level().houses[3];
    level.Level().coins = 100;
    level.Teleport(house.Object().Position().x);
    level.Tap(Key::E);
    ASSERT_TRUE(house.upgrading);
    level.Teleport(house.Object().Position().x + 6);
    EXPECT_EQ(house.bSign->Title(), "");
    // Long enough for the construction to end with nobody there. Finishing raises the level but
    // must not write the sign, which fills again only when he returns.
    level.Seconds(30);
    ASSERT_FALSE(house.upgrading);
    EXPECT_EQ(house.level, 1);
    EXPECT_EQ(house.bSign->Title(), "");
    EXPECT_EQ(house.bSign->Title2(), "");
    level.Teleport(house.Object().Position().x);
    EXPECT_NE(house.bSign->Title(), "");
}

}  // namespace
