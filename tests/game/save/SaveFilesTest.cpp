// Slot file names and the safe replacement of a save.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "game/save/NrbfGameData.hpp"
#include "game/save/SaveFiles.hpp"

namespace game {
namespace {

namespace fs = std::filesystem;

// Tests how saves reach the disk and come back: slot paths, replacing a file as a whole, bounded
// reading, and the record functions that add encoding and decoding on top. Tests that touch files
// run in a fresh temporary folder of their own, which TearDown removes. Several of them store a
// good file first, provoke a failure, then check the message and that the old content is still
// there.
TEST(SaveFilesTest, SlotPathsNameTheMainFileAndThreeCheckpoints) {
    EXPECT_EQ(SlotPath("/data", 1), "/data/autosave1.dat");
    EXPECT_EQ(SlotPath("/data", 2, 1), "/data/autosave2_1.dat");
    EXPECT_EQ(SlotPath("/data", 3, 2), "/data/autosave3_2.dat");
    EXPECT_EQ(SlotPath("/data", 3, 3), "/data/autosave3_3.dat");
    EXPECT_EQ(SlotPath("/data", 10, 0), "/data/autosave10.dat");
}

class SaveFolderTest : public testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the six X in place, so the buffer must be writable and the folder's
        // name is known only after the call.
        std::string pattern = (fs::temp_directory_path() / "savefiles-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        m_folder = pattern;
    }
    void TearDown() override { fs::remove_all(m_folder); }

    std::string Path(const char* name) const { return (m_folder / name).string(); }
    static std::vector<std::uint8_t> Bytes(std::size_t n, std::uint8_t fill) { return std::vector<std::uint8_t>(n, fill); }
    // A file that cannot be opened reads as empty here, so a lost save shows as a mismatch with
    // the expected bytes.
    static std::vector<std::uint8_t> Contents(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(m_folder)) names.push_back(e.path().filename().string());
        // directory_iterator gives no fixed order.
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path m_folder;
};

TEST_F(SaveFolderTest, WriteReplacesTheFileAndLeavesNothingElse) {
    const std::string path = Path("autosave1.dat");
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, Bytes(100, 1), &error)) << error;
    // Shorter than the first content: writing over the old file without cutting it would leave 90
    // bytes of 1 behind.
    ASSERT_TRUE(WriteFileAtomically(path, Bytes(10, 2), &error)) << error;
    EXPECT_EQ(Contents(path), Bytes(10, 2));
    EXPECT_EQ(Entries(), std::vector<std::string>{"autosave1.dat"});
}

// Root ignores permissions, so the failure is provoked with a file-size limit: writing the new save
// fails half-way, as on a full disk.
TEST_F(SaveFolderTest, AFailedWriteLeavesTheOldSaveIntact) {
    const std::string path = Path("autosave1.dat");
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, Bytes(100, 1), &error)) << error;

    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Crossing the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write return an error instead.
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    // Only the soft limit drops, so an ordinary user can raise it again. 512 of the 4096 bytes fit
    // before writing fails.
    small.rlim_cur = 512;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    const bool wrote = WriteFileAtomically(path, Bytes(4096, 2), &error);
    // Restored before the checks, because the limit covers the whole process, including a log file
    // its output may go to.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    EXPECT_FALSE(wrote);
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_EQ(Contents(path), Bytes(100, 1));
    EXPECT_EQ(Entries(), std::vector<std::string>{"autosave1.dat"});
}

