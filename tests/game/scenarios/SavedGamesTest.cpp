// Whole games saved and continued, as a player does it across runs: the example script plays four
// waves in slot 2, a second run continues the slot, a third loses the next wave.
#include <algorithm>
#include <gtest/gtest.h>

#include "engine/backend/headless/HeadlessRunner.hpp"
#include "game/level/StateReport.hpp"
#include "game/save/LevelSave.hpp"
#include "game/save/NumberText.hpp"
#include "tests/game/save/SavedLevel.hpp"

namespace {

// One run of the game on a save folder that outlives it: Play starts the level in slot 2, lets it
// run and returns the state report. The first test chains three such runs, where only the slot's
// file passes from one to the next, and compares reports, hashes and file bytes. The second test
// stays within one SavedLevel and goes from a won wave through the cutscene back into the level.
struct SlotRun {
    explicit SlotRun(const std::string& folder) : saved(folder) { saved.tutorials = true; }  // as a player starts it
    // The script is attached after Start has loaded and started the level. With a null script the
    // level just runs on without input for the given time.
    nlohmann::json Play(const char* script, double seconds) {
        saved.Start(2);
        if (script) {
            saved.level.runtime.script =
                engine::InputScript::Load(std::string(HTV_SOURCE_DIR) + "/scripts/examples/" + script);
            EXPECT_TRUE(saved.level.runtime.script.has_value()) << script;
        }
        saved.level.RunGame(seconds);
        return game::BuildStateReport(saved.level.engine);
    }
    test::SavedLevel saved;
};

std::string SlotBytes(const test::TempFolder& folder) { return folder.Read("autosave2.dat"); }

TEST(SavedGames, FourWavesInSlotTwoContinueAsTheyWereAndALostFifthWaveWritesNothing) {
    test::TempFolder folder;
    nlohmann::json first;
    {
        // The block ends this run before the next begins, so the second run can know the first
        // only through the folder.
        SlotRun run(folder.Path());
        first = run.Play("four-waves-saved-in-slot-2.txt", 315);
    }
    ASSERT_EQ(first["scene"], "Level");
    EXPECT_EQ(first["saveSlot"], 2);
    EXPECT_EQ(first["wave"], 4);
    EXPECT_EQ(first["waveReached"], 5);
    ASSERT_TRUE(first["lastSave"].is_object());
    EXPECT_EQ(first["lastSave"]["wave"], 4);
    EXPECT_TRUE(first["lastSave"]["ok"]);
    const std::string saved = SlotBytes(folder);
    ASSERT_FALSE(saved.empty());

    {
        SlotRun run(folder.Path());
        const nlohmann::json second = run.Play(nullptr, 0.5);
        EXPECT_EQ(second["restoredFrom"], "slot");
        // Two separate checks: the record read is the one last saved, and the live level, gathered
        // again after half a second, still hashes to the same value.
        EXPECT_EQ(second["restoredStateHash"], first["lastSave"]["stateHash"]);
        EXPECT_EQ(second["stateHash"], first["lastSave"]["stateHash"]) << "nothing has moved yet";
        EXPECT_EQ(second["gold"], first["gold"]);
        EXPECT_EQ(second["units"].size(), first["units"].size());
        EXPECT_EQ(second["wave"], 4);
        EXPECT_TRUE(second["betweenWaves"]);
    }

    SlotRun third(folder.Path());
    third.Play(nullptr, 0.5);
    game::GAMEController& gc = third.saved.Level();
    // The restored level stands between waves 4 and 5, so this opens wave 5, which the save
    // already counts as reached.
    gc.waveC->SetNextWave();
    ASSERT_EQ(gc.waveC->waveId, 5);
    // The argument is an amount taken from the life, not a new value: one more than what is left
    // brings the kingdom down.
    gc.SetHealth(gc.health + 1);
    third.saved.level.Seconds(1);
    EXPECT_EQ(third.saved.level.Scene().Name(), "GameOver");
    EXPECT_EQ(SlotBytes(folder), saved) << "waveReached 5: the game over writes nothing";
}

// After the first cutscene the level continues from the save of wave 10, not as a new game.
TEST(SavedGames, TheCutscenesContinueGoesOnFromWaveTen) {
    // Here one engine lives through level, cutscene and level again, so restoredFrom and the hash
    // below are what show that the state came from the file.
    test::TempFolder folder;
    test::SavedLevel saved(folder.Path());
    game::GAMEController& level = saved.Start(2);
    // A single archer gives the restored level something to prove itself by: a new game wouldn't
    // have the one counted at the end.
    level.SetArcher(0, 40, 0, 2, 0);
    // SetNextWave moves on by one, so 9 leads straight to wave 10 without playing the earlier
    // ones.
    level.waveC->waveId = 9;
    level.waveC->SetNextWave();
    ASSERT_EQ(level.waveC->waveId, 10);
    // The wave's last enemy falls: the income, the save and, a few seconds on, the cutscene.
    ASSERT_GT(level.waveC->enemyCnt, 0);
    // The count is copied first, so there is one call for each enemy present at the start,
    // whatever the calls do to enemyCnt.
    for (int left = level.waveC->enemyCnt; left > 0; --left) level.waveC->DestroyEnemy();
    ASSERT_FALSE(level.waveC->WaveRunning());
    saved.level.Seconds(6);
    ASSERT_EQ(saved.level.Scene().Name(), "Cutscene1") << "scale " << saved.level.engine.GetTime().Scale() << " wave " << level.waveC->waveId;
    std::string error;
    // Read while the cutscene is showing, before the level loads again, so the record is the one
    // the continued level is then measured against.
    const std::optional<game::GameData> record = game::ReadGameDataFile(folder.Path("autosave2.dat"), &error);
    ASSERT_TRUE(record) << error;
    EXPECT_EQ(record->wave, 10);
    saved.level.Tap(engine::Key::Escape);  // skips the story
    saved.level.Seconds(0.6);
    ASSERT_EQ(saved.level.Scene().Name(), "Level");
    game::GAMEController& gc = saved.Level();
    EXPECT_EQ(gc.waveC->waveId, 10);
    EXPECT_EQ(gc.waveReached, 11);
    EXPECT_EQ(gc.saves.restoredFrom, "slot");
    EXPECT_EQ(gc.archers.size(), 1u);
    EXPECT_EQ(gc.coins, record->coins) << "the wave's income was paid before the save";
    EXPECT_EQ(game::HashText(gc.saves.restoredStateHash), game::HashText(game::StateHash(*record)));
}

}  // namespace
