/*
 * Plays houses and the healer tent in a fresh village per test and checks gold, sign text, levels
 * and who comes out. Some tests go the player's way, with the hero at the building, Build pressed
 * and game time run; others put buildings in place and call the creation methods directly. Births
 * hang on the current wave, the house's farmerBorn and the size of gc.villagers, so a test sets
 * the wave and fills the village before it builds a house or calls CreateVillagers.
 */
#include <gtest/gtest.h>

#include "game/allies/HealerController.hpp"
#include "game/buildings/BuildingsSign.hpp"
#include "tests/game/allies/VillageFixture.hpp"

namespace {

using engine::Key;
using game::FarmerController;

int Healers(test::VillageFixture& level) { return int(level.Scene().FindObjectsOfType<game::HealerController>().size()); }

// The hero walks to the building, pays and waits for the construction.
void BuildAt(test::VillageFixture& level, game::Building& b, double buildTime) {
    // The caller sets the gold beforehand. The hero must stand at the building before the press,
    // and he stays there, so a further level needs only another tap.
    level.Teleport(b.Object().Position().x);
    level.Tap(Key::E);
    level.Seconds(buildTime + 0.1);
}

// farmerBorn holds the wave from which the house is due again, three after each birth: built in
// wave 5 gives 8, the birth in wave 8 gives 11.
TEST(House, BuiltInWaveFiveItGivesAVillagerAtOnceAndTheNextInWaveEight) {
    test::VillageFixture level;
    auto& gc = level.Level();
    level.SetWave(5);
    auto& house = level.House(2);
    gc.coins = 9;
    level.Teleport(level.X(house));
    EXPECT_EQ(house.bSign->Title(), "House ");
    EXPECT_EQ(house.bSign->Title2(), "Upgrade <sprite=0>9\n\n");
    level.Tap(Key::E);
    EXPECT_EQ(gc.coins, 0);
    // 4.8 and then 0.3 seconds close in on the five-second build time from both sides: nobody at
    // 4.8, one villager at 5.1.
    level.Seconds(4.8);
    EXPECT_TRUE(gc.villagers.empty());
    level.Seconds(0.3);
    ASSERT_EQ(gc.villagers.size(), 1u);
    EXPECT_EQ(house.level, 1);
    EXPECT_EQ(house.farmerBorn, 8);
    EXPECT_EQ(gc.villagers[0]->fromHouse, 2);
    EXPECT_NEAR(level.X(*gc.villagers[0]), level.X(house), 0.5);
    EXPECT_EQ(house.bSign->Title(), "House lvl. 1");
    EXPECT_EQ(house.bSign->Title2(), "Upgrade <sprite=0>11\n\n");
    EXPECT_EQ(gc.farmersText->text, "1");

    for (int wave : {6, 7}) {
        level.SetWave(wave);
        gc.CreateVillagers();
        EXPECT_EQ(gc.villagers.size(), 1u) << wave;
    }
    level.SetWave(8);
    gc.CreateVillagers();
    EXPECT_EQ(gc.villagers.size(), 2u);
    EXPECT_EQ(house.farmerBorn, 11);
}

// The 20 gold are 9 for the first level and 11 for the second. Building in wave 3 makes the house
// due in wave 6, yet the second level brings its villager in wave 3 too.
TEST(House, ReachingLevelTwoGivesAVillagerAtOnceEvenInTheSameWaveAndIsMaxed) {
    test::VillageFixture level;
    auto& gc = level.Level();
    level.SetWave(3);
    auto& house = level.House(5);
    gc.coins = 20;
    BuildAt(level, house, 5);
    ASSERT_EQ(gc.villagers.size(), 1u);
    level.Tap(Key::E);
    level.Seconds(5.1);
    EXPECT_EQ(house.level, 2);
    EXPECT_EQ(gc.villagers.size(), 2u);
    EXPECT_EQ(house.farmerBorn, 6);
    EXPECT_TRUE(house.maxed);
    EXPECT_EQ(house.bSign->Title(), "House");
    EXPECT_EQ(house.bSign->Title2(), "  MAXED");
    EXPECT_EQ(gc.coins, 0);
    // Two a birth wave from now on.
    level.SetWave(6);
    gc.CreateVillagers();
    EXPECT_EQ(gc.villagers.size(), 4u);
}

TEST(House, WithEightVillagersANewHouseGivesNone) {
    test::VillageFixture level;
    auto& gc = level.Level();
    for (int i = 0; i < 8; ++i) level.Villager(1);
    auto& house = level.House(3);
    gc.coins = 9;
    BuildAt(level, house, 5);
    EXPECT_EQ(house.level, 1);
    EXPECT_EQ(gc.villagers.size(), 8u);
    EXPECT_EQ(house.farmerBorn, 0);  // still due: the next wave end may bring one if there is room
}

// Births at a wave's end with the village nearly full.
struct BirthCase {
    const char* name;
    int villagersBefore;
    int houseLevel;
    // The wave from which the house is due; 0 while it has had no birth.
    int farmerBorn;
    int villagersAfter;
};

void PrintTo(const BirthCase& c, std::ostream* os) { *os << c.name; }

class Births : public testing::TestWithParam<BirthCase> {};

TEST_P(Births, AHouseAddsItsVillagersWhileThereIsRoom) {
    const BirthCase& c = GetParam();
    test::VillageFixture level;
    auto& gc = level.Level();
    // Every row runs in wave 12, so a farmerBorn of 10 or 12 is due and 13 is not.
    level.SetWave(12);
    for (int i = 0; i < c.villagersBefore; ++i) level.Villager(1);  // house 1 is not due again before wave 1000
    auto& house = level.BuiltHouse(4, c.houseLevel, c.farmerBorn);
    gc.CreateVillagers();
    EXPECT_EQ(int(gc.villagers.size()), c.villagersAfter);
    const bool born = c.villagersAfter > c.villagersBefore;
    // A birth moves the due wave to the current wave plus three, 12 + 3 = 15, also for the house
    // overdue since wave 10. Without a birth the value stays as it was.
    EXPECT_EQ(house.farmerBorn, born ? 15 : c.farmerBorn);
    // Born at a wave's end: they stay home until the dispatch sends them.
    for (auto* v : gc.villagers) EXPECT_EQ(v->goTrain, FarmerController::WANDERING);
}

INSTANTIATE_TEST_SUITE_P(
    WaveEnd, Births,
    testing::Values(BirthCase{"LevelTwoWithSixMakesTwo", 6, 2, 12, 8},
                    BirthCase{"LevelTwoWithSevenMakesOnlyTheRegularOne", 7, 2, 12, 8},
                    BirthCase{"LevelTwoWithEightMakesNone", 8, 2, 12, 8},
                    BirthCase{"LevelOneWithSevenMakesOne", 7, 1, 10, 8},
                    BirthCase{"LevelOneNotYetDue", 2, 1, 13, 2},
                    BirthCase{"UnbuiltMakesNone", 0, 0, 0, 0}),
    [](const auto& i) { return std::string{i.param.name}; });

// If the count of 5 were taken once for the whole pass, all five houses would see room and add two
// each, ending at 15.
TEST(House, TheVillagerCountIsReadAfreshForEveryHouse) {
    test::VillageFixture level;
    auto& gc = level.Level();
    level.SetWave(4);
    for (int i = 0; i < 5; ++i) level.Villager(1);
    for (int n = 2; n <= 6; ++n) level.BuiltHouse(n, 2, 4);
    gc.CreateVillagers();
    // House 2 makes two (5 -> 7), house 3 only its regular one (-> 8), the rest none.
    EXPECT_EQ(gc.villagers.size(), 8u);
    // Houses 2 and 3 gave birth in wave 4 and move on to 4 + 3 = 7; house 4 found the village full
    // and stays due at 4.
    EXPECT_EQ(level.House(2).farmerBorn, 7);
    EXPECT_EQ(level.House(3).farmerBorn, 7);
    EXPECT_EQ(level.House(4).farmerBorn, 4);
}

TEST(House, AVillagerBornBetweenWavesGoesToADamagedWallOfItsSide) {
    test::VillageFixture level;
    auto& gc = level.Level();
    auto& left = level.DamagedWall(1, 2, 300);
    auto& right = level.DamagedWall(2, 2, 300);
    gc.betweenWaves = true;
    FarmerController* fromTwo = level.BuiltHouse(2, 1).CreateVillager(false, false);
    FarmerController* fromFive = level.BuiltHouse(5, 1).CreateVillager(false, false);
    ASSERT_TRUE(fromTwo && fromFive);
    EXPECT_EQ(fromTwo->objHealth, left.objHealth);
    EXPECT_EQ(fromFive->objHealth, right.objHealth);
    EXPECT_EQ(fromTwo->goTrain, FarmerController::TO_WALL);
    // During a wave, or when restored, a newcomer stays home.
    gc.betweenWaves = false;
    EXPECT_EQ(level.House(2).CreateVillager(false, false)->goTrain, FarmerController::WANDERING);
    // Back to true, so that only the second argument, the restored flag, can be what keeps him
    // home.
    gc.betweenWaves = true;
    EXPECT_EQ(level.House(5).CreateVillager(false, true)->goTrain, FarmerController::WANDERING);
}

TEST(House, EachHouseHasThreeLooksAndItsNumber) {
    test::VillageFixture level;
    for (int n = 1; n <= 6; ++n) {
        auto& house = level.House(n);
        EXPECT_EQ(house.houseNum, n);
        EXPECT_EQ(house.villagers.size(), 3u);
        EXPECT_EQ(house.IsLeftSide(), level.X(house) < 72) << n;
    }
    auto& house = level.BuiltHouse(1, 1);
    std::set<const engine::AnimatorController*> looks;
    // The set keeps one entry per animator controller, and thirty villagers leave ample chance for
    // each look to turn up. They go far past eight, so this relies on CreateVillager not applying
    // the village limit itself.
    for (int i = 0; i < 30; ++i) looks.insert(house.CreateVillager(false, true)->anim->Controller());
    EXPECT_EQ(looks.size(), 3u);
}

TEST(HealerTent, SignPricesAndOneHealerPerLevel) {
    test::VillageFixture level;
    auto& gc = level.Level();
    auto& tent = level.Tent();
    // The three prices together, so the purse runs 30, 22, 12, 0 and the last level takes the
    // rest.
    gc.coins = 8 + 10 + 12;
    level.Teleport(level.X(tent));
    EXPECT_EQ(tent.bSign->Title(), "Healer Tent ");
    EXPECT_EQ(tent.bSign->Title2(), "Upgrade <sprite=0>8\n\n");
    const float left[] = {22, 12, 0};
    const char* titles[] = {"Healer Tent lvl. 1", "Healer Tent lvl. 2"};
    for (int lvl = 1; lvl <= 3; ++lvl) {
        level.Tap(Key::E);
        EXPECT_EQ(gc.coins, left[lvl - 1]) << lvl;
        level.Seconds(3.8);
        EXPECT_EQ(Healers(level), lvl - 1) << lvl;
        level.Seconds(0.3);
        EXPECT_EQ(Healers(level), lvl) << lvl;
        if (lvl < 3) {
            EXPECT_EQ(tent.bSign->Title(), titles[lvl - 1]);
        }
    }
    EXPECT_TRUE(tent.maxed);
    EXPECT_EQ(tent.bSign->Title(), "Healer Tent");
    EXPECT_EQ(tent.bSign->Title2(), "  MAXED");
    // Healers may appear up to one unit from the tent; the extra 1e-4 absorbs float rounding.
    for (auto* h : level.Scene().FindObjectsOfType<game::HealerController>())
        EXPECT_NEAR(level.X(*h), level.X(tent), 1.0f + 1e-4f);
}

TEST(HealerTent, TooLittleGoldBuildsNothing) {
    test::VillageFixture level;
    auto& gc = level.Level();
    gc.coins = 7;
    level.Teleport(level.X(level.Tent()));
    level.Tap(Key::E);
    EXPECT_EQ(gc.signErrorText->text, "Not enough gold");
    level.Seconds(4.5);
    EXPECT_EQ(gc.coins, 7);
    EXPECT_EQ(level.Tent().level, 0);
    EXPECT_EQ(Healers(level), 0);
}

TEST(HealerTent, RestoringLevelTwoBringsTwoHealersAndTheThirdLevelOneMore) {
    test::VillageFixture level;
    auto& tent = level.Tent();
    tent.SetHealerHouse(2, true);
    level.Frames(1);
    EXPECT_EQ(Healers(level), 2);
    // Exactly the third level's price. The upgrade adds one healer to the two restored, 2 + 1 = 3,
    // and does not bring a full set of three again.
    level.Level().coins = 12;
    BuildAt(level, tent, 4);
    EXPECT_EQ(tent.level, 3);
    EXPECT_EQ(Healers(level), 3);
}

}  // namespace
