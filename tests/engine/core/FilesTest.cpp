// Reading files from outside without waiting on them, the leftovers of interrupted writes, and the
// data folder's lock.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>
#include <vector>

#include "engine/core/Files.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

// Something other than a regular file at the path: refused at once, saying what it is.
struct OddFileCase {
    const char* name;
    const char* kind;  // as the message names it
};
class OddFiles : public testing::TestWithParam<OddFileCase> {};

TEST_P(OddFiles, AreRefusedAtOnceNamingWhatTheyAre) {
    const OddFileCase& c = GetParam();
    test::TempFolder folder;
    std::string path;
    // The kind both picks what stands at the path and appears in the expected message, so the
    // texts in the case list must match these comparisons; any other kind gets the device.
    if (std::string(c.kind) == "a named pipe") {
        ASSERT_TRUE(folder.MakePipe("autosave1.dat"));
        path = folder.Path("autosave1.dat");
    } else if (std::string(c.kind) == "a folder") {
        path = folder.Path();
    } else {
        path = "/dev/zero";  // endless: reading it whole would never end
    }
    // A plain blocking open of a pipe that nobody writes to would wait forever, hence the watchdog
    // around the read.
    test::Watchdog watchdog(10);
    std::string error;
    // Starts as true so that the check below proves the call cleared it: the path exists, it is
    // only of the wrong kind.
    bool missing = true;
    EXPECT_EQ(engine::ReadFileBounded(path, 1024, &error, &missing), std::nullopt);
    EXPECT_FALSE(missing);
    EXPECT_EQ(error, "cannot read " + path + ": not a regular file (" + c.kind + ")");
}

