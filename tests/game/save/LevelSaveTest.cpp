// What the level writes at a wave end and at a game over, and what it rebuilds from a slot.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <clocale>
#include <csignal>

#include "engine/gfx/Ui.hpp"
#include "game/allies/FarmerController.hpp"
#include "game/save/GameDataText.hpp"
#include "game/save/LevelSave.hpp"
#include "game/save/NumberText.hpp"
#include "tests/game/save/LateKingdom.hpp"
#include "tests/game/save/SavedLevel.hpp"
#include "tests/support/CaseName.hpp"

namespace game {
namespace {

// The folder outlives the levels a test opens on it, so a second SavedLevel on the same path reads
// what the first one wrote, as a continue would. Tests also place records in it by hand through
// Write, before a level starts.
class LevelSaveTest : public testing::Test {
protected:
    std::string Slot(int slot, int checkpoint = 0) const { return SlotPath(folder.Path(), slot, checkpoint); }
    // An ASSERT cannot be used in a function that returns a value, so a file that cannot be read
    // is reported as a failure and a fresh record is handed back for the comparisons that follow.
    GameData Read(int slot, int checkpoint = 0) const {
        std::string error;
        std::optional<GameData> d = ReadGameDataFile(Slot(slot, checkpoint), &error);
        EXPECT_TRUE(d) << error;
        return d.value_or(GameData{});
    }
    // The ASSERT leaves this helper alone: after a failed write the calling test is marked failed
    // but still runs on.
    void Write(int slot, int checkpoint, const GameData& d) const {
        std::string error;
        ASSERT_TRUE(WriteGameDataFile(Slot(slot, checkpoint), d, &error)) << error;
    }
    // TempFolder reads by a name relative to itself, so the folder path and the one separator
    // after it are cut off the full slot path.
    std::string Bytes(int slot, int checkpoint = 0) const {
        return folder.Read(Slot(slot, checkpoint).substr(folder.Path().size() + 1));
    }
    test::TempFolder folder;
};

// The coins follow from the wave, so records of different waves also differ in gold: wave 13 gives
// 113. Life is above zero so that a level continued from the record does not begin with a fallen
// kingdom.
GameData Record(int wave, int waveReached) {
    GameData d;
    d.wave = wave;
    d.waveReached = waveReached;
    d.life = 1000;
    d.coins = float(100 + wave);
    d.diffic = 2;
    return d;
}

// ---- the regular save ------------------------------------------------------------------------

TEST_F(LevelSaveTest, AWaveEndWritesTheSlotAndEveryThirdWaveACheckpoint) {
    test::SavedLevel saved(folder.Path());
    GAMEController& gc = saved.Start(2);
    for (int wave : {1, 2, 3, 6, 10}) {
        gc.waveC->waveId = wave;
        gc.coins = float(wave * 10);
        gc.SaveData();
        EXPECT_EQ(Read(2).wave, wave);
        EXPECT_EQ(Read(2).waveReached, wave + 1);
        EXPECT_EQ(Read(2).coins, float(wave * 10));
        EXPECT_TRUE(saved.saveFolder.path == folder.Path());
    }
    // The checkpoints are reused in turn: wave 3 goes to number 2, wave 6 to number 3 and wave 10
    // to number 1. Each still holds its own wave after the later saves, so a wave end may not
    // touch the other checkpoints.
    EXPECT_EQ(Read(2, 2).wave, 3);
    EXPECT_EQ(Read(2, 3).wave, 6);
    EXPECT_EQ(Read(2, 1).wave, 10);
    EXPECT_FALSE(folder.Exists("autosave1.dat"));
    EXPECT_FALSE(folder.Exists("autosave3.dat"));
    ASSERT_TRUE(Read(2).lastSaveTime);
    // The date takes ten characters, so the separator has to begin at index 10.
    EXPECT_EQ(Read(2).lastSaveTime->find(" \n "), 10u) << *Read(2).lastSaveTime;  // "dd.MM.yyyy \n HH:mm tt"
    EXPECT_GE(Read(2).playedTime, std::chrono::seconds(10));  // the level started "10 s ago"
    EXPECT_TRUE(gc.saves.lastSave.ok);
    EXPECT_EQ(gc.saves.lastSave.wave, 10);
}

// The save is reached through EndWave here and not by calling SaveData directly. The two waits
// bracket the limit: after 2.4 seconds the indicator is still on, and after 2.6 in total it is
// off.
TEST_F(LevelSaveTest, TheWaveControllersWaveEndSavesAndShowsTheIndicatorForTwoAndAHalfSeconds) {
    test::SavedLevel saved(folder.Path());
    GAMEController& gc = saved.Start(1);
    ASSERT_NE(gc.saveAnim, nullptr);
    gc.waveC->waveId = 1;
    gc.waveC->EndWave();
    EXPECT_EQ(Read(1).wave, 1);
    EXPECT_TRUE(gc.saveAnim->ActiveSelf());
    saved.level.Seconds(2.4);
    EXPECT_TRUE(gc.saveAnim->ActiveSelf());
    saved.level.Seconds(0.2);
    EXPECT_FALSE(gc.saveAnim->ActiveSelf());
}

// The empty string must also load as a list of no entries. Split into one blank entry instead, it
// would stop the restore or add a soldier.
TEST_F(LevelSaveTest, NoFootSoldiersWriteEmptyListsAndLoadNone) {
    test::SavedLevel saved(folder.Path());
    saved.Start(1);
    saved.Level().waveC->waveId = 1;
    saved.Level().SaveData();
    const GameData d = Read(1);
    for (const OptionalText* list : {&d.soldiersLevel, &d.soldiersPosX, &d.soldiersHP, &d.soldiersAction})
        EXPECT_EQ(*list, std::optional<std::string>("")) << "an empty list is the empty string, not unset";
    EXPECT_EQ(d.balistaPos, std::nullopt) << "no archer written: balistaPos stays unset";
    test::SavedLevel again(folder.Path());
    EXPECT_EQ(again.Start(1).infantries.size(), 0u);
}

// Under a German locale the C library prints and parses 20.5 as 20,5. The comma also separates
// list entries, so number text that followed the locale would turn one position into two entries
// and shift every unit after it.
class DecimalCommaSaveTest : public LevelSaveTest {
protected:
    void SetUp() override {
        // Systems spell the locale name differently, so the first one that setlocale accepts is
        // used.
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "de_DE"})
            if (std::setlocale(LC_ALL, name) != nullptr) return;
        GTEST_SKIP() << "no German locale installed (generate de_DE.UTF-8 to run this test)";
    }
    // setlocale changes the whole process, so the C locale is put back for the tests that run
    // afterwards.
    void TearDown() override { std::setlocale(LC_ALL, "C"); }
};

