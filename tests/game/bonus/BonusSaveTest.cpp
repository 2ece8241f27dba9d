// Bonuses won in one session come back with the saved game: the same factors and levels, the same
// panel (covers and texts, no lights), and nothing granted a second time.
#include <gtest/gtest.h>

#include "game/bonus/BonusMenu.hpp"
#include "game/buildings/ObjectHealth.hpp"
#include "game/buildings/WallController.hpp"
#include "game/waves/WaveController.hpp"
#include "tests/game/save/SavedLevel.hpp"

namespace {

TEST(BonusSave, ASaveAndContinueKeepsEveryBonusPowerLevelAndThePanelsLook) {
    // The folder is declared outside both sessions because it must outlive the first one: the
    // second opens the same path to find the save.
    test::TempFolder folder;
    // Carried out of the first session's block to be compared with the loaded game.
    float wallHealth = 0, speed = 0;
    {
        // The block ends the first session before the second begins, so what the second knows can
        // come only from the folder.
        test::SavedLevel first(folder.Path());
        game::GAMEController& gc = first.Start(1);
        // The wall is set before the wall bonus is won, so its saved health already includes the
        // bonus.
        gc.walls[1]->SetWall(1, 800, true);
        first.level.Frames(2);
        gc.SetMoreSoldierHP(0.1f);
        gc.SetMoreSoldierAttack(0.1f);
        gc.SetMoreSoldierDefense(0.1f);
        gc.SetMoreTowerAttack(0.15f);
        gc.SetMoreWallHP(0.1f);
        gc.SetMoreRepairPoints();
        gc.SetMoreRepairPoints();
        gc.SetMoreHeroSpeed();
        gc.SetMoreWaveTime();
        gc.UnlockDog();
        gc.UnlockDog();
        gc.UnlockArrowRain();
        gc.UnlockEagles();
        // A spin without luck is saved as well: it comes back below as a skull count of 1.
        gc.WheelNoLuck();
        // Health and speed are read after the last win and before the save, so they are the values
        // the loaded game has to match.
        wallHealth = gc.walls[1]->objHealth->health;
        speed = first.level.Hero().maxSpeed;
        gc.waveC->EndWave();  // the countdown and the save, as when the wheel closes
        // Stops here if saving failed; otherwise the second session's failures would hide the
        // cause.
        ASSERT_TRUE(gc.saves.lastSave.ok);
    }
    test::SavedLevel second(folder.Path());
    game::GAMEController& gc = second.Start(1);
    second.level.Frames(2);
    EXPECT_NEAR(gc.moreSoldiersHP, 1.1f, 1e-5);
    EXPECT_NEAR(gc.moreSoldiersAttack, 1.1f, 1e-5);
    EXPECT_NEAR(gc.moreSoldiersDef, 1.1f, 1e-5);
    EXPECT_NEAR(gc.moreTowerDamage, 1.15f, 1e-5);
    EXPECT_NEAR(gc.moreWallHP, 1.1f, 1e-5);
    EXPECT_NEAR(gc.moreRepairPoints, 1.5f, 1e-5);
    EXPECT_EQ(gc.morePlayerSpeed, 1);
    EXPECT_EQ(gc.moreWaveTime, 10);
    EXPECT_EQ(gc.dogUnlocked, 2);
    EXPECT_EQ(gc.arrowRainUnlocked, 1);
    EXPECT_EQ(gc.eaglesUnlocked, 1);
    EXPECT_EQ(gc.vikingsUnlocked, 0);
    EXPECT_EQ(gc.skullCnt, 1);
    EXPECT_NEAR(gc.walls[1]->objHealth->health, wallHealth, 1e-2);  // not multiplied again
    // The speed must match with the bonus counted exactly once, neither lost in loading nor added
    // on top of a saved speed.
    EXPECT_NEAR(second.level.Hero().maxSpeed, speed, 1e-5);
    const game::BonusMenu& m = *gc.bonusMenu;
    EXPECT_EQ(m.moreSoldiersHPText->text, "10%");
    EXPECT_EQ(m.moreSoldiersAttackText->text, "10%");
    EXPECT_EQ(m.moreSoldiersDefenseText->text, "10%");
    EXPECT_EQ(m.moreTowerDamageText->text, "15%");
    EXPECT_EQ(m.moreWallHPText->text, "10%");
    EXPECT_EQ(m.moreRepairPointsText->text, "+50%");
    EXPECT_EQ(m.moreHeroSpeedText->text, "10%");
    EXPECT_EQ(m.moreWaveTimeText->text, "+ 10s");
    EXPECT_EQ(m.moreDogText->text, "lvl.2");
    // At least one win of each kind was made above, so every cover is expected; the lights mark a
    // fresh win, and loading is not one.
    for (int cover = 0; cover < game::BonusMenu::COVERS; ++cover) EXPECT_TRUE(m.CoverShown(cover)) << cover;
    for (int light = 0; light < game::BonusMenu::LIGHTS; ++light) EXPECT_FALSE(m.LightShown(light)) << light;
}

}  // namespace
