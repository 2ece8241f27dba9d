// The slots as the save-slot screen reads and erases them.
#include <gtest/gtest.h>

#include "game/save/SaveFiles.hpp"
#include "game/save/SaveSlots.hpp"
#include "tests/support/TempFolder.hpp"

namespace game {
namespace {

// Checks what a slot offers when its main file and up to three checkpoints are present, absent or
// cut short. RecordAtWave makes a record recognisable by its wave, Save and Damage bring the files
// into the wanted state, and the tests then read the slot through ReadSlot or ReadSlotSummary, or
// clear it with EraseSlot. Reading falls back from a damaged main file to a checkpoint, and
// without one the summary can still report members found before the cut.
GameData RecordAtWave(int wave) {
    GameData d;
    d.wave = wave;
    d.waveReached = wave + 1;
    d.life = 125;
    d.coins = 42;
    d.playedTime = TimeSpanTicks(std::chrono::hours(26) + std::chrono::minutes(5));
    d.lastSaveTime = "24.12.2026 \n 03:12 AM";
    return d;
}

class SaveSlotsTest : public testing::Test {
protected:
    // Checkpoint 0 is the main file. A failed assertion leaves only this helper, and the calling
    // test runs on.
    void Save(int slot, int checkpoint, const GameData& d) {
        std::string error;
        ASSERT_TRUE(WriteGameDataFile(SlotPath(folder.Path(), slot, checkpoint), d, &error)) << error;
    }
    void Damage(int slot, int checkpoint) {
        // TempFolder takes names relative to itself, so the folder and the slash are dropped,
        // leaving autosave2_3.dat for slot 2, checkpoint 3.
        const std::string name = SlotPath(folder.Path(), slot, checkpoint).substr(folder.Path().size() + 1);
        const std::string bytes = folder.Read(name);
        folder.Write(name, bytes.substr(0, bytes.size() / 2));  // cut short, as by a failing disk
    }
    test::TempFolder folder;
};

TEST_F(SaveSlotsTest, AnEmptySlotHasNothingAndASavedOneItsMembers) {
    Save(1, 0, RecordAtWave(12));
    const SlotSummary empty = ReadSlotSummary(folder.Path(), 2);
    EXPECT_FALSE(empty.exists);
    EXPECT_FALSE(empty.hasRecord);
    EXPECT_FALSE(SlotExists(folder.Path(), 2));

    const SlotSummary saved = ReadSlotSummary(folder.Path(), 1);
    EXPECT_TRUE(saved.exists);
    EXPECT_FALSE(saved.damaged);
    ASSERT_TRUE(saved.hasRecord);
    EXPECT_EQ(saved.wave, 12);
    EXPECT_EQ(saved.life, 125);
    EXPECT_EQ(saved.coins, 42);
    EXPECT_EQ(saved.playedTime, RecordAtWave(12).playedTime);
    EXPECT_EQ(saved.lastSaveTime, RecordAtWave(12).lastSaveTime);
}

TEST_F(SaveSlotsTest, ADamagedSlotContinuesFromItsNewestReadableCheckpoint) {
    Save(2, 0, RecordAtWave(17));
    Save(2, 1, RecordAtWave(10));
    Save(2, 2, RecordAtWave(13));
    Save(2, 3, RecordAtWave(16));
    Damage(2, 0);
    Damage(2, 3);  // the newest checkpoint is damaged too: wave 13 is the newest that reads
    const SlotContents contents = ReadSlot(folder.Path(), 2);
    EXPECT_TRUE(contents.exists);
    EXPECT_TRUE(contents.damaged);
    // The error stays that of the main file even though a checkpoint supplies the record.
    EXPECT_NE(contents.error.find("autosave2.dat"), std::string::npos) << contents.error;
    ASSERT_TRUE(contents.record);
    // Checkpoints 1 and 2 both read, and 2 wins with wave 13 over 10; here the higher number is
    // also the higher wave.
    EXPECT_EQ(contents.record->wave, 13);
    EXPECT_EQ(contents.fromCheckpoint, 2);

    const SlotSummary summary = ReadSlotSummary(folder.Path(), 2);
    EXPECT_TRUE(summary.damaged);
    EXPECT_TRUE(summary.hasRecord);
    EXPECT_EQ(summary.wave, 13);
}

TEST_F(SaveSlotsTest, ADamagedSlotShowsWhatItsOwnFileStillHolds) {
    GameData d = RecordAtWave(21);
    d.barackslvl = 3;
    Save(1, 0, d);
    const std::string bytes = folder.Read("autosave1.dat");
    // The stream ends with waveReached, kids and skull_cnt at four bytes each and one end byte, 13
    // in all. Losing 10 leaves three of the four bytes of waveReached.
    folder.Write("autosave1.dat", bytes.substr(0, bytes.size() - 10));  // cut inside waveReached
    SlotSummary summary = ReadSlotSummary(folder.Path(), 1);
    EXPECT_TRUE(summary.damaged);
    EXPECT_FALSE(summary.hasRecord) << "no checkpoint to continue from";
    ASSERT_TRUE(summary.damagedPart);
    // These tell which members were read; without them a lost value could not be told from a saved
    // zero.
    EXPECT_TRUE(summary.damagedPart->life && summary.damagedPart->coins && summary.damagedPart->wave &&
                summary.damagedPart->playedTime && summary.damagedPart->lastSaveTime);
    EXPECT_EQ(summary.damagedPart->record.wave, 21);
    EXPECT_EQ(summary.damagedPart->record.life, 125);
    EXPECT_EQ(summary.damagedPart->record.lastSaveTime, d.lastSaveTime);
    EXPECT_EQ(summary.damagedPart->record.barackslvl, 3);
    // The saved value was 22; its three remaining bytes are not used, and the member keeps its
    // default.
    EXPECT_EQ(summary.damagedPart->record.waveReached, 0) << "cut off: fresh";

    // Cut before the members the screen shows (they come late in the stream), after the buildings.
    folder.Write("autosave1.dat", bytes.substr(0, bytes.size() - 100));
    // The lost 100 bytes reach back to the start of skillViking. life, coins and wave come after
    // it and are gone, while barackslvl lies earlier and survives.
    summary = ReadSlotSummary(folder.Path(), 1);
    ASSERT_TRUE(summary.damagedPart);
    EXPECT_FALSE(summary.damagedPart->life || summary.damagedPart->coins || summary.damagedPart->wave);
    EXPECT_EQ(summary.damagedPart->record.barackslvl, 3);

    folder.Write("autosave1.dat", "garbage");
    summary = ReadSlotSummary(folder.Path(), 1);
    EXPECT_TRUE(summary.damaged);
    // Bytes that do not even start like a record give no partial one, so damaged can be set with
    // nothing to show.
    EXPECT_FALSE(summary.damagedPart);
    EXPECT_FALSE(ReadSlotSummary(folder.Path(), 2).damagedPart) << "an empty slot is not damaged";
}

TEST_F(SaveSlotsTest, ADamagedSlotWithoutReadableCheckpointsIsANewGame) {
    Save(3, 0, RecordAtWave(4));
    Save(3, 2, RecordAtWave(3));
    Damage(3, 0);
    Damage(3, 2);
    const SlotContents contents = ReadSlot(folder.Path(), 3);
    // The slot still counts as existing, so exists alone does not tell whether there is a game to
    // load; record does.
    EXPECT_TRUE(contents.exists);
    EXPECT_TRUE(contents.damaged);
    EXPECT_FALSE(contents.record);
    EXPECT_EQ(contents.fromCheckpoint, 0);
    EXPECT_FALSE(ReadSlotSummary(folder.Path(), 3).hasRecord);
}

TEST_F(SaveSlotsTest, ErasingSlotTwoRemovesItsFilesAndLeavesOneAndThree) {
    // The wave encodes the place, such as 32 for slot 3, checkpoint 2, so a file that was swapped
    // or overwritten shows in the check below.
    for (int slot = 1; slot <= 3; ++slot)
        for (int checkpoint = 0; checkpoint <= 3; ++checkpoint)
            if (!(slot == 2 && checkpoint == 1)) Save(slot, checkpoint, RecordAtWave(slot * 10 + checkpoint));
    folder.Write("settings.txt", "saveFileId\ti\t2\n");
    std::string error;
    EXPECT_TRUE(EraseSlot(folder.Path(), 2, &error)) << error;  // its "_1.dat" never existed
    for (int checkpoint = 0; checkpoint <= 3; ++checkpoint) {
        EXPECT_FALSE(folder.Exists("autosave2" + std::string(checkpoint ? "_" + std::to_string(checkpoint) : "") + ".dat"));
        for (int slot : {1, 3}) {
            std::string readError;
            const auto record = ReadGameDataFile(SlotPath(folder.Path(), slot, checkpoint), &readError);
            ASSERT_TRUE(record) << readError;
            EXPECT_EQ(record->wave, slot * 10 + checkpoint);
        }
    }
    EXPECT_TRUE(folder.Exists("settings.txt"));
    // The files are already gone by now, so a missing file must count as erased.
    EXPECT_TRUE(EraseSlot(folder.Path(), 2, &error)) << "erasing an empty slot is no failure";
}

TEST_F(SaveSlotsTest, AFolderInThePlaceOfASlotFileIsNotErasedAndSaysSo) {
    // The folder is empty, so a removal that also takes empty folders would succeed here and
    // report no failure.
    std::filesystem::create_directory(folder.Path("autosave1.dat"));
    Save(1, 2, RecordAtWave(3));
    std::string error;
    EXPECT_FALSE(EraseSlot(folder.Path(), 1, &error));
    EXPECT_NE(error.find("cannot erase"), std::string::npos) << error;
    EXPECT_FALSE(folder.Exists("autosave1_2.dat")) << "the rest is still erased";
}

}  // namespace
}  // namespace game