TEST_F(DecimalCommaSaveTest, SoldiersOfLevelsOneAndThreeKeepThePointAndComeBack) {
    test::SavedLevel saved(folder.Path());
    GAMEController& gc = saved.Start(3);
    Soldier* a = gc.SetSoldier(0, 20.5f, 0, 2, 0);
    Soldier* b = gc.SetSoldier(2, 31.25f, 0, 2, 0);
    a->health = 40;
    b->health = 75.5f;
    gc.waveC->waveId = 4;
    gc.SaveData();
    const GameData d = Read(3);
    EXPECT_EQ(d.soldiersLevel, "1,3");
    EXPECT_EQ(d.soldiersPosX, "20.5,31.25");
    EXPECT_EQ(d.soldiersHP, "40,75.5");
    EXPECT_EQ(d.soldiersAction, "2,2");

    // The second level starts under the same locale, so parsing is checked as well as writing.
    // Soldier types 0 and 2 were saved as levels 1 and 3 and must come back as those levels.
    test::SavedLevel again(folder.Path());
    GAMEController& restored = again.Start(3);
    ASSERT_EQ(restored.infantries.size(), 2u);
    EXPECT_EQ(restored.infantries[0]->level, 1);
    EXPECT_EQ(restored.infantries[0]->Object().Position().x, 20.5f);
    EXPECT_EQ(restored.infantries[0]->health, 40);
    EXPECT_EQ(restored.infantries[1]->level, 3);
    EXPECT_EQ(restored.infantries[1]->Object().Position().x, 31.25f);
    EXPECT_EQ(restored.infantries[1]->health, 75.5f);
    EXPECT_EQ(restored.infantries[1]->action, 2);
}

