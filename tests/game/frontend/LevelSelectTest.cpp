// The save-slot screen as a player uses it: what each slot shows, continuing, a new game through
// the difficulty popup, erasing after the question, the focus by keyboard and pad, the sounds.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <vector>

#include "engine/backend/headless/HeadlessRunner.hpp"
#include "engine/gfx/Ui.hpp"
#include "engine/input/InputScript.hpp"
#include "game/buildings/WallController.hpp"
#include "game/frontend/ConfirmPopup.hpp"
#include "game/level/DifficultyController.hpp"
#include "game/level/GAMEController.hpp"
#include "game/level/StateReport.hpp"
#include "game/save/NrbfGameData.hpp"
#include "game/waves/WaveController.hpp"
#include "tests/game/frontend/SlotScreenFixture.hpp"

namespace {

using engine::Key;
using engine::PadControl;
using namespace std::chrono_literals;

// A null pointer counts as not shown, and so does an active object under an inactive parent.
bool Shown(const engine::GameObject* o) { return o && o->ActiveInHierarchy(); }

// One screen holds all three looks at once, so that a value or a note landing on the wrong card is
// noticed too.
TEST(LevelSelect, ShowsASavedAnEmptyAndADamagedSlot) {
    test::SlotScreen s;
    s.Save(1, test::SavedGame(23, 375, 1250, 24h + 2h + 5min, "24.12.2026 \n 14:05 PM"));
    // Slot 3: a record whose end was cut off, as a crash of an older version could leave it; its
    // checkpoints after waves 60 and 56 still read.
    std::vector<std::uint8_t> bytes = game::WriteGameData(test::SavedGame(61, 820, 96, 10h));
    // Cuts 45 bytes off the end, which leaves a file that starts like a real save but cannot be
    // read to its end.
    bytes.resize(bytes.size() - 45);
    s.folder.Write(s.File(3), std::string(bytes.begin(), bytes.end()));
    // The last argument is the checkpoint's number; without it the slot's own file is written.
    // Checkpoints 1 and 3 exist and 2 does not, so the numbers have a gap.
    s.Save(3, test::SavedGame(60, 640, 410, 9h + 40min, "01.01.2027 \n 09:30 AM"), 1);
    s.Save(3, test::SavedGame(56, 900, 20, 9h), 3);
    // Has to exist before Open, since the messages checked at the end are logged while the cards
    // are being filled.
    test::LogCapture log;
    s.Open();

    // Health counts out of 1000: 375 is 37.5 %, shown as 38. A save with 125 is shown as 12 % in
    // the state report test below, so an exact half goes to the even number.
    EXPECT_EQ(s.CardText(1, 0), "38 %");
    EXPECT_EQ(s.CardText(1, 1), "1250");
    EXPECT_EQ(s.CardText(1, 2), "Wave 23");
    // The played time was 26 hours and 5 minutes. Whole days drop out of the display, which leaves
    // 02:05.
    EXPECT_EQ(s.CardText(1, 3), "02:05");
    EXPECT_EQ(s.CardText(1, 4), "24.12.2026 \n 14:05 PM");
    EXPECT_TRUE(Shown(s.Card(1).loadData));
    EXPECT_FALSE(Shown(&s.Card(1).damagedNote->Object()));
    EXPECT_TRUE(Shown(&s.Screen().eraseButtons[0]->Object()));

    // No file at all makes a slot empty: the note takes the place of the values, and there is
    // nothing to erase.
    EXPECT_FALSE(Shown(s.Card(2).loadData));
    EXPECT_TRUE(Shown(s.Card(2).emptyNote));
    EXPECT_FALSE(Shown(&s.Screen().eraseButtons[1]->Object()));

    // What could be read, which is what continuing brings back: the newest checkpoint.
    EXPECT_TRUE(Shown(s.Card(3).loadData));
    // All five values come from checkpoint 1 (640 health, 410 gold, wave 60). Had the cut file
    // been used, the card would say 82 %, 96 gold and wave 61.
    EXPECT_EQ(s.CardText(3, 0), "64 %");
    EXPECT_EQ(s.CardText(3, 1), "410");
    EXPECT_EQ(s.CardText(3, 2), "Wave 60");
    EXPECT_EQ(s.CardText(3, 3), "09:40");
    EXPECT_EQ(s.CardText(3, 4), "01.01.2027 \n 09:30 AM");
    EXPECT_TRUE(Shown(&s.Card(3).damagedNote->Object()));
    EXPECT_EQ(s.Card(3).damagedNote->text, "damaged save");
    // The damaged card takes its own set of sprites, and the next line makes sure that the set
    // really differs from that of a good save.
    EXPECT_EQ(s.Card(3).sprites.normal, s.Screen().sprDamaged.normal);
    EXPECT_NE(s.Card(3).sprites.normal, s.Card(1).sprites.normal);
    EXPECT_TRUE(Shown(&s.Screen().eraseButtons[2]->Object()));  // a damaged slot can be erased
    EXPECT_TRUE(log.Contains("save slot 3: damaged save: ")) << "the damaged file is named in the log";
    EXPECT_TRUE(log.Contains("restores checkpoint 1 (wave 60)"));
}

// A slot with files that cannot be read is not an empty one: the card keeps its value fields,
// filled with question marks, and carries the damaged note.
TEST(LevelSelect, ADamagedSlotWithNothingReadableShowsUnknownValues) {
    test::SlotScreen s;
    s.folder.Write(s.File(2), "not a save");
    s.folder.Write(s.File(2, 2), "nor this");
    test::LogCapture log;
    s.Open();
    EXPECT_TRUE(Shown(s.Card(2).loadData));
    // Index 2 is left out of the loop because the wave's text keeps its word in front of the
    // question mark.
    for (int i : {0, 1, 3, 4}) EXPECT_EQ(s.CardText(2, i), "?") << i;
    EXPECT_EQ(s.CardText(2, 2), "Wave ?");
    EXPECT_TRUE(Shown(&s.Card(2).damagedNote->Object()));
    EXPECT_TRUE(log.Contains("continuing it starts a new game"));
}

// The name goes into the test's name, wave is the one stored in the save, and scene is the one
// that must be loaded for it.
struct ContinueCase {
    const char* name;
    int wave;
    const char* scene;
};
class ContinueSlot : public testing::TestWithParam<ContinueCase> {};

// Uses slot 2, which is not the focused one, so the stored slot number has to come from the card
// that was pressed.
TEST_P(ContinueSlot, LoadsTheLevelOfItsSeason) {
    const ContinueCase& c = GetParam();
    test::SlotScreen s;
    s.Save(2, test::SavedGame(c.wave));
    s.Open();
    s.Tap(Key::RightArrow);  // slot 2
    s.Tap(Key::Enter);
    // The loading panel opens first and the scene changes later; 0.6 seconds are enough for the
    // change.
    EXPECT_STREQ(s.Screen().OpenPanel(), "loading");
    EXPECT_EQ(s.settings.GetInt("saveFileId", 0), 2);
    s.Seconds(0.6);
    EXPECT_EQ(s.SceneName(), c.scene);
    // Stored at once, so that the level reads it whatever happens to this run afterwards.
    engine::Settings stored(s.folder.Path("settings.txt"));
    // A second Settings object reads the file from the disk. The check on s.settings above would
    // pass even if the number were held only in memory.
    stored.Load();
    EXPECT_EQ(stored.GetInt("saveFileId", 0), 2);
}

// Waves 58 and 59 stand on the two sides of the change of season: 58 still loads the summer level,
// 59 already the winter one.
INSTANTIATE_TEST_SUITE_P(Table, ContinueSlot,
                         testing::Values(ContinueCase{"Wave1", 1, "Level"},
                                         ContinueCase{"Wave58InSummer", 58, "Level"},
                                         ContinueCase{"Wave59InWinter", 59, "LevelWinter"},
                                         ContinueCase{"Wave99InWinter", 99, "LevelWinter"}),
                         [](const auto& i) { return std::string(i.param.name); });

// The expected wave and scene depend on the checkpoint alone, as the slot's own file is unreadable
// in every case.
struct DamagedCase {
    const char* name;
    int checkpointWave;  // 0: no checkpoint can be read
    const char* scene;
};
class ContinueDamaged : public testing::TestWithParam<DamagedCase> {};

// The slot's file and checkpoint 1 are both broken and checkpoint 2 does not exist. A readable
// checkpoint is therefore found only if the search goes on past the first failure and the gap to
// number 3.
TEST_P(ContinueDamaged, GoesToTheSeasonOfItsNewestReadableCheckpoint) {
    const DamagedCase& c = GetParam();
    test::SlotScreen s;
    s.folder.Write(s.File(1), "not a save");
    if (c.checkpointWave > 0) s.Save(1, test::SavedGame(c.checkpointWave), 3);
    s.folder.Write(s.File(1, 1), "broken too");
    s.Open();
    EXPECT_EQ(s.CardText(1, 2), c.checkpointWave > 0 ? "Wave " + std::to_string(c.checkpointWave) : "Wave ?");
    s.Tap(Key::Enter);
    s.Seconds(0.6);
    EXPECT_EQ(s.SceneName(), c.scene);
    EXPECT_EQ(s.settings.GetInt("saveFileId", 0), 1);
    // Never the half-read file: the checkpoint the card showed, or a new game in that slot.
    const auto* level = s.Scene().FindObjectOfType<game::GAMEController>();
    ASSERT_NE(level, nullptr);
    // The level names its source: "slot" for the slot's own file, "checkpoint 3" for that
    // checkpoint, "new" when nothing was restored.
    EXPECT_EQ(level->saves.restoredFrom, c.checkpointWave > 0 ? "checkpoint 3" : "new");
    // Without a checkpoint the expected wave is 0, which is also the wave a new game starts with,
    // so one comparison serves all the cases.
    EXPECT_EQ(level->waveC->waveId, c.checkpointWave);
}

// Wave 56 lies before the change of season at wave 59 and wave 66 after it. With nothing readable
// the game starts anew, and so in summer.
INSTANTIATE_TEST_SUITE_P(Table, ContinueDamaged,
                         testing::Values(DamagedCase{"NoCheckpoint", 0, "Level"},
                                         DamagedCase{"SummerCheckpoint", 56, "Level"},
                                         DamagedCase{"WinterCheckpoint", 66, "LevelWinter"}),
                         [](const auto& i) { return std::string(i.param.name); });

// The number is the one the level must end up with: 1 for Easy, 2 for Normal, 3 for Hard.
struct DifficultyCase {
    const char* name;
    std::vector<Key> keys;  // in the popup, after it opened on Normal
    int difficulty;
};
class NewGame : public testing::TestWithParam<DifficultyCase> {};

// Slot 1 holds a save and slot 2 does not, so Enter on slot 2 must open the popup where Enter on
// slot 1 would continue a game.
TEST_P(NewGame, StartsTheLevelAtTheChosenDifficulty) {
    const DifficultyCase& c = GetParam();
    test::SlotScreen s;
    s.Save(1, test::SavedGame(12));
    s.Open();
    s.Tap(Key::RightArrow);
    s.Tap(Key::Enter);  // slot 2 is empty: the difficulty comes first
    EXPECT_STREQ(s.Screen().OpenPanel(), "difficulty");
    EXPECT_EQ(s.Focused(), "Normal");
    EXPECT_FALSE(Shown(s.Screen().mainCanvasData));
    for (Key k : c.keys) s.Tap(k);
    s.Tap(Key::Enter);
    s.Seconds(0.6);
    ASSERT_EQ(s.SceneName(), "Level");
    const auto* level = s.Scene().FindObjectOfType<game::GAMEController>();
    ASSERT_NE(level, nullptr);
    // The choice has to outlive the change of scene: it was made in LoadLevel and is read here
    // from the controller of the level.
    EXPECT_EQ(level->difficulty, c.difficulty);
    EXPECT_EQ(level->saveFileNum, 2);
    EXPECT_EQ(s.settings.GetInt("saveFileId", 0), 2);
}

// An empty key list confirms the popup's first focus, which is Normal. The last case goes down and
// up before it moves right with D, and must end on Hard all the same.
INSTANTIATE_TEST_SUITE_P(
    Table, NewGame,
    testing::Values(DifficultyCase{"Easy", {Key::LeftArrow}, 1}, DifficultyCase{"Normal", {}, 2},
                    DifficultyCase{"Hard", {Key::RightArrow}, 3},
                    DifficultyCase{"HardAfterWandering", {Key::DownArrow, Key::UpArrow, Key::D}, 3}),
    [](const auto& i) { return std::string(i.param.name); });

// Slot 1 gets a different save, at wave 4, so that loading the wrong slot would show at once
// against the wave 10 expected from slot 3.
TEST(LevelSelect, ContinuingASlotRestoresItsKingdomInTheLevel) {
    test::SlotScreen s;
    game::GameData saved = test::SavedGame(10, 870, 345);
    saved.walllvl1 = 2;
    saved.wallhp1 = 150;
    s.Save(1, test::SavedGame(4));
    s.Save(3, saved);
    s.Open();
    s.Tap(Key::RightArrow);
    s.Tap(Key::RightArrow);
    s.Tap(Key::Enter);
    s.Seconds(0.6);
    ASSERT_EQ(s.SceneName(), "Level");
    const auto* level = s.Scene().FindObjectOfType<game::GAMEController>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(level->saveFileNum, 3);
    EXPECT_EQ(level->saves.restoredFrom, "slot");
    EXPECT_EQ(level->waveC->waveId, 10);
    EXPECT_EQ(level->coins, 345);
    EXPECT_EQ(level->health, 870);
    ASSERT_NE(level->walls[0], nullptr);
    // The save numbers its walls from 1 and the level's array from 0, so walllvl1 comes back as
    // the level of walls[0].
    EXPECT_EQ(level->walls[0]->level, 2);
}

TEST(LevelSelect, AContinuedGameKeepsItsSavedDifficulty) {
    test::SlotScreen s;
    game::GameData hard = test::SavedGame(7);
    // Differs from 2, the difficulty the popup starts on, so the save stands apart from a default
    // choice.
    hard.diffic = 3;
    s.Save(1, hard);
    s.Open();
    s.Tap(Key::Enter);
    s.Seconds(0.6);
    ASSERT_EQ(s.SceneName(), "Level");
    // The carrier brings no choice of its own into a continued game.
    EXPECT_EQ(s.Scene().FindObjectOfType<game::DifficultyController>(), nullptr);
}

// Escape in the popup goes back one step only: to the slots with the focus on the card it came
// from, not on to the main menu.
TEST(LevelSelect, BackingOutOfTheDifficultyPopupReturnsToTheSlots) {
    test::SlotScreen s;
    s.Open();
    s.Tap(Key::Enter);
    ASSERT_STREQ(s.Screen().OpenPanel(), "difficulty");
    s.Tap(Key::Escape);
    EXPECT_STREQ(s.Screen().OpenPanel(), "slots");
    EXPECT_TRUE(Shown(s.Screen().mainCanvasData));
    EXPECT_EQ(s.Focused(), "Slot1");
    EXPECT_EQ(s.SceneName(), "LoadLevel");
    // A scene change can come some time after the key press. Elsewhere the level is there within
    // 0.6 seconds, so a full second would bring out one that was still pending.
    s.Seconds(1);
    EXPECT_EQ(s.SceneName(), "LoadLevel");
}

// Each file gets its own wave, so no two are alike: the slots hold 11, 12 and 13, their first
// checkpoints 1, 2 and 3, their second ones 4, 5 and 6. A file swapped or copied between slots
// would change the comparison.
TEST(LevelSelect, ErasingSlot2LeavesSlots1And3Untouched) {
    test::SlotScreen s;
    for (int slot = 1; slot <= 3; ++slot) {
        s.Save(slot, test::SavedGame(10 + slot));
        s.Save(slot, test::SavedGame(slot), 1);
        s.Save(slot, test::SavedGame(3 + slot), 2);
    }
    s.Save(1, test::SavedGame(6), 3);  // slot 2 has no third checkpoint: nothing to delete there
    // Eight entries: two slots with four files each, where number 0 is the slot's own file. A
    // missing file is noted as "-", so one that appears or vanishes is caught as well as one that
    // changes.
    std::vector<std::string> before;
    for (int slot : {1, 3})
        for (int cp = 0; cp <= 3; ++cp)
            before.push_back(s.folder.Exists(s.File(slot, cp)) ? s.folder.Read(s.File(slot, cp)) : "-");
    s.Open();
    s.Tap(Key::RightArrow);
    s.Tap(Key::DownArrow);
    ASSERT_EQ(s.Focused(), "Erase2");
    s.Tap(Key::Enter);
    EXPECT_STREQ(s.Screen().OpenPanel(), "erase");
    EXPECT_EQ(s.Focused(), "No");  // the safe answer first
    // Holds the slot's number counted from 1 while the question is open; 0 means that no slot is
    // chosen.
    EXPECT_EQ(s.Screen().fileToErase, 2);
    // Game time stands still while the question is open, and either answer must set it going
    // again.
    EXPECT_EQ(s.engine.GetTime().Scale(), 0);
    s.Tap(Key::LeftArrow);
    ASSERT_EQ(s.Focused(), "Yes");
    s.Tap(Key::Enter);
    // The slot's file and all its checkpoints have to go. A checkpoint left behind could be
    // restored later and bring the erased kingdom back.
    for (int cp = 0; cp <= 3; ++cp) EXPECT_FALSE(s.folder.Exists(s.File(2, cp))) << cp;
    std::vector<std::string> after;
    for (int slot : {1, 3})
        for (int cp = 0; cp <= 3; ++cp)
            after.push_back(s.folder.Exists(s.File(slot, cp)) ? s.folder.Read(s.File(slot, cp)) : "-");
    EXPECT_EQ(after, before);
    EXPECT_EQ(s.engine.GetTime().Scale(), 1);
    // The screen is built again: slot 2 is empty now, the others as they were.
    s.Frames(3);
    // The name is the same before and after the rebuild, so it is the cards and the focus checked
    // below that show the new state.
    ASSERT_EQ(s.SceneName(), "LoadLevel");
    EXPECT_TRUE(Shown(s.Card(2).emptyNote));
    EXPECT_EQ(s.CardText(1, 2), "Wave 11");
    EXPECT_EQ(s.CardText(3, 2), "Wave 13");
    EXPECT_EQ(s.Focused(), "Slot1");
    // A new game in the erased slot starts in summer at the chosen difficulty.
    s.Tap(Key::RightArrow);
    // Enter opens the difficulty popup on Normal, the step right chooses Hard, and the second
    // Enter starts the game.
    s.Tap(Key::Enter);
    s.Tap(Key::RightArrow);
    s.Tap(Key::Enter);
    s.Seconds(0.6);
    ASSERT_EQ(s.SceneName(), "Level");
    // Hard, although the slot held another game a moment ago: nothing of the erased save may reach
    // the new one.
    EXPECT_EQ(s.Scene().FindObjectOfType<game::GAMEController>()->difficulty, 3);
}

// Escape answers the question with no. The file must stay the same byte for byte, and the pause,
// the chosen slot and the focus all have to be undone.
TEST(LevelSelect, KeepingTheSaveChangesNothing) {
    test::SlotScreen s;
    s.Save(1, test::SavedGame(5));
    const std::string bytes = s.folder.Read(s.File(1));
    s.Open();
    s.Tap(Key::DownArrow);
    s.Tap(Key::Enter);
    ASSERT_STREQ(s.Screen().OpenPanel(), "erase");
    // Forgets the sounds of the way here, so the single click counted below belongs to Escape.
    s.Hush();
    s.Tap(Key::Escape);
    EXPECT_STREQ(s.Screen().OpenPanel(), "slots");
    EXPECT_EQ(s.folder.Read(s.File(1)), bytes);
    EXPECT_EQ(s.engine.GetTime().Scale(), 1);
    EXPECT_EQ(s.Screen().fileToErase, 0);
    EXPECT_EQ(s.Focused(), "Slot1");
    EXPECT_EQ(s.Played("ui_click"), 1);
    // Gives a late rebuild or change of scene the time to show itself.
    s.Frames(30);
    EXPECT_EQ(s.SceneName(), "LoadLevel");
}

// The focus from the first slot after a list of presses; slot 1 holds a save (so it has an erase
// button), slot 2 is empty, slot 3 holds a save.
struct FocusCase {
    const char* name;
    std::vector<Key> keys;
    // The test plays both lists, keys first; each row below fills just one of them.
    std::vector<PadControl> pad;  // used when keys is empty
    const char* focused;
};
class SlotFocus : public testing::TestWithParam<FocusCase> {};

// The order of the files matters: the saves are written before Open, because which erase buttons
// exist decides where the focus can go.
TEST_P(SlotFocus, MovesAsTheCardsAndButtonsStand) {
    const FocusCase& c = GetParam();
    test::SlotScreen s;
    s.Save(1, test::SavedGame(4));
    s.Save(3, test::SavedGame(9));
    s.Open();
    ASSERT_EQ(s.Focused(), "Slot1");
    for (Key k : c.keys) s.Tap(k);
    for (PadControl p : c.pad) s.Pad(p);
    EXPECT_EQ(s.Focused(), c.focused);
}

// Slot 2 is empty and has no erase button: down from it leads straight to Back, and right from
// Erase1 jumps to Erase3. Back remembers where it was entered from, so up returns to Slot2 in one
// row and to Erase1 in another. At both ends the focus stays put and does not wrap around.
INSTANTIATE_TEST_SUITE_P(
    Table, SlotFocus,
    testing::Values(
        FocusCase{"RightToSlot2", {Key::RightArrow}, {}, "Slot2"},
        FocusCase{"RightStopsAtSlot3", {Key::RightArrow, Key::RightArrow, Key::RightArrow}, {}, "Slot3"},
        FocusCase{"LeftStopsAtSlot1", {Key::LeftArrow}, {}, "Slot1"},
        FocusCase{"DownToTheEraseButton", {Key::DownArrow}, {}, "Erase1"},
        FocusCase{"DownFromAnEmptySlotToBack", {Key::RightArrow, Key::DownArrow}, {}, "Back"},
        FocusCase{"EraseButtonsSkipTheEmptySlot", {Key::DownArrow, Key::RightArrow}, {}, "Erase3"},
        FocusCase{
            "UpFromBackToTheSlotItCameFrom", {Key::RightArrow, Key::DownArrow, Key::UpArrow}, {}, "Slot2"},
        FocusCase{"UpFromBackToTheEraseButton", {Key::DownArrow, Key::DownArrow, Key::UpArrow}, {}, "Erase1"},
        FocusCase{"WasdMoves", {Key::D, Key::D, Key::S}, {}, "Erase3"},
        FocusCase{
            "PadDpad", {}, {PadControl::DpadRight, PadControl::DpadRight, PadControl::DpadDown}, "Erase3"},
        FocusCase{
            "PadDpadBack", {}, {PadControl::DpadRight, PadControl::DpadDown, PadControl::DpadUp}, "Slot2"}),
    [](const auto& i) { return std::string(i.param.name); });

// The south button does what Enter does and the east button what Escape does. Each is tried on a
// screen of its own, since the first one leaves for the level.
TEST(LevelSelect, ThePadPlaysAndGoesBack) {
    test::SlotScreen s;
    s.Save(1, test::SavedGame(3));
    s.Open();
    s.Pad(PadControl::ButtonSouth);
    s.Seconds(0.6);
    EXPECT_EQ(s.SceneName(), "Level");
    test::SlotScreen back;
    back.Open();
    back.Pad(PadControl::ButtonEast);
    back.Frames(2);
    EXPECT_EQ(back.SceneName(), "MainMenu");
}

TEST(LevelSelect, MovingTheFocusHighlightsAndPressingClicks) {
    test::SlotScreen s;
    s.Save(1, test::SavedGame(3));
    s.Open();
    // The counts below add up from the last Hush, so whatever opening the screen played must be
    // cleared first.
    s.Hush();
    s.Tap(Key::RightArrow);
    EXPECT_EQ(s.Played("ui_highlight"), 1);
    EXPECT_EQ(s.Played("ui_click"), 0);
    s.Tap(Key::RightArrow);
    s.Tap(Key::RightArrow);  // nowhere further: no sound
    // Still two after three presses: the first went to slot 2, the second to slot 3, and the third
    // had nowhere to go.
    EXPECT_EQ(s.Played("ui_highlight"), 2);
    s.Hush();
    s.Tap(Key::Enter);  // the difficulty popup; its focus is set by the screen, not announced
    EXPECT_EQ(s.Played("ui_click"), 1);
    EXPECT_EQ(s.Played("ui_highlight"), 0);
    s.Tap(Key::LeftArrow);
    EXPECT_EQ(s.Played("ui_highlight"), 1);
    s.Hush();
    s.Tap(Key::Escape);
    s.Tap(Key::Escape);  // out of the popup, then back to the menu
    // One click for each Escape: the first closes the popup, the second leaves the screen.
    EXPECT_EQ(s.Played("ui_click"), 2);
    s.Frames(2);
    EXPECT_EQ(s.SceneName(), "MainMenu");
}

// The mixer keeps a list of the clips that were stopped. The menu track must be missing from it
// while the loading screen is up and be in it once the level is there.
TEST(LevelSelect, TheMenuMusicPlaysUntilTheLevelLoads) {
    test::SlotScreen s;
    s.Save(1, test::SavedGame(3));
    s.Open();
    EXPECT_EQ(s.Played("music/menu"), 1);
    s.Tap(Key::Enter);
    s.Frames(6);  // the loading screen is up; the music goes on under it
    EXPECT_TRUE(std::find(s.mixer.stopped.begin(), s.mixer.stopped.end(), "music/menu") ==
                s.mixer.stopped.end());
    s.Seconds(0.6);
    ASSERT_EQ(s.SceneName(), "Level");
    EXPECT_TRUE(std::find(s.mixer.stopped.begin(), s.mixer.stopped.end(), "music/menu") !=
                s.mixer.stopped.end());
}

// Feeds pointer events straight to a UiSystem. The points are taken from the card's rectangle on
// the same canvas, so the test holds wherever the card stands.
TEST(LevelSelect, TheMouseOverAButtonHighlightsIt) {
    test::SlotScreen s;
    s.Open();
    s.Hush();
    const engine::UiCanvas canvas;
    engine::Button& card = s.Card(2).Get<engine::Button>();
    const engine::UiRect r = card.Rect(canvas);
    engine::UiSystem ui;
    using T = engine::InputEvent::Type;
    ui.Process(s.Scene(), {{T::PointerMove, engine::MOUSE_POINTER, r.x + 20, r.y + 20}}, canvas);
    s.Frames(2);
    EXPECT_EQ(s.Played("ui_highlight"), 1);
    // Slot 2 is empty here, and its card must show the highlighted picture of the set sprState1.
    EXPECT_EQ(card.sprite, s.Screen().sprState1.highlighted);
    // Moves ten units on within the same card. The sound belongs to entering a button, so it must
    // not play again.
    ui.Process(s.Scene(), {{T::PointerMove, engine::MOUSE_POINTER, r.x + 30, r.y + 30}}, canvas);
    s.Frames(2);
    EXPECT_EQ(s.Played("ui_highlight"), 1);  // still over the same one
    // A click on the card asks for the difficulty, as Enter does.
    ui.Process(s.Scene(), {{T::PointerDown, engine::MOUSE_POINTER, r.x + 30, r.y + 30}}, canvas);
    // The press and the release go to the same UiSystem at the same point, which together make one
    // click on the card.
    ui.Process(s.Scene(), {{T::PointerUp, engine::MOUSE_POINTER, r.x + 30, r.y + 30}}, canvas);
    s.Frames(1);
    EXPECT_STREQ(s.Screen().OpenPanel(), "difficulty");
}

// Plays the example script that lies in the source tree, so a change to its keys or times, or to
// the menus it walks through, can fail this test.
TEST(LevelSelect, AnInputScriptPlaysFromTheMenuIntoANewGame) {
    test::SlotScreen s;
    s.runtime.script = engine::InputScript::Load(std::string(HTV_SOURCE_DIR) + "/scripts/examples/new-game-in-slot-2.txt");
    ASSERT_TRUE(s.runtime.script.has_value());
    // Starts in the main menu and not with Open, because the script finds its own way to the
    // slots.
    s.engine.LoadScene("MainMenu");
    // Stops in the middle of the script, with the popup open and Hard focused but not yet
    // confirmed; the second run goes on from there with the same engine.
    engine::RunHeadless(s.engine, 1.8);
    nlohmann::json report = game::BuildStateReport(s.engine);
    EXPECT_EQ(report["scene"], "LoadLevel");
    EXPECT_EQ(report["menu"]["panel"], "difficulty");
    EXPECT_EQ(report["menu"]["focus"], "Hard");
    engine::RunHeadless(s.engine, 2.2);
    report = game::BuildStateReport(s.engine);
    EXPECT_EQ(report["scene"], "Level");
    EXPECT_EQ(report["difficulty"], 3);
    EXPECT_EQ(report["saveSlot"], 2);
    EXPECT_EQ(s.settings.GetInt("saveFileId", 0), 2);
}

// Reads the report while the erase question for slot 3 is open, so the panel, the focus and the
// chosen slot all differ from what they are when the screen opens.
TEST(LevelSelect, TheStateReportNamesThePanelTheFocusAndTheSlots) {
    test::SlotScreen s;
    s.Save(3, test::SavedGame(40, 125, 77));
    s.Open();
    s.Tap(Key::RightArrow);
    s.Tap(Key::RightArrow);
    s.Tap(Key::DownArrow);
    s.Tap(Key::Enter);
    const nlohmann::json report = game::BuildStateReport(s.engine);
    ASSERT_TRUE(report.contains("menu"));
    const nlohmann::json& menu = report["menu"];
    EXPECT_EQ(menu["panel"], "erase");
    EXPECT_EQ(menu["focus"], "No");
    // Slots count from 1 here, but the list below counts from 0: slots[2] describes this same
    // slot.
    EXPECT_EQ(menu["fileToErase"], 3);
    ASSERT_EQ(menu["slots"].size(), 3u);
    EXPECT_EQ(menu["slots"][0]["look"], "empty");
    EXPECT_EQ(menu["slots"][2]["look"], "saved");
    // 125 of 1000 is 12.5 %, and the half goes to the even 12.
    EXPECT_EQ(menu["slots"][2]["life"], "12 %");
    EXPECT_EQ(menu["slots"][2]["gold"], "77");
    EXPECT_EQ(menu["slots"][2]["wave"], "Wave 40");
}

}  // namespace
