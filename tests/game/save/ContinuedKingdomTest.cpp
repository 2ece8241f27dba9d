// A kingdom saved at a wave end and continued in a fresh level is the kingdom that was saved: the
// walls after wall-strength wins, and the ballistas guarding at their posts.
#include <gtest/gtest.h>

#include "game/allies/ArcherController.hpp"
#include "game/buildings/ObjectHealth.hpp"
#include "game/save/LevelSave.hpp"
#include "tests/game/save/SavedLevel.hpp"
#include "tests/support/CaseName.hpp"

namespace game {
namespace {

constexpr int SLOT = 2;

// ---- walls after wall-strength wins ----------------------------------------------------------

// One wall's story before the save: built to `firstLevel`, `hit` for that many hit points, then
// `winsBefore` wins of the wheel's wall strength, an upgrade to `finalLevel` (none when the same),
// and `winsAfter` more wins.
struct WallCase {
    const char* name;
    int firstLevel;
    float hit;
    int winsBefore;
    int finalLevel;
    int winsAfter;
};

void PrintTo(const WallCase& c, std::ostream* os) { *os << c.name; }

class ContinuedWalls : public testing::TestWithParam<WallCase> {
protected:
    test::TempFolder folder;
};

void Win(GAMEController& gc, int times) {
    for (int i = 0; i < times; ++i) gc.SetMoreWallHP(0.1f);  // as the wheel gives it
}

TEST_P(ContinuedWalls, ComeBackWithTheirFullAndCurrentHitPointsAndTheirBar) {
    const WallCase& c = GetParam();
    float full = 0, current = 0, bar = 0;
    std::uint64_t savedHash = 0;
    {
        test::SavedLevel first(folder.Path());
        GAMEController& gc = first.Start(SLOT);
        WallController& wall = first.level.Wall(2);
        wall.SetWall(c.firstLevel, -1, true);
        if (c.hit > 0) wall.objHealth->SetHealth(c.hit);
        Win(gc, c.winsBefore);
        if (c.finalLevel != c.firstLevel) wall.SetWall(c.finalLevel, -1, false);
        Win(gc, c.winsAfter);
        first.level.Frames(2);
        full = wall.health;
        current = wall.objHealth->health;
        bar = wall.objHealth->health * wall.objHealth->ind;
        gc.SaveData();
        ASSERT_TRUE(gc.saves.lastSave.ok);
        savedHash = gc.saves.lastSave.stateHash;
    }
    test::SavedLevel second(folder.Path());
    GAMEController& gc = second.Start(SLOT);
    const WallController& wall = second.level.Wall(2);
    EXPECT_EQ(HashText(gc.saves.restoredStateHash), HashText(savedHash));
    EXPECT_EQ(wall.level, c.finalLevel);
    EXPECT_EQ(wall.health, full);
    EXPECT_EQ(wall.objHealth->health, current);
    EXPECT_FLOAT_EQ(wall.objHealth->health * wall.objHealth->ind, bar) << "the health bar shows as much";
    EXPECT_EQ(wall.objHealth->isWallDamaged(), c.hit > 0) << "a whole wall sends nobody to mend it";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ContinuedWalls,
    testing::Values(WallCase{"WholeThroughTwoWins", 4, 0, 2, 4, 0},
                    WallCase{"BuiltAfterTwoWins", 0, 0, 2, 4, 0},
                    WallCase{"UpgradedBetweenTwoWins", 3, 0, 1, 4, 1},
                    WallCase{"HitThenThreeWins", 4, 120.5f, 3, 4, 0},
                    WallCase{"NoWin", 4, 0, 0, 4, 0}),
    test::CaseName{});

// Two wins compound on every wall, the wall built after them too: 800 -> 880 -> 968.
TEST(WallStrengthWins, AWallBuiltAfterTwoWinsIsAsStrongAsOneThatStoodThroughThem) {
    test::LevelFixture level;
    GAMEController& gc = level.Level();
    level.Wall(0).SetWall(1, -1, true);
    level.Frames(2);
    ASSERT_FLOAT_EQ(level.Wall(0).health, 800);
    Win(gc, 2);
    level.Wall(1).SetWall(1, -1, false);
    EXPECT_NEAR(level.Wall(0).health, 968, 1e-2);
    EXPECT_EQ(level.Wall(1).health, level.Wall(0).health);
    EXPECT_EQ(level.Wall(0).objHealth->health, level.Wall(0).health) << "a whole wall stays whole";
    EXPECT_FALSE(level.Wall(0).objHealth->isWallDamaged());
}

// A stroke that would mend past full stops at full: a wave end in that moment saves a wall the
// continue gives back as it was.
TEST(ContinuedWallRepair, AWallMendedToTheBrimComesBackWithItsHitPoints) {
    test::TempFolder folder;
    float mended = 0;
    std::uint64_t savedHash = 0;
    {
        test::SavedLevel first(folder.Path());
        GAMEController& gc = first.Start(SLOT);
        WallController& wall = first.level.Wall(2);
        wall.SetWall(3, 1850, true);
        wall.objHealth->repairSp = 12.5f;  // one stroke at a repair factor of 1.25
        EXPECT_TRUE(wall.objHealth->SetRepair());
        mended = wall.objHealth->health;
        EXPECT_EQ(mended, wall.health) << "full, and no more";
        gc.SaveData();
        ASSERT_TRUE(gc.saves.lastSave.ok);
        savedHash = gc.saves.lastSave.stateHash;
    }
    test::SavedLevel second(folder.Path());
    GAMEController& gc = second.Start(SLOT);
    EXPECT_EQ(HashText(gc.saves.restoredStateHash), HashText(savedHash));
    EXPECT_EQ(second.level.Wall(2).objHealth->health, mended);
}

// ---- ballistas at their posts ----------------------------------------------------------------

// A ballista saved at `x` with `action`; after the continue, before any time passes, it should be
// doing `expectAction` (guarding goes on at its post; anywhere else it rolls there).
struct BallistaCase {
    const char* name;
    float x;
    int action;
    int expectAction;
};

void PrintTo(const BallistaCase& c, std::ostream* os) { *os << c.name; }

class ContinuedBallista : public testing::TestWithParam<BallistaCase> {
protected:
    test::TempFolder folder;
};

TEST_P(ContinuedBallista, GuardsOnAtItsPostOrRollsToIt) {
    const BallistaCase& c = GetParam();
    std::uint64_t savedHash = 0;
    {
        test::SavedLevel first(folder.Path());
        GAMEController& gc = first.Start(SLOT);
        Soldier* b = gc.SetArcher(2, c.x, 0, c.action, 0);
        ASSERT_NE(b, nullptr);
        b->balistaPos = 1;
        first.level.engine.RunFrame(0);  // started where it stands, as it was when the wave ended
        b->action = c.action;
        gc.SaveData();
        ASSERT_TRUE(gc.saves.lastSave.ok);
        savedHash = gc.saves.lastSave.stateHash;
    }
    test::SavedLevel second(folder.Path());
    GAMEController& gc = second.StartStill(SLOT);
    ASSERT_EQ(gc.archers.size(), 1u);
    auto* b = dynamic_cast<ArcherController*>(gc.archers[0]);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->action, c.expectAction);
    if (c.expectAction == 2) {
        EXPECT_EQ(HashText(LiveStateHash(gc)), HashText(savedHash)) << "the kingdom once everything has started";
        EXPECT_EQ(b->sector, 1) << "it guards the left side";
        const float wheel = b->wheel1T ? b->wheel1T->LocalRotation() : 0;
        second.level.Seconds(1);
        EXPECT_EQ(b->action, 2);
        EXPECT_EQ(b->Object().Position().x, c.x);
        if (b->wheel1T) {
            EXPECT_EQ(b->wheel1T->LocalRotation(), wheel) << "it does not roll";
        }
    } else {
        EXPECT_EQ(b->destination.x, b->PostX());
    }
}

INSTANTIATE_TEST_SUITE_P(Table, ContinuedBallista,
                         testing::Values(BallistaCase{"GuardingAtItsPost", ArcherController::LEFT_POST_X, 2, 2},
                                         BallistaCase{"FightingAtItsPost", ArcherController::LEFT_POST_X, 3, 2},
                                         BallistaCase{"RollingToItsPost", 45.5f, 1, 1},
                                         BallistaCase{"FightingAwayFromItsPost", 45.5f, 3, 1}),
                         test::CaseName{});

}  // namespace
}  // namespace game