// The same index in each list means the same unit, so a dead unit has to be skipped in all of them
// at once. Of soldier types 0, 1 and 3 the middle one is dead, which leaves levels 1,4 at 30,32.
// Of the archers, type 1 and the ballista remain as levels 2,3, and balistaPos keeps a 0 for the
// plain archer so that the 2 stays with the ballista.
TEST_F(LevelSaveTest, ADeadUnitIsLeftOutOfAllItsListsAndTheRestStayAligned) {
    test::SavedLevel saved(folder.Path());
    GAMEController& gc = saved.Start(1);
    gc.SetSoldier(0, 30, 0, 2, 0);
    gc.SetSoldier(1, 31, 0, 2, 0)->health = 0;  // falling this moment, still listed
    gc.SetSoldier(3, 32, 0, 2, 0)->health = 50;
    gc.SetArcher(0, 40, 0, 2, 0)->health = 0;
    gc.SetArcher(1, 41, 0, 3, 0)->health = 12.5f;
    Soldier* ballista = gc.SetArcher(2, 42, 0, 2, 0);
    ballista->balistaPos = 2;
    gc.waveC->waveId = 1;
    gc.SaveData();
    const GameData d = Read(1);
    EXPECT_EQ(d.soldiersLevel, "1,4");
    EXPECT_EQ(d.soldiersPosX, "30,32");
    // The first soldier keeps the hit points it was made with, so the expected text is formatted
    // from the live unit.
    EXPECT_EQ(d.soldiersHP, FormatFloat(gc.infantries[0]->health) + ",50");
    EXPECT_EQ(d.archersLevel, "2,3");
    EXPECT_EQ(d.archersPosX, "41,42");
    EXPECT_EQ(d.archersHP, "12.5," + FormatFloat(ballista->health));
    EXPECT_EQ(d.archersAction, "3,2");
    EXPECT_EQ(d.balistaPos, "0,2");
}

