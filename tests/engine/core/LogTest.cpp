// The log stays readable text of bounded size, whatever is logged.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Log.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

// Sends messages through the engine's log and compares what a LogCapture collected, or what landed
// in log.txt inside a TempFolder, with exact text or size limits. The table-driven cases pair a
// raw message with its escaped form, while the LogBounds tests cover long lines, the total one
// file takes and what already stands at the log's path. The capture is set up before anything is
// logged, and the file tests call SetLogFile with an empty path before reading the file back.
struct EscapeCase {
    const char* name;
    std::string message;
    std::string logged;
};
class LogEscapes : public testing::TestWithParam<EscapeCase> {};

TEST_P(LogEscapes, WhatReachesTheTerminalIsOneLineOfText) {
    test::LogCapture log;
    engine::LogInfo(GetParam().message);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0], GetParam().logged);
}

// Control characters and bytes that are not valid UTF-8 come out as escapes, one per byte, while
// valid multi-byte text passes through. C2 9B is well-formed UTF-8 but encodes a control
// character, so both its bytes are escaped. "ZeroByteAndDelete" passes the length 4 because a
// plain C string would end at the zero byte. Literals such as "\x9B" "31m" are split because a hex
// escape would otherwise swallow the digits after it.
INSTANTIATE_TEST_SUITE_P(
    Bytes, LogEscapes,
    testing::Values(EscapeCase{"PlainText", "wave 3 begins", "wave 3 begins"},
                    EscapeCase{"LineBreaks", "line 1\nerror: forged\r", "line 1\\nerror: forged\\r"},
                    EscapeCase{"Tab", "key\ti\t1", "key\\ti\\t1"},
                    EscapeCase{"TerminalEscape", "red \x1b[31mtext", "red \\x1B[31mtext"},
                    EscapeCase{"ZeroByteAndDelete", std::string("a\0b\x7f", 4), "a\\x00b\\x7F"},
                    EscapeCase{"Utf8IsKept", "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x8F\xB0", "Gr\xC3\xBC\xC3\x9F" "e \xE2\x82\xAC \xF0\x9F\x8F\xB0"},
                    EscapeCase{"C1Control", "a\xC2\x9B" "31m", "a\\xC2\\x9B31m"},
                    EscapeCase{"StrayBytes", "\xFF\xFE\x80", "\\xFF\\xFE\\x80"},
                    EscapeCase{"Overlong", "\xC0\xAF", "\\xC0\\xAF"},
                    EscapeCase{"Surrogate", "\xED\xA0\x80", "\\xED\\xA0\\x80"},
                    EscapeCase{"CutSequence", "euro \xE2\x82", "euro \\xE2\\x82"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LogBounds, AHugeLineIsCutSayingHowMuchWasLeftOut) {
    test::LogCapture log;
    const std::string huge(50u << 20, 'x');
    engine::LogError("input script line 1: " + huge);
    ASSERT_EQ(log.lines.size(), 1u);
    const std::string& line = log.lines[0];
    EXPECT_LE(line.size(), engine::MAX_LOG_LINE_BYTES + 40);
    const std::size_t kept = engine::MAX_LOG_LINE_BYTES;
    EXPECT_EQ(line.substr(kept), " [" + std::to_string(21 + huge.size() - kept) + " more bytes cut]");
}

TEST(LogBounds, EscapesCountTowardsTheCut) {
    test::LogCapture log;
    // A \x01 byte takes four characters once escaped, so a message exactly at the limit before
    // escaping is well over it afterwards and must be cut.
    engine::LogInfo(std::string(engine::MAX_LOG_LINE_BYTES, '\x01'));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_LE(log.lines[0].size(), engine::MAX_LOG_LINE_BYTES + 40);
    EXPECT_NE(log.lines[0].find("more bytes cut]"), std::string::npos);
}

TEST(LogBounds, TheFileTakesABoundedAmountARunAndSaysWhenItStops) {
    test::TempFolder folder;
    const std::string path = folder.Path("log.txt");
    test::LogCapture log;  // quiet: the terminal is spared the flood
    engine::SetLogFile(path);
    const std::string line(1000, 'y');
    // With its newline a line takes at least 1001 bytes, so 100 lines beyond the quotient are sure
    // to pass the limit.
    const std::size_t lines = engine::MAX_LOG_BYTES_PER_RUN / line.size() + 100;
    for (std::size_t i = 0; i < lines; ++i) engine::LogInfo(line);
    engine::LogInfo("the last word");
    engine::SetLogFile({});
    EXPECT_EQ(log.lines.size(), lines + 1);  // the sink is not bounded
    const std::string written = folder.Read("log.txt");
    EXPECT_LE(written.size(), engine::MAX_LOG_BYTES_PER_RUN + 100);
    EXPECT_GT(written.size(), engine::MAX_LOG_BYTES_PER_RUN - 2 * line.size());
    // Searching from size - 2 skips the file's final newline and finds the one before it, so
    // lastLine is where the last line begins.
    const std::size_t lastLine = written.rfind('\n', written.size() - 2) + 1;
    EXPECT_EQ(written.substr(lastLine).rfind("log: this run's log reached ", 0), 0u) << written.substr(lastLine);
    // This short message might fit in the room left over, but once the log has stopped nothing
    // more is written.
    EXPECT_EQ(written.find("the last word"), std::string::npos);
}

TEST(LogBounds, ANewFileStartsANewCountAndKeepsTheOldLog) {
    test::TempFolder folder;
    const std::string path = folder.Path("log.txt");
    test::LogCapture log;
    engine::SetLogFile(path);
    engine::LogInfo("first run");
    // Setting the same path again moves the first run's file to log.old.txt instead of appending
    // to it or overwriting it.
    engine::SetLogFile(path);
    engine::LogInfo("second run");
    engine::SetLogFile({});
    EXPECT_EQ(folder.Read("log.old.txt"), "first run\n");
    EXPECT_EQ(folder.Read("log.txt"), "second run\n");
}

TEST(LogBounds, ANamedPipeInTheLogsPlaceDoesNotBlock) {
    test::TempFolder folder;
    ASSERT_TRUE(folder.MakePipe("log.txt"));
    // Opening a pipe for writing normally waits until something reads from it, so the watchdog is
    // started before SetLogFile.
    test::Watchdog watchdog(10);
    test::LogCapture log;
    engine::SetLogFile(folder.Path("log.txt"));
    engine::LogWarning("after the pipe");
    engine::SetLogFile({});
    EXPECT_TRUE(std::filesystem::is_regular_file(folder.Path("log.txt")));
    EXPECT_EQ(folder.Read("log.txt"), "warning: after the pipe\n");
}

}  // namespace
