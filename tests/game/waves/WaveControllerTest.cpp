#include <gtest/gtest.h>

#include <algorithm>

#include "engine/audio/MusicPlayer.hpp"
#include "engine/gfx/Ui.hpp"
#include "game/scenes/LevelLayout.hpp"
#include "tests/game/waves/WaveFixture.hpp"

namespace {

using test::StandIn;
using test::WaveFixture;
constexpr double FRAME = test::LevelFixture::FRAME;
constexpr float LEFT = game::layout::LEFT_SPAWN_X, RIGHT = game::layout::RIGHT_SPAWN_X;

std::vector<StandIn*> Side(WaveFixture& level, float x, bool bosses = false) {
    std::vector<StandIn*> out;
    for (StandIn* s : level.Spawned())
        if (s->boss == bosses && s->Object().Position().x == x) out.push_back(s);
    std::sort(out.begin(), out.end(), [](StandIn* a, StandIn* b) { return a->bornAt < b->bornAt; });
    return out;
}

class FirstWave : public testing::TestWithParam<uint64_t> {};

TEST_P(FirstWave, OneRaiderOfTypeZeroEntersFromTheLeftWithinAFractionOfASecond) {
    WaveFixture level(GetParam());
    level.Frames(1);
    // The labels already count the coming wave while its countdown runs: one raider on the left,
    // none on the right.
    EXPECT_EQ(level.Timer().enemyCntLeft->text, "1");
    EXPECT_EQ(level.Timer().enemyCntRight->text, "0");
    const double start = level.engine.GetTime().GameTime();
    level.Tap(engine::Key::K);  // skips the countdown
    level.Seconds(2);
    ASSERT_EQ(level.Spawned().size(), 1u);
    const StandIn& raider = *level.Spawned()[0];
    EXPECT_EQ(raider.type, 0);
    EXPECT_FALSE(raider.boss);
    const engine::Vec3 at = raider.Object().Position();
    EXPECT_EQ(at.x, LEFT);
    EXPECT_FLOAT_EQ(at.y, 0.7f);
    // The skip is read in the frame after the key went down; the delay runs from there.
    const double delay = raider.bornAt - (start + FRAME);
    // The delay is drawn between 0.2 and 0.95 s. A raider can only appear on a frame, so the upper
    // bound allows one frame more; the tiny 1e-9 absorbs rounding in the sums of frame times.
    EXPECT_GE(delay, 0.2 - 1e-9);
    EXPECT_LE(delay, 0.95 + FRAME + 1e-9);
    EXPECT_EQ(level.Waves().waveId, 1);
    EXPECT_EQ(level.Waves().enemyCnt, 1);
}

INSTANTIATE_TEST_SUITE_P(Seeds, FirstWave, testing::Values(1u, 2u, 3u, 5u, 8u, 13u),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

TEST(WaveSpawns, BothSidesEnterAtOnceInScheduleOrderAFractionOfASecondApart) {
    WaveFixture level(11);
    level.StartWave(88);  // the busiest wave: 23 from the left, 21 from the right
    const double start = level.engine.GetTime().GameTime();
    // Long enough for the slowest draw: 23 raiders at 0.95 s each take 21.85 s.
    level.Seconds(25);
    const game::WaveSpawns& plan = game::ScheduledWave(88);
    for (const auto& [x, types] : {std::pair{LEFT, plan.left}, std::pair{RIGHT, plan.right}}) {
        const auto side = Side(level, x);
        ASSERT_EQ(side.size(), types.size());
        // Starting from the wave's own start makes the first raider's delay obey the same limits
        // as the gaps after it.
        double previous = start;
        for (size_t i = 0; i < side.size(); ++i) {
            EXPECT_EQ(side[i]->type, types[i]) << "x " << x << " #" << i;
            const double gap = side[i]->bornAt - previous;
            EXPECT_GE(gap, 0.2 - FRAME) << "x " << x << " #" << i;
            EXPECT_LE(gap, 0.95 + FRAME) << "x " << x << " #" << i;
            previous = side[i]->bornAt;
        }
        // If the right side waited for the left, its first raider could not come before 23 x 0.2 =
        // 4.6 s.
        EXPECT_LT(side[0]->bornAt - start, 0.95 + FRAME);  // the two sides do not wait for each other
    }
    EXPECT_EQ(level.Waves().enemyCnt, 44);
}

// `left` and `right` count raiders only, without the boss. Wave 10 therefore has 4 + 0 + 1 = 5
// enemies to count off.
struct BossWaveCase {
    int wave;
    size_t left, right;
    float bossX;
    int bossId;
};
class BossWave : public testing::TestWithParam<BossWaveCase> {};

TEST_P(BossWave, TheBossComesFromItsSideOneToFiveSecondsInAndCounts) {
    const BossWaveCase& c = GetParam();
    WaveFixture level(3);
    level.StartWave(c.wave);
    const double start = level.engine.GetTime().GameTime();
    // The boss is in the count from the first moment, although it enters later. Otherwise killing
    // the raiders quickly could end the wave before the boss had come.
    EXPECT_EQ(level.Waves().enemyCnt, int(c.left + c.right + 1));
    // The two looks bracket the boss's delay of 1 to 5 s: at 0.9 s it cannot be there yet, and at
    // 0.9 + 4.2 = 5.1 s it must be.
    level.Seconds(0.9);
    EXPECT_TRUE(Side(level, c.bossX, true).empty());
    level.Seconds(4.2);
    const auto boss = Side(level, c.bossX, true);
    ASSERT_EQ(boss.size(), 1u);
    EXPECT_EQ(boss[0]->type, c.bossId);
    EXPECT_FLOAT_EQ(boss[0]->Object().Position().y, 1.8f);
    EXPECT_GE(boss[0]->bornAt - start, 1.0);
    EXPECT_LE(boss[0]->bornAt - start, 5.0 + FRAME);
    // Now 20.1 s in, which covers the longest side of the table: 17 raiders x 0.95 s = 16.15 s.
    level.Seconds(15);
    EXPECT_EQ(Side(level, LEFT).size(), c.left);
    EXPECT_EQ(Side(level, RIGHT).size(), c.right);
    EXPECT_EQ(level.Spawned().size(), c.left + c.right + 1);
}

INSTANTIATE_TEST_SUITE_P(Table, BossWave,
                         testing::Values(BossWaveCase{10, 4, 0, LEFT, 0}, BossWaveCase{60, 0, 17, RIGHT, 5},
                                         BossWaveCase{50, 0, 10, RIGHT, 4}),
                         [](const auto& info) { return "Wave" + std::to_string(info.param.wave); });

// `bossTemplates` false empties the controller's boss list, so that the planned boss cannot be
// made.
struct EndCase {
    const char* name;
    int wave;
    bool bossTemplates;
};
class WaveEnd : public testing::TestWithParam<EndCase> {};

TEST_P(WaveEnd, TheLastDeathEndsTheWaveAndNotOneBefore) {
    const EndCase& c = GetParam();
    WaveFixture level;
    if (!c.bossTemplates) level.Waves().bosses.clear();  // no boss yet: its slot counts itself off
    level.StartWave(c.wave);
    level.Seconds(30);
    auto alive = level.Spawned();
    ASSERT_FALSE(alive.empty());
    for (size_t i = 0; i + 1 < alive.size(); ++i) level.Waves().DestroyEnemy();
    level.Frames(1);
    EXPECT_FALSE(level.CountdownShown());
    EXPECT_FALSE(level.Level().betweenWaves);
    EXPECT_EQ(level.Waves().enemyCnt, 1);
    level.Waves().DestroyEnemy();
    level.Frames(1);
    EXPECT_TRUE(level.CountdownShown());
    EXPECT_TRUE(level.Level().betweenWaves);
    EXPECT_EQ(level.Waves().enemyCnt, 0);
    EXPECT_EQ(level.Timer().timeL, 25);
}

INSTANTIATE_TEST_SUITE_P(Table, WaveEnd,
                         testing::Values(EndCase{"Plain", 5, true}, EndCase{"BossWave", 20, true},
                                         EndCase{"BossWaveWithoutBossTemplates", 20, false},
                                         EndCase{"BothSides", 47, true}),
                         [](const auto& i) { return std::string(i.param.name); });

// A slot whose template is missing must count itself off, or the wave would wait forever for a
// raider that never came. Three slots at up to 0.95 s each are through after 2.85 s, and the
// message is expected once for all three.
TEST(WaveEnd, WithoutAnyEnemyTemplateTheWaveStillEndsAndTellsOnce) {
    test::LogCapture log;
    WaveFixture level;
    level.Waves().enemies.clear();
    level.StartWave(3);  // three raiders of type 0
    level.Seconds(3);
    EXPECT_TRUE(level.Spawned().empty());
    EXPECT_TRUE(level.CountdownShown());
    EXPECT_EQ(std::count_if(
                  log.lines.begin(), log.lines.end(),
                  [](const std::string& l) { return l.find("no enemy template 0") != std::string::npos; }),
              1);
}

// The wave's income of 4 is paid at its end. One more count after that must not take the number
// below zero or end the wave a second time; it only leaves a line in the log.
TEST(WaveEnd, AStrayCountOffAfterTheEndPaysNothingTwice) {
    test::LogCapture log;
    WaveFixture level;
    level.StartWave(1);
    const float gold = level.Level().coins;
    level.KillAll(2);
    EXPECT_EQ(level.Level().coins, gold + 4);
    level.Waves().DestroyEnemy();  // the same raider counted off again
    level.Frames(2);
    EXPECT_EQ(level.Level().coins, gold + 4);
    EXPECT_EQ(level.Waves().enemyCnt, 0);
    EXPECT_TRUE(log.Contains("counted off after wave 1 had ended"));
}

// After wave 9 the end of the wave is put off by three seconds, and the income comes with the
// countdown instead of with the last death. The looks at 2.9 and 3.1 s bracket that moment.
// Fast-forward, however, is switched off at once, before the wait.
TEST(WheelWave, WithoutAWheelTheCountdownComesThreeSecondsLater) {
    WaveFixture level;
    level.Waves().wheel = nullptr;  // a level built without the wheel
    level.StartWave(9);
    const float gold = level.Level().coins;
    level.engine.GetTime().SetScale(1.8f);  // fast-forward during the wave
    level.KillAll();
    EXPECT_EQ(level.engine.GetTime().Scale(), 1);
    level.Seconds(2.9);
    EXPECT_FALSE(level.CountdownShown());
    EXPECT_EQ(level.Level().coins, gold);
    level.Seconds(0.2);
    EXPECT_TRUE(level.CountdownShown());
    EXPECT_EQ(level.Level().coins, gold + 4);
}

TEST(WheelWave, AWheelIsShownInsteadAndTheCountdownWaitsForIt) {
    WaveFixture level;
    // A plain object stands in for the wheel. It has nothing that would close it, so the countdown
    // stays away until the test calls EndWave itself.
    auto& wheel = level.Scene().CreateObject("Wheel");
    wheel.SetActive(false);
    level.Waves().wheel = &wheel;
    level.StartWave(19);
    level.KillAll();
    level.Seconds(3.1);
    EXPECT_TRUE(wheel.ActiveSelf());
    level.Seconds(10);
    EXPECT_FALSE(level.CountdownShown());
    level.Waves().EndWave();  // the wheel closes
    EXPECT_TRUE(level.CountdownShown());
}

struct CutsceneCase {
    int wave;
    const char* scene;
};
class CutsceneWave : public testing::TestWithParam<CutsceneCase> {};

TEST_P(CutsceneWave, PaysTheIncomeDarkensAndLoadsItsStory) {
    const CutsceneCase& c = GetParam();
    WaveFixture level;
    level.StartWave(c.wave);
    const float gold = level.Level().coins;
    level.KillAll();
    EXPECT_EQ(level.Level().coins, gold + 4);
    EXPECT_FALSE(level.CountdownShown());
    level.Seconds(4.4);
    EXPECT_FALSE(level.Waves().blackFadeScreen->ActiveSelf());
    level.Seconds(0.2);
    EXPECT_TRUE(level.Waves().blackFadeScreen->ActiveSelf());
    EXPECT_EQ(level.Scene().Name(), "Level");
    level.Seconds(1.0);
    EXPECT_EQ(level.Scene().Name(), c.scene);
    EXPECT_EQ(level.Scene().FindObjectOfType<game::GAMEController>(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Table, CutsceneWave,
                         testing::Values(CutsceneCase{10, "Cutscene1"}, CutsceneCase{30, "Cutscene2"},
                                         CutsceneCase{60, "Cutscene3"}, CutsceneCase{100, "Cutscene4"}),
                         [](const auto& info) { return "Wave" + std::to_string(info.param.wave); });

struct HealCase {
    float before, after;
};
class WaveHeal : public testing::TestWithParam<HealCase> {};

// The cases sit around the cap: 969 gives 999, 970 reaches 1000 exactly, and 990 would give 1020
// but stops at 1000. The life bar is scaled from the healed value, so 430 gives 430 / 1000 x 95 =
// 40.85.
TEST_P(WaveHeal, EachWaveStartHealsThirtyUpToAThousand) {
    WaveFixture level;
    level.Frames(1);
    // Set after the first frame, when the level's start has run, and before the key that starts
    // the wave and so the healing.
    level.Level().health = GetParam().before;
    level.Tap(engine::Key::K);
    EXPECT_EQ(level.Waves().waveId, 1);
    EXPECT_FLOAT_EQ(level.Level().health, GetParam().after);
    EXPECT_FLOAT_EQ(level.Level().lifeSpr->LocalScale().x, GetParam().after / 1000 * 95);
}

INSTANTIATE_TEST_SUITE_P(Table, WaveHeal,
                         testing::Values(HealCase{990, 1000}, HealCase{969, 999}, HealCase{1000, 1000},
                                         HealCase{970, 1000}, HealCase{400, 430}),
                         [](const auto& info) { return "From" + std::to_string(int(info.param.before)); });

TEST(WaveMusic, EachOrdinaryTrackLastsFourOrdinaryWavesAndBossesHaveTheirOwn) {
    WaveFixture level;
    auto& w = level.Waves();
    level.Frames(1);
    EXPECT_EQ(w.bgMusic->Playing(), w.bgMusic->musics[0]);
    // The track during waves 1 to 21 (4: the early boss track). The waves are started one after the
    // other as the countdown would; after wave 10 the level comes back from its story page and
    // plays the saved track, after wave 20 the countdown plays track 1.
    const int expected[] = {0, 0, 0, 1, 1, 1, 1, 2, 2, 4, 2, 2, 3, 3, 3, 3, 0, 0, 0, 4, 1};
    // Track 2 shows the count best: it plays in waves 8 and 9, gives way to the boss in wave 10,
    // and returns for 11 and 12, which makes four ordinary waves. Wave 13 then moves on to track
    // 3.
    for (int wave = 1; wave <= 21; ++wave) {
        if (wave == 11) w.PlayMusic(w.playMusicInd);
        if (wave == 21) level.Timer().ShowTimer(20);
        w.SetNextWave();
        ASSERT_EQ(w.waveId, wave);
        EXPECT_EQ(w.bgMusic->Playing(), w.bgMusic->musics[size_t(expected[wave - 1])]) << "wave " << wave;
    }
}

struct BossMusicCase {
    int wave, track;
};
class BossMusic : public testing::TestWithParam<BossMusicCase> {};

// Every boss wave plays a boss track: the early one before wave 60, the late one from 60 on. The
// ordinary rotation neither counts it nor moves on.
TEST_P(BossMusic, ABossWavePlaysItsBossTrackAndLeavesTheRotationAlone) {
    WaveFixture level;
    auto& w = level.Waves();
    level.Frames(1);
    // With three waves counted, the next ordinary wave would move the rotation on. A boss wave
    // that was counted by mistake would therefore show up in both numbers.
    w.playMusicInd = 2;
    w.playMusicWaves = 3;
    level.StartWave(GetParam().wave);
    EXPECT_EQ(w.bgMusic->Playing(), w.bgMusic->musics[size_t(GetParam().track)]);
    EXPECT_EQ(w.playMusicInd, 2);
    EXPECT_EQ(w.playMusicWaves, 3);
    // The countdown after it goes back to an ordinary track.
    level.Timer().ShowTimer(w.waveId);
    // Track 1 is played although the rotation was set to 2, so the countdown does not simply
    // resume the saved track.
    EXPECT_EQ(w.bgMusic->Playing(), w.bgMusic->musics[1]);
}

INSTANTIATE_TEST_SUITE_P(Table, BossMusic,
                         testing::Values(BossMusicCase{10, 4}, BossMusicCase{50, 4}, BossMusicCase{60, 5},
                                         BossMusicCase{70, 5}, BossMusicCase{100, 5}),
                         [](const auto& info) { return "Wave" + std::to_string(info.param.wave); });

// The other music tests compare track pointers. Two slots holding the same track, or none, would
// let them pass with the wrong music, so each pair is compared here once.
TEST(BossMusicTrack, TheTwoBossTracksAreRealDistinctTracks) {
    WaveFixture level;
    const auto& musics = level.Waves().bgMusic->musics;
    ASSERT_EQ(musics.size(), 6u);
    for (size_t i = 0; i < musics.size(); ++i) {
        ASSERT_NE(musics[i], nullptr) << i;
        for (size_t j = 0; j < i; ++j) EXPECT_NE(musics[i], musics[j]) << i << " " << j;
    }
}

TEST(WaveMusic, TheWinterLevelHasTheSameMusicRotation) {
    WaveFixture level(5, "LevelWinter");
    auto& w = level.Waves();
    level.Frames(1);
    // The last ordinary track with three waves behind it: wave 61 is the next ordinary one and has
    // to wrap round from 3 to 0, not run on into the boss tracks at 4 and 5.
    w.playMusicInd = 3;
    w.playMusicWaves = 3;
    level.StartWave(61);
    EXPECT_EQ(w.playMusicInd, 0);
    EXPECT_EQ(w.bgMusic->Playing(), w.bgMusic->musics[0]);
}

TEST(WaveLimit, ASaveAfterTheLastWaveStartsNoWaveAndLeadsToTheMainMenu) {
    WaveFixture level;
    // Must be set before the first frame, in which the level's start decides between a countdown
    // and the won row.
    level.Waves().waveId = 100;  // as loaded from a save made after wave 100
    level.Frames(1);
    EXPECT_TRUE(level.Timer().Won());
    EXPECT_FALSE(level.Timer().Counting());
    EXPECT_TRUE(level.Timer().wonRow->ActiveInHierarchy());
    EXPECT_FALSE(level.Timer().countdownRow->ActiveInHierarchy());
    level.Seconds(100);
    EXPECT_EQ(level.Scene().Name(), "MainMenu");
}

TEST(WaveLimit, NoWaveBeyondTheHundredthEvenWhenAsked) {
    WaveFixture level;
    level.Waves().waveId = 100;
    level.Frames(1);
    // Asks the controller directly, past the countdown's own stop, so the limit has to hold here
    // too: the number stays at 100 and the level stays between waves.
    level.Waves().SetNextWave();
    EXPECT_EQ(level.Waves().waveId, 100);
    EXPECT_EQ(level.Waves().enemyCnt, 0);
    EXPECT_TRUE(level.Level().betweenWaves);
    level.Seconds(0.5);
    EXPECT_TRUE(level.Spawned().empty());
    level.Tap(engine::Key::K);  // the skip key leads on at once
    EXPECT_EQ(level.Scene().Name(), "MainMenu");
}

}  // namespace
