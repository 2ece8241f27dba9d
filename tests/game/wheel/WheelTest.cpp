// The fortune wheel as a player meets it after wave 9: shown instead of the countdown, spun by a
// fresh key press, its prize granted, then the wave's usual end.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

#include "game/bonus/BonusMenu.hpp"
#include "game/wheel/WheelController.hpp"
#include "game/wheel/WheelPrizes.hpp"
#include "tests/game/waves/WaveFixture.hpp"

namespace {

using engine::Key;
using test::WaveFixture;

game::WheelController& Wheel(WaveFixture& level) { return level.Level().wheel->Get<game::WheelController>(); }
bool Shown(WaveFixture& level) { return level.Level().wheel->ActiveInHierarchy(); }

// Plays wave `wave` to its end and waits until the wheel is shown (3 s after the last enemy).
void ReachWheel(WaveFixture& level, int wave = 9) {
    level.StartWave(wave);
    level.KillAll();
    level.Seconds(3.05);
    ASSERT_TRUE(Shown(level));
}

// Frames until the spin's prize is granted (at most 16 s of frames).
void UntilPrize(WaveFixture& level, int spinsBefore) {
    game::WheelController& w = Wheel(level);
    for (int i = 0; i < 60 * 16 && !(w.spins > spinsBefore && w.lastSector >= 0 && w.PrizeWon->ActiveSelf()); ++i)
        level.Frames(1);
}

TEST(Wheel, ShownAfterWaveNineInsteadOfTheCountdownWithTheHeroPaused) {
    WaveFixture level;
    ReachWheel(level);
    EXPECT_FALSE(level.CountdownShown());
    EXPECT_TRUE(level.Hero().paused);
    EXPECT_TRUE(Wheel(level).wheelText->ActiveSelf());
    EXPECT_FALSE(Wheel(level).arrow->ActiveSelf());  // the pointer comes a second later
    level.Seconds(1.1);
    EXPECT_TRUE(Wheel(level).arrow->ActiveSelf());
    level.Seconds(30);  // it waits for the player however long it takes
    EXPECT_TRUE(Shown(level));
    EXPECT_FALSE(Wheel(level).spinning);
    EXPECT_FALSE(level.CountdownShown());
}

TEST(Wheel, AKeyHeldFromBeforeDoesNotSpinItAFreshPressDoes) {
    WaveFixture level;
    level.StartWave(9);
    level.KillAll();
    level.Down(Key::Space);  // held while the wheel comes up
    level.Seconds(3.05);
    ASSERT_TRUE(Shown(level));
    level.Seconds(2);
    EXPECT_FALSE(Wheel(level).spinning);
    level.Up(Key::Space);
    level.Frames(2);
    EXPECT_FALSE(Wheel(level).spinning);  // letting go is no press either
    level.Tap(Key::Space);
    EXPECT_TRUE(Wheel(level).spinning);
}

TEST(Wheel, NoSpinInTheFirstSecondOfTheLevelsFirstShowingButAtOnceTheNextTime) {
    WaveFixture level;
    level.settings.SetInt("NAGRADA", 1);  // a blank: nothing else changes
    ReachWheel(level);
    level.Seconds(0.5);
    level.Tap(Key::Space);
    EXPECT_FALSE(Wheel(level).spinning);
    level.Seconds(0.6);
    level.Tap(Key::Space);
    EXPECT_TRUE(Wheel(level).spinning);
    level.Seconds(18);
    ASSERT_FALSE(Shown(level));
    // The second wheel of the level takes a press at once.
    ReachWheel(level, 19);
    level.Tap(Key::Space);
    EXPECT_TRUE(Wheel(level).spinning);
}

TEST(Wheel, ATouchSpinsItToo) {
    WaveFixture level;
    ReachWheel(level);
    level.Seconds(1.1);
    level.runtime.input.Feed(engine::InputEvent::Pointer(engine::InputEvent::Type::PointerDown, 1, 640, 360));
    level.Frames(1);
    level.runtime.input.Feed(engine::InputEvent::Pointer(engine::InputEvent::Type::PointerUp, 1, 640, 360));
    level.Frames(1);
    EXPECT_TRUE(Wheel(level).spinning);
}

TEST(Wheel, NagradaFiveAlwaysGivesTheDogOrItsNextLevel) {
    WaveFixture level;
    level.settings.SetInt("NAGRADA", 5);
    for (int round = 1; round <= 2; ++round) {
        ReachWheel(level, round == 1 ? 9 : 19);
        level.Seconds(1.1);
        level.Tap(Key::Space);
        UntilPrize(level, round - 1);
        EXPECT_EQ(Wheel(level).lastSector, 5) << round;
        EXPECT_EQ(level.Level().dogUnlocked, round);
        EXPECT_EQ(level.Level().bonusMenu->moreDogText->text, "lvl." + std::to_string(round));
        level.Seconds(2.5);
        ASSERT_FALSE(Shown(level)) << round;
    }
    EXPECT_TRUE(level.Level().bonusMenu->CoverShown(8));
}

TEST(Wheel, ABlankStillClosesTheWheelAndEndsTheWaveNormally) {
    WaveFixture level;
    level.settings.SetInt("NAGRADA", 1);
    ReachWheel(level);
    const float force = level.Hero().moveForce;
    const float gold = level.Level().coins;
    level.Seconds(1.1);
    level.Tap(Key::Space);
    EXPECT_EQ(level.Hero().moveForce, 0);  // the hero stays put while it spins
    UntilPrize(level, 0);
    EXPECT_EQ(level.Level().skullCnt, 1);
    EXPECT_EQ(Wheel(level).lastPrize, "No luck this time");
    EXPECT_EQ(level.Level().coins, gold);
    EXPECT_FALSE(level.CountdownShown());
    level.Seconds(2.0);
    EXPECT_TRUE(Shown(level));  // the prize stays on show for 2.2 s
    level.Seconds(0.3);
    EXPECT_FALSE(Shown(level));
    EXPECT_TRUE(level.CountdownShown());
    EXPECT_EQ(level.Level().coins, gold + level.Level().moreCoinsNextWave);  // the wave's income
    EXPECT_TRUE(level.Level().betweenWaves);
    EXPECT_FALSE(level.Hero().paused);
    EXPECT_EQ(level.Hero().moveForce, force);
    EXPECT_FALSE(level.Waves().blackFadeScreen->ActiveSelf());
    // The countdown runs to the next wave as after any other wave.
    level.Seconds(level.Timer().timeL + 1.5);
    EXPECT_EQ(level.Waves().waveId, 10);
}

TEST(Wheel, ANagradaOutsideTheSectorsIsLoggedAndLeftToChance) {
    WaveFixture level;
    level.settings.SetInt("NAGRADA", 24);
    ReachWheel(level);
    EXPECT_EQ(Wheel(level).NAGRADA, -1);
}

// The same seed and press, at different game speeds: the same sector after the same unscaled time.
class WheelSpeed : public testing::TestWithParam<float> {};

struct SpinResult {
    int sector = -1, turns = 0;
    double seconds = 0;
};

SpinResult Spin(float scale) {
    WaveFixture level(11);
    ReachWheel(level);
    level.Seconds(1.1);
    level.Tap(Key::Space);
    level.engine.GetTime().SetScale(scale);
    UntilPrize(level, 0);
    return {Wheel(level).lastSector, Wheel(level).randomTime, Wheel(level).spinSeconds};
}

TEST_P(WheelSpeed, SpinTimeAndPrizeDoNotDependOnTheTimeScale) {
    const SpinResult normal = Spin(1);
    const SpinResult scaled = Spin(GetParam());
    EXPECT_EQ(scaled.sector, normal.sector);
    EXPECT_EQ(scaled.turns, normal.turns);
    EXPECT_NEAR(scaled.seconds, normal.turns * 5.0, 1.5 / 60);
    EXPECT_NEAR(normal.seconds, normal.turns * 5.0, 1.5 / 60);
}

INSTANTIATE_TEST_SUITE_P(Scales, WheelSpeed, testing::Values(1.8f, 0.5f, 3.0f), [](const auto& i) {
    return "x" + std::to_string(int(i.param * 10));
});

// Every sector, forced: its prize, the clip it plays, and the wheel stopped with it under the pointer.
struct SectorCase {
    const char* name;
    int sector;
    std::function<void(const game::GAMEController&, float goldBefore)> check;
};
class WheelSectorPrize : public testing::TestWithParam<SectorCase> {};

TEST_P(WheelSectorPrize, GrantsItsPrizeAndStopsUnderThePointer) {
    const SectorCase& c = GetParam();
    WaveFixture level;
    level.settings.SetInt("NAGRADA", c.sector);
    ReachWheel(level);
    level.Seconds(1.1);
    const float gold = level.Level().coins;
    level.Tap(Key::Space);
    UntilPrize(level, 0);
    game::WheelController& w = Wheel(level);
    ASSERT_EQ(w.lastSector, c.sector);
    c.check(level.Level(), gold);
    EXPECT_NEAR(std::fmod(w.angle, 360.0f), 15.0f * float(c.sector), 1e-3);
    EXPECT_NEAR(w.angle, 15.0f * float(c.sector) + 360.0f * float(w.randomTime), 1e-3);
    // One tick of the pointer for each peg that passed it.
    EXPECT_EQ(w.arrow->Get<game::WheelArrow>().ticks, w.randomTime * 24 + c.sector);
    // A groan for a blank, something brighter for everything else.
    const bool blank = game::WheelSectors()[size_t(c.sector)].prize == game::WheelPrize::Blank;
    EXPECT_EQ(w.sounds[size_t(game::WheelSectors()[size_t(c.sector)].sound)] == game::Sound("no_luck"), blank);
    EXPECT_EQ(w.prizeRenderer->sprite, w.prizesSpr[size_t(c.sector)]);
    ASSERT_NE(w.prizeRenderer->sprite, nullptr);
    level.Seconds(2.5);
    EXPECT_FALSE(Shown(level));
    EXPECT_TRUE(level.CountdownShown());
}

void Gold(const game::GAMEController& gc, float before, int amount) { EXPECT_EQ(gc.coins, before + float(amount)); }
void Blank(const game::GAMEController& gc, float before) {
    EXPECT_EQ(gc.skullCnt, 1);
    EXPECT_EQ(gc.coins, before);
}

INSTANTIATE_TEST_SUITE_P(
    Sectors, WheelSectorPrize,
    testing::Values(
        SectorCase{"S00ArrowRain", 0, [](const auto& gc, float) { EXPECT_EQ(gc.arrowRainUnlocked, 1); EXPECT_EQ(gc.arrowRainActiveWave, 0); }},
        SectorCase{"S01Blank", 1, Blank},
        SectorCase{"S02Gold22", 2, [](const auto& gc, float g) { Gold(gc, g, 22); }},
        SectorCase{"S03Gold12", 3, [](const auto& gc, float g) { Gold(gc, g, 12); }},
        SectorCase{"S04Blank", 4, Blank},
        SectorCase{"S05Dog", 5, [](const auto& gc, float) { EXPECT_EQ(gc.dogUnlocked, 1); }},
        SectorCase{"S06WallStrength", 6, [](const auto& gc, float) { EXPECT_NEAR(gc.moreWallHP, 1.1f, 1e-5); }},
        SectorCase{"S07Warrior", 7, [](const auto& gc, float) { EXPECT_EQ(gc.vikingsUnlocked, 1); EXPECT_EQ(gc.vikingActiveWave, 0); }},
        SectorCase{"S08Blank", 8, Blank},
        SectorCase{"S09WaveTime", 9, [](const auto& gc, float) { EXPECT_EQ(gc.moreWaveTime, 10); }},
        SectorCase{"S10Attack", 10, [](const auto& gc, float) { EXPECT_NEAR(gc.moreSoldiersAttack, 1.1f, 1e-5); }},
        SectorCase{"S11Gold1", 11, [](const auto& gc, float g) { Gold(gc, g, 1); }},
        SectorCase{"S12HitPoints", 12, [](const auto& gc, float) { EXPECT_NEAR(gc.moreSoldiersHP, 1.1f, 1e-5); }},
        SectorCase{"S13Blank", 13, Blank},
        SectorCase{"S14Gold6", 14, [](const auto& gc, float g) { Gold(gc, g, 6); }},
        SectorCase{"S15Repair", 15, [](const auto& gc, float) { EXPECT_NEAR(gc.moreRepairPoints, 1.25f, 1e-5); }},
        SectorCase{"S16Eagles", 16, [](const auto& gc, float) { EXPECT_EQ(gc.eaglesUnlocked, 1); EXPECT_EQ(gc.eaglesActiveWave, 0); }},
        SectorCase{"S17Blank", 17, Blank},
        SectorCase{"S18HeroSpeed", 18, [](const auto& gc, float) { EXPECT_EQ(gc.morePlayerSpeed, 1); }},
        SectorCase{"S19Gold12", 19, [](const auto& gc, float g) { Gold(gc, g, 12); }},
        SectorCase{"S20Blank", 20, Blank},
        SectorCase{"S21Defence", 21, [](const auto& gc, float) { EXPECT_NEAR(gc.moreSoldiersDef, 1.1f, 1e-5); }},
        SectorCase{"S22TowerDamage", 22, [](const auto& gc, float) { EXPECT_NEAR(gc.moreTowerDamage, 1.15f, 1e-5); }},
        SectorCase{"S23Gold6", 23, [](const auto& gc, float g) { Gold(gc, g, 6); }}),
    [](const auto& i) { return std::string(i.param.name); });

// Chance alone reaches every sector, the last one (6 gold) included: each press draws afresh.
TEST(WheelChance, EverySectorCanBeDrawn) {
    WaveFixture level(21);
    ReachWheel(level);
    level.Seconds(1.1);
    game::WheelController& w = Wheel(level);
    std::set<int> drawn;
    for (int i = 0; i < 1000 && drawn.size() < 24; ++i) {
        level.Tap(Key::Space);
        ASSERT_TRUE(w.spinning);
        drawn.insert(w.itemNumber);
        w.StopAllRoutines();  // cut the spin short and press again
        w.spinning = false;
    }
    EXPECT_EQ(drawn.size(), 24u);
    EXPECT_TRUE(drawn.count(23));
}

}  // namespace
