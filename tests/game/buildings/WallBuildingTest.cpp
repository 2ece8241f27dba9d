/*
 * Checks walls along two ways: bought by the hero with Build, and put straight into a state with
 * SetWall(level, hit points, restored), where -1 hit points means full. The wall controller keeps
 * the level, the sign, the picture and the enemies' box, while its objHealth keeps the hit points
 * and the damage stage, from 0 for whole to 3 for fallen. Hits and repairs go in through objHealth
 * and must show on the wall. Tests that use the sign or Build first bring the hero to the wall.
 */
#include <gtest/gtest.h>

#include "game/buildings/BuildingsSign.hpp"
#include "game/buildings/ObjectHealth.hpp"
#include "tests/support/LevelFixture.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using engine::Key;

std::string SignLine1(game::WallController& w) { return w.bSign->Title(); }
std::string SignLine2(game::WallController& w) { return w.bSign->Title2(); }

TEST(WallBuilding, HeroWalksUpPaysEightAndTheWallRisesAfterFiveSeconds) {
    test::LevelFixture level;
    auto& wall = level.Wall(2);
    level.Level().coins = 8;
    level.WalkTo(wall.Object().Position().x);
    ASSERT_TRUE(wall.playerInside);
    EXPECT_EQ(SignLine1(wall), "WALL ");
    EXPECT_EQ(SignLine2(wall), "Upgrade <sprite=0>8\n\n");
    EXPECT_EQ(wall.spriteRenderer->color, game::Building::HERO_TINT);

    level.Tap(Key::E);
    EXPECT_EQ(level.Level().coins, 0);  // paying the whole gold is allowed
    EXPECT_TRUE(wall.upgrading);
    EXPECT_EQ(wall.level, 1);  // raised at once; the row applies when construction ends
    EXPECT_NE(level.Scene().Find("Scaffold"), nullptr);
    // 4.8 and 5.1 seconds bracket the five-second build: the hit points stay 0 until it ends, then
    // jump to the 800 of level one.
    level.Seconds(4.8);
    EXPECT_TRUE(wall.upgrading);
    EXPECT_EQ(wall.objHealth->health, 0);
    level.Seconds(0.3);
    EXPECT_FALSE(wall.upgrading);
    EXPECT_EQ(wall.objHealth->health, 800);
    EXPECT_EQ(level.Scene().Find("Scaffold"), nullptr);
    EXPECT_EQ(SignLine1(wall), "WALL lvl. 1");
    EXPECT_EQ(SignLine2(wall), "Upgrade <sprite=0>9\n\n");
}

TEST(WallBuilding, SevenGoldIsNotEnough) {
    test::LevelFixture level;
    auto& wall = level.Wall(1);
    level.Level().coins = 7;
    level.Teleport(wall.Object().Position().x);
    level.Tap(Key::E);
    EXPECT_EQ(level.Level().coins, 7);
    EXPECT_FALSE(wall.upgrading);
    EXPECT_EQ(level.Level().signErrorText->text, "Not enough gold");
    // The refusal's message clears itself and is gone after a little over two seconds.
    level.Seconds(2.1);
    EXPECT_EQ(level.Level().signErrorText->text, "");
}

TEST(WallBuilding, FiveLevelsCostFiftyAndEndMaxed) {
    test::LevelFixture level;
    auto& wall = level.Wall(0);
    // The five prices are 8, 9, 10, 11 and 12, together 50. The purse has nothing to spare, so if
    // the second press below were charged, a later level could not be paid.
    level.Level().coins = 50;
    level.Teleport(wall.Object().Position().x);
    const double buildTimes[] = {5, 5, 6, 7, 8};
    const char* titles[] = {"WALL lvl. 1", "WALL lvl. 2", "WALL lvl. 3", "WALL lvl. 4"};
    for (int lvl = 1; lvl <= 5; ++lvl) {
        level.Tap(Key::E);
        level.Tap(Key::E);  // pressed again during construction: ignored
        ASSERT_TRUE(wall.upgrading) << lvl;
        level.Seconds(buildTimes[lvl - 1] + 0.1);
        ASSERT_FALSE(wall.upgrading) << lvl;
        if (lvl < 5) {
            EXPECT_EQ(SignLine1(wall), titles[lvl - 1]);
        }
    }
    EXPECT_EQ(level.Level().coins, 0);
    EXPECT_TRUE(wall.maxed);
    EXPECT_EQ(SignLine1(wall), "Wall");
    EXPECT_EQ(SignLine2(wall), "  MAXED");
    EXPECT_EQ(wall.objHealth->health, 4200);
    // Leaving and coming back shows the same, and Build does nothing any more.
    level.Teleport(wall.Object().Position().x + 6);
    // Plenty of gold, so only the top level can be what stops the purchase.
    level.Level().coins = 100;
    level.Teleport(wall.Object().Position().x);
    EXPECT_EQ(SignLine2(wall), "  MAXED");
    level.Tap(Key::E);
    EXPECT_EQ(level.Level().coins, 100);
}

