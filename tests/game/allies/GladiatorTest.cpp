// Gladiators march to one of the village's outer ends, fight what they meet like foot soldiers, and
// march on to the same end after each fight; one that falls meanwhile stays down.
#include <gtest/gtest.h>

#include "engine/physics/Rigidbody.hpp"
#include "game/allies/GladiatorController.hpp"
#include "game/buildings/ArenaController.hpp"
#include "game/enemies/EnemyController.hpp"
#include "game/scenes/ArenaSetup.hpp"
#include "game/scenes/EnemySetup.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/LevelFixture.hpp"

namespace {

using game::GladiatorController;

constexpr float START_X = 58;  // between the houses and the barracks: no floor, no wall

struct EndCase {
    const char* name;
    int directionNum;
    int look;
};

class GladiatorEnds : public testing::TestWithParam<EndCase> {
protected:
    GladiatorController& Make(float x) {
        auto& o = level.Scene().Instantiate(*game::GladiatorTemplates()[size_t(GetParam().look)], {x, 0.78f, 0});
        auto& g = o.Get<GladiatorController>();
        level.Level().AddGladiator(&g);
        level.Frames(1);
        g.directionNum = GetParam().directionNum;
        if (g.directionNum == 1) g.GoToDestionation1();
        else g.GoToDestionation2();
        return g;
    }
    // An enemy standing in the gladiator's way, three units ahead.
    game::EnemyController& Blocker(float gladiatorX, float health) {
        const float x = gladiatorX + (GetParam().directionNum == 1 ? -3.0f : 3.0f);
        auto& e = level.Scene().Instantiate(*game::EnemyTemplates()[0], {x, 0.7f, 0}).Get<game::EnemyController>();
        e.speed = e.mspeed = 0;
        e.health = health;
        e.damage = 0;
        return e;
    }
    bool AtItsEnd(float x) const {
        return GetParam().directionNum == 1
                   ? x >= GladiatorController::LEFT_END_MIN && x <= GladiatorController::LEFT_END_MAX
                   : x >= GladiatorController::RIGHT_END_MIN && x <= GladiatorController::RIGHT_END_MAX;
    }
    // Runs until the enemy is down; false if it never falls.
    bool UntilDown(const game::EnemyController& e) {
        for (int i = 0; i < 60 * 20 && e.health > 0; ++i) level.Frames(1);
        return e.health <= 0;
    }
    test::LevelFixture level{6};
};

TEST_P(GladiatorEnds, MarchesBeyondTheOuterWallAndGuardsFacingOutwards) {
    GladiatorController& g = Make(START_X);
    EXPECT_EQ(g.action, 1);
    EXPECT_TRUE(AtItsEnd(g.destination.x));
    level.Seconds(std::abs(g.destination.x - START_X) / g.rSpeed + 2);
    EXPECT_EQ(g.action, 2);
    EXPECT_TRUE(AtItsEnd(g.Object().Position().x));
    EXPECT_EQ(g.flipLeft, GetParam().directionNum == 1) << "faces away from the village";
}

TEST_P(GladiatorEnds, AfterAKillOnTheWayItMarchesOnTwoSecondsLaterToANewPointAtTheSameEnd) {
    GladiatorController& g = Make(START_X);
    const float firstPoint = g.destination.x;
    game::EnemyController& e = Blocker(START_X, 1);
    ASSERT_TRUE(UntilDown(e));
    const float stoppedAt = g.Object().Position().x;
    level.Seconds(1.9);
    EXPECT_NE(g.action, 1) << "still resting after the fight";
    EXPECT_FLOAT_EQ(g.Object().Position().x, stoppedAt);
    level.Seconds(0.25);
    EXPECT_EQ(g.action, 1);
    EXPECT_TRUE(AtItsEnd(g.destination.x));
    EXPECT_NE(g.destination.x, firstPoint) << "a new point is drawn";
    level.Seconds(1);
    EXPECT_NE(g.Object().Position().x, stoppedAt);
}

TEST_P(GladiatorEnds, OneKilledWhileItsRangeIsRestoredDoesNotMarchAgain) {
    GladiatorController& g = Make(START_X);
    const engine::Handle<GladiatorController> handle = g.Object().HandleOf(g);
    game::EnemyController& e = Blocker(START_X, 1);
    ASSERT_TRUE(UntilDown(e));
    const float fellAt = g.Object().Position().x;
    level.Seconds(1);
    g.TakeDamage(100000);
    EXPECT_TRUE(level.Level().gladiators.empty());
    level.Seconds(1.2);  // past the moment its range comes back
    if (GladiatorController* still = handle.Get()) {
        EXPECT_NE(still->action, 1);
        EXPECT_FLOAT_EQ(still->Object().Position().x, fellAt);
    }
    level.Seconds(1);
    EXPECT_TRUE(handle.Gone());
}

INSTANTIATE_TEST_SUITE_P(Table, GladiatorEnds,
                         testing::Values(EndCase{"LeftEndShieldBearer", 1, 0}, EndCase{"RightEndShieldBearer", 2, 0},
                                         EndCase{"LeftEndNetFighter", 1, 1}, EndCase{"RightEndCurvedBlade", 2, 2}),
                         test::CaseName());

// A thrown rock goes through a gladiator's armour as through any soldier's; an ice blast holds it
// for a while, then it marches on.
TEST(Gladiator, ARockIgnoresItsDefenceAndIceHoldsItFourSeconds) {
    test::LevelFixture level{6};
    auto& g = level.Scene().Instantiate(*game::GladiatorTemplates()[0], {START_X, 0.78f, 0}).Get<GladiatorController>();
    level.Level().AddGladiator(&g);
    level.Frames(1);
    g.health = 50;
    g.TakeDamage(10);
    EXPECT_FLOAT_EQ(g.health, 50 - (10 - g.defense));
    g.health = 50;
    g.TakeDamage2(10);
    EXPECT_FLOAT_EQ(g.health, 40);
    g.Hitted2(10);  // an ordinary blow with the hurt pose: armour counts
    EXPECT_FLOAT_EQ(g.health, 40 - (10 - g.defense));

    g.Invoke("Freeze");
    const float at = g.Object().Position().x;
    level.Seconds(3.9);
    EXPECT_FLOAT_EQ(g.Object().Position().x, at);
    level.Seconds(0.5);
    EXPECT_NE(g.Object().Position().x, at);
}

TEST(Gladiator, TheArenaMakesItWithTheKingdomsHitPointFactor) {
    test::LevelFixture level{6};
    game::GAMEController& gc = level.Level();
    gc.waveC->waveId = 50;
    gc.arenaLvl = 1;
    gc.moreSoldiersHP = 1.5f;
    level.Frames(2);
    gc.arena->CreateGladiatorOnField();
    ASSERT_EQ(gc.gladiators.size(), 1u);
    const game::Soldier* g = gc.gladiators[0];
    EXPECT_FLOAT_EQ(g->health, g->baseHealth * 1.5f);
    EXPECT_FLOAT_EQ(g->maxHealth, g->baseHealth * 1.5f);
    EXPECT_EQ(g->typeId, 7);
}

}  // namespace
