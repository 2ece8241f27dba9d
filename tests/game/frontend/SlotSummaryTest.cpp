// What a slot card says about a save: the numbers' texts, and what a damaged file still yields.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <algorithm>
#include <filesystem>
#include <limits>

#include "game/frontend/SlotSummary.hpp"
#include "game/level/NrbfGameData.hpp"
#include "tests/game/frontend/SlotScreenFixture.hpp"

namespace {

using namespace std::chrono_literals;

// Life counts in thousandths of full health, so a tenth of it is the percentage.
struct PercentCase {
    const char* name;
    float life;
    const char* shown;
};
class LifePercent : public testing::TestWithParam<PercentCase> {};

// A plain round-half-up would fail here: 125 is 12.5 and goes down to 12, while 375 is 37.5 and
// goes up to 38.
TEST_P(LifePercent, IsAWholeNumberWithHalvesToEven) { EXPECT_EQ(game::LifePercentText(GetParam().life), GetParam().shown); }

// The result is not capped at 100, so 1300 shows as 130 %. NaN has no number to show and gives a
// question mark.
INSTANTIATE_TEST_SUITE_P(Table, LifePercent,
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

// Whole days are dropped rather than turned into hours: 26 h 5 min shows as 02:05, and 72 h as
// 00:00.
TEST_P(PlayedTime, ShowsHoursAndMinutesWithoutWholeDays) {
    EXPECT_EQ(game::PlayedTimeText(GetParam().played), GetParam().shown);
}

// Seconds are cut off, not rounded, so 23:59:59 stays 23:59. A negative time loses its sign.
INSTANTIATE_TEST_SUITE_P(
    Table, PlayedTime,
    testing::Values(TimeCase{"OneDayTwoHoursFiveMinutes", 24h + 2h + 5min, "02:05"}, TimeCase{"Nothing", 0s, "00:00"},
                    TimeCase{"SecondsOnly", 59s, "00:00"}, TimeCase{"JustUnderADay", 23h + 59min + 59s, "23:59"},
                    TimeCase{"ThreeWholeDays", 72h, "00:00"}, TimeCase{"TenHours", 10h + 30min, "10:30"},
                    TimeCase{"BelowZeroWithoutSign", -(2h + 5min), "02:05"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(SlotTexts, GoldIsTheRecordsNumberText) {
    EXPECT_EQ(game::CoinsText(1250), "1250");
    EXPECT_EQ(game::CoinsText(0), "0");
    // A fraction is kept, while whole amounts show no decimal point and no thousands separator.
    EXPECT_EQ(game::CoinsText(20.5f), "20.5");
}

TEST(SlotTexts, TheLastSaveShowsAsStoredWhereTheFontCanDrawIt) {
    EXPECT_EQ(game::LastSaveText("24.12.2026 \n 14:05 PM"), "24.12.2026 \n 14:05 PM");
    // The six escaped bytes are two UTF-8 characters of three bytes each; every character becomes
    // one question mark, not every byte.
    EXPECT_EQ(game::LastSaveText("24.12.2026 \n 14:05 \xe5\x8d\x88\xe5\xbe\x8c"), "24.12.2026 \n 14:05 ??");
    // Replacing the opening bracket is enough to break the tag, so the closing one stays.
    EXPECT_EQ(game::LastSaveText("<sprite=0>"), "?sprite=0>");  // no picture tag from a file
    EXPECT_EQ(game::LastSaveText(std::string(200, '7')).size(), 32u);
    // Other control characters are dropped without a substitute, while the line feed in the first
    // case survives.
    EXPECT_EQ(game::LastSaveText("a\r\tb"), "ab");
}

TEST(SlotTexts, ASaveBeyondWave58ContinuesInWinter) {
    EXPECT_STREQ(game::ContinueScene(0), "Level");
    EXPECT_STREQ(game::ContinueScene(58), "Level");
    EXPECT_STREQ(game::ContinueScene(59), "LevelWinter");
}

// Cut a record at every length: whatever the partial reader says it found is what was saved,
// and the longer the piece, the more it finds.
TEST(DamagedSlot, EveryMemberFoundBeforeACutIsTheSavedOne) {
    const game::GameData saved = test::SavedGame(61, 820, 96, 10h, "01.01.2027 \n 09:30 AM");
    const std::vector<std::uint8_t> whole = game::WriteGameData(saved);
    int foundBefore = 0;
    bool sawAll = false;
    // Stops one byte short of the whole record, which is read separately after the loop.
    for (size_t length = 0; length < whole.size(); ++length) {
        const game::ReadableMembers part = game::ReadMembersUpToFault(std::span(whole).first(length));
        const int found = int(part.life) + int(part.coins) + int(part.wave) + int(part.playedTime) + int(part.lastSaveTime);
        // One more byte may add a member but must not lose one that a shorter piece already gave.
        EXPECT_GE(found, foundBefore) << length;
        foundBefore = found;
        // A member of part.data is compared only if its flag is set; without the flag its value
        // says nothing about the save.
        if (part.life) EXPECT_EQ(part.data.life, saved.life) << length;
        if (part.coins) EXPECT_EQ(part.data.coins, saved.coins) << length;
        if (part.wave) EXPECT_EQ(part.data.wave, saved.wave) << length;
        if (part.playedTime) EXPECT_EQ(part.data.playedTime, saved.playedTime) << length;
        if (part.lastSaveTime) EXPECT_EQ(part.data.lastSaveTime, saved.lastSaveTime) << length;
        // All five must turn up in some cut piece, or the checks above could pass without ever
        // having compared them.
        sawAll = sawAll || found == 5;
    }
    EXPECT_TRUE(sawAll);
    const game::ReadableMembers full = game::ReadMembersUpToFault(whole);
    // Compares the complete record, not just the five members a card shows.
    EXPECT_EQ(full.data, saved);
}

TEST(DamagedSlot, AMemberOfTheWrongTypeStaysUnknownAndTheRestIsRead) {
    const game::GameData saved = test::SavedGame(30, 500, 250);
    std::vector<std::uint8_t> bytes = game::WriteGameData(saved);
    // Declare "life" an Int32 instead of a Single: the same four bytes, so the stream still parses,
    // but the whole-record reader refuses it. The primitive type codes follow the member names and
    // the members' kinds, one for each member that is not a text.
    const std::string last = "skull_cnt";
    const auto names = std::search(bytes.begin(), bytes.end(), last.begin(), last.end());
    ASSERT_NE(names, bytes.end());
    // Steps over the last member name and then over one kind byte per member, which leads to the
    // first primitive type code.
    size_t at = size_t(names - bytes.begin()) + last.size() + game::GAME_DATA_MEMBER_COUNT;
    for (const game::MemberInfo& m : game::GameDataMembers()) {
        if (m.name == "life") break;
        // Text members have no primitive code, so only the others move the position on towards the
        // code of life.
        if (m.type != game::MemberType::Text) ++at;
    }
    ASSERT_EQ(bytes[at], 11) << "the Single code of life";
    bytes[at] = 8;
    // Confirms that the strict reader rejects the record, so what follows really comes from the
    // partial one.
    ASSERT_FALSE(game::ReadGameData(bytes).data.has_value());
    const game::ReadableMembers part = game::ReadMembersUpToFault(bytes);
    // Only life is given up. Its four bytes are still stepped over, so the members after it are
    // read from the right place.
    EXPECT_FALSE(part.life);
    EXPECT_TRUE(part.coins);
    EXPECT_EQ(part.data.coins, 250);
    EXPECT_TRUE(part.wave);
    EXPECT_EQ(part.data.wave, 30);
    EXPECT_TRUE(part.lastSaveTime);
}

TEST(DamagedSlot, GarbageYieldsNothing) {
    // The single zero byte is built with a count, because a "\0" literal would arrive as an empty
    // string and repeat the first case.
    for (const std::string& junk : std::vector<std::string>{"", "not a save", std::string(3000, '\xff'), std::string(1, '\0')}) {
        const std::vector<std::uint8_t> bytes(junk.begin(), junk.end());
        const game::ReadableMembers part = game::ReadMembersUpToFault(bytes);
        EXPECT_FALSE(part.life || part.coins || part.wave || part.playedTime || part.lastSaveTime) << junk.size();
    }
}

TEST(EraseSlot, RemovesTheFourFilesThatExistAndNothingElse) {
    test::SlotScreen s;  // only for its folder and its file names
    // Eleven files: three slots with a main file and three checkpoints each, less checkpoint 2 of
    // slot 2. The gap checks that a missing file neither stops the erase nor makes it fail.
    for (int slot = 1; slot <= 3; ++slot)
        for (int cp = 0; cp <= 3; ++cp)
            if (!(slot == 2 && cp == 2)) s.Save(slot, test::SavedGame(slot * 10 + cp), cp);
    // Its number begins with a 2, so an erase that went by the start of the name would take it as
    // well.
    s.folder.Write("autosave22.dat", "another slot's number");
    EXPECT_TRUE(game::EraseSlotFiles(s.folder.Path(), 2));
    for (int cp = 0; cp <= 3; ++cp) {
        EXPECT_FALSE(s.folder.Exists(s.File(2, cp))) << cp;
        EXPECT_TRUE(s.folder.Exists(s.File(1, cp))) << cp;
        EXPECT_TRUE(s.folder.Exists(s.File(3, cp))) << cp;
    }
    EXPECT_TRUE(s.folder.Exists("autosave22.dat"));
    EXPECT_TRUE(game::EraseSlotFiles(s.folder.Path(), 2));  // nothing left to delete: fine
    EXPECT_TRUE(game::EraseSlotFiles("", 1));                // no data folder: nothing on disk
}

TEST(EraseSlot, AFileThatCannotBeRemovedIsLoggedAndReported) {
    test::SlotScreen s;
    // A folder where the slot file should be: it cannot be removed as a file.
    std::filesystem::create_directory(s.folder.Path(s.File(1)));
    // The folder must not be empty, since std::filesystem::remove also deletes an empty directory
    // and the erase could then succeed.
    s.folder.Write(s.File(1) + "/inside", "x");
    test::LogCapture log;
    EXPECT_FALSE(game::EraseSlotFiles(s.folder.Path(), 1));
    EXPECT_TRUE(log.Contains("erase save slot 1: cannot remove"));
}

}  // namespace
