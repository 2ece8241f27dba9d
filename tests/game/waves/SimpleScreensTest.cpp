/*
 * Drives the game's simple pages with single key, pad or mouse presses and checks which scene
 * comes up next. The helper starts a level fixture on a named scene and lets two frames pass; each
 * press is then followed by frames, since the frame loop is what works off input and scene
 * changes. The later tests follow the wave number from a lost level to the game over page, carried
 * by a note object that outlives a scene change, and check that the note neither lingers nor
 * doubles.
 */
#include <gtest/gtest.h>

#include "engine/gfx/Ui.hpp"
#include "engine/input/InputTypes.hpp"
#include "tests/game/waves/WaveFixture.hpp"

namespace {

using engine::InputEvent;
using engine::Key;
using engine::PadControl;

// A page of the game, driven as a player would with one key or pad button.
class Pages {
public:
    explicit Pages(const char* scene) : level(5, scene) { level.Frames(2); }
    void Key(engine::Key k) { level.Tap(k); }
    // Press and release get a frame each, so that the page has one frame in which the button is
    // down.
    void Pad(PadControl b) {
        level.runtime.input.Feed(InputEvent::PadAdded(3, "Pad"));
        level.runtime.input.Feed(InputEvent::PadButton(3, b, true));
        level.Frames(1);
        level.runtime.input.Feed(InputEvent::PadButton(3, b, false));
        level.Frames(1);
    }
    std::string Scene() { return level.Scene().Name(); }
    test::LevelFixture level;
};

struct PageCase {
    const char* name;
    const char* page;
    engine::Key key;
    const char* next;
};
class PageKeys : public testing::TestWithParam<PageCase> {};

TEST_P(PageKeys, LeadOnToTheirScene) {
    const PageCase& c = GetParam();
    Pages pages(c.page);
    ASSERT_EQ(pages.Scene(), c.page);
    pages.Key(c.key);
    EXPECT_EQ(pages.Scene(), c.next);
}

INSTANTIATE_TEST_SUITE_P(Table, PageKeys,
                         testing::Values(PageCase{"GameOverToMenu", "GameOver", Key::Enter, "MainMenu"},
                                         PageCase{"GameOverEscape", "GameOver", Key::Escape, "MainMenu"},
                                         PageCase{"MenuPlays", "MainMenu", Key::Enter, "LoadLevel"},
                                         PageCase{"MenuSpace", "MainMenu", Key::Space, "LoadLevel"},
                                         PageCase{"SlotsBack", "LoadLevel", Key::Escape, "MainMenu"}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(Pages, TheMenuPlaysWithThePadAndQuitsWithEscape) {
    Pages pad("MainMenu");
    pad.Pad(PadControl::ButtonSouth);
    EXPECT_EQ(pad.Scene(), "LoadLevel");
    Pages start("GameOver");
    start.Pad(PadControl::Start);
    EXPECT_EQ(start.Scene(), "MainMenu");
    // Escape on the menu only opens a question, so the quit flag must stay off until Enter
    // confirms it. Quitting changes no scene.
    Pages quit("MainMenu");
    quit.Key(Key::Escape);  // asks first
    EXPECT_FALSE(quit.level.engine.QuitRequested());
    quit.Key(Key::Enter);
    EXPECT_TRUE(quit.level.engine.QuitRequested());
    EXPECT_EQ(quit.Scene(), "MainMenu");
}

TEST(Pages, AClickOnTheButtonLeadsOnToo) {
    Pages pages("MainMenu");
    engine::Button* play = nullptr;
    for (auto* b : pages.level.Scene().FindObjectsOfType<engine::Button>())
        if (b->Object().Name() == "Play") play = b;
    ASSERT_NE(play, nullptr);
    // One canvas serves both the rectangle and the click, so the centre worked out here is in the
    // same coordinates that Process gets.
    const engine::UiCanvas canvas;
    const engine::UiRect r = play->Rect(canvas);
    engine::UiSystem ui;
    using T = InputEvent::Type;
    const float x = r.x + r.width / 2, y = r.y + r.height / 2;
    // Press and release go in as two calls on the same spot, as in a real click. The scene change
    // then needs the frame that follows.
    ui.Process(pages.level.Scene(), {{T::PointerDown, engine::MOUSE_POINTER, x, y}}, canvas);
    ui.Process(pages.level.Scene(), {{T::PointerUp, engine::MOUSE_POINTER, x, y}}, canvas);
    pages.level.Frames(1);
    EXPECT_EQ(pages.Scene(), "LoadLevel");
}

TEST(Pages, GameOverTellsTheWaveTheKingdomFellAt) {
    test::WaveFixture level;
    level.StartWave(23);
    level.Level().SetHealth(2000);
    level.Seconds(0.6);
    ASSERT_EQ(level.Scene().Name(), "GameOver");
    const engine::GameObject* line = level.Scene().Find("Line");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->Get<engine::ScreenText>().text, "The kingdom has fallen at wave 23.");
    level.Frames(1);
    // Read once: the level's note is gone; the page keeps its own copy, which goes with the page.
    const auto notes = level.Scene().FindObjectsOfType<game::WaveReachedNote>();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0]->waveId, 23);
    // An empty scene that makes no note of its own, so a note found there could only have been
    // carried over from the page.
    level.engine.Scenes().Register("Next", [](engine::Scene&) {});
    level.engine.LoadScene("Next");
    level.Frames(1);
    EXPECT_EQ(level.Scene().FindObjectOfType<game::WaveReachedNote>(), nullptr);
}

// Two levels are entered in one run, and each leaves a note. If the first one's note stayed beside
// the second's, the count would be two and a page could tell the wrong wave.
TEST(Pages, ANewLevelKeepsOneNoteOnly) {
    Pages pages("Cutscene1");
    pages.Key(Key::Escape);  // to the level, which leaves its note for the next page
    pages.level.Seconds(0.5);
    pages.level.engine.LoadScene("LevelWinter");
    pages.level.Frames(2);
    EXPECT_EQ(pages.level.Scene().FindObjectsOfType<game::WaveReachedNote>().size(), 1u);
}

}  // namespace
