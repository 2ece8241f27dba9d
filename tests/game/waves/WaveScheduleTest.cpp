/*
 * Checks the fixed schedule of the hundred waves as plain data, mostly without running the game.
 * One test compares it with the table of counts that the controller built for the countdown. The
 * others add up raiders and bosses over the whole game, pin each boss to its wave and side, and
 * look at the edges of the range. A change to the schedule has to be matched by the totals and
 * tables here.
 */
#include <gtest/gtest.h>

#include <array>
#include <map>

#include "game/waves/WaveSchedule.hpp"
#include "tests/game/waves/WaveFixture.hpp"

namespace {

using game::LAST_WAVE;
using game::ScheduledWave;

TEST(WaveSchedule, TheCountsTheCountdownShowsAreTheSpawnListsWithTheBossOnItsSide) {
    test::WaveFixture level;
    const auto& counts = level.Waves().enemyWaves;  // the controller's own table, as built at creation
    for (int w = 1; w <= LAST_WAVE; ++w) {
        const game::WaveSpawns& wave = ScheduledWave(w);
        const int bossLeft = wave.HasBoss() && wave.boss.fromLeft ? 1 : 0;
        const int bossRight = wave.HasBoss() && !wave.boss.fromLeft ? 1 : 0;
        // Waves count from 1 and the table from 0, hence w - 1; column 0 is the left side and
        // column 1 the right. Wave 10, with four raiders and its boss on the left, gives 5 and 0.
        EXPECT_EQ(counts[size_t(w - 1)][0], int(wave.left.size()) + bossLeft) << "wave " << w;
        EXPECT_EQ(counts[size_t(w - 1)][1], int(wave.right.size()) + bossRight) << "wave " << w;
    }
}

TEST(WaveSchedule, OverTheGameEachTypeComesAsOftenAsPlannedWithTenBosses) {
    std::array<int, 6> perType{};
    std::map<int, int> firstWave;
    int bosses = 0;
    for (int w = 1; w <= LAST_WAVE; ++w) {
        const game::WaveSpawns& wave = ScheduledWave(w);
        for (const auto* side : {&wave.left, &wave.right})
            for (int t : *side) {
                // Asserted before the type is used as an index into the six counters.
                ASSERT_GE(t, 0);
                ASSERT_LT(t, 6);
                ++perType[size_t(t)];
                // emplace leaves an existing entry alone, so the map keeps the first wave in which
                // a type appears.
                firstWave.emplace(t, w);
            }
        if (wave.HasBoss()) {
            ++bosses;
            EXPECT_EQ(w % 10, 0) << "a boss outside the tenth waves at " << w;
        }
    }
    // Raiders only, 1905 in all; the bosses are counted apart.
    EXPECT_EQ(perType, (std::array<int, 6>{968, 449, 187, 151, 77, 73}));
    EXPECT_EQ(bosses, 10);
    EXPECT_EQ(firstWave, (std::map<int, int>{{0, 1}, {5, 2}, {1, 4}, {2, 8}, {3, 23}, {4, 26}}));
}

struct BossCase {
    int wave, id;
    bool fromLeft;
};
class WaveBosses : public testing::TestWithParam<BossCase> {};

// The ids run from 0 to 5 over waves 10 to 60 and start again at 0 with wave 70. The side does not
// follow from the id: boss 2 comes from the left in wave 30 and from the right in wave 90.
TEST_P(WaveBosses, EveryTenthWaveBringsItsBossFromItsSide) {
    const BossCase& c = GetParam();
    const game::WaveSpawns& wave = ScheduledWave(c.wave);
    ASSERT_TRUE(wave.HasBoss());
    EXPECT_EQ(wave.boss.id, c.id);
    EXPECT_EQ(wave.boss.fromLeft, c.fromLeft);
}

INSTANTIATE_TEST_SUITE_P(Table, WaveBosses,
                         testing::Values(BossCase{10, 0, true}, BossCase{20, 1, false}, BossCase{30, 2, true},
                                         BossCase{40, 3, true}, BossCase{50, 4, false},
                                         BossCase{60, 5, false}, BossCase{70, 0, true},
                                         BossCase{80, 1, false}, BossCase{90, 2, false},
                                         BossCase{100, 3, true}),
                         [](const auto& info) { return "Wave" + std::to_string(info.param.wave); });

TEST(WaveSchedule, Waves79And84ShareOneCompositionAndNothingLiesOutsideTheHundred) {
    EXPECT_EQ(ScheduledWave(79).left, ScheduledWave(84).left);
    EXPECT_EQ(ScheduledWave(79).right, ScheduledWave(84).right);
    // Numbers just outside the range and a negative one must give an empty wave, not a read beyond
    // the table.
    for (int w : {0, 101, -3}) {
        EXPECT_TRUE(ScheduledWave(w).left.empty());
        EXPECT_TRUE(ScheduledWave(w).right.empty());
        EXPECT_FALSE(ScheduledWave(w).HasBoss());
    }
}

}  // namespace
