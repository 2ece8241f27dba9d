// The game killed (SIGKILL) at random moments while it saves: every slot file and checkpoint is
// always a whole record, the one before or the one being written, never a part of one.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <random>

#include "engine/core/Files.hpp"
#include "game/save/NrbfGameData.hpp"
#include "tests/game/save/SavedLevel.hpp"

namespace game {
namespace {

constexpr int KILLS = 200;

TEST(KilledSave, EverySlotFileIsAWholeRecordAfterAKillDuringSaving) {
    test::TempFolder folder;
    test::SavedLevel saved(folder.Path());
    GAMEController& gc = saved.Start(1);
    for (int i = 0; i < 6; ++i) gc.SetSoldier(i % 3, 30.0f + float(i), 0, 2, 0);
    // The slot and both checkpoints the loop below writes exist before it starts.
    for (int wave : {3, 6}) {
        gc.waveC->waveId = wave;
        gc.coins = 100;
        gc.SaveData();
    }
    const std::string paths[] = {SlotPath(folder.Path(), 1), SlotPath(folder.Path(), 1, 2), SlotPath(folder.Path(), 1, 3)};
    std::mt19937 dice(13);
    int cutShort = 0;  // kills that left a write unfinished: they landed inside one
    for (int kill = 0; kill < KILLS; ++kill) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // Wave ends as fast as the disk takes them, alternating two kingdoms and the checkpoints.
            for (int n = 0;; ++n) {
                gc.coins = n % 2 ? 111.0f : 222.0f;
                gc.waveC->waveId = n % 2 ? 3 : 6;
                gc.SaveData();
            }
        }
        ::usleep(useconds_t(std::uniform_int_distribution<int>(0, 4000)(dice)));
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status));
        for (const std::string& path : paths) {
            std::string error;
            const std::optional<GameData> d = ReadGameDataFile(path, &error);
            ASSERT_TRUE(d) << "kill " << kill << ": " << error;
            EXPECT_TRUE(d->coins == 100 || d->coins == 111 || d->coins == 222) << path;
            // Whole: the file is exactly the record it reads as, written again.
            const std::vector<std::uint8_t> bytes = WriteGameData(*d);
            EXPECT_EQ(std::filesystem::file_size(path), bytes.size()) << path;
        }
        cutShort += engine::RemoveUnfinishedWrites(folder.Path());
    }
    // What the kills left behind is cleared as the game clears it at start; only saves remain.
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder.Path())) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"autosave1.dat", "autosave1_2.dat", "autosave1_3.dat"}));
    RecordProperty("killsInsideAWrite", cutShort);
    std::printf("%d kills, %d of them inside a write\n", KILLS, cutShort);
    EXPECT_GT(cutShort, 0) << "no kill landed inside a write: the test did not test anything";
}

}  // namespace
}  // namespace game
