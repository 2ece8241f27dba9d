// What a slot card says about a save: the texts of its numbers, and where it continues.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>

#include "game/frontend/SlotTexts.hpp"

namespace {

using namespace std::chrono_literals;

// A life of 1000 is 100 %, so the expected text is a tenth of the life, rounded.
struct PercentCase {
    const char* name;
    float life;
    const char* shown;
};
class LifePercent : public testing::TestWithParam<PercentCase> {};

// Exact halves go to the even neighbour: 5 is 0.5 and shows 0, while 15 is 1.5 and shows 2.
TEST_P(LifePercent, IsAWholeNumberWithHalvesToEven) {
    EXPECT_EQ(game::LifePercentText(GetParam().life), GetParam().shown);
}

// Values that are not halves round as usual: 996 is 99.6 and shows 100, 437.4 is 43.74 and shows
// 44.
INSTANTIATE_TEST_SUITE_P(
    Table, LifePercent,
    testing::Values(PercentCase{"Full", 1000, "100 %"}, PercentCase{"HalfDownToEven", 125, "12 %"},
                    PercentCase{"HalfUpToEven", 375, "38 %"}, PercentCase{"HalfOfOne", 5, "0 %"},
                    PercentCase{"OneAndAHalf", 15, "2 %"}, PercentCase{"AlmostFull", 996, "100 %"},
                    PercentCase{"Zero", 0, "0 %"}, PercentCase{"AboveFull", 1300, "130 %"},
                    PercentCase{"Fraction", 437.4f, "44 %"},
                    PercentCase{"NotANumber", std::numeric_limits<float>::quiet_NaN(), "? %"}),
    [](const auto& i) { return std::string(i.param.name); });

struct TimeCase {
    const char* name;
    game::TimeSpanTicks played;
    const char* shown;
};
class PlayedTime : public testing::TestWithParam<TimeCase> {};

// Only the part within a day counts, as with a clock: one day, two hours and five minutes give
// 02:05.
TEST_P(PlayedTime, ShowsHoursAndMinutesWithoutWholeDays) {
    EXPECT_EQ(game::PlayedTimeText(GetParam().played), GetParam().shown);
}

// The edges are under a minute, one second short of a day, exact days and a negative time, whose
// sign is left out.
INSTANTIATE_TEST_SUITE_P(Table, PlayedTime,
                         testing::Values(TimeCase{"OneDayTwoHoursFiveMinutes", 24h + 2h + 5min, "02:05"},
                                         TimeCase{"Nothing", 0s, "00:00"},
                                         TimeCase{"SecondsOnly", 59s, "00:00"},
                                         TimeCase{"JustUnderADay", 23h + 59min + 59s, "23:59"},
                                         TimeCase{"ThreeWholeDays", 72h, "00:00"},
                                         TimeCase{"TenHours", 10h + 30min, "10:30"},
                                         TimeCase{"BelowZeroWithoutSign", -(2h + 5min), "02:05"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(SlotTexts, GoldIsTheRecordsNumberText) {
    EXPECT_EQ(game::CoinsText(1250), "1250");
    EXPECT_EQ(game::CoinsText(0), "0");
    // 20.5 has an exact float value, so the text shows no rounding digits.
    EXPECT_EQ(game::CoinsText(20.5f), "20.5");
}

TEST(SlotTexts, TheLastSaveShowsAsStoredWhereTheFontCanDrawIt) {
    EXPECT_EQ(game::LastSaveText("24.12.2026 \n 14:05 PM"), "24.12.2026 \n 14:05 PM");
    // Two three-byte UTF-8 characters turn into two question marks; the ASCII text before them is
    // untouched.
    EXPECT_EQ(game::LastSaveText("24.12.2026 \n 14:05 \xe5\x8d\x88\xe5\xbe\x8c"), "24.12.2026 \n 14:05 ??");
    EXPECT_EQ(game::LastSaveText("<sprite=0>"), "?sprite=0>");  // no picture tag from a file
    // Long text is cut to 32 characters, so a file cannot fill the card with an endless line.
    EXPECT_EQ(game::LastSaveText(std::string(200, '7')).size(), 32u);
    EXPECT_EQ(game::LastSaveText("a\r\tb"), "ab");
}

// 58 is the last wave that continues in "Level" and 59 the first in "LevelWinter", so both sides
// of the border are checked.
TEST(SlotTexts, ASaveBeyondWave58ContinuesInWinter) {
    EXPECT_STREQ(game::ContinueScene(0), "Level");
    EXPECT_STREQ(game::ContinueScene(58), "Level");
    EXPECT_STREQ(game::ContinueScene(59), "LevelWinter");
}

}  // namespace
