// The income buildings pay off once, when an upgrade completes: the mill raises the soldiers' hit
// points, the woodcutter and the stone mine the gold and spears of every wave. A restored level
// gives nothing again.
#include <gtest/gtest.h>

#include <functional>

#include "game/allies/Soldier.hpp"
#include "game/buildings/BuildingsSign.hpp"
#include "game/buildings/MillController.hpp"
#include "game/buildings/StoneMineController.hpp"
#include "game/buildings/WoodcutterController.hpp"
#include "game/enemies/EnemyController.hpp"
#include "game/level/StateReport.hpp"
#include "tests/game/allies/VillageFixture.hpp"

namespace {

using engine::Key;

// The hero walks up to the building and presses Build once.
void PressBuild(test::VillageFixture& level, game::Building& b) {
    level.Teleport(level.X(b));
    level.Tap(Key::E);
}

game::WaveController& Waves(test::VillageFixture& level) { return *level.Level().waveC; }

TEST(Woodcutter, PaysTwoGoldAtOnceRaisesTheIncomeAndGivesASpearNowAndEveryWave) {
    test::VillageFixture level;
    auto& gc = level.Level();
    game::WoodcutterController& wood = *gc.woodcutter;
    gc.coins = 10;
    level.Teleport(level.X(wood));
    EXPECT_EQ(wood.bSign->Title(), "Woodcutter ");
    EXPECT_EQ(wood.bSign->Title2(), "Upgrade <sprite=0>10\n\n");
    level.Tap(Key::E);
    EXPECT_EQ(gc.coins, 0);
    EXPECT_TRUE(wood.upgrading);
    level.Seconds(4.8);
    EXPECT_TRUE(wood.upgrading);  // still building: nothing paid yet
    EXPECT_EQ(gc.coins, 0);
    EXPECT_EQ(gc.moreCoinsNextWave, 4);
    EXPECT_EQ(gc.spearsWithBonus, 1);
    level.Seconds(0.3);
    EXPECT_FALSE(wood.upgrading);
    EXPECT_EQ(wood.level, 1);
    EXPECT_EQ(gc.coins, 2);                // two gold at once
    EXPECT_EQ(gc.moreCoinsNextWave, 6);    // and two more each wave
    EXPECT_EQ(gc.incomeText->text, "+6");  // the HUD says so
    EXPECT_EQ(gc.spears, 2);               // a spear at once
    EXPECT_EQ(gc.spearsWithBonus, 2);
    EXPECT_EQ(gc.spearsText->text, "2");
    EXPECT_TRUE(wood.maxed);
    EXPECT_EQ(wood.bSign->Title(), "Woodcutter");
    EXPECT_EQ(wood.bSign->Title2(), "  MAXED");

    // Both spears thrown, then every later wave hands out two again.
    gc.spears = 0;
    Waves(level).waveId = 1;
    Waves(level).SetNextWave();
    EXPECT_EQ(gc.spears, 2);
    gc.spears = 0;
    Waves(level).waveId = 4;
    Waves(level).SetNextWave();
    EXPECT_EQ(gc.spears, 2);

    // Pressing Build again at the top level buys nothing.
    gc.coins = 50;
    level.Tap(Key::E);
    level.Seconds(6);
    EXPECT_EQ(gc.coins, 50);
    EXPECT_EQ(gc.moreCoinsNextWave, 6);
}

TEST(Woodcutter, WithoutTheGoldItRefusesAndStaysUnbuilt) {
    test::VillageFixture level;
    auto& gc = level.Level();
    gc.coins = 9;
    PressBuild(level, *gc.woodcutter);
    EXPECT_EQ(gc.signErrorText->text, "Not enough gold");
    level.Seconds(6);
    EXPECT_EQ(gc.woodcutter->level, 0);
    EXPECT_FALSE(gc.woodcutter->upgrading);
    EXPECT_EQ(gc.coins, 9);
    EXPECT_EQ(gc.spearsWithBonus, 1);
}

TEST(StoneMine, CostsFourteenAndPaysTwoGoldAndASpearEveryWave) {
    test::VillageFixture level;
    auto& gc = level.Level();
    game::StoneMineController& mine = *gc.stoneMine;
    gc.coins = 15;
    level.Teleport(level.X(mine));
    EXPECT_EQ(mine.bSign->Title(), "Stone Mine ");
    EXPECT_EQ(mine.bSign->Title2(), "Upgrade <sprite=0>14\n\n");
    level.Tap(Key::E);
    EXPECT_EQ(gc.coins, 1);
    level.Seconds(5.1);
    EXPECT_EQ(mine.level, 1);
    EXPECT_EQ(mine.goldEarn, 2);
    EXPECT_EQ(gc.coins, 3);
    EXPECT_EQ(gc.moreCoinsNextWave, 6);
    EXPECT_EQ(gc.spearsWithBonus, 2);
    EXPECT_EQ(mine.bSign->Title(), "Stone Mine");
    EXPECT_EQ(mine.bSign->Title2(), "  MAXED");
}

// The tables as the sign and the set operations read them.
struct RowCase {
    const char* name;
    std::function<game::Building&(game::GAMEController&)> building;
    int row, cost;
    float buildTime;
};
class IncomeTable : public testing::TestWithParam<RowCase> {};

TEST_P(IncomeTable, TheNextRowsPriceIsOnTheSignAndItsBuildTimeIsTheRowBefore) {
    const RowCase& c = GetParam();
    test::VillageFixture level;
    auto& gc = level.Level();
    game::Building& b = c.building(gc);
    // Set the level below the row as a restore would, then stand at it.
    if (auto* m = dynamic_cast<game::MillController*>(&b)) m->SetMill(c.row - 1, true);
    level.Teleport(level.X(b));
    EXPECT_EQ(b.bSign->Title2(), "Upgrade <sprite=0>" + std::to_string(c.cost) + "\n\n");
    gc.coins = float(c.cost);
    level.Tap(Key::E);
    EXPECT_EQ(gc.coins, 0);
    level.Seconds(c.buildTime - 0.2);
    EXPECT_TRUE(b.upgrading);
    level.Seconds(0.3);
    EXPECT_FALSE(b.upgrading);
    EXPECT_EQ(b.level, c.row);
}

game::Building& MillOf(game::GAMEController& gc) { return *gc.mill; }
game::Building& WoodOf(game::GAMEController& gc) { return *gc.woodcutter; }
game::Building& MineOf(game::GAMEController& gc) { return *gc.stoneMine; }

INSTANTIATE_TEST_SUITE_P(Rows, IncomeTable,
                         testing::Values(RowCase{"MillLevel1", MillOf, 1, 8, 6},
                                         RowCase{"MillLevel2", MillOf, 2, 10, 6},
                                         RowCase{"MillLevel3", MillOf, 3, 12, 7},
                                         RowCase{"Woodcutter", WoodOf, 1, 10, 5},
                                         RowCase{"StoneMine", MineOf, 1, 14, 5}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Mill, ThreeLevelsRaiseTheSoldiersHitPointsToOnePointThreeAndHealThem) {
    test::VillageFixture level;
    auto& gc = level.Level();
    game::MillController& mill = *gc.mill;
    game::Soldier* soldier = gc.SetSoldier(1, 60, 0, 2, 60);
    ASSERT_NE(soldier, nullptr);
    soldier->health = 3;  // wounded
    gc.coins = 30;
    level.Teleport(level.X(mill));
    for (int lvl = 1; lvl <= 3; ++lvl) {
        level.Tap(Key::E);
        level.Seconds(1);
        EXPECT_FALSE(mill.fan->ActiveSelf()) << "sails up while building level " << lvl;
        level.Seconds(7.2);
        ASSERT_EQ(mill.level, lvl);
        EXPECT_TRUE(mill.fan->ActiveSelf()) << lvl;
        EXPECT_NEAR(gc.moreSoldiersHP, 1 + 0.1 * lvl, 1e-5) << lvl;
    }
    EXPECT_EQ(gc.coins, 0);
    EXPECT_TRUE(mill.maxed);
    EXPECT_EQ(mill.bSign->Title(), "Mill");
    EXPECT_EQ(mill.bSign->Title2(), "  MAXED");
    EXPECT_NEAR(soldier->maxHealth, 1.3f * soldier->baseHealth, 1e-4);
    EXPECT_NEAR(soldier->health, soldier->maxHealth, 1e-4);  // healed to the new full value
    // A soldier trained afterwards starts with the raised hit points.
    game::Soldier* later = gc.SetSoldier(1, 62, 0, 2, 62);
    ASSERT_NE(later, nullptr);
    EXPECT_NEAR(later->health, 1.3f * later->baseHealth, 1e-4);
}

TEST(Mill, ARestoredLevelThreeMillRaisesNothingAgain) {
    test::VillageFixture level;
    auto& gc = level.Level();
    gc.moreSoldiersHP = 1.3f;  // as the save holds it
    gc.mill->SetMill(3, true);
    gc.woodcutter->SetWoodcuttery(1, true);
    gc.stoneMine->SetStoneMine(1, true);
    level.Frames(2);
    EXPECT_FLOAT_EQ(gc.moreSoldiersHP, 1.3f);
    EXPECT_EQ(gc.coins, 30);
    EXPECT_EQ(gc.moreCoinsNextWave, 4);
    EXPECT_EQ(gc.spearsWithBonus, 1);
    EXPECT_TRUE(gc.mill->maxed);
    EXPECT_TRUE(gc.mill->fan->ActiveSelf());
    EXPECT_TRUE(gc.woodcutter->maxed);
    EXPECT_TRUE(gc.stoneMine->maxed);
}

TEST(IncomeBuildings, TheStateReportListsThemWithTheSpearsPerWave) {
    test::VillageFixture level;
    auto& gc = level.Level();
    gc.coins = 10;
    PressBuild(level, *gc.woodcutter);
    level.Seconds(5.2);
    const nlohmann::json report = game::BuildStateReport(level.engine);
    EXPECT_EQ(report["spearsPerWave"], 2);
    EXPECT_EQ(report["income"], 6);
    int found = 0;
    for (const auto& b : report["buildings"]) {
        const std::string kind = b["kind"];
        if (kind == "woodcutter") {
            ++found;
            EXPECT_EQ(b["level"], 1);
            EXPECT_EQ(b["goldEarn"], 2);
            EXPECT_EQ(b["spearGain"], 1);
        }
        if (kind == "mill" || kind == "stoneMine") {
            ++found;
            EXPECT_EQ(b["level"], 0);
        }
    }
    EXPECT_EQ(found, 3);
}

}  // namespace

namespace {

// The whole economy of a wave: both income buildings stand, the wave's raider falls to a tower's
// shot, the wave's end pays the raised income and the next wave hands out the raised spears.
TEST(IncomeBuildings, AWaveEndPaysTheRaisedIncomeAndTheNextWaveTheRaisedSpears) {
    test::VillageFixture level;
    auto& gc = level.Level();
    PressBuild(level, *gc.woodcutter);
    level.Seconds(5.2);
    PressBuild(level, *gc.stoneMine);
    level.Seconds(5.2);
    ASSERT_EQ(gc.coins, 30 - 10 + 2 - 14 + 2);
    ASSERT_EQ(gc.moreCoinsNextWave, 8);
    ASSERT_EQ(gc.spearsWithBonus, 3);

    game::WaveController& waves = Waves(level);
    waves.waveId = 0;
    waves.SetNextWave();  // wave 1: one raider from the left
    EXPECT_EQ(gc.spears, 3);
    gc.spears = 0;  // all thrown
    level.Seconds(3);
    auto enemies = level.Scene().FindObjectsOfType<game::EnemyController>();
    ASSERT_EQ(enemies.size(), 1u);
    const float before = gc.coins;
    enemies[0]->TakeDamage(1000, game::KillSource::Tower);
    for (int i = 0; i < 60 * 10 && !gc.betweenWaves; ++i) level.Frames(1);
    ASSERT_TRUE(gc.betweenWaves);
    EXPECT_EQ(gc.coins, before + 8);  // the raider's coin still lies where it fell
    EXPECT_EQ(gc.incomeText->text, "+8");
    EXPECT_EQ(gc.kills.Of(game::KillSource::Tower), 1);
    waves.SetNextWave();
    EXPECT_EQ(gc.spears, 3);
}

}  // namespace
