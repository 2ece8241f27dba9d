// The tutorial pages as a player meets them: a new game's five opening pages, one per Exit, and the
// single pages that something new brings up, each closed by one Exit, the game going on at normal
// speed whatever its speed was.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/gfx/Ui.hpp"
#include "game/buildings/ArcheryController.hpp"
#include "game/buildings/ArenaController.hpp"
#include "game/buildings/BarracksController.hpp"
#include "game/frontend/TutorialsController.hpp"
#include "game/level/StateReport.hpp"
#include "tests/support/LevelFixture.hpp"

namespace {

using engine::Key;

// What a page changes in one go, read as one value: the hero's pause flag, the time scale and the
// touch controls.
struct Stopped {
    bool paused;
    float scale;
    bool touch;
};
// The braces fill Stopped by position, so the order here must stay that of its fields. The result
// is a copy and doesn't follow later frames.
Stopped Now(test::LevelFixture& f) {
    return {f.Hero().paused, f.engine.GetTime().Scale(), f.Level().touchControl->Enabled()};
}

TEST(OpeningPages, ANewGameShowsFivePagesOnePerExitAndThenPlaysWithTouchControls) {
    test::LevelFixture f(5, "Level", test::LevelFixture::WITH_TUTORIALS);
    f.Frames(2);
    // Taken once, with the first page up, and compared on each page: the clock must stand still
    // while a page is read and also across the Exit that turns to the next.
    const double stoppedAt = f.engine.GetTime().GameTime();
    for (int page = 0; page < game::TutorialsController::OPENING_PAGES; ++page) {
        // Pages count from 0. An assert stops the test here because the checks below mean little
        // on the wrong page.
        ASSERT_EQ(f.ShownTutorial(), page);
        EXPECT_EQ(game::BuildStateReport(f.engine)["tutorial"], page);
        const Stopped s = Now(f);
        EXPECT_TRUE(s.paused);
        EXPECT_EQ(s.scale, 0);
        EXPECT_FALSE(s.touch);
        f.Frames(20);  // reading: nothing moves
        EXPECT_EQ(f.engine.GetTime().GameTime(), stoppedAt);
        EXPECT_EQ(f.Level().waveC->waveId, 0);
        f.Tap(Key::Escape);
    }
    EXPECT_EQ(f.ShownTutorial(), -1);
    EXPECT_FALSE(f.Hero().paused);
    EXPECT_EQ(f.engine.GetTime().Scale(), 1);
    // Game time runs during this wait, so the clock check below can ask for 0.2 s of the 0.3 and
    // leave room for frame rounding.
    f.Seconds(0.3);
    const nlohmann::json r = game::BuildStateReport(f.engine);
    EXPECT_TRUE(r["tutorial"].is_null());
    EXPECT_FALSE(f.Level().turorialC->ActiveSelf());
    EXPECT_TRUE(f.Level().touchControl->Enabled());
    EXPECT_FALSE(f.Level().pauseGame->ActiveSelf()) << "the last Exit only closes the page";
    EXPECT_GT(f.engine.GetTime().GameTime(), stoppedAt + 0.2);
    // The game is the player's again: the hero walks.
    const float x = f.Hero().Object().Position().x;
    f.Down(Key::D);
    f.Seconds(0.5);
    f.Up(Key::D);
    EXPECT_GT(f.Hero().Object().Position().x, x + 0.5f);
}

TEST(OpeningPages, TheContinueButtonTurnsThePagesLikeExit) {
    test::LevelFixture f(5, "Level", test::LevelFixture::WITH_TUTORIALS);
    f.Frames(2);
    auto& t = f.Level().turorialC->Get<game::TutorialsController>();
    ASSERT_NE(t.hideTutorial, nullptr);
    // Calls the button's action directly, so the test covers the page turn and not the hit test of
    // a pointer.
    t.hideTutorial->Click();
    f.Frames(1);
    EXPECT_EQ(f.ShownTutorial(), 1);
    EXPECT_EQ(f.engine.GetTime().Scale(), 0);
}

TEST(OpeningPages, ASavedGameOpensWithoutThem) {
    test::LevelFixture f(5, "Level", test::LevelFixture::WITH_TUTORIALS);
    // Set before the frames below run, since in a new game the first opening page is already up
    // after two of them.
    f.Level().waveC->waveId = 6;  // as the save of a game at wave 6 leaves it
    f.Frames(2);
    EXPECT_EQ(f.ShownTutorial(), -1);
    EXPECT_FALSE(f.Hero().paused);
    EXPECT_EQ(f.engine.GetTime().Scale(), 1);
}

// A later page: how the game brings it up, and the page it is.
struct NewsCase {
    // Also the suffix of the test's name, so it must be unique in the table and hold just letters,
    // digits and underscores.
    const char* name;
    int wave;  // the last finished wave of the game
    std::function<void(test::LevelFixture&)> bringUp;
    // Numbering runs on from the opening pages 0 to 4, so the pages in the table are 5 to 10.
    int page;
};
class NewsPage : public testing::TestWithParam<NewsCase> {};

// Raises a building to toLevel by putting it one level below and starting a normal upgrade: for 3
// it is set to 2 and then upgraded. It returns as soon as a page shows, or after 1800 frames
// without one; the caller's assert on the page number tells the two apart.
void Construct(test::LevelFixture& f, game::Building& b, int toLevel) {
    b.level = toLevel - 1;
    b.UpgradeBuilding();  // built for real: the page comes when the construction is done
    for (int i = 0; i < 60 * 30 && f.ShownTutorial() < 0; ++i) f.Frames(1);
}

TEST_P(NewsPage, ClosesOnTheFirstExitAndPlayGoesOnAtNormalSpeed) {
    const NewsCase& c = GetParam();
    test::LevelFixture f(5, "Level", test::LevelFixture::WITH_TUTORIALS);
    f.Level().waveC->waveId = c.wave;
    f.Frames(2);
    // A game at wave 0 opens with its own pages, which must be closed first; the cases at a later
    // wave start without them.
    if (c.wave == 0)
        for (int i = 0; i < game::TutorialsController::OPENING_PAGES; ++i) f.Tap(Key::Escape);
    f.Seconds(0.3);
    // Without this check a leftover opening page would end the waiting loop below at once.
    ASSERT_EQ(f.ShownTutorial(), -1);
    f.Level().SpeedTime();  // fast forward on before the page comes
    c.bringUp(f);
    // Construct has already waited for its page, so this loop serves the powers and the arena,
    // whose page may come later than the call.
    for (int i = 0; i < 60 * 10 && f.ShownTutorial() < 0; ++i) f.Frames(1);
    ASSERT_EQ(f.ShownTutorial(), c.page);
    EXPECT_EQ(game::BuildStateReport(f.engine)["tutorial"], c.page);
    EXPECT_EQ(Now(f).scale, 0);
    EXPECT_TRUE(Now(f).paused);
    EXPECT_FALSE(Now(f).touch);
    f.Tap(Key::Escape);
    f.Seconds(0.3);
    EXPECT_EQ(f.ShownTutorial(), -1);
    EXPECT_FALSE(f.Level().turorialC->ActiveSelf());
    const Stopped s = Now(f);
    EXPECT_FALSE(s.paused);
    EXPECT_EQ(s.scale, 1) << "normal speed, though fast forward was on";
    EXPECT_TRUE(s.touch);
    EXPECT_EQ(f.Level().fastForwardKey->Icon(), f.Level().speedIcons[0]) << "and the speed button says so";
    EXPECT_FALSE(f.Level().pauseGame->ActiveSelf()) << "the Exit closed the page and opened nothing";
}

// The barracks come twice because an upgrade in the first countdown follows the opening pages,
// while at wave 4 there were none. For the arena the game stands at wave 44 and SetNextWave moves
// it to 45.
INSTANTIATE_TEST_SUITE_P(
    Table, NewsPage,
    testing::Values(
        NewsCase{"ArcheryRangeAtLevelThree", 4, [](test::LevelFixture& f) { Construct(f, *f.Level().archery, 3); }, 5},
        NewsCase{"BarracksAtLevelTwo", 4, [](test::LevelFixture& f) { Construct(f, *f.Level().barracks, 2); }, 6},
        NewsCase{"BarracksAtLevelTwoInTheFirstCountdown", 0,
                 [](test::LevelFixture& f) { Construct(f, *f.Level().barracks, 2); }, 6},
        NewsCase{"ArrowRainWon", 9, [](test::LevelFixture& f) { f.Level().UnlockArrowRain(); }, 7},
        NewsCase{"SummonedWarriorWon", 9, [](test::LevelFixture& f) { f.Level().UnlockViking(); }, 8},
        NewsCase{"EaglesWon", 9, [](test::LevelFixture& f) { f.Level().UnlockEagles(); }, 9},
        NewsCase{"ArenaOpensAtWave45", 44, [](test::LevelFixture& f) { f.Level().waveC->SetNextWave(); }, 10}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(NewsPages, APowerWonAgainBringsNoPage) {
    test::LevelFixture f(5, "Level", test::LevelFixture::WITH_TUTORIALS);
    f.Level().waveC->waveId = 19;
    f.Level().arrowRainUnlocked = 1;  // won at an earlier wheel
    f.Frames(2);
    f.Level().UnlockArrowRain();
    // Longer than the 4.4 s within which the eagles' page arrives in the next test, so a page that
    // was merely late would still be caught.
    f.Seconds(6);
    EXPECT_EQ(f.ShownTutorial(), -1);
    EXPECT_EQ(f.engine.GetTime().Scale(), 1);
}

TEST(NewsPages, ThePowersPageWaitsItsMomentAfterTheWin) {
    test::LevelFixture f(5, "Level", test::LevelFixture::WITH_TUTORIALS);
    f.Level().waveC->waveId = 9;
    f.Frames(2);
    f.Level().UnlockEagles();
    // Two looks bracket the delay: no page at 4.0 s, the page by 4.4 s.
    f.Seconds(4.0);
    EXPECT_EQ(f.ShownTutorial(), -1);
    f.Seconds(0.4);
    EXPECT_EQ(f.ShownTutorial(), 9);
}

}  // namespace
