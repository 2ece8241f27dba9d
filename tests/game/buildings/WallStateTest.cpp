/*
 * Checks what a wall shows in each state: the two sign lines, the bar above it and its two boxes.
 * Tests put the wall in a state with SetWall or through objHealth, bring the hero up where the
 * sign or the bar depends on him, and run a frame after a change before reading the result. The
 * hero's box on the wall itself stays on when the wall falls while the enemies' box goes, which
 * lets him stand at the rubble and build there.
 */
#include <gtest/gtest.h>

#include "engine/gfx/SpriteRenderer.hpp"
#include "game/buildings/BuildingsSign.hpp"
#include "game/buildings/ObjectHealth.hpp"
#include "tests/support/LevelFixture.hpp"

namespace {

using engine::Key;

// What the sign of a level-3 wall (1860 hit points) says under the hero's eyes.
struct WallStateCase {
    const char* name;
    float hp;       // -1: full
    int villagers;  // assigned to repair it
    // The whole second line; a fallen or repair notice goes in front of the price.
    const char* line2;
};
class WallSignState : public testing::TestWithParam<WallStateCase> {};

TEST_P(WallSignState, TheHeroReadsItAtTheWall) {
    const WallStateCase& c = GetParam();
    test::LevelFixture level;
    auto& wall = level.Wall(1);
    wall.SetWall(3, c.hp, true);
    // Set by hand: the sign goes by the count, and no villager has to be there.
    wall.objHealth->repearVillagersCnt = c.villagers;
    level.WalkTo(wall.Object().Position().x);
    EXPECT_TRUE(wall.playerInside);
    EXPECT_EQ(wall.bSign->Title(), "WALL lvl. 3");
    EXPECT_EQ(wall.bSign->Title2(), c.line2);
}

// Damage alone puts nothing on the sign; only a fall or assigned villagers do. The price is 11
// throughout, that of level four.
INSTANTIATE_TEST_SUITE_P(
    Table, WallSignState,
    testing::Values(WallStateCase{"Standing", -1, 0, "Upgrade <sprite=0>11\n\n"},
                    WallStateCase{"DamagedNobodyComing", 900, 0, "Upgrade <sprite=0>11\n\n"},
                    WallStateCase{"DamagedBeingRepaired", 900, 2, "Being repaired\nUpgrade <sprite=0>11\n\n"},
                    WallStateCase{"Fallen", 0, 0, "Fallen\nUpgrade <sprite=0>11\n\n"},
                    WallStateCase{"FallenBeingRepaired", 0, 1,
                                  "Fallen, being repaired\nUpgrade <sprite=0>11\n\n"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(WallFallen, TheHeroStandsAtTheRubbleAndBuildRaisesItAgain) {
    test::LevelFixture level;
    auto& wall = level.Wall(2);
    wall.SetWall(3, -1, true);
    level.WalkTo(wall.Object().Position().x);
    ASSERT_TRUE(wall.playerInside);
    // Struck down while he stands there: the enemies' box goes, his stays, and the sign says so.
    EXPECT_FALSE(wall.objHealth->SetHealth(5000));
    level.Frames(1);
    EXPECT_FALSE(wall.wallBoxCollider->Enabled());
    EXPECT_TRUE(wall.playerInside);
    EXPECT_EQ(wall.bSign->Title2(), "Fallen\nUpgrade <sprite=0>11\n\n");
    // Walking off and back finds the same.
    level.WalkTo(wall.Object().Position().x + 5);
    // Five units take him out of the wall's box, and the sign empties.
    EXPECT_EQ(wall.bSign->Title(), "");
    level.WalkTo(wall.Object().Position().x);
    EXPECT_TRUE(wall.playerInside);
    EXPECT_EQ(wall.bSign->Title2(), "Fallen\nUpgrade <sprite=0>11\n\n");

    // The ordinary price of the next level: a fallen wall costs no more, and Build raises it
    // straight to level four instead of restoring level three.
    level.Level().coins = 11;
    level.Tap(Key::E);
    EXPECT_EQ(level.Level().coins, 0);
    EXPECT_TRUE(wall.upgrading);
    level.Seconds(7.1);  // the level-3 row's build time
    EXPECT_EQ(wall.level, 4);
    EXPECT_EQ(wall.objHealth->health, 2900);
    EXPECT_EQ(wall.objHealth->wallDamageLevel, 0);
    EXPECT_TRUE(wall.wallBoxCollider->Enabled());
    EXPECT_EQ(wall.bSign->Title(), "WALL lvl. 4");
    EXPECT_EQ(wall.bSign->Title2(), "Upgrade <sprite=0>12\n\n");
}

TEST(WallFallen, RepairStrokesUpdateTheSignWhileTheHeroWatches) {
    test::LevelFixture level;
    auto& wall = level.Wall(1);
    wall.SetWall(1, 0, true);
    level.WalkTo(wall.Object().Position().x);
    EXPECT_EQ(wall.bSign->Title2(), "Fallen\nUpgrade <sprite=0>9\n\n");
    // From here the sign goes through its other second lines while the hero stands still; he need
    // not leave and return to refresh it.
    wall.objHealth->repearVillagersCnt = 1;
    level.Frames(1);
    EXPECT_EQ(wall.bSign->Title2(), "Fallen, being repaired\nUpgrade <sprite=0>9\n\n");
    // One stroke lifts the wall off 0, which ends the fall: the box returns and "Fallen" leaves
    // the sign.
    EXPECT_TRUE(wall.objHealth->SetRepair());
    level.Frames(1);
    EXPECT_TRUE(wall.wallBoxCollider->Enabled());
    EXPECT_EQ(wall.bSign->Title2(), "Being repaired\nUpgrade <sprite=0>9\n\n");
    // The wall is still hurt after a single stroke, but with nobody assigned the sign shows only
    // the price.
    wall.objHealth->repearVillagersCnt = 0;
    level.Frames(1);
    EXPECT_EQ(wall.bSign->Title2(), "Upgrade <sprite=0>9\n\n");
}

// The bar over a wall: shown while it is hurt or the hero stands at it, never for an empty slot.
struct BarCase {
    const char* name;
    // 0 leaves the slot unbuilt, and hp is then not used.
    int level;
    float hp;  // -1: full
    bool heroThere;
    bool shown;
};
class WallBar : public testing::TestWithParam<BarCase> {};

bool BarShown(game::WallController& wall) {
    // Tracked apart so that half a bar is caught. With no parts they stay true and false, so an
    // empty list fails the check below too.
    bool all = true, any = false;
    for (engine::SpriteRenderer* part : wall.barParts) {
        all = all && part->IsVisible();
        any = any || part->IsVisible();
    }
    EXPECT_EQ(all, any) << "the trough and the fill show together";
    return all;
}

TEST_P(WallBar, ShownWhileHurtOrTheHeroIsNear) {
    const BarCase& c = GetParam();
    test::LevelFixture level;
    auto& wall = level.Wall(1);
    if (c.level > 0) wall.SetWall(c.level, c.hp, true);
    if (c.heroThere) level.WalkTo(wall.Object().Position().x);
    level.Frames(1);
    EXPECT_EQ(BarShown(wall), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Table, WallBar,
                         testing::Values(BarCase{"EmptySlotWithTheHero", 0, -1, true, false},
                                         BarCase{"WholeWallAlone", 2, -1, false, false},
                                         BarCase{"WholeWallWithTheHero", 2, -1, true, true},
                                         BarCase{"HurtWallAlone", 2, 600, false, true},
                                         BarCase{"FallenWallAlone", 2, 0, false, true}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(WallBar, GoesWhenTheHeroLeavesAWholeWall) {
    test::LevelFixture level;
    auto& wall = level.Wall(2);
    wall.SetWall(2, -1, true);
    level.WalkTo(wall.Object().Position().x);
    EXPECT_TRUE(BarShown(wall));
    level.WalkTo(wall.Object().Position().x + 4);
    EXPECT_FALSE(BarShown(wall));
}

TEST(WallBar, SitsJustOverThePictureNotInTheSky) {
    test::LevelFixture level;
    auto& wall = level.Wall(1);
    for (int lvl = 1; lvl <= 5; ++lvl) {
        wall.SetWall(lvl, -1, true);
        const engine::SpriteFrame* picture = wall.spriteRenderer->sprite;
        ASSERT_NE(picture, nullptr);
        // pivotY counts pixels from the picture's upper edge down to the point placed at the
        // wall's position; dividing by pixelsPerUnit turns it into world units, and adding it
        // gives the upper edge.
        const float top = wall.Object().Position().y + picture->pivotY / wall.pixelsPerUnit;
        const float bar = wall.objHealth->Object().Position().y;
        EXPECT_GT(bar, top) << lvl;
        EXPECT_LT(bar, top + 0.5f) << lvl;
        // Centred over the wall.
        const float middle = wall.barHolder->Position().x + 0.6f;
        // The holder stands 0.6 to the left of the bar's middle, hence the amount added above.
        EXPECT_NEAR(middle, wall.Object().Position().x, 0.01f) << lvl;
    }
}

}  // namespace

namespace {

// If the two were one box, a wall's fall would switch off the hero's box too, and he could no
// longer raise the wall from its rubble.
TEST(WallBoxes, TheSwitchedBoxIsTheOneEnemiesMeetNotTheHeros) {
    test::LevelFixture level;
    for (int i = 0; i < 4; ++i) {
        auto& wall = level.Wall(i);
        ASSERT_NE(wall.wallBoxCollider, nullptr);
        EXPECT_EQ(wall.wallBoxCollider->Tag(), "BuildingFront") << i;
        EXPECT_NE(&wall.wallBoxCollider->Object(), &wall.Object()) << i;  // the wall's own box is the hero's
        EXPECT_NE(wall.Object().TryGet<engine::BoxCollider>(), nullptr) << i;
    }
}

}  // namespace
