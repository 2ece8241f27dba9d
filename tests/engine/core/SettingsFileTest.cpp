// What the settings file survives: bad lines, other systems' line ends, values out of range, and
// files that cannot be read at all; in every case the player's settings are not lost.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <limits>
#include <string>

#include "engine/core/Settings.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

struct LinesCase {
    const char* name;
    const char* text;
    // Counted from 1, and bad lines count like good ones.
    int badLine;        // the line logged as bad, 0 for none
    const char* bad;    // the key that keeps its default, or ""
};
class SettingsLines : public testing::TestWithParam<LinesCase> {};

// Every case holds "saveFileId" 2 and "musicVolume" 0.5 among its lines; both must load.
TEST_P(SettingsLines, EveryGoodLineIsKeptAndEachBadOneLoggedByNumber) {
    const LinesCase& c = GetParam();
    test::TempFolder folder;
    folder.Write("settings.txt", c.text);
    test::LogCapture log;
    engine::Settings s(folder.Path("settings.txt"));
    s.Load();
    // The fallback of -1 differs from the stored 2, so a value that was not loaded cannot pass for
    // one that was.
    EXPECT_EQ(s.GetInt("saveFileId", -1), 2);
    EXPECT_FLOAT_EQ(s.GetFloat("musicVolume", -1), 0.5f);
    // Empty when the bad line has no key worth asking for, as with garbage or an empty key.
    // Otherwise the key must be absent, and the 0.75 can only come from the fallback.
    if (*c.bad) {
        EXPECT_FALSE(s.Has(c.bad));
        EXPECT_FLOAT_EQ(s.GetFloat(c.bad, 0.75f), 0.75f);
    }
    if (c.badLine > 0) {
        EXPECT_TRUE(log.Contains(folder.Path("settings.txt") + " line " + std::to_string(c.badLine) + " "))
            << (log.lines.empty() ? "" : log.lines[0]);
    } else {
        // The message is evaluated only when the expectation fails, and then the list has a first
        // line to print.
        EXPECT_TRUE(log.lines.empty()) << log.lines[0];
    }
}

// The out-of-range cases use numbers their type cannot hold: 1e39 is above the largest float,
// about 3.4e38, and 99999999999 is above 2147483647. Two cases lack a final newline: a complete
// last line must load, while one cut off before its value is reported.
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsLines,
    testing::Values(
        LinesCase{"UnixLineEnds", "saveFileId\ti\t2\nmusicVolume\tf\t0.5\n", 0, ""},
        LinesCase{"WindowsLineEnds", "saveFileId\ti\t2\r\nmusicVolume\tf\t0.5\r\n", 0, ""},
        LinesCase{"ByteOrderMark", "\xEF\xBB\xBFsaveFileId\ti\t2\r\nmusicVolume\tf\t0.5", 0, ""},
        LinesCase{"GarbageInTheMiddle", "saveFileId\ti\t2\n\x01\xFFgarbage\nmusicVolume\tf\t0.5\n", 2, ""},
        LinesCase{"NotANumber", "saveFileId\ti\t2\nsfxVolume\tf\tnan\nmusicVolume\tf\t0.5\n", 2, "sfxVolume"},
        LinesCase{"Infinity", "saveFileId\ti\t2\nmusicVolume\tf\t0.5\nsfxVolume\tf\t-inf\n", 3, "sfxVolume"},
        LinesCase{"FloatOutOfRange", "sfxVolume\tf\t1e39\nsaveFileId\ti\t2\nmusicVolume\tf\t0.5\n", 1, "sfxVolume"},
        LinesCase{"IntOutOfRange", "saveFileId\ti\t2\nsfxVolume\ti\t99999999999\nmusicVolume\tf\t0.5\n", 2,
                  "sfxVolume"},
        LinesCase{"UnknownType", "saveFileId\ti\t2\nsfxVolume\tb\t1\nmusicVolume\tf\t0.5\n", 2, "sfxVolume"},
        LinesCase{"BadEscape", "saveFileId\ti\t2\nsfxVolume\ts\tC:\\x\nmusicVolume\tf\t0.5\n", 2, "sfxVolume"},
        LinesCase{"EmptyKey", "saveFileId\ti\t2\n\ti\t1\nmusicVolume\tf\t0.5\n", 2, ""},
        LinesCase{"CutShort", "saveFileId\ti\t2\nmusicVolume\tf\t0.5\nsfxVolume\tf", 3, "sfxVolume"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsFile, BadLinesAreKeptAsABadFileAndTheSaveKeepsTheGoodOnes) {
    test::TempFolder folder;
    // The second line has an unknown type, which makes the file count as damaged. The Windows line
    // ends show the difference between the two results: the bad file keeps every byte, the saved
    // one is written anew with plain newlines.
    const std::string original = "saveFileId\ti\t3\r\nfullscreen\tx\t1\r\n";
    folder.Write("settings.txt", original);
    test::LogCapture log;
    engine::Settings s(folder.Path("settings.txt"));
    s.Load();
    // The copy must exist right after Load, because the Save below replaces the file and drops the
    // line that could not be read.
    EXPECT_EQ(folder.Read("settings.bad.txt"), original);
    EXPECT_TRUE(log.Contains("kept what " + folder.Path("settings.txt") + " held as " + folder.Path("settings.bad.txt")));
    ASSERT_TRUE(s.Save());
    EXPECT_EQ(folder.Read("settings.txt"), "saveFileId\ti\t3\n");
}

// The file's place holds something that cannot be read: it is moved aside whole, the game starts
// with defaults and saves afresh. Nothing waits on a named pipe.
struct UnreadableCase {
    const char* name;
    int kind;  // 0 too large, 1 a folder, 2 a named pipe
};
class UnreadableSettings : public testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableSettings, AreMovedAsideBeforeAnythingIsWritten) {
    test::TempFolder folder;
    const std::string path = folder.Path("settings.txt");
    if (GetParam().kind == 0) {
        folder.Write("settings.txt", "saveFileId\ti\t2\n");
        // Grows the file to 2097157 bytes, 5 more than 2 MiB. Its first line is still a good one,
        // yet the test expects the default: a file that is too large is not read in part.
        std::filesystem::resize_file(path, (2u << 20) + 5);  // past the bound, and mostly zeros
    } else if (GetParam().kind == 1) {
        std::filesystem::create_directories(path + "/inside");
    } else {
        ASSERT_TRUE(folder.MakePipe("settings.txt"));
    }
    // Asks for the type without opening the file, which matters for the pipe. Finding the same
    // type under the new name shows that the thing itself was moved.
    const auto kindBefore = std::filesystem::symlink_status(path).type();
    // Opening a pipe that nobody writes to can block for good, so the watchdog has to be running
    // before Load.
    test::Watchdog watchdog(10);
    test::LogCapture log;
    engine::Settings s(path);
    s.Load();
    EXPECT_EQ(s.GetInt("saveFileId", -1), -1);
    EXPECT_TRUE(log.Contains("settings: cannot read " + path)) << (log.lines.empty() ? "" : log.lines[0]);
    EXPECT_EQ(std::filesystem::symlink_status(folder.Path("settings.bad.txt")).type(), kindBefore);
    // The name must be free again, or the Save below could not put an ordinary file there.
    EXPECT_FALSE(folder.Exists("settings.txt"));
    s.SetInt("saveFileId", 1);
    ASSERT_TRUE(s.Save());
    engine::Settings again(path);
    again.Load();
    EXPECT_EQ(again.GetInt("saveFileId", -1), 1);
}

