// The kingdom bonuses as the wheel and the buildings raise them: every unit, tower and wall of the
// kind changes at once, and the bonus panel shows what was won.
#include <gtest/gtest.h>

#include "engine/gfx/Ui.hpp"
#include "game/allies/ArcherController.hpp"
#include "game/bonus/BonusMenu.hpp"
#include "game/buildings/ArcherTowerController.hpp"
#include "game/buildings/ObjectHealth.hpp"
#include "game/waves/WaveTimeController.hpp"
#include "tests/support/LevelFixture.hpp"

namespace {

using test::LevelFixture;

// Places in the panel's list of lights. Covers are numbered apart from them: the wall bonus is
// light 7 but cover 4, so the two sets must not be mixed.
constexpr int LIGHT_ARROW_RAIN = 2, LIGHT_ATTACK = 3, LIGHT_HP = 4, LIGHT_WALL = 7, LIGHT_REPAIR = 8;
constexpr int COVER_HP = 1, COVER_WALL = 4, COVER_REPAIR = 5;

game::BonusMenu& Panel(LevelFixture& level) { return *level.Level().bonusMenu; }
// The result of TryGet is dereferenced unchecked, so the index must be that of an object carrying
// a BonusLight.
game::BonusLight& Light(LevelFixture& level, int i) { return *Panel(level).lights[size_t(i)]->TryGet<game::BonusLight>(); }

// The pointers do not own the units and start as null, so a unit that could not be placed shows up
// as null in All(); the tests assert on that before using them.
struct Army {
    game::Soldier* infantry = nullptr;
    game::Soldier* archer = nullptr;
    game::Soldier* ballista = nullptr;
    game::Soldier* gladiator = nullptr;
    std::vector<game::Soldier*> All() const { return {infantry, archer, ballista, gladiator}; }
};

// One unit of every kind, each badly wounded.
Army WoundedArmy(LevelFixture& level) {
    game::GAMEController& gc = level.Level();
    Army a;
    // The templates are listed from level 1: index 0 is a level-1 unit, archer index 2 the ballista.
    a.infantry = gc.SetSoldier(0, 60, 0, 2, 60);
    a.archer = gc.SetArcher(0, 62, 0, 2, 62);
    // Ballistas come from the archer templates: index 2 is the level-3 entry, which the hit-point
    // test confirms through the unit's level.
    a.ballista = gc.SetArcher(2, 64, 0, 2, 64);
    a.gladiator = gc.SetSoldier(1, 66, 0, 2, 66);
    if (a.gladiator) {
        // The arena's fighters are foot soldiers listed as gladiators.
        gc.RemoveUnit(a.gladiator);
        // Removing the unit before listing it again keeps it from being counted both as a foot
        // soldier and as a gladiator.
        gc.AddGladiator(a.gladiator);
    }
    // The wounds are dealt after these frames, so nothing done to health while the units settle in
    // can hide them.
    level.Frames(2);
    for (game::Soldier* s : a.All())
        if (s) s->health = 1;
    return a;
}

TEST(SoldiersHitPoints, AWinHealsEverySoldierArcherBallistaAndGladiatorToTheNewFullValue) {
    LevelFixture level;
    game::GAMEController& gc = level.Level();
    const Army army = WoundedArmy(level);
    for (game::Soldier* s : army.All()) ASSERT_NE(s, nullptr);
    // Makes sure the fighter really is in the gladiators' list; otherwise the checks below could
    // pass with it treated as a plain soldier.
    ASSERT_EQ(gc.gladiators.size(), 1u);
    EXPECT_EQ(army.ballista->level, 3);
    // The argument is the share to add, not the factor: 0.1 takes the factor from 1.0 to 1.1. Each
    // unit is then measured against its own base health, and its 1 point of health must have risen
    // to the new maximum.
    gc.SetMoreSoldierHP(0.1f);
    for (game::Soldier* s : army.All()) {
        EXPECT_NEAR(s->maxHealth, 1.1f * s->baseHealth, 1e-4) << s->Object().Name();
        EXPECT_NEAR(s->health, s->maxHealth, 1e-4) << s->Object().Name();
    }
    EXPECT_TRUE(Panel(level).LightShown(LIGHT_HP));
    EXPECT_TRUE(Panel(level).CoverShown(COVER_HP));
    EXPECT_EQ(Panel(level).moreSoldiersHPText->text, "10%");
}

TEST(SoldiersAttack, AWinStrengthensEveryUnitAndTheArchersNextArrow) {
    LevelFixture level;
    game::GAMEController& gc = level.Level();
    const Army army = WoundedArmy(level);
    for (game::Soldier* s : army.All()) ASSERT_NE(s, nullptr);
    // Wins add up and do not compound: 1.0 + 0.1 + 0.1 gives 1.2 times the base damage, not 1.21,
    // and the panel reads 20%.
    gc.SetMoreSoldierAttack(0.1f);
    gc.SetMoreSoldierAttack(0.1f);
    for (game::Soldier* s : army.All()) EXPECT_NEAR(s->damage, 1.2f * s->baseDamage, 1e-4) << s->Object().Name();
    auto* archer = dynamic_cast<game::ArcherController*>(army.archer);
    ASSERT_NE(archer, nullptr);
    // The arrow carries its own copy of the damage value, so it is checked too, but only if the
    // archer has one at this moment.
    if (archer->arrow) {
        EXPECT_NEAR(archer->arrow->values.damage, archer->damage, 1e-4);
    }
    EXPECT_EQ(Panel(level).moreSoldiersAttackText->text, "20%");
    EXPECT_TRUE(Panel(level).LightShown(LIGHT_ATTACK));
    // Wounds stay: only the hit-point bonus heals.
    for (game::Soldier* s : army.All()) EXPECT_EQ(s->health, 1);
}

TEST(SoldiersDefence, AWinRaisesEveryUnitsDefence) {
    LevelFixture level;
    game::GAMEController& gc = level.Level();
    const Army army = WoundedArmy(level);
    for (game::Soldier* s : army.All()) ASSERT_NE(s, nullptr);
    // Defence is reckoned from the base value like health and attack, so one win of 0.1 gives 1.1
    // times the base.
    gc.SetMoreSoldierDefense(0.1f);
    for (game::Soldier* s : army.All()) EXPECT_NEAR(s->defense, 1.1f * s->baseDefense, 1e-4) << s->Object().Name();
    EXPECT_EQ(Panel(level).moreSoldiersDefenseText->text, "10%");
}

TEST(WallStrength, TheFirstWinLightsThePanelLaterWinsOnlyStrengthenEveryWall) {
    LevelFixture level;
    game::GAMEController& gc = level.Level();
    // Two walls are raised to level 1 with 800 health each, so the test can tell a bonus given to
    // every wall from one given to a single wall.
    level.Wall(1).SetWall(1, 800, true);
    level.Wall(2).SetWall(1, 800, true);
    level.Frames(2);
    ASSERT_FLOAT_EQ(level.Wall(1).health, 800);
    EXPECT_FALSE(Panel(level).LightShown(LIGHT_WALL));

    gc.SetMoreWallHP(0.1f);
    EXPECT_TRUE(Panel(level).LightShown(LIGHT_WALL));
    EXPECT_TRUE(Panel(level).CoverShown(COVER_WALL));
    // The flare count tells a light that was lit anew from one that merely stayed on, which
    // LightShown alone could not.
    EXPECT_EQ(Light(level, LIGHT_WALL).flares, 1);
    EXPECT_EQ(Panel(level).moreWallHPText->text, "10%");
    for (int w : {1, 2}) {
        // The wall and its health object each hold the value, and both must follow the bonus: 800
        // x 1.1 = 880.
        EXPECT_NEAR(level.Wall(w).health, 880, 1e-3) << w;
        EXPECT_NEAR(level.Wall(w).objHealth->health, 880, 1e-3) << w;
    }
    // Half a second beyond the flare's length lets the light settle, so a second flare would show
    // up as a changed alpha below.
    level.Seconds(game::BonusLight::FLARE + 0.5);
    EXPECT_FLOAT_EQ(Light(level, LIGHT_WALL).Alpha(), game::BonusLight::SOFT_ALPHA);  // settled

    gc.SetMoreWallHP(0.1f);
    EXPECT_EQ(Light(level, LIGHT_WALL).flares, 1);  // not lit again
    EXPECT_FLOAT_EQ(Light(level, LIGHT_WALL).Alpha(), game::BonusLight::SOFT_ALPHA);
    // The stored factor grows by adding, 1.1 + 0.1 = 1.2, while each win multiplies the health a
    // wall has at that time. That is why the walls end at 968 and not at 800 x 1.2 = 960.
    EXPECT_NEAR(gc.moreWallHP, 1.2f, 1e-5);
    EXPECT_EQ(Panel(level).moreWallHPText->text, "20%");
    for (int w : {1, 2}) EXPECT_NEAR(level.Wall(w).health, 968, 1e-2) << w;  // 800 x 1.1 x 1.1
}

TEST(RepairSpeed, TwoWinsReadPlusFiftyPercentAndEveryWallRepairsFaster) {
    LevelFixture level;
    game::GAMEController& gc = level.Level();
    level.Frames(2);
    // This bonus takes no argument: each win adds a fixed quarter, so two of them read +50%.
    gc.SetMoreRepairPoints();
    EXPECT_EQ(Panel(level).moreRepairPointsText->text, "+25%");
    gc.SetMoreRepairPoints();
    EXPECT_EQ(Panel(level).moreRepairPointsText->text, "+50%");
    EXPECT_TRUE(Panel(level).LightShown(LIGHT_REPAIR));
    EXPECT_TRUE(Panel(level).CoverShown(COVER_REPAIR));
    for (game::WallController* w : gc.walls) EXPECT_FLOAT_EQ(w->objHealth->repairSp, 15);
}

TEST(HeroSpeed, AWinSpeedsTheHeroUpAndReadsTenPercent) {
    LevelFixture level;
    level.Frames(2);
    // The speed is read before the win because the bonus adds a fixed 0.2 to it; the 10% on the
    // panel is a label for one win, not a share worked out from this speed.
    const float before = level.Hero().maxSpeed;
    level.Level().SetMoreHeroSpeed();
    EXPECT_NEAR(level.Hero().maxSpeed, before + 0.2f, 1e-5);
    EXPECT_EQ(Panel(level).moreHeroSpeedText->text, "10%");
}

TEST(WaveTime, AWinAddsTenSecondsToTheNextCountdown) {
    LevelFixture level;
    level.Frames(2);
    level.Level().SetMoreWaveTime();
    EXPECT_EQ(Panel(level).moreWaveTimeText->text, "+ 10s");
    // No frame runs between showing the timer and reading it, so the full length is seen: 25
    // seconds and the 10 won.
    level.Level().waveC->waveT->ShowTimer(1);
    EXPECT_EQ(level.Level().waveC->waveT->timeL, 25 + 10);
}

TEST(TowerDamage, AWinRaisesEveryTowersDamage) {
    LevelFixture level;
    game::GAMEController& gc = level.Level();
    level.Frames(2);
    std::vector<float> before;
    for (game::ArcherTowerController* t : gc.towers) before.push_back(t->damage);
    gc.SetMoreTowerAttack(0.15f);
    // The expected damage is worked out from the tower's own data, so the factor must be applied
    // to that base value: a base of 20 would give 23.
    for (size_t i = 0; i < gc.towers.size(); ++i)
        EXPECT_NEAR(gc.towers[i]->damage, float(gc.towers[i]->tower.damage) * 1.15f, 1e-4) << i;
    EXPECT_EQ(Panel(level).moreTowerDamageText->text, "15%");
}

TEST(Dog, EachWinRaisesItsLevelAndTheFirstShowsItOnThePanel) {
    LevelFixture level;
    game::GAMEController& gc = level.Level();
    // The dog counts in whole levels and not in factors. Its cover is 8 and its light 11.
    gc.UnlockDog();
    EXPECT_EQ(gc.dogUnlocked, 1);
    EXPECT_EQ(Panel(level).moreDogText->text, "lvl.1");
    EXPECT_TRUE(Panel(level).CoverShown(8));
    EXPECT_TRUE(Panel(level).LightShown(11));
    gc.UnlockDog();
    EXPECT_EQ(gc.dogUnlocked, 2);
    EXPECT_EQ(Panel(level).moreDogText->text, "lvl.2");
}

TEST(Powers, APowerWonDuringTheCountdownIsUsableFromTheNextWave) {
    LevelFixture level;
    game::GAMEController& gc = level.Level();
    level.Frames(2);
    // The rest of the test rests on starting in the countdown, since the win has to come before
    // the wave.
    ASSERT_TRUE(gc.betweenWaves);
    gc.UnlockArrowRain();
    EXPECT_EQ(gc.arrowRainUnlocked, 1);
    EXPECT_EQ(gc.arrowRainActiveWave, 0);
    EXPECT_TRUE(Panel(level).LightShown(LIGHT_ARROW_RAIN));
    // Not while the countdown runs; from the first frame of the next wave on.
    EXPECT_TRUE(gc.betweenWaves);
    // Skipping only ends the countdown; it takes one more frame for the game to leave the time
    // between waves.
    gc.waveC->waveT->SkipCountdown();
    level.Frames(1);
    EXPECT_FALSE(gc.betweenWaves);
    EXPECT_GE(gc.waveC->waveId, gc.arrowRainActiveWave);
    // Winning a power already held raises its level from 1 to 2.
    gc.UnlockArrowRain();
    EXPECT_EQ(gc.arrowRainUnlocked, 2);
}

TEST(Powers, ALevelUpOfTheWarriorStrengthensTheWarriorsInPlay) {
    LevelFixture level;
    game::GAMEController& gc = level.Level();
    // Template index 4 is the level-5 warrior; the level is asserted because the power's bonus is
    // checked on this unit.
    game::Soldier* warrior = gc.SetSoldier(4, 60, 0, 2, 60);  // the level-5 summoned warrior
    ASSERT_NE(warrior, nullptr);
    ASSERT_EQ(warrior->level, 5);
    level.Frames(2);
    // Two unlocks make level 2, and the warrior then stands at 1.1 times its base values, not 1.2.
    // It was placed before the unlocks, so units already in play must be updated.
    gc.UnlockViking();
    gc.UnlockViking();
    EXPECT_EQ(gc.vikingsUnlocked, 2);
    EXPECT_NEAR(warrior->maxHealth, warrior->baseHealth * 1.1f, 1e-4);
    EXPECT_NEAR(warrior->damage, warrior->baseDamage * 1.1f, 1e-4);
    EXPECT_NEAR(warrior->defense, warrior->baseDefense * 1.1f, 1e-4);
}

TEST(Restore, ALoadedGameShowsItsBonusesWithoutGrantingThemAgainOrLightingThem) {
    LevelFixture level;
    game::GAMEController& gc = level.Level();
    level.Frames(2);
    // Taken before the fields are set, as the base for the speed check at the end.
    const float speed = level.Hero().maxSpeed;
    // As a loaded save holds them.
    gc.moreSoldiersAttack = 1.2f;
    // The fields are written directly, without the Set calls that grant a bonus, so only
    // RestoreBonuses can bring the panel and the hero into line.
    gc.moreWallHP = 1.1f;
    gc.moreRepairPoints = 1.5f;
    gc.morePlayerSpeed = 2;
    gc.moreWaveTime = 20;
    gc.dogUnlocked = 2;
    // Restoring twice must change nothing more. Two speed wins are worth 2 x 0.2 = 0.4; if the
    // second call granted them again the hero would gain 0.8.
    for (int twice = 0; twice < 2; ++twice) gc.RestoreBonuses();
    const game::BonusMenu& m = Panel(level);
    EXPECT_EQ(m.moreSoldiersAttackText->text, "20%");
    EXPECT_EQ(m.moreWallHPText->text, "10%");
    EXPECT_EQ(m.moreRepairPointsText->text, "+50%");
    EXPECT_EQ(m.moreHeroSpeedText->text, "20%");
    EXPECT_EQ(m.moreWaveTimeText->text, "+ 20s");
    EXPECT_EQ(m.moreDogText->text, "lvl.2");
    EXPECT_EQ(m.moreSoldiersHPText->text, "");  // at its start value
    // The six bonuses set above show covers 0 and 4 to 8; covers 1 to 3 belong to bonuses still at
    // their start value.
    for (int cover : {0, 4, 5, 6, 7, 8}) EXPECT_TRUE(m.CoverShown(cover)) << cover;
    for (int cover : {1, 2, 3}) EXPECT_FALSE(m.CoverShown(cover)) << cover;
    for (int light = 0; light < game::BonusMenu::LIGHTS; ++light) EXPECT_FALSE(m.LightShown(light)) << light;
    EXPECT_FLOAT_EQ(gc.moreSoldiersAttack, 1.2f);
    EXPECT_EQ(gc.dogUnlocked, 2);
    EXPECT_NEAR(level.Hero().maxSpeed, speed + 0.4f, 1e-5);
}

struct PercentCase {
    const char* name;
    float multiplier;
    const char* shown;
};
class BonusPercentText : public testing::TestWithParam<PercentCase> {};

// The text is rounded, not cut off: 1.15 as a float lies just under 1.15, and cutting would give
// 14%. Exact halves go to the even number, so 12.5 reads 12% and 37.5 reads 38%.
TEST_P(BonusPercentText, ShowsTheWholePercentAboveOne) {
    EXPECT_EQ(game::BonusPercent(GetParam().multiplier), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Values, BonusPercentText,
                         testing::Values(PercentCase{"Start", 1.0f, "0%"}, PercentCase{"OneWin", 1.1f, "10%"},
                                         PercentCase{"TwoWins", 1.2f, "20%"}, PercentCase{"Tower", 1.15f, "15%"},
                                         PercentCase{"Repair", 1.75f, "75%"}, PercentCase{"Mill", 1.3f, "30%"},
                                         PercentCase{"HalfToEvenDown", 1.125f, "12%"},
                                         PercentCase{"HalfToEvenUp", 1.375f, "38%"}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