INSTANTIATE_TEST_SUITE_P(Kinds, OddFiles,
                         testing::Values(OddFileCase{"NamedPipe", "a named pipe"}, OddFileCase{"Folder", "a folder"},
                                         OddFileCase{"Device", "a device"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WriteNameCase {
    const char* name;
    const char* file;
    bool unfinishedWrite;
};
class WriteNames : public testing::TestWithParam<WriteNameCase> {};

TEST_P(WriteNames, OnlyTheWritersOwnPatternCounts) {
    EXPECT_EQ(engine::IsUnfinishedWriteName(GetParam().file), GetParam().unfinishedWrite);
}

// A name counts when a base name and ".tmp." are followed by exactly three fields of digits, as
// 4242, 0 and 123456789 in the first case. The first field is the writer's process id and may not
// be 0; the second may.
INSTANTIATE_TEST_SUITE_P(
    Names, WriteNames,
    testing::Values(WriteNameCase{"Save", "autosave1.dat.tmp.4242.0.123456789", true},
                    WriteNameCase{"Settings", "settings.txt.tmp.7.12.5", true},
                    WriteNameCase{"TheSaveItself", "autosave1.dat", false},
                    WriteNameCase{"DashedName", "autosave1.dat.tmp-4242.0.1", false},
                    WriteNameCase{"TwoFields", "autosave1.dat.tmp.4242.0", false},
                    WriteNameCase{"FourFields", "autosave1.dat.tmp.4242.0.1.2", false},
                    WriteNameCase{"LettersInAField", "autosave1.dat.tmp.4242.x.1", false},
                    WriteNameCase{"EmptyField", "autosave1.dat.tmp.4242..1", false},
                    WriteNameCase{"NoBaseName", ".tmp.4242.0.1", false},
                    WriteNameCase{"ProcessZero", "a.dat.tmp.0.0.1", false},
                    WriteNameCase{"UsersOwnTmpFile", "notes.tmp.txt", false}),
    [](const auto& info) { return std::string(info.param.name); });

// A child process dies in the middle of a real save (the file-size limit kills it, as a power cut
// or a kill would), leaving the writer's temporary file.
std::string InterruptedWrite(const std::string& path) {
    const pid_t child = ::fork();
    if (child == 0) {
        // 4096 bytes are far less than the 1048576 written below, so the write cannot finish. The
        // limit is set in the child and leaves the test process alone.
        rlimit small{4096, 4096};
        ::setrlimit(RLIMIT_FSIZE, &small);
        // The default action ends the process. Were the signal ignored, the write would fail with
        // an error instead, and the writer would live on to handle it.
        std::signal(SIGXFSZ, SIG_DFL);
        engine::WriteFileAtomically(path, std::string(1 << 20, 'x'), nullptr);
        ::_exit(0);  // not reached: the write past the limit ends the process
    }
    // The child must be waited for: until then its id still belongs to a process, and the removal
    // test needs a writer that is gone.
    int status = 0;
    ::waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status));
    return std::to_string(child);
}

TEST(UnfinishedWrites, TheLeftoversOfDeadWritersAreRemovedAndNothingElse) {
    test::TempFolder folder;
    const std::string deadPid = InterruptedWrite(folder.Path("autosave1.dat"));
    // The leftover is looked up by listing the folder, since the test knows the process id in its
    // name but not the other fields.
    std::string leftover;
    for (const auto& e : std::filesystem::directory_iterator(folder.Path()))
        if (e.path().filename().string().find(".tmp.") != std::string::npos) leftover = e.path().filename().string();
    ASSERT_FALSE(leftover.empty()) << "the interrupted write left nothing";
    ASSERT_TRUE(engine::IsUnfinishedWriteName(leftover));

    // Fits the pattern, but carries this test's own process id: its writer is alive, so it must
    // stay.
    const std::string ours = "settings.txt.tmp." + std::to_string(::getpid()) + ".0.1";  // a write in progress
    folder.Write(ours, "x");
    folder.Write("autosave1.dat", "the save");
    folder.Write("notes.tmp.txt", "the player's");
    // Fits the pattern with a dead writer's id, yet is a folder, and only files are to be removed.
    std::filesystem::create_directory(folder.Path("old.dat.tmp." + deadPid + ".0.1"));

    test::LogCapture log;
    EXPECT_EQ(engine::RemoveUnfinishedWrites(folder.Path()), 1);
    EXPECT_FALSE(folder.Exists(leftover));
    EXPECT_TRUE(log.Contains("data folder: removed " + leftover));
    for (const std::string& kept : {ours, std::string("autosave1.dat"), std::string("notes.tmp.txt"),
                                   "old.dat.tmp." + deadPid + ".0.1"})
        EXPECT_TRUE(folder.Exists(kept)) << kept;
    EXPECT_EQ(folder.Read("autosave1.dat"), "the save");
}

TEST(FolderLocks, ASecondLockOnTheFolderIsRefusedUntilTheFirstIsGone) {
    test::TempFolder folder;
    {
        // Both locks are taken in one process, so the lock has to belong to the FolderLock object.
        // A lock owned by the process as a whole, as with plain fcntl record locks, would let the
        // second one through.
        engine::FolderLock first(folder.Path());
        ASSERT_EQ(first.GetState(), engine::FolderLock::State::Held) << first.Message();
        engine::FolderLock second(folder.Path());
        EXPECT_EQ(second.GetState(), engine::FolderLock::State::HeldByOther);
        EXPECT_EQ(second.Message(),
                  folder.Path() + " is in use by another running game (process " + std::to_string(::getpid()) + ")");
    }
    // Both earlier locks ended with the block above, so their destructors alone must have freed
    // the folder.
    engine::FolderLock again(folder.Path());
    EXPECT_EQ(again.GetState(), engine::FolderLock::State::Held);
}

// However the holder ends, even killed, the folder is free afterwards.
TEST(FolderLocks, AKilledHolderFreesTheFolder) {
    test::TempFolder folder;
    // Through this pipe the child reports that it has tried the lock; without it the parent could
    // look before the child got that far.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        // Held until the kill, as the child then only pauses. SIGKILL runs no destructors, so the
        // release must come from the system closing the dead process's files.
        engine::FolderLock lock(folder.Path());
        const char held = lock.GetState() == engine::FolderLock::State::Held ? 'y' : 'n';
        (void)!::write(ready[1], &held, 1);
        ::pause();
        ::_exit(0);
    }
    char held = 0;
    // Blocks until the child's byte arrives, so the check after it meets a lock that is already
    // held.
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    EXPECT_EQ(engine::FolderLock(folder.Path()).GetState(), engine::FolderLock::State::HeldByOther);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // Comes after waitpid, when the child is certain to have ended and its files are closed.
    EXPECT_EQ(engine::FolderLock(folder.Path()).GetState(), engine::FolderLock::State::Held);
}

TEST(FolderLocks, AMissingFolderCannotBeLocked) {
    test::TempFolder folder;
    engine::FolderLock lock(folder.Path("missing"));
    // Told apart from HeldByOther: nobody holds this folder, but its lock file cannot be opened
    // because the folder is not there, and locking does not create it.
    EXPECT_EQ(lock.GetState(), engine::FolderLock::State::Unavailable);
    EXPECT_NE(lock.Message().find("cannot open lock file " + folder.Path("missing") + "/lock"), std::string::npos)
        << lock.Message();
}

}  // namespace