INSTANTIATE_TEST_SUITE_P(Kinds, UnreadableSettings,
                         testing::Values(UnreadableCase{"TooLarge", 0}, UnreadableCase{"Folder", 1},
                                         UnreadableCase{"NamedPipe", 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(SettingsFile, WhenTheUnreadableFileCannotBeKeptNothingIsSaved) {
    test::TempFolder folder;
    const std::string path = folder.Path("settings.txt");
    std::filesystem::create_directories(path + "/inside");
    std::filesystem::create_directories(folder.Path("settings.bad.txt") + "/full");  // the rename cannot replace it
    test::LogCapture log;
    engine::Settings s(path);
    s.Load();
    s.SetInt("saveFileId", 1);
    // Load could neither read the file nor move it aside, so Save has to refuse for the rest of
    // the run; writing would mean replacing what is still there.
    EXPECT_FALSE(s.Save());
    EXPECT_TRUE(log.Contains("settings are not saved this run"));
    EXPECT_TRUE(std::filesystem::is_directory(path + "/inside"));
}

struct WholeNumberCase {
    const char* name;
    const char* text;
    int expected;
};
class FloatAsWholeNumber : public testing::TestWithParam<WholeNumberCase> {};

// A float read as a whole number ("fullscreen 1e30"): cut to its whole part when int holds it,
// the fallback (-7 here) when it does not.
TEST_P(FloatAsWholeNumber, IsRangeChecked) {
    test::TempFolder folder;
    // Stored with type f, so GetInt has to convert it rather than find a whole number.
    folder.Write("settings.txt", std::string("fullscreen\tf\t") + GetParam().text + "\n");
    test::LogCapture log;
    engine::Settings s(folder.Path("settings.txt"));
    s.Load();
    EXPECT_EQ(s.GetInt("fullscreen", -7), GetParam().expected);
    // The log must name the key exactly when the fallback was used; a fraction that is merely cut
    // off is not reported.
    EXPECT_EQ(log.Contains("settings: fullscreen is"), GetParam().expected == -7);
}

// Floats just below 2147483648 are 128 apart, so 2147483520 is the largest one an int can hold and
// the next is already one past INT_MAX. The lower end, -2147483648, is exact in both types.
// Cutting goes towards zero: -1.9 gives -1, not -2.
INSTANTIATE_TEST_SUITE_P(Values, FloatAsWholeNumber,
                         testing::Values(WholeNumberCase{"Huge", "1e30", -7}, WholeNumberCase{"HugeNegative", "-1e30", -7},
                                         WholeNumberCase{"JustPastTheTop", "2147483648", -7},
                                         WholeNumberCase{"LargestBelowTheTop", "2147483520", 2147483520},
                                         WholeNumberCase{"Bottom", "-2147483648", INT_MIN},
                                         WholeNumberCase{"Fraction", "1.9", 1},
                                         WholeNumberCase{"NegativeFraction", "-1.9", -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Loading rejects "nan", so this value can only come from code. Every ordered comparison with it
// is false, so a check that only asks whether a number is too small or too large would let it
// through.
TEST(SettingsFile, ANotANumberSetInCodeIsNoWholeNumberEither) {
    engine::Settings s;
    s.SetFloat("fullscreen", std::numeric_limits<float>::quiet_NaN());
    test::LogCapture log;
    EXPECT_EQ(s.GetInt("fullscreen", 0), 0);
}

}  // namespace
