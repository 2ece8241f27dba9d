// A crash leaves the input recording so far, which replays, and says where it and the log are.
#include "engine/core/FatalReport.hpp"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <fcntl.h>

#include "engine/core/Assert.hpp"
#include "engine/input/InputScript.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

struct CrashCase {
    const char* name;
    int signal;            // 0: a failed assertion
    bool inMemory;         // the recording kept in memory (no --record) rather than written as it goes
    const char* cause;
};

class FatalReport : public testing::TestWithParam<CrashCase> {};

// Died of the signal, or (under the sanitizers, whose handler takes a fault over) reported and exited.
bool Died(int status) { return WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0); }

void Crash(const CrashCase& c, const std::string& recording, const std::string& log) {
    engine::fatal::InstallHandlers();
    if (c.inMemory) {
        engine::fatal::RecordInMemory(recording, 1 << 20);
    } else {
        const int fd = ::open(recording.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        engine::fatal::RecordTo(fd, recording);
    }
    engine::fatal::SetLogPath(log);
    engine::fatal::AppendRecording("#! seed 3\n0.5 key e down\n");
    engine::fatal::AppendRecording("0.75 key e up\n");
    engine::fatal::NoteFrame(42);
    if (c.signal == 0) engine::AssertionFailed("the wave has enemies", "enemies > 0", "Wave.cpp", 7);
    raise(c.signal);
}

TEST_P(FatalReport, WritesTheRecordingSoFarAndSaysWhereItAndTheLogAre) {
    const CrashCase& c = GetParam();
    test::TempFolder folder;
    const std::string recording = folder.Path("rec.txt");
    EXPECT_EXIT(Crash(c, recording, "/somewhere/log.txt"), Died,
                std::string("the game stopped: ") + c.cause + "[^\n]*\n *The input recording so far is in [^\n]*rec.txt" +
                    "[^\n]*\n *The log is in /somewhere/log.txt");
    const std::string text = folder.Read("rec.txt");
    EXPECT_NE(text.find(std::string("# the game stopped here: ") + c.cause), std::string::npos) << text;
    const engine::InputScript script = engine::InputScript::Parse(text);
    EXPECT_EQ(script.ErrorCount(), 0);
    EXPECT_EQ(script.EventCount(), 2u);
    EXPECT_EQ(script.HeaderValue("seed"), "3");
    EXPECT_EQ(script.HeaderValue("frames"), "42");  // its replay runs up to the frame of the crash
}

INSTANTIATE_TEST_SUITE_P(Crashes, FatalReport,
                         testing::Values(CrashCase{"segfault recording to a file", SIGSEGV, false, "SIGSEGV"},
                                         CrashCase{"segfault recording in memory", SIGSEGV, true, "SIGSEGV"},
                                         CrashCase{"abort", SIGABRT, true, "SIGABRT"},
                                         CrashCase{"arithmetic error", SIGFPE, false, "SIGFPE"},
                                         CrashCase{"illegal instruction", SIGILL, true, "SIGILL"},
                                         CrashCase{"bus error", SIGBUS, false, "SIGBUS"},
                                         CrashCase{"failed assertion", 0, true, "a failed assertion"}),
                         test::CaseName{});

// Without a place for it, nothing is written, and the message says so.
TEST(FatalReport, WithoutARecordingItSaysNoneWasKept) {
    EXPECT_EXIT(
        {
            engine::fatal::InstallHandlers();
            engine::fatal::StopRecording();
            engine::fatal::SetLogPath("");
            raise(SIGSEGV);
        },
        Died, "No input recording was kept[^\n]*\n *The log is on stderr only");
}

}  // namespace
