/*
 * Plays the story scenes with key taps and simulated seconds, and checks the panels on show, the
 * music sounding and the scene each story leads to. Tests that start directly in a story go
 * through Story, which looks up the manager, objects and voices anew on each call because the
 * scene changes under it. Tests about continuing a game use SavedLevel on a temporary folder
 * instead: they write the slot from a running level, load the story over it, skip, and read the
 * level that comes up. Waits are chosen around the 0.4 s loading screen, so changing that delay
 * means changing them too.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/gfx/SpriteRenderer.hpp"
#include "engine/gfx/Ui.hpp"
#include "game/frontend/CutsceneManager.hpp"
#include "game/save/LevelSave.hpp"
#include "game/waves/WaveTimeController.hpp"
#include "tests/game/save/SavedLevel.hpp"
#include "tests/support/LevelFixture.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

using engine::Key;

// A story scene driven as a player would, with what the player sees and hears.
class Story {
public:
    explicit Story(const std::string& scene) : level(5, scene.c_str()) { level.Frames(1); }
    // Valid only while a story scene is up, since the result is dereferenced unchecked; read what
    // is needed before the village or the menu loads.
    game::CutsceneManager& Manager() { return *level.Scene().FindObjectOfType<game::CutsceneManager>(); }
    std::string Scene() { return level.Scene().Name(); }
    // Asks for voices in the mixer at this moment and matches the whole clip name, so a clip that
    // has ended or was stopped does not count.
    bool Sounding(const std::string& clip) {
        for (const auto& v : level.runtime.Mixer().Voices())
            if (v.clipName == clip) return true;
        return false;
    }
    // False both for an object that is not found and for one that is inactive or has an inactive
    // parent. A false result alone does not prove that the object exists.
    bool Shown(const char* object) {
        const engine::GameObject* o = level.Scene().Find(object);
        return o && o->ActiveInHierarchy();
    }
    test::LevelFixture level;
};

struct StoryCase {
    const char* name;
    int number;
    const char* level;
};
class StoryEnd : public testing::TestWithParam<StoryCase> {};

// Skipping shows the loading screen, and 0.4 s later the village the story continues in.
TEST_P(StoryEnd, SkippingLoadsItsVillageAfterTheLoadingScreen) {
    const StoryCase& c = GetParam();
    Story story("Cutscene" + std::to_string(c.number));
    ASSERT_EQ(story.Manager().cutsceneNum, c.number);
    story.level.Tap(Key::Escape);
    EXPECT_TRUE(story.Shown("LoadingScreen"));
    EXPECT_EQ(story.Scene(), "Cutscene" + std::to_string(c.number));
    // 0.3 s falls short of the 0.4 s delay, and the further 0.2 s makes 0.5 s, just past it.
    // Together they pin the delay from both sides.
    story.level.Seconds(0.3);
    EXPECT_EQ(story.Scene(), "Cutscene" + std::to_string(c.number)) << "the loading screen stands 0.4 s";
    story.level.Seconds(0.2);
    EXPECT_EQ(story.Scene(), c.level);
}

// Enter shows the next panel; on the last one it goes on to the village.
TEST_P(StoryEnd, EnterPagesThroughThePanelsAndThenGoesOn) {
    const StoryCase& c = GetParam();
    Story story("Cutscene" + std::to_string(c.number));
    const int panels = story.Manager().PanelCount();
    ASSERT_GE(panels, 3);
    story.level.Seconds(0.5);  // out of the black
    // Stops one short of the last panel: with three panels p is 0 and then 1, and Enter on panel 2
    // is tested after the loop, where it leaves the story instead of paging.
    for (int p = 0; p + 1 < panels; ++p) {
        ASSERT_EQ(story.Manager().Panel(), p);
        // Panel() counts from 0 but the objects are named from 1, so at p = 1 Panel2 must show and
        // Panel1 must be gone.
        EXPECT_TRUE(story.Shown(("Panel" + std::to_string(p + 1)).c_str()));
        if (p > 0) {
            EXPECT_FALSE(story.Shown(("Panel" + std::to_string(p)).c_str()));
        }
        story.level.Tap(Key::Enter);
        story.level.Seconds(0.8);  // the fade through black to the next panel
    }
    ASSERT_EQ(story.Manager().Panel(), panels - 1);
    EXPECT_EQ(story.Scene(), "Cutscene" + std::to_string(c.number));
    story.level.Tap(Key::Enter);
    EXPECT_TRUE(story.Shown("LoadingScreen"));
    story.level.Seconds(0.5);
    EXPECT_EQ(story.Scene(), c.level);
}

INSTANTIATE_TEST_SUITE_P(Table, StoryEnd,
                         testing::Values(StoryCase{"AfterWave10", 1, "Level"}, StoryCase{"AfterWave30", 2, "Level"},
                                         StoryCase{"AfterWave60IsWinter", 3, "LevelWinter"},
                                         StoryCase{"AfterWave100", 4, "Level"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Story, PanelsGiveWayOnTheirOwnAndTheLastWaitsForThePlayer) {
    Story story("Cutscene2");
    const game::CutsceneManager& m = story.Manager();
    EXPECT_EQ(m.Panel(), 0);
    // The panel's own time comes from the scene's data, with one second more for the change to the
    // next, so retiming a story does not break this.
    story.level.Seconds(m.panels[0].seconds + 1);
    EXPECT_EQ(m.Panel(), 1);
    story.level.Seconds(120);
    // m refers to an object of the story scene, so the scene is confirmed before m is read again.
    // Still being here after 120 s also shows that the last panel does not time out.
    ASSERT_EQ(story.Scene(), "Cutscene2");
    EXPECT_EQ(m.Panel(), m.PanelCount() - 1);
    EXPECT_EQ(story.level.Scene().Find("Next")->Get<engine::Button>().label, "Continue  (Enter)");
    EXPECT_FALSE(story.Shown("Skip")) << "nothing left to skip";
}

TEST(Story, TheLastStoryEndsTheGame) {
    Story story("Cutscene4");
    EXPECT_FALSE(story.Shown("Panel4/TheEnd"));
    story.level.Seconds(90);
    ASSERT_EQ(story.Manager().Panel(), story.Manager().PanelCount() - 1);
    EXPECT_TRUE(story.Shown("Panel4/TheEnd"));
    EXPECT_EQ(story.level.Scene().Find("Next")->Get<engine::Button>().label, "To the village  (Enter)");
}

TEST(Story, MGoesToTheMainMenu) {
    Story story("Cutscene1");
    story.level.Tap(Key::M);
    EXPECT_EQ(story.Scene(), "MainMenu");
}

TEST(Story, ItsMusicPlaysAndStopsWhenTheVillageLoads) {
    Story story("Cutscene3");
    story.level.Frames(2);
    EXPECT_TRUE(story.Sounding("music/cutscene3"));
    EXPECT_FALSE(story.Sounding("music/cutscene1"));
    story.level.Tap(Key::Escape);
    story.level.Seconds(0.6);
    ASSERT_EQ(story.Scene(), "LevelWinter");
    story.level.Frames(2);
    EXPECT_FALSE(story.Sounding("music/cutscene3"));
    EXPECT_TRUE(story.Sounding("music/level0")) << "a new game's village plays its first track";
}

TEST(Story, TheFourStoriesHaveTheirOwnMusic) {
    for (int n = 1; n <= 4; ++n) {
        Story story("Cutscene" + std::to_string(n));
        story.level.Frames(2);
        // Each story is checked against all four tracks, so a story that plays its own music
        // together with another's fails as well.
        for (int other = 1; other <= 4; ++other)
            EXPECT_EQ(story.Sounding("music/cutscene" + std::to_string(other)), other == n) << n << " " << other;
    }
}

// The pictures are made of the game's own art and the story's: every picture of every panel is there.
TEST(Story, EveryPictureOfEveryPanelIsDrawn) {
    for (int n = 1; n <= 4; ++n) {
        Story story("Cutscene" + std::to_string(n));
        for (int p = 0; p < story.Manager().PanelCount(); ++p) {
            if (p > 0) story.Manager().NextPanel(), story.Manager().NextPanel();  // the fade, then its end
            story.level.Frames(2);
            ASSERT_EQ(story.Manager().Panel(), p);
            int props = 0;
            for (const engine::SpriteRenderer* sr : story.level.Scene().FindObjectsOfType<engine::SpriteRenderer>()) {
                // rfind with position 0 can match only at the start of the name, so this keeps
                // just the objects whose names begin with "Prop ".
                if (sr->Object().Name().rfind("Prop ", 0) != 0) continue;
                ++props;
                EXPECT_NE(sr->sprite, nullptr) << "story " << n << " panel " << p + 1 << ": " << sr->Object().Name();
            }
            // Without a minimum, a panel with no matching objects would pass, since the null check
            // above would never run.
            EXPECT_GE(props, 3) << "story " << n << " panel " << p + 1;
        }
    }
}

struct SavedCase {
    const char* name;
    int story;
    int wave;
    const char* level;
};
class StoryFromASave : public testing::TestWithParam<SavedCase> {};

// The level after a story continues the slot's save: the wave, the gold and the buildings.
TEST_P(StoryFromASave, TheVillageContinuesFromTheSave) {
    const SavedCase& c = GetParam();
    test::TempFolder folder;
    test::SavedLevel saved(folder.Path());
    game::GAMEController& level = saved.Start(2);
    // The wave is set by hand and not played, so the save holds exactly what the case names. The
    // level reference belongs to the scene that is about to be replaced; after the load, the new
    // controller is fetched through saved.Level().
    level.waveC->waveId = c.wave;
    level.coins = 321;
    level.Invoke("SaveData");
    saved.level.engine.LoadScene("Cutscene" + std::to_string(c.story));
    saved.level.Frames(2);
    ASSERT_EQ(saved.level.Scene().Name(), "Cutscene" + std::to_string(c.story));
    saved.level.Tap(Key::Escape);
    saved.level.Seconds(0.6);
    ASSERT_EQ(saved.level.Scene().Name(), c.level);
    game::GAMEController& gc = saved.Level();
    EXPECT_EQ(gc.waveC->waveId, c.wave);
    EXPECT_EQ(gc.coins, 321);
    // Shows that the values came out of the slot's save and were not carried over in memory from
    // the first level.
    EXPECT_EQ(gc.saves.restoredFrom, "slot");
}

INSTANTIATE_TEST_SUITE_P(Table, StoryFromASave,
                         testing::Values(SavedCase{"Wave30", 2, 30, "Level"}, SavedCase{"Wave60InWinter", 3, 60, "LevelWinter"}),
                         [](const auto& i) { return std::string(i.param.name); });

// After the last story the summer village stands won: no wave follows, and it leads to the menu.
TEST(StoryFromASave, TheEndLeavesTheVillageWonAndThenTheMenu) {
    test::TempFolder folder;
    test::SavedLevel saved(folder.Path());
    game::GAMEController& level = saved.Start(1);
    level.waveC->waveId = 100;
    level.Invoke("SaveData");
    saved.level.engine.LoadScene("Cutscene4");
    saved.level.Frames(2);
    saved.level.Tap(Key::Escape);
    saved.level.Seconds(0.6);
    ASSERT_EQ(saved.level.Scene().Name(), "Level");
    game::GAMEController& gc = saved.Level();
    EXPECT_EQ(gc.waveC->waveId, 100);
    // An assertion and not an expectation, because the next line dereferences the row.
    ASSERT_NE(gc.waveC->waveT->wonRow, nullptr);
    EXPECT_TRUE(gc.waveC->waveT->wonRow->ActiveInHierarchy());
    // One second past the delay, taken from the constant so that the test follows it when it
    // changes.
    saved.level.Seconds(game::WaveTimeController::WON_LEAVE_DELAY + 1);
    EXPECT_EQ(saved.level.Scene().Name(), "MainMenu");
}

}  // namespace
