/*
 * Follows villagers from an order to its outcome: training at the barracks or the archery range,
 * mending walls, or wandering near home. The errand is held in goTrain, while each wall's
 * objHealth counts the villagers assigned to it, and many tests check that the two still agree
 * after an order is changed, refused or finished. Orders are given by direct calls or by the
 * level's dispatch, which picks villagers from its free list; the fixture then runs frames or
 * seconds so that they walk and work. A villager sent to train is taken off that list after the
 * order.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "game/allies/InfantryController.hpp"
#include "game/buildings/ArcheryController.hpp"
#include "game/buildings/BarracksController.hpp"
#include "tests/game/allies/VillageFixture.hpp"

namespace {

using game::FarmerController;

// Looks for the address among the live villagers and never follows `v` itself, so `v` may point to
// one that is already gone. A villager waiting for removal counts as gone too.
bool Exists(test::VillageFixture& level, const FarmerController* v) {
    for (auto* f : level.Scene().FindObjectsOfType<FarmerController>())
        if (f == v && !f->Object().RemovalPending()) return true;
    return false;
}

TEST(Farmer, OnTheWayToTheBarracksItIgnoresRepairCallsAndBecomesASoldierThere) {
    test::VillageFixture level;
    auto& gc = level.Level();
    gc.barracks->SetBarracks(1, true);
    FarmerController& v = level.Villager(2);
    auto& wall = level.DamagedWall(1, 2, 300);

    // As the barracks does it: sent off, then taken off the free list.
    v.GoTrainSoldier(gc.barracks->barrackPos);
    gc.RemoveVillager(&v);
    v.GoRepairWall(&wall);
    v.StopRepearing();
    EXPECT_EQ(v.goTrain, FarmerController::TO_BARRACKS);
    EXPECT_EQ(wall.objHealth->repearVillagersCnt, 0);
    // The wall is still damaged, so this looks for hands to send. The villager is off the free
    // list and must keep its errand.
    gc.CheckifAnyWallDamaged();
    EXPECT_EQ(v.goTrain, FarmerController::TO_BARRACKS);
    EXPECT_EQ(gc.farmersText->text, "0");

    // 2.4 units a second from house 2 (x 42) to the barracks.
    const float distance = std::abs(gc.barracks->barrackPos.x - level.X(v));
    // Stops half a second before the expected arrival, and the later wait of one second ends half
    // a second after it. For a distance of 24 at speed 1 the walk takes 10 seconds, so the checks
    // fall at 9.5 and 10.5.
    level.Seconds(distance / (2.4 * v.speed) - 0.5);
    ASSERT_TRUE(Exists(level, &v));
    EXPECT_TRUE(gc.infantries.empty());
    level.Seconds(1.0);
    EXPECT_FALSE(Exists(level, &v));
    ASSERT_EQ(gc.infantries.size(), 1u);
    EXPECT_NEAR(level.X(*gc.infantries[0]), gc.barracks->Object().Position().x, 1.0);  // and off it goes
    EXPECT_EQ(wall.objHealth->health, wall.health - 300);  // nobody mended it
}

TEST(Farmer, OnArrivalAtTheArcheryRangeAnArcherIsTrainedOnce) {
    test::VillageFixture level;
    auto& gc = level.Level();
    gc.archery->SetArchery(1, true);
    FarmerController& v = level.Villager(5);
    v.GoTrainArcher(gc.archery->archeryPos);
    gc.RemoveVillager(&v);
    // The order was given directly to the villager, so the count of those on their way is set by
    // hand; the arrival must bring it back to 0.
    gc.villagerGoToTrainArcher = 1;
    level.Seconds(30);
    EXPECT_FALSE(Exists(level, &v));
    EXPECT_EQ(gc.archers.size(), 1u);  // several fixed steps a frame still make one archer
    EXPECT_EQ(gc.villagerGoToTrainArcher, 0);
}

TEST(Farmer, LeavingAWallForTrainingLowersItsCountOnce) {
    test::VillageFixture level;
    auto& gc = level.Level();
    gc.barracks->SetBarracks(1, true);
    auto& wall = level.DamagedWall(1, 1, 400);
    FarmerController& a = level.Villager(1);
    FarmerController& b = level.Villager(1);
    a.GoRepairWall(&wall);
    b.GoRepairWall(&wall);
    ASSERT_EQ(wall.objHealth->repearVillagersCnt, 2);
    a.GoTrainSoldier(gc.barracks->barrackPos);
    // Only the leaving villager's share comes off, 2 - 1 = 1, because the other is still assigned.
    EXPECT_EQ(wall.objHealth->repearVillagersCnt, 1);
    // A villager that only once worked on the wall no longer counts there.
    b.StopRepearing();
    b.GoTrainSoldier(gc.barracks->barrackPos);
    EXPECT_EQ(wall.objHealth->repearVillagersCnt, 1);
}

TEST(Farmer, HammerStrokesRaiseTheWallTenAtATimeUntilFullThenItWandersAgain) {
    test::VillageFixture level;
    auto& wall = level.DamagedWall(1, 1, 75);  // 725 of 800: eight strokes
    FarmerController& v = level.Villager(1);
    v.GoRepairWall(&wall);
    EXPECT_EQ(v.goTrain, FarmerController::TO_WALL);

    std::vector<float> seen{wall.objHealth->health};
    bool wasRepairing = false;
    // The villager has to be seen hammering before wandering may end the loop, so a repair that
    // never began runs into the 30 second limit and fails the assertion below.
    for (int i = 0; i < 60 * 30 && !(wasRepairing && v.goTrain == FarmerController::WANDERING); ++i) {
        level.Frames(1);
        wasRepairing = wasRepairing || v.repairing;
        // Only changes are stored, so the list holds the starting value and one entry per stroke:
        // 1 + 8 = 9.
        if (wall.objHealth->health != seen.back()) seen.push_back(wall.objHealth->health);
    }
    ASSERT_TRUE(wasRepairing);
    EXPECT_EQ(v.goTrain, FarmerController::WANDERING);
    EXPECT_FALSE(v.repairing);
    EXPECT_FALSE(v.anim->GetBool("repair"));
    EXPECT_FALSE(wall.damaged);
    // 725, 735, ... 795, then the last stroke mends the 5 left and no more: never past full.
    ASSERT_EQ(seen.size(), 9u);
    // The last step is left out of this check, as it goes from 795 to 800 and is only 5.
    for (size_t i = 1; i + 1 < seen.size(); ++i) EXPECT_FLOAT_EQ(seen[i] - seen[i - 1], 10) << i;
    EXPECT_EQ(seen.back(), 800);
    for (float hp : seen) EXPECT_LE(hp, 800);
    const float after = wall.objHealth->health;
    level.Seconds(3);
    EXPECT_EQ(wall.objHealth->health, after);
}

TEST(Farmer, AWallMendedByOthersSendsTheLateComerBackAndClearsTheCount) {
    test::VillageFixture level;
    auto& wall = level.DamagedWall(2, 1, 50);
    FarmerController& v = level.Villager(6);
    v.GoRepairWall(&wall);
    level.Frames(2);
    ASSERT_EQ(v.goTrain, FarmerController::TO_WALL);
    // Writing the health alone leaves the wall marked as damaged; the SetRepair call after it is
    // what ends the repair. The villager must notice within one frame, while still on its way.
    wall.objHealth->health = wall.health;
    wall.objHealth->SetRepair();  // full: clears `damaged`
    level.Frames(1);
    EXPECT_EQ(v.goTrain, FarmerController::WANDERING);
    EXPECT_EQ(wall.objHealth->repearVillagersCnt, 0);
}

TEST(Farmer, TheRepairSpotOfALevelThreeWallIsOnTheVillagersSide) {
    test::VillageFixture level;
    auto& left = level.DamagedWall(1, 3, 500);   // x 29.5: every left villager comes from its right
    auto& right = level.DamagedWall(2, 3, 500);  // x 102.7: right villagers come from its left
    for (int i = 0; i < 20; ++i) {
        // The remainder cycles through houses 1 to 3 here and 4 to 6 below, so each house of a
        // side is tried several times.
        FarmerController& l = level.Villager(1 + i % 3);
        l.GoRepairWall(&left);
        // The subtraction is turned round for the right wall, so that a positive distance means
        // the villagers' side in both cases. Spots run from 30.4 to 31.0 at the left wall and from
        // 101.2 to 101.8 at the right one.
        const float dl = l.wallVector.x - level.X(left);
        EXPECT_GE(dl, 0.9f - 1e-4f);
        EXPECT_LE(dl, 1.5f + 1e-4f);
        FarmerController& r = level.Villager(4 + i % 3);
        r.GoRepairWall(&right);
        const float dr = level.X(right) - r.wallVector.x;
        EXPECT_GE(dr, 0.9f - 1e-4f);
        EXPECT_LE(dr, 1.5f + 1e-4f);
    }
}

TEST(Farmer, AWanderingVillagerStaysWithinSevenUnitsOfItsHouse) {
    test::VillageFixture level;
    FarmerController& v = level.Villager(4);
    const float home = level.X(level.House(4));
    float lo = home, hi = home;
    // One minute of play, with the extremes taken every frame so that even a brief step outside
    // the range is caught.
    for (int i = 0; i < 60 * 60; ++i) {
        level.Frames(1);
        lo = std::min(lo, level.X(v));
        hi = std::max(hi, level.X(v));
    }
    EXPECT_GE(lo, home - 7 - 1e-4f);
    EXPECT_LE(hi, home + 7 + 1e-4f);
    EXPECT_GT(hi - lo, 4);  // it does get about
}

// Repair dispatch: which walls each side's villagers are sent to.
struct DispatchCase {
    const char* name;
    // Indexed like the walls: 0 and 1 are on the left, 2 and 3 on the right, with 1 and 2 the
    // inner ones.
    int levels[4];
    bool struck[4];   // damaged by a hit (built walls) or flagged (a level-0 slot)
    std::set<int> leftTargets, rightTargets;  // indices of walls; empty: the side is not sent
};

// GoogleTest finds this overload by argument type and prints the case's name in its messages
// instead of the raw bytes.
void PrintTo(const DispatchCase& c, std::ostream* os) { *os << c.name; }

class RepairDispatch : public testing::TestWithParam<DispatchCase> {};

TEST_P(RepairDispatch, EachVillagerOfASideGoesToOneOfItsDamagedWalls) {
    const DispatchCase& c = GetParam();
    test::VillageFixture level;
    auto& gc = level.Level();
    for (int i = 0; i < 4; ++i) {
        // A damage of 0 still builds the wall at its level but leaves it whole, so undamaged walls
        // are on the field as well.
        if (c.levels[i] > 0) level.DamagedWall(i, c.levels[i], c.struck[i] ? 200 : 0);
        else level.Wall(i).damaged = c.struck[i];  // a fallen-and-gone slot still flagged
    }
    std::vector<FarmerController*> lefts, rights;
    for (int i = 0; i < 8; ++i) {
        lefts.push_back(&level.Villager(1 + i % 3));
        rights.push_back(&level.Villager(4 + i % 3));
    }
    EXPECT_TRUE(gc.CheckifAnyWallDamaged());

    auto targets = [&](const std::vector<FarmerController*>& side) {
        std::set<int> out;
        for (auto* v : side) {
            // Villagers left wandering add nothing, so a side that was not sent gives an empty
            // set.
            if (v->goTrain == FarmerController::WANDERING) continue;
            EXPECT_EQ(v->goTrain, FarmerController::TO_WALL);
            for (int i = 0; i < 4; ++i)
                if (v->objHealth == level.Wall(i).objHealth) out.insert(i);
        }
        return out;
    };
    EXPECT_EQ(targets(lefts), c.leftTargets);
    EXPECT_EQ(targets(rights), c.rightTargets);
    // The set above would look right even if some villagers had stayed idle, so each one on the
    // left is checked by itself.
    if (!c.leftTargets.empty()) {
        for (auto* v : lefts) EXPECT_EQ(v->goTrain, FarmerController::TO_WALL);
    }
    int assigned = 0;
    for (int i = 0; i < 4; ++i) assigned += level.Wall(i).objHealth->repearVillagersCnt;
    // A side goes as a whole or not at all, with 8 villagers each: damage on the left only gives 8
    // + 0 = 8, on both sides 16. A villager counted twice or left out would break the sum.
    EXPECT_EQ(assigned, 8 * int(!c.leftTargets.empty()) + 8 * int(!c.rightTargets.empty()));
}

INSTANTIATE_TEST_SUITE_P(
    Walls, RepairDispatch,
    testing::Values(DispatchCase{"TwoDamagedOnTheLeft", {2, 1, 3, 0}, {true, true, false, false}, {0, 1}, {}},
                    DispatchCase{"OneOnEachSide", {1, 1, 1, 1}, {false, true, false, true}, {1}, {3}},
                    DispatchCase{"LevelZeroSlotIsNotAWall", {0, 0, 0, 2}, {true, true, true, false}, {}, {}},
                    DispatchCase{"RightOnly", {0, 0, 4, 4}, {false, false, true, true}, {}, {2, 3}},
                    DispatchCase{"NothingDamaged", {3, 3, 3, 3}, {false, false, false, false}, {}, {}}),
    [](const auto& i) { return std::string{i.param.name}; });

TEST(Farmer, CheckingOneSideGivesTheInnerDamagedWallFirst) {
    test::VillageFixture level;
    auto& gc = level.Level();
    EXPECT_EQ(gc.CheckIfLefWalsDamaged(), nullptr);
    EXPECT_EQ(gc.CheckIfRightWalsDamaged(), nullptr);
    // The outer wall is damaged first and is the answer while it is alone; once the inner one is
    // damaged too, it takes over. The right side repeats this with walls 3 and 2.
    level.DamagedWall(0, 1, 100);
    EXPECT_EQ(gc.CheckIfLefWalsDamaged(), &level.Wall(0));
    level.DamagedWall(1, 1, 100);
    EXPECT_EQ(gc.CheckIfLefWalsDamaged(), &level.Wall(1));
    level.DamagedWall(3, 1, 100);
    EXPECT_EQ(gc.CheckIfRightWalsDamaged(), &level.Wall(3));
    level.DamagedWall(2, 1, 100);
    EXPECT_EQ(gc.CheckIfRightWalsDamaged(), &level.Wall(2));
}

TEST(Farmer, AWaveStartStopsEveryRepair) {
    test::VillageFixture level;
    auto& gc = level.Level();
    // The damage is large because walls that were full before the stop would keep their health
    // anyway, and the last check would prove nothing.
    level.DamagedWall(1, 2, 900);
    level.DamagedWall(2, 2, 900);
    for (int n : {1, 2, 4, 6}) level.Villager(n);
    gc.CheckifAnyWallDamaged();
    level.Seconds(8);  // some walking, some hammering
    // The stop has to work within the call, as no frame runs before the villagers are checked.
    gc.StopFarmersRepairing();
    for (auto* v : gc.villagers) {
        EXPECT_EQ(v->goTrain, FarmerController::WANDERING);
        EXPECT_FALSE(v->repairing);
    }
    const float left = level.Wall(1).objHealth->health;
    level.Seconds(3);
    EXPECT_EQ(level.Wall(1).objHealth->health, left);
}

}  // namespace
