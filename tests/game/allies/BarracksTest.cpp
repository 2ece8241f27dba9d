/*
 * Checks the sign texts of the barracks before it is built up, at level 1 and at level 3, and the
 * two messages that turn down training. Each test makes its own level and drives the barracks
 * through SetBarracks and the T key.
 */
#include <gtest/gtest.h>

#include "game/allies/FarmerController.hpp"
#include "game/buildings/BarracksController.hpp"
#include "game/buildings/BuildingsSign.hpp"
#include "tests/support/LevelFixture.hpp"

namespace {

TEST(Barracks, SignTextsByLevel) {
    test::LevelFixture level;
    auto& b = *level.Level().barracks;
    level.Teleport(b.Object().Position().x);
    EXPECT_EQ(b.bSign->Title(), "Barracks ");
    EXPECT_EQ(b.bSign->Title2(), "Upgrade <sprite=0>6\n\n");
    b.SetBarracks(1, true);
    EXPECT_EQ(b.signTitle, "Barracks lvl. 1");
    EXPECT_EQ(b.signText2, "Upgrade <sprite=0>8\nTrain <sprite=0>2");
    b.SetBarracks(3, true);
    EXPECT_EQ(b.bSign->Title(), "Barracks");
    EXPECT_EQ(b.bSign->Title2(), "  MAXED \nTrain <sprite=0>2");
    EXPECT_EQ(level.Level().barracksLvl, 3);
}

TEST(Barracks, TrainWithoutVillagersSaysSo) {
    test::LevelFixture level;
    auto& b = *level.Level().barracks;
    b.SetBarracks(1, true);
    level.Teleport(b.Object().Position().x);
    level.Tap(engine::Key::T);
    EXPECT_EQ(level.Level().signErrorText->text, "No villagers");
    EXPECT_EQ(level.Level().coins, 30);
}

TEST(Barracks, TrainWithTooLittleGoldSaysSo) {
    test::LevelFixture level;
    auto& b = *level.Level().barracks;
    b.SetBarracks(1, true);
    // One coin is below the price of 2 on the level 1 sign. There are no villagers here either, so
    // the gold message must win over the other.
    level.Level().coins = 1;
    level.Teleport(b.Object().Position().x);
    level.Tap(engine::Key::T);
    EXPECT_EQ(level.Level().signErrorText->text, "Not enough gold");
}

}  // namespace