TEST_F(SaveFolderTest, AFolderInTheWayOrAMissingFolderFailsCleanly) {
    const std::string inTheWay = Path("autosave2.dat");
    fs::create_directory(inTheWay);
    // Gives the folder content whose survival can be checked below.
    std::ofstream(inTheWay + "/keep") << "x";
    std::string error;
    EXPECT_FALSE(WriteFileAtomically(inTheWay, Bytes(10, 3), &error));
    EXPECT_NE(error.find("cannot replace " + inTheWay), std::string::npos) << error;
    EXPECT_TRUE(fs::exists(inTheWay + "/keep"));
    EXPECT_EQ(Entries(), std::vector<std::string>{"autosave2.dat"});

    error.clear();
    EXPECT_FALSE(WriteFileAtomically(Path("missing/autosave1.dat"), Bytes(10, 3), &error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

TEST_F(SaveFolderTest, ReadingIsBoundedAndSaysWhy) {
    const std::string path = Path("autosave1.dat");
    std::string error;
    ASSERT_TRUE(WriteFileAtomically(path, Bytes(64, 5), &error)) << error;
    EXPECT_EQ(ReadFileBounded(path, 64, &error), Bytes(64, 5));

    // The limit is inclusive: 64 bytes pass at 64 and fail at 63.
    EXPECT_EQ(ReadFileBounded(path, 63, &error), std::nullopt);
    EXPECT_NE(error.find("file size 64 exceeds the limit of 63 bytes"), std::string::npos) << error;

    bool missing = false;
    EXPECT_EQ(ReadFileBounded(Path("none.dat"), 64, &error, &missing), std::nullopt);
    EXPECT_TRUE(missing);

    // missing is still true from the call before, so the check below needs the function to reset
    // it: something that exists but is no file does not count as missing.
    EXPECT_EQ(ReadFileBounded(m_folder.string(), 64, &error, &missing), std::nullopt);
    EXPECT_FALSE(missing);
    EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

// A named pipe in a slot's place (nobody writing to it) is refused at once instead of hanging the
// save-slot screen.
TEST_F(SaveFolderTest, ANamedPipeAtASlotIsRefusedWithoutWaiting) {
    const std::string path = SlotPath(m_folder.string(), 2);
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    ::alarm(10);  // a read that waits ends the test as a failure
    std::string error;
    // Starts as the wrong answer, so the call has to set it.
    bool missing = true;
    EXPECT_EQ(ReadGameDataFile(path, &error, &missing), std::nullopt);
    ::alarm(0);
    EXPECT_FALSE(missing);
    EXPECT_EQ(error, "cannot read " + path + ": not a regular file (a named pipe)");
}

TEST_F(SaveFolderTest, RecordFilesRoundTripAndABrokenOneNamesItsPath) {
    const std::string path = Path("autosave3.dat");
    GameData data;
    data.wave = 23;
    data.soldiersPosX = "20.5,31.25";
    std::string error;
    ASSERT_TRUE(WriteGameDataFile(path, data, &error)) << error;
    EXPECT_EQ(ReadGameDataFile(path, &error), data);

    std::vector<std::uint8_t> broken = WriteGameData(data);
    broken.resize(broken.size() / 2);
    // WriteGameDataFile takes a whole record, so the cut bytes go through the plain file writer.
    ASSERT_TRUE(WriteFileAtomically(path, broken, &error));
    EXPECT_EQ(ReadGameDataFile(path, &error), std::nullopt);
    EXPECT_NE(error.find("cannot load " + path + ": at byte"), std::string::npos) << error;
}

TEST_F(SaveFolderTest, ARecordTooLargeToLoadIsNotWritten) {
    const std::string path = Path("autosave1.dat");
    std::string error;
    ASSERT_TRUE(WriteGameDataFile(path, GameData{}, &error)) << error;
    GameData huge;
    // This text alone fills the limit, so the names and other values around it push the record
    // over.
    huge.villagers = std::string(MAX_SAVE_FILE_BYTES, '1');
    EXPECT_FALSE(WriteGameDataFile(path, huge, &error));
    EXPECT_NE(error.find("more than the"), std::string::npos) << error;
    // The refusal leaves the file as it was: the first, default record still loads.
    EXPECT_EQ(ReadGameDataFile(path, &error), GameData{});
}

}  // namespace
}  // namespace game
