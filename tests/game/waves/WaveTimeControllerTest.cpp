#include <gtest/gtest.h>

#include "engine/input/TouchLayer.hpp"
#include "game/allies/HealerController.hpp"
#include "game/allies/Soldier.hpp"
#include "game/buildings/HealerHouseController.hpp"
#include "game/buildings/ObjectHealth.hpp"
#include "game/level/StateReport.hpp"
#include "tests/game/waves/WaveFixture.hpp"

namespace {

using engine::Key;
using test::WaveFixture;

// `first` is 80 plus the bonus and `later` 25 plus the bonus, so a bonus of 20 gives 100 and 45.
struct LengthCase {
    int moreWaveTime;
    int first, later;
};
class CountdownLength : public testing::TestWithParam<LengthCase> {};

TEST_P(CountdownLength, EightySecondsAtTheLevelStartThenTwentyFivePlusTheBonus) {
    const LengthCase& c = GetParam();
    WaveFixture level;
    // Has to be set before the first frame, since the countdown takes its length when the level
    // starts.
    level.Level().moreWaveTime = c.moreWaveTime;  // as a loaded save would have it
    level.Frames(1);
    EXPECT_EQ(level.Timer().waveCountText->text, std::to_string(c.first) + " s");
    level.Seconds(c.first - 0.1);
    EXPECT_EQ(level.Waves().waveId, 0);
    // The label rounds up: with about a tenth of a second left it still reads 1, never 0, while
    // the wave has not begun.
    EXPECT_EQ(level.Timer().waveCountText->text, "1 s");
    level.Seconds(0.2);
    EXPECT_EQ(level.Waves().waveId, 1);
    EXPECT_FALSE(level.CountdownShown());
    // Wave 1 has a single raider, which enters within a second, so two seconds of spawning are
    // enough.
    level.KillAll(2);
    EXPECT_EQ(level.Timer().waveCountText->text, std::to_string(c.later) + " s");
    level.Seconds(c.later - 0.1);
    EXPECT_EQ(level.Waves().waveId, 1);
    level.Seconds(0.2);
    EXPECT_EQ(level.Waves().waveId, 2);
}

INSTANTIATE_TEST_SUITE_P(Table, CountdownLength,
                         testing::Values(LengthCase{0, 80, 25}, LengthCase{20, 100, 45}),
                         [](const auto& info) { return "MoreWaveTime" + std::to_string(info.param.moreWaveTime); });

// The key is pressed during the pause and again after it. Only the second press may start the
// wave, which also shows that the first one was not stored for later.
TEST(Countdown, PausedTheSkipKeyDoesNothingAndTheCountStandsStill) {
    WaveFixture level;
    level.Frames(1);
    level.Seconds(10);
    level.Tap(Key::Escape);  // the pause menu
    ASSERT_TRUE(level.Hero().paused);
    const int left = level.Timer().timeL;
    level.Tap(Key::K);
    level.Seconds(5);
    EXPECT_EQ(level.Waves().waveId, 0);
    EXPECT_TRUE(level.CountdownShown());
    EXPECT_TRUE(level.Level().betweenWaves);
    EXPECT_EQ(level.Timer().timeL, left);
    level.Tap(Key::Escape);  // back to the village
    level.Tap(Key::K);
    EXPECT_EQ(level.Waves().waveId, 1);
}

TEST(Countdown, TheTouchSkipButtonSkipsLikeTheKey) {
    WaveFixture level;
    level.Frames(1);
    auto& touch = level.runtime.touch;
    const int skip = touch.FindButton("skipWave");
    ASSERT_GE(skip, 0);
    ASSERT_TRUE(touch.Buttons()[size_t(skip)].visible);
    const engine::TouchRect r = touch.Buttons()[size_t(skip)].rect;
    const engine::ScreenRect screen = level.runtime.input.GetScreenRect();
    // The button's rectangle is given in fractions of the screen while the pointer event takes
    // screen coordinates, so its centre is scaled by the screen's size and moved by its corner.
    const float x = screen.left + (r.x + r.width / 2) * screen.width,
                y = screen.top + (r.y + r.height / 2) * screen.height;
    using T = engine::InputEvent::Type;
    level.runtime.input.Feed(engine::InputEvent::Pointer(T::PointerDown, 1, x, y));
    level.Frames(1);
    level.runtime.input.Feed(engine::InputEvent::Pointer(T::PointerUp, 1, x, y));
    level.Frames(1);
    EXPECT_EQ(level.Waves().waveId, 1);
    EXPECT_FALSE(touch.Buttons()[size_t(skip)].visible);  // the wave hides it
}

TEST(Countdown, OnePressSkipsAndDoesNotAlsoSpeedTheNewWaveUp) {
    WaveFixture level;
    level.Frames(1);
    // Switched on beforehand, so that it is already there when the press comes and could react to
    // the same one.
    level.Level().fastForwardKey->Object().SetActive(true);
    level.Tap(Key::K);
    EXPECT_EQ(level.Waves().waveId, 1);
    EXPECT_EQ(level.engine.GetTime().Scale(), 1);
}

// Two damaged level-1 walls; the first has villagers at work.
struct SkipRepairCase {
    const char* name;
    int villagers;
    bool skip;
};
class SkipRepair : public testing::TestWithParam<SkipRepairCase> {};

TEST_P(SkipRepair, SkippingGrantsTheWallsWithVillagersTheRepairOfTheSecondsLeft) {
    const SkipRepairCase& c = GetParam();
    WaveFixture level;
    level.Frames(1);
    // The two walls are built alike, so the second serves as the measure: a repair that ignored
    // the villagers would change it too.
    for (int i : {0, 1}) level.Wall(i).SetWall(1, 20, true);
    level.Frames(1);
    game::ObjectHealth& worked = *level.Wall(0).objHealth;
    game::ObjectHealth& idle = *level.Wall(1).objHealth;
    worked.repearVillagersCnt = c.villagers;
    const float before = worked.health, idleBefore = idle.health, full = level.Wall(0).health;
    ASSERT_LT(before, full);
    // The countdown starts at 80 s, so 68 s leave 12. The expected health below starts from the
    // value taken before this wait, so the villager count alone must not repair anything
    // meanwhile.
    level.Seconds(68);  // 12 s left
    const int left = level.Timer().timeL;
    ASSERT_EQ(left, 12);
    // Both ways lead to wave 1. Waiting 12.1 s lets the countdown end by itself, with no seconds
    // left to pay for.
    if (c.skip)
        level.Tap(Key::K);
    else
        level.Seconds(12.1);
    ASSERT_EQ(level.Waves().waveId, 1);
    // Two villagers with 12 s left give 24 times the repair speed, but never more than the wall's
    // full health. With nobody at work the wall stays as it was.
    const float expected = c.skip && c.villagers > 0
                               ? std::min(full, before + worked.repairSp * float(left) * float(c.villagers))
                               : before;
    EXPECT_FLOAT_EQ(worked.health, expected);
    EXPECT_FLOAT_EQ(idle.health, idleBefore);
    if (c.skip) {
        // A skip also releases the villagers: the count is back to zero, and the seconds already
        // paid for cannot be worked a second time.
        EXPECT_EQ(worked.repearVillagersCnt, 0);
        EXPECT_EQ(idle.repearVillagersCnt, 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Table, SkipRepair,
                         testing::Values(SkipRepairCase{"TwoVillagersSkip", 2, true},
                                         SkipRepairCase{"NobodySkip", 0, true},
                                         SkipRepairCase{"TwoVillagersRunOut", 2, false}),
                         [](const auto& i) { return std::string(i.param.name); });

// Two guards 5 and 10 points down; skipping with 12 s left heals them by the tent's pool at once.
struct SkipHealCase {
    // `tentLevel` 0 leaves the level without a healers' tent. The gains are the health points that
    // each guard is expected to have won by the start of wave 1.
    const char* name;
    int tentLevel;
    bool skip;
    float firstGain, secondGain;
};
class SkipHeal : public testing::TestWithParam<SkipHealCase> {};

TEST_P(SkipHeal, SkippingSpreadsTheHealersPoolOfTheSecondsLeftOverTheWounded) {
    const SkipHealCase& c = GetParam();
    WaveFixture level;
    auto& gc = level.Level();
    std::vector<game::Soldier*> guards;
    for (float x : {50.0f, 52.0f}) {
        auto& s = level.Scene().Instantiate(*gc.soldierTypes[3], {x, 0.78f, 0}).Get<game::Soldier>();
        gc.AddInfantry(&s);
        guards.push_back(&s);
    }
    if (c.tentLevel > 0) gc.healerHouse->SetHealerHouse(c.tentLevel, true);
    level.Frames(1);
    // The healers themselves stay out of it: only the pool of the skipped seconds may heal.
    for (game::HealerController* h : level.Scene().FindObjectsOfType<game::HealerController>()) h->Object().SetActive(false);
    // Each guard's post is the place where it already stands, so it has no reason to walk off
    // during the wait.
    for (game::Soldier* s : guards) s->SetDefendingPosition(s->Object().Position().x);
    guards[0]->health = guards[0]->maxHealth - 5;
    guards[1]->health = guards[1]->maxHealth - 10;
    const float first = guards[0]->health, second = guards[1]->health;
    level.Seconds(68);
    ASSERT_EQ(level.Timer().timeL, 12);
    if (c.skip)
        level.Tap(Key::K);
    else
        level.Seconds(12.1);
    ASSERT_EQ(level.Waves().waveId, 1);
    // The pool is spent guard by guard. At level 1 it is 12 x 0.68 x 0.55 = 4.488, which all goes
    // to the first guard and does not even fill its 5, so the second gets nothing. At level 2 the
    // first takes 5 and the remaining 3.976 go to the second.
    EXPECT_NEAR(guards[0]->health - first, c.firstGain, 1e-3);
    EXPECT_NEAR(guards[1]->health - second, c.secondGain, 1e-3);
}

// Level 2, 12 s: (12 x 2) x 0.68 x 0.55 = 8.976 points, the first guard's 5 first.
INSTANTIATE_TEST_SUITE_P(Table, SkipHeal,
                         testing::Values(SkipHealCase{"TentLevelTwoSkip", 2, true, 5, 8.976f - 5},
                                         SkipHealCase{"TentLevelOneSkip", 1, true, 4.488f, 0},
                                         SkipHealCase{"NoTentSkip", 0, true, 0, 0},
                                         SkipHealCase{"TentLevelTwoRunsOut", 2, false, 0, 0}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(WaveEndSteps, IncomeOncePerWaveFastForwardOffAndTheNextCountsShown) {
    WaveFixture level;
    auto& gc = level.Level();
    // An income other than the usual 4, so that the sum and the label can only come from this
    // value.
    gc.moreCoinsNextWave = 7;
    level.StartWave(6);
    level.Seconds(1);
    EXPECT_TRUE(gc.fastForwardKey->Shown());
    EXPECT_FALSE(gc.SkipKey->Shown());
    // The wave is left in fast-forward on purpose, to see that its end puts the speed back to 1.
    level.engine.GetTime().SetScale(1.8f);
    const float gold = gc.coins;
    level.KillAll();
    EXPECT_EQ(gc.coins, gold + 7);
    EXPECT_EQ(gc.goldText->text, gc.GoldLabel());
    EXPECT_EQ(level.engine.GetTime().Scale(), 1);
    EXPECT_FALSE(gc.fastForwardKey->Shown());
    EXPECT_TRUE(gc.SkipKey->Shown());
    EXPECT_TRUE(gc.betweenWaves);
    EXPECT_EQ(level.Timer().enemyCntLeft->text, "3");  // wave 7: 3 left, 2 right
    EXPECT_EQ(level.Timer().enemyCntRight->text, "2");
    EXPECT_TRUE(level.Timer().coins->ActiveInHierarchy());
    EXPECT_EQ(level.Timer().incomeText->text, "+7");
    // The countdown takes 25 of these seconds, so wave 7 is about five seconds old. None of its
    // enemies is counted off, hence it cannot have ended and paid again.
    level.Seconds(30);  // the countdown runs out and wave 7 starts: nothing more is paid
    EXPECT_EQ(level.Waves().waveId, 7);
    EXPECT_EQ(gc.coins, gold + 7);
}

TEST(StateReport, TellsTheCountdownAndTheNextWaveOrTheRunningWave) {
    WaveFixture level;
    level.Frames(1);
    level.Seconds(5);
    nlohmann::json r = game::BuildStateReport(level.engine);
    EXPECT_EQ(r["waveId"], 0);
    // 80 s at the level's start less the 5 that have passed.
    EXPECT_EQ(r["countdown"], 75);
    EXPECT_EQ(r["nextWave"]["left"], 1);
    EXPECT_EQ(r["nextWave"]["right"], 0);
    level.Waves().waveId = 6;
    level.Timer().SkipCountdown();
    // Shorter than the 0.2 s before the first raider, so the count of 5 checked below is the plan
    // of wave 7 (3 left, 2 right) and not the number of enemies on the field.
    level.Seconds(0.1);
    r = game::BuildStateReport(level.engine);
    EXPECT_EQ(r["waveId"], 7);
    EXPECT_EQ(r["enemyCnt"], 5);
    EXPECT_TRUE(r["countdown"].is_null());
    EXPECT_EQ(r["nextWave"]["left"], 3);  // wave 8: 3 left, 2 right
    EXPECT_EQ(r["nextWave"]["right"], 2);
}

}  // namespace
