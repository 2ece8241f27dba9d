// The blacksmith and the armory make every soldier stronger as each level is completed: the
// blacksmith the attack (0.1, 0.1, 0.15), the armory the defence (0.1 each). The forge smoke
// shows the blacksmith's top level and follows the armory's chimney. A restored level gives
// nothing again.
#include <gtest/gtest.h>

#include "game/allies/Soldier.hpp"
#include "game/buildings/ArmoryController.hpp"
#include "game/buildings/BlacksmithController.hpp"
#include "game/buildings/BuildingsSign.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "game/level/StateReport.hpp"
#include "tests/game/allies/VillageFixture.hpp"

namespace {

using engine::Key;

// The hero builds `b` up to `lvl` the way a player does: at the building, Build, wait.
void BuildUpTo(test::VillageFixture& level, game::Building& b, int lvl) {
    // Does nothing when the level is already reached. The caller provides the gold for all the
    // levels up to `lvl`.
    level.Teleport(level.X(b));
    while (b.level < lvl) {
        level.Tap(Key::E);
        // Ends the helper when a press is refused, for lack of gold say; otherwise the level would
        // not rise and the loop would not end. ASSERT returns from this function only, so the
        // calling test goes on to its own checks.
        ASSERT_TRUE(b.upgrading);
        // Read from the building after the press, so the wait follows whichever level is being
        // built; the 0.3 seconds carry it past the end.
        level.Seconds(b.buildTime + 0.3);
    }
}

// attack is the whole factor after the level, not the step: 1 + 0.1 + 0.1 + 0.15 = 1.35 at level
// three.
struct SmithCase { const char* name; int level; float attack; bool smoke; };
class BlacksmithLevels : public testing::TestWithParam<SmithCase> {};

TEST_P(BlacksmithLevels, EachCompletedLevelRaisesTheAttackOfEverySoldier) {
    const SmithCase& c = GetParam();
    test::VillageFixture level;
    auto& gc = level.Level();
    gc.coins = 100;
    // Trained before any level is built, so his damage shows that a completed level reaches
    // soldiers already in play.
    game::Soldier* soldier = gc.SetSoldier(0, 60, 0, 2, 60);
    ASSERT_NE(soldier, nullptr);
    game::BlacksmithController& smith = *gc.blacksmith;
    BuildUpTo(level, smith, c.level);
    EXPECT_EQ(smith.level, c.level);
    EXPECT_FLOAT_EQ(gc.moreSoldiersAttack, c.attack);
    // The steps add up and apply to the base value: 1.2 at level two, where multiplying 1.1 by 1.1
    // would give 1.21.
    EXPECT_FLOAT_EQ(soldier->damage, soldier->baseDamage * c.attack);  // the soldier in play follows
    EXPECT_EQ(smith.smoke->ActiveSelf(), c.smoke);
    EXPECT_EQ(gc.blacksmithLvl, c.level);  // what the save writes
    nlohmann::json report = game::BuildStateReport(level.engine);
    bool found = false;
    for (const auto& b : report["buildings"])
        if (b["kind"] == "blacksmith") {
            found = true;
            EXPECT_EQ(b["level"], c.level);
            EXPECT_FLOAT_EQ(b["attackFactor"].get<float>(), c.attack);
            EXPECT_EQ(b["smokeShown"], c.smoke);
        }
    // Without this, a report that lacks the blacksmith would skip every check in the loop and
    // pass.
    EXPECT_TRUE(found);
}

INSTANTIATE_TEST_SUITE_P(Table, BlacksmithLevels,
                         testing::Values(SmithCase{"LevelOneAddsATenthWithoutSmoke", 1, 1.1f, false},
                                         SmithCase{"LevelTwoAddsATenthWithoutSmoke", 2, 1.2f, false},
                                         SmithCase{"LevelThreeAddsFifteenHundredthsWithSmoke", 3, 1.35f, true}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Blacksmith, RestoredAtLevelThreeShowsTheSmokeAndLeavesTheSavedFactor) {
    test::VillageFixture level;
    auto& gc = level.Level();
    gc.moreSoldiersAttack = 1.35f;  // as the save holds it
    // The restored flag is true, so the factor loaded with the save stands; paying the last step
    // again would give 1.5.
    gc.blacksmith->SetBlacksmith(3, true);
    EXPECT_TRUE(gc.blacksmith->smoke->ActiveSelf());
    EXPECT_FLOAT_EQ(gc.moreSoldiersAttack, 1.35f);
    EXPECT_TRUE(gc.blacksmith->maxed);
    level.Teleport(level.X(*gc.blacksmith));
    EXPECT_EQ(gc.blacksmith->bSign->Title(), "Blacksmith");
    EXPECT_EQ(gc.blacksmith->bSign->Title2(), "  MAXED");
}

// defense is the whole factor after the level; smokeX and smokeY are where the smoke object must
// then stand.
struct ArmoryCase { const char* name; int level; float defense; float smokeX, smokeY; };
class ArmoryLevels : public testing::TestWithParam<ArmoryCase> {};

TEST_P(ArmoryLevels, EachLevelRaisesTheDefenceAndTheSmokeRisesFromItsChimney) {
    const ArmoryCase& c = GetParam();
    test::VillageFixture level;
    auto& gc = level.Level();
    gc.coins = 100;
    game::ArmoryController& armory = *gc.armory;
    EXPECT_FALSE(armory.smoke->ActiveSelf());  // nothing built, no smoke
    // Each row builds from the first level up, so a later smoke position must replace the earlier
    // one.
    BuildUpTo(level, armory, c.level);
    EXPECT_FLOAT_EQ(gc.moreSoldiersDef, c.defense);
    EXPECT_TRUE(armory.smoke->ActiveSelf());
    EXPECT_FLOAT_EQ(armory.smoke->Position().x, c.smokeX);
    EXPECT_FLOAT_EQ(armory.smoke->Position().y, c.smokeY);
    EXPECT_EQ(gc.armoryLvl, c.level);
}

// From level one to two only y changes, 3.1 to 5.2; from two to three only x, 88.92 to 90.1.
INSTANTIATE_TEST_SUITE_P(Table, ArmoryLevels,
                         testing::Values(ArmoryCase{"LevelOne", 1, 1.1f, 88.92f, 3.1f},
                                         ArmoryCase{"LevelTwoMovesTheSmokeUp", 2, 1.2f, 88.92f, 5.2f},
                                         ArmoryCase{"LevelThreeMovesItRight", 3, 1.3f, 90.1f, 5.2f}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Armory, RestoredSetsTheSmokeAndGivesNothingAgain) {
    test::VillageFixture level;
    auto& gc = level.Level();
    gc.armory->SetArmory(2, true);
    // No saved factor is put in here, so the starting 1.0 must remain; a restore that paid level
    // two out again would show 1.1 or 1.2.
    EXPECT_FLOAT_EQ(gc.moreSoldiersDef, 1.0f);
    EXPECT_TRUE(gc.armory->smoke->ActiveSelf());
    EXPECT_FLOAT_EQ(gc.armory->smoke->Position().y, 5.2f);
    EXPECT_EQ(gc.armory->level, 2);
}

TEST(Smithies, StandClearOfEveryOtherBuildingOfTheVillage) {
    test::VillageFixture level;
    auto& gc = level.Level();
    // The casts give both entries one pointer type, which the braced list needs for the loop.
    for (const game::Building* smithy : {static_cast<const game::Building*>(gc.blacksmith),
                                         static_cast<const game::Building*>(gc.armory)}) {
        for (const game::Building* other : level.Scene().FindObjectsOfType<game::Building>()) {
            // The scene search returns the smithy too, at distance 0 from itself.
            if (other == smithy) continue;
            // The top level's pictures are three units wide: half of each, and a little room.
            EXPECT_GT(std::abs(other->Object().Position().x - smithy->Object().Position().x), 2.9f)
                << other->Object().Name() << " stands in " << smithy->Object().Name();
        }
    }
}

}  // namespace

namespace {

// The save leaves the levels and the factors on the level controller before the level starts.
TEST(Smithies, AGameRestoredWithBothBuiltShowsThemAndRaisesNothingAgain) {
    test::LevelFixture level;
    auto& gc = level.Level();
    // All four values go in before the first frame: the start of the level reads the two levels
    // and brings the buildings up as restored, leaving the factors as they are.
    gc.blacksmithLvl = 3;
    gc.armoryLvl = 2;
    gc.moreSoldiersAttack = 1.35f;
    gc.moreSoldiersDef = 1.2f;
    level.Frames(2);
    EXPECT_EQ(gc.blacksmith->level, 3);
    EXPECT_TRUE(gc.blacksmith->smoke->ActiveSelf());
    EXPECT_EQ(gc.armory->level, 2);
    EXPECT_FLOAT_EQ(gc.armory->smoke->Position().y, 5.2f);
    EXPECT_FLOAT_EQ(gc.moreSoldiersAttack, 1.35f);
    EXPECT_FLOAT_EQ(gc.moreSoldiersDef, 1.2f);
    // The picture table is indexed by level, so level three shows entry 3.
    EXPECT_EQ(gc.blacksmith->spriteRenderer->sprite, gc.blacksmith->bSmithSprites[3]);
}

}  // namespace