// A full disk: every attempt fails, the old save stays readable, and each failure is logged.
TEST_F(LevelSaveTest, AFullDiskLeavesTheOldSlotReadableAfterThreeLoggedAttempts) {
    test::SavedLevel saved(folder.Path());
    GAMEController& gc = saved.Start(2);
    gc.waveC->waveId = 7;
    gc.SaveData();
    const std::string before = Bytes(2);
    gc.waveC->waveId = 8;
    gc.coins = 999;

    // A file size limit plays the full disk. Going past it raises SIGXFSZ, which by default ends
    // the process, so the signal is ignored and the write returns an error that the save code can
    // handle.
    rlimit old{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit small = old;
    small.rlim_cur = 64;  // smaller than any record
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    test::LogLines log;
    gc.SaveData();
    // The limit holds for every file this process writes, so it is lifted before the checks and
    // before other tests write anything.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);

    // SaveData was called once under the limit, so the three attempts, each with its own error
    // line, all happen inside that call.
    EXPECT_EQ(log.Count("ERROR: "), 3);
    EXPECT_EQ(gc.saves.lastSave.attempts, 3);
    EXPECT_FALSE(gc.saves.lastSave.ok);
    EXPECT_EQ(gc.saveRetry, 0) << "a third failure in a row starts the count again";
    EXPECT_EQ(Bytes(2), before);
    EXPECT_EQ(Read(2).wave, 7);
}

// ---- the game-over save ----------------------------------------------------------------------

struct GameOverCase {
    const char* name;
    int slotWave, slotWaveReached;  // the slot as the last wave end left it
    int waveReached;                // when the kingdom falls
    int expectWave, expectWaveReached;  // the slot afterwards
};

// LevelSaveTest already derives from testing::Test, so the parameter comes in through
// WithParamInterface. TestWithParam would bring in a second Test base.
class GameOverSave : public LevelSaveTest, public testing::WithParamInterface<GameOverCase> {};

// The slot and all three checkpoints are written by hand, with waves 10, 13 and 6 in checkpoints
// 1, 2 and 3, so each case shows which one the game over picks.
TEST_P(GameOverSave, TheSlotFallsBackToTheCheckpointAndKeepsTheHighestWave) {
    const GameOverCase& c = GetParam();
    Write(1, 0, Record(c.slotWave, c.slotWaveReached));
    Write(1, 1, Record(10, 11));
    Write(1, 2, Record(13, 14));
    Write(1, 3, Record(6, 7));
    test::SavedLevel saved(folder.Path());
    GAMEController& gc = saved.Start(1);
    gc.waveReached = c.waveReached;
    // The argument is the damage, so one point more than the remaining health brings the kingdom
    // down whatever the restored life was. The slot is read right after this call, before any
    // frame runs: the save must be complete when SetHealth returns, while the change to the
    // GameOver scene may take up to a second.
    gc.SetHealth(gc.health + 1);  // the emperor's last blow
    EXPECT_EQ(Read(1).wave, c.expectWave);
    EXPECT_EQ(Read(1).waveReached, c.expectWaveReached);
    saved.level.Seconds(1);
    EXPECT_EQ(saved.level.Scene().Name(), "GameOver");
}

// The newest checkpoint is not simply taken. A kingdom lost at wave 14 goes back to wave 10
// although a wave 13 checkpoint exists, and one lost at wave 16 goes back to 13. The slot keeps
// the higher waveReached, 14 in the first case, and not the 11 stored in the checkpoint. A loss at
// wave 3 leaves the slot at wave 2.
INSTANTIATE_TEST_SUITE_P(
    Table, GameOverSave,
    testing::Values(GameOverCase{"LostAtWave3NothingWritten", 2, 3, 3, 2, 3},
                    GameOverCase{"LostAtWave14BackToWave10", 13, 14, 14, 10, 14},
                    GameOverCase{"LostAtWave12After14BackToWave10Again", 11, 14, 14, 10, 14},
                    GameOverCase{"LostAtWave16BackToWave13", 15, 16, 16, 13, 16}),
    test::CaseName{});

// A loss at wave 16 falls back to checkpoint 2, as in the table above, and here that file is
// unreadable. The slot must not be touched before the checkpoint has been read, or the player
// would lose both.
TEST_F(LevelSaveTest, AGameOverWithoutItsCheckpointLeavesTheSlotAsItWas) {
    Write(2, 0, Record(15, 16));
    folder.Write("autosave2_2.dat", "not a save");
    const std::string before = Bytes(2);
    test::SavedLevel saved(folder.Path());
    GAMEController& gc = saved.Start(2);
    // The log is caught from here on, after the level has started, so the single error counted
    // below belongs to the game over.
    test::LogLines log;
    gc.SetHealth(gc.health + 1);
    EXPECT_EQ(Bytes(2), before);
    EXPECT_EQ(log.Count("ERROR: "), 1);
    EXPECT_EQ(log.Count("is left as it was"), 1);
    std::filesystem::remove(Slot(2, 2));
    gc.SetHealth(1);  // missing altogether: the same
    EXPECT_EQ(Bytes(2), before);
}

// A new slot saved after wave 4, continued and lost in wave 5: nothing is written, byte for byte.
TEST_F(LevelSaveTest, LosingTheWaveAfterAContinuedWaveFourLeavesTheSlotByteForByte) {
    {
        test::SavedLevel first(folder.Path());
        GAMEController& gc = first.Start(2);
        // Passing wave 3 also writes checkpoint 2, so a checkpoint does exist when the kingdom
        // falls in wave 5. The slot must stay at wave 4 all the same.
        for (int wave = 1; wave <= 4; ++wave) {
            gc.waveC->waveId = wave;
            gc.SaveData();
        }
    }
    const std::string saved = Bytes(2);
    test::SavedLevel again(folder.Path());
    GAMEController& gc = again.Start(2);
    EXPECT_EQ(gc.waveC->waveId, 4);
    EXPECT_EQ(gc.waveReached, 5);
    gc.waveC->SetNextWave();
    EXPECT_EQ(gc.waveC->waveId, 5);
    gc.SetHealth(gc.health + 1);
    again.level.Seconds(1);
    EXPECT_EQ(again.level.Scene().Name(), "GameOver");
    EXPECT_EQ(Bytes(2), saved);
}

// ---- loading ---------------------------------------------------------------------------------

TEST_F(LevelSaveTest, LifeGoldAndTheZeroRulesComeBack) {
    GameData d = Record(7, 8);
    d.life = 432.5f;
    d.coins = 77.25f;
    d.bonusCoinsNextWave = 0;
    d.barackslvl = 4;
    d.kids = 0;
    d.bonusSpears = 0;
    d.bonusSoldiersHP = 0;
    d.bonusWallHP = 1.2f;
    Write(1, 0, d);
    test::SavedLevel saved(folder.Path());
    GAMEController& gc = saved.Start(1);
    EXPECT_EQ(gc.health, 432.5f);
    EXPECT_EQ(gc.coins, 77.25f);
    EXPECT_EQ(gc.moreCoinsNextWave, 6);
    ASSERT_NE(gc.incomeText, nullptr);
    EXPECT_EQ(gc.incomeText->text, "+6");
    EXPECT_EQ(gc.barracks->level, 3);
    EXPECT_EQ(gc.kidArchers, 1);
    EXPECT_EQ(gc.spearsWithBonus, 1);
    EXPECT_EQ(gc.moreSoldiersHP, 1.0f);
    EXPECT_EQ(gc.moreWallHP, 1.2f);
    EXPECT_EQ(gc.waveC->waveId, 7);
    EXPECT_EQ(gc.difficulty, 2);

    // Slot 3 has no file, so this level starts a new game, whose income of 4 must not be mixed up
    // with the 6 that a continued record with a 0 gets.
    test::SavedLevel fresh(folder.Path());
    EXPECT_EQ(fresh.Start(3).moreCoinsNextWave, 4) << "a brand-new game starts with income 4";
    EXPECT_EQ(fresh.Level().coins, 30);
}

// Soldiers are made one at a time from the entries at the same index. Indexes 0 and 1 are
// complete, while index 2 has a level but no position, so the restore stops there and the two
// soldiers already made stay. The archers and the skull count come later in the restore and keep
// their starting values.
TEST_F(LevelSaveTest, AShortListStopsTheRestoreThereWithAnErrorAndTheLevelGoesOn) {
    GameData d = Record(5, 6);
    d.barackslvl = 2;
    d.soldiersLevel = "1,2,2";
    d.soldiersPosX = "30,31";  // one entry short
    d.soldiersHP = "20,30,40";
    d.soldiersAction = "2,2,2";
    d.archersLevel = "1";
    d.archersPosX = "40";
    d.archersHP = "25";
    d.archersAction = "2";
    d.balistaPos = "0";
    d.skull_cnt = 4;
    Write(1, 0, d);
    // The log has to be caught before the level starts, because the restore and its error happen
    // inside Start.
    test::LogLines log;
    test::SavedLevel saved(folder.Path());
    GAMEController& gc = saved.Start(1);
    EXPECT_EQ(log.Count("ERROR: cannot load soldiersPosX"), 1);
    EXPECT_EQ(gc.barracks->level, 2) << "restored before the failure";
    EXPECT_EQ(gc.infantries.size(), 2u) << "the soldiers before the short entry";
    EXPECT_EQ(gc.archers.size(), 0u) << "nothing after the failure";
    EXPECT_EQ(gc.skullCnt, 0);
    saved.level.Seconds(1);
    EXPECT_EQ(saved.level.Scene().Name(), "Level");
}

TEST_F(LevelSaveTest, AMalformedListEntryIsAnErrorToo) {
    GameData d = Record(5, 6);
    d.villagers = "1,x";
    d.villagersActions = "0,0";
    Write(1, 0, d);
    test::LogLines log;
    test::SavedLevel saved(folder.Path());
    saved.Start(1);
    EXPECT_EQ(log.Count("ERROR: cannot load villagers"), 1);
}

// The three entries differ in their action alone: 1 comes back as a soldier at the barracks, 2 as
// an archer at the archery range, and 0 stays a villager. The record therefore needs a house, a
// barracks and an archery range. In the birth check, 5 is the wave of the record.
TEST_F(LevelSaveTest, VillagersOnTheirWayToTrainArriveAtThisVillagesBarracksAndArcheryRange) {
    GameData d = Record(5, 6);
    d.house1lvl = 1;
    d.barackslvl = 1;
    d.archerylvl = 1;
    d.villagers = "1,1,1";
    d.villagersActions = "1,2,0";
    Write(1, 0, d);
    test::SavedLevel saved(folder.Path());
    GAMEController& gc = saved.Start(1);
    ASSERT_EQ(gc.infantries.size(), 1u);
    ASSERT_EQ(gc.archers.size(), 1u);
    EXPECT_EQ(gc.infantries[0]->Object().Position().x, gc.barracks->Object().Position().x);
    EXPECT_EQ(gc.archers[0]->Object().Position().x, gc.archery->Object().Position().x);
    EXPECT_EQ(gc.villagers.size(), 1u);
    EXPECT_EQ(gc.houses[0]->farmerBorn, 5 + 3) << "a restored villager moves its house's next birth";
}

// The fallback goes by the wave inside the checkpoints and not by their numbers: checkpoint 2
// holds wave 13 and wins over checkpoint 1 with wave 10.
TEST_F(LevelSaveTest, ADamagedSlotContinuesFromItsNewestCheckpointOrAsANewGame) {
    Write(1, 0, Record(14, 15));
    Write(1, 1, Record(10, 11));
    Write(1, 2, Record(13, 14));
    // The bytes are read before the file is written again, so the slot ends up as the first 100
    // bytes of its own record.
    folder.Write("autosave1.dat", Bytes(1).substr(0, 100));
    test::LogLines log;
    {
        test::SavedLevel saved(folder.Path());
        GAMEController& gc = saved.Start(1);
        EXPECT_EQ(gc.waveC->waveId, 13);
        EXPECT_EQ(gc.saves.restoredFrom, "checkpoint 2");
        EXPECT_EQ(log.Count("ERROR: "), 1);
    }
    // With both checkpoints gone, the cut slot file is all that is left, and the level must start
    // as a new game at wave 0 with 30 coins.
    std::filesystem::remove(Slot(1, 1));
    std::filesystem::remove(Slot(1, 2));
    test::SavedLevel saved(folder.Path());
    GAMEController& gc = saved.Start(1);
    EXPECT_EQ(gc.waveC->waveId, 0);
    EXPECT_EQ(gc.coins, 30);
    EXPECT_EQ(gc.saves.restoredFrom, "new");
    gc.waveC->waveId = 1;
    gc.SaveData();
    EXPECT_EQ(Read(1).wave, 1) << "the new game's first wave end replaces the damaged file";
}

// ---- the round trip --------------------------------------------------------------------------

// Save, quit, continue: a late game with every kind of building and unit comes back the same.
TEST_F(LevelSaveTest, SaveQuitContinueGivesTheSameStateHashForALateGame) {
    std::uint64_t savedHash = 0;
    GameData savedRecord;
    {
        test::SavedLevel first(folder.Path());
        GAMEController& gc = first.Start(2);
        test::BuildLateKingdom(gc);
        gc.SaveData();
        ASSERT_TRUE(gc.saves.lastSave.ok);
        savedHash = gc.saves.lastSave.stateHash;
        EXPECT_EQ(savedHash, LiveStateHash(gc)) << "nothing moved between the save and the hash";
        savedRecord = Read(2);
    }
    EXPECT_EQ(SplitList(*savedRecord.villagers).size(), 8u);
    // The three lists add up to 30: 13 soldiers and the warrior, 12 archers and 2 ballistas, and 2
    // gladiators.
    EXPECT_EQ(SplitList(*savedRecord.soldiersLevel).size() + SplitList(*savedRecord.archersLevel).size() +
                  SplitList(*savedRecord.gladiatorsHP).size(),
              30u);

    test::SavedLevel second(folder.Path());
    // The hook is set through the function given to Start, so that it is in place when the
    // restored gladiators are made. They are built by the same helper as in the first level, which
    // keeps both kingdoms comparable.
    GAMEController& gc = second.Start(2, [](GAMEController& level) {
        level.saves.createGladiatorOnStart = [&level](const RestoredGladiator& g) {
            test::AddStandInGladiator(level, g.x, g.health);
        };
    });
    EXPECT_EQ(gc.saves.restoredFrom, "slot");
    EXPECT_EQ(HashText(gc.saves.restoredStateHash), HashText(savedHash));
    EXPECT_EQ(gc.infantries.size(), 14u);
    EXPECT_EQ(gc.archers.size(), 14u);
    EXPECT_EQ(gc.balistasCnt, 2);
    EXPECT_EQ(gc.gladiators.size(), 2u);
    EXPECT_EQ(gc.villagers.size(), 8u);
    EXPECT_EQ(gc.towers[3]->level, 5);
    EXPECT_EQ(gc.blacksmithLvl, 3);
    EXPECT_EQ(gc.kidArchers, 3);
    // Member by member, the restored kingdom says what the save said; only the errands have gone
    // on since the restore (the ballista away from its post rolls there, the villagers go to mend
    // the walls).
    GameData now = GatherKingdom(gc);
    // These two members depend on the clock and not on the kingdom, so they are taken from the
    // save before the comparison.
    now.playedTime = savedRecord.playedTime;
    now.lastSaveTime = savedRecord.lastSaveTime;
    for (const MemberInfo& m : GameDataMembers()) {
        // The vilWave search leaves out six members in one go, from house1vilWave to
        // house6vilWave. The other two are left out by their exact names, so soldiersAction is
        // still compared.
        if (m.name.find("vilWave") == std::string_view::npos && m.name != "villagersActions" && m.name != "archersAction") {
            EXPECT_EQ(FormatMemberValue(now, m), FormatMemberValue(savedRecord, m)) << m.name;
        }
    }
}

// The arena takes the restored gladiators: each stands at its saved x with its saved hit points,
// listed in order, and none is left waiting.
TEST_F(LevelSaveTest, TheArenaMakesTheRestoredGladiatorsWhereAndAsTheyWere) {
    GameData d = Record(5, 6);
    d.gladiatorsPosX = "70,71.5";
    d.gladiatorsHP = "80,60.5";
    Write(1, 0, d);
    test::SavedLevel saved(folder.Path());
    GAMEController& gc = saved.Start(1);
    EXPECT_TRUE(gc.saves.pendingGladiators.empty());
    ASSERT_EQ(gc.gladiators.size(), 2u);
    EXPECT_EQ(gc.gladiators[1]->Object().Position().x, 71.5f);
    EXPECT_EQ(gc.gladiators[1]->health, 60.5f);
    EXPECT_EQ(gc.gladiators[0]->health, 80);
}

}  // namespace
}  // namespace game