TEST(WallBuilding, PausedHeroCannotBuild) {
    test::LevelFixture level;
    auto& wall = level.Wall(1);
    level.Teleport(wall.Object().Position().x);
    // The starting 30 gold would cover the price of 8, so the pause alone must refuse the press.
    level.Hero().paused = true;
    level.Tap(Key::E);
    EXPECT_FALSE(wall.upgrading);
    EXPECT_EQ(level.Level().coins, 30);
}

// A level-3 wall (1860 hit points) struck down and repaired, step by step.
struct HitStep {
    const char* what;
    float damage;      // > 0 a hit, 0 a repair stroke
    // What the call returns: for a hit, whether the wall still stands.
    bool result;
    float health;
    int stage;
    const char* picture;  // the sprite name the wall shows after the step
    bool boxOn;
};

TEST(WallHits, StagesFallAndRepairFollowTheBar) {
    test::LevelFixture level;
    auto& wall = level.Wall(1);
    wall.SetWall(3, -1, true);
    level.Frames(1);
    ASSERT_EQ(wall.objHealth->health, 1860);
    ASSERT_FLOAT_EQ(wall.objHealth->repairSp, 10);
    // Each step starts from the hit points the one before it left, so the order matters. The share
    // of 1860 left picks the stage: 1400 (0.75) and 1000 (0.54) give 1, 700 (0.38) gives 2, and 0
    // gives 3.
    const HitStep steps[] = {
        {"to 1400: light damage", 460, true, 1400, 1, "wall/3/damage1", true},
        {"to 1000: no new picture", 400, true, 1000, 1, "wall/3/damage1", true},
        {"to 700: heavy damage", 300, true, 700, 2, "wall/3/damage2", true},
        {"to 0: falls", 700, false, 0, 3, "wall/3/fallen", false},
        {"a stroke raises it with its box", 0, true, 10, 2, "wall/3/damage2", true},
    };
    for (const HitStep& s : steps) {
        // A repair stroke without an argument adds repairSp, the 10 checked above.
        const bool r = s.damage > 0 ? wall.objHealth->SetHealth(s.damage) : wall.objHealth->SetRepair();
        EXPECT_EQ(r, s.result) << s.what;
        EXPECT_FLOAT_EQ(wall.objHealth->health, s.health) << s.what;
        EXPECT_EQ(wall.objHealth->wallDamageLevel, s.stage) << s.what;
        EXPECT_EQ(wall.spriteRenderer->sprite, game::Sprite(s.picture)) << s.what;
        EXPECT_EQ(wall.wallBoxCollider->Enabled(), s.boxOn) << s.what;
    }
    EXPECT_TRUE(wall.damaged);
    EXPECT_TRUE(wall.damageSmoke->ActiveInHierarchy());
    level.Seconds(2.2);
    EXPECT_FALSE(wall.damageSmoke->ActiveInHierarchy());
}

TEST(WallHits, UnbuiltSlotTakesNoDamage) {
    test::LevelFixture level;
    auto& wall = level.Wall(0);
    EXPECT_FALSE(wall.objHealth->SetHealth(50));
    EXPECT_FALSE(wall.damaged);
}

TEST(WallHits, RestoredFallenWallShowsRubbleSilently) {
    test::LevelFixture level;
    auto& wall = level.Wall(3);
    // 0 is a real value here, unlike -1: the wall comes back at level four but fallen, with its
    // box off and without the smoke of a fresh hit.
    wall.SetWall(4, 0, true);
    EXPECT_EQ(wall.objHealth->wallDamageLevel, 3);
    EXPECT_EQ(wall.spriteRenderer->sprite, game::Sprite("wall/4/fallen"));
    EXPECT_FALSE(wall.damageSmoke->ActiveInHierarchy());
    EXPECT_FALSE(wall.wallBoxCollider->Enabled());
}

TEST(WallHits, UpgradingADamagedWallRestoresFullHitPoints) {
    test::LevelFixture level;
    auto& wall = level.Wall(2);
    wall.SetWall(2, -1, true);
    wall.objHealth->SetHealth(900);
    // Restored is false here, as in an upgrade. The 900 points lost are forgotten: the new level
    // starts at its full 1860 and at stage 0.
    wall.SetWall(3, -1, false);
    EXPECT_EQ(wall.objHealth->health, 1860);
    EXPECT_EQ(wall.objHealth->wallDamageLevel, 0);
}

TEST(WallHits, SkippedCountdownRepairsWithTheVillagersAssigned) {
    test::LevelFixture level;
    auto& wall = level.Wall(2);
    wall.SetWall(1, 100, true);  // 800 full, 100 left: heavy damage
    level.Frames(1);
    wall.objHealth->repearVillagersCnt = 2;
    // The argument is the seconds skipped. 100 + 400 = 500 is 0.63 of the 800, which lifts the
    // wall from stage 2 to 1.
    EXPECT_TRUE(wall.objHealth->SetRepair(20));  // 10 x 20 s x 2 villagers = 400
    EXPECT_FLOAT_EQ(wall.objHealth->health, 500);
    EXPECT_EQ(wall.objHealth->wallDamageLevel, 1);  // the bar (0.28) sets the stage, up or down
}

}  // namespace
