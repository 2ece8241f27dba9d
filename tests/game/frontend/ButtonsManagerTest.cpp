// The main menu as a player uses it: the quit popup that stops the menu while it stands, its
// silenced highlight sound, the links to the studio's pages, and the game-over screen's way back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/frontend/ButtonsManager.hpp"
#include "game/frontend/ConfirmPopup.hpp"
#include "game/frontend/GameOverController.hpp"
#include "game/level/StateReport.hpp"
#include "game/waves/WaveController.hpp"
#include "tests/game/frontend/SlotScreenFixture.hpp"
#include "tests/support/CaseName.hpp"

namespace {

using engine::Key;
using engine::PadControl;

// Runs the real MainMenu scene and swaps the manager's openPage for one that records the address
// and reports success, so the link tests read opened and no browser is involved. The replacement
// captures this, so a Menu has to stay where it was built; the tests create it as a local and
// never copy it.
class Menu {
public:
    Menu() {
        s.engine.LoadScene("MainMenu");
        // The manager is looked up in the current scene, so MainMenu has to be up before openPage
        // can be replaced.
        s.Frames(2);
        manager().openPage = [this](const std::string& url) {
            opened.push_back(url);
            return true;
        };
    }
    // Searches the current scene on every call and dereferences the result at once, so it may be
    // used only while MainMenu is the scene. After Play has led to LoadLevel, ask the fixture
    // instead.
    game::ButtonsManager& manager() { return *s.Scene().FindObjectOfType<game::ButtonsManager>(); }
    // Gives an empty string when no button has the focus, so a lost focus shows up as a failed
    // comparison and not as a null access.
    std::string Focused() {
        const engine::Button* b = manager().FocusedButton();
        return b ? b->Object().Name() : "";
    }
    nlohmann::json Report() { return game::BuildStateReport(s.engine)["menu"]; }
    test::SlotScreen s;
    std::vector<std::string> opened;
};

TEST(MainMenu, OpensWithPlayFocusedAndPlayLeadsToTheSlotScreen) {
    Menu m;
    EXPECT_EQ(m.Focused(), "Play");
    EXPECT_EQ(m.Report()["panel"], "main");
    EXPECT_EQ(m.Report()["focus"], "Play");
    m.s.Hush();
    m.s.Tap(Key::DownArrow);
    EXPECT_EQ(m.Focused(), "Settings");  // the button under Play
    EXPECT_EQ(m.s.Played("ui_highlight"), 1);
    m.s.Tap(Key::UpArrow);
    EXPECT_EQ(m.Focused(), "Play");
    // The two arrow moves are done with; the count of clicks below starts afresh from here.
    m.s.Hush();
    m.s.Tap(Key::Enter);
    EXPECT_EQ(m.s.Played("ui_click"), 1);
    m.s.Frames(1);
    EXPECT_EQ(m.s.SceneName(), "LoadLevel");
}

struct HighlightCase {
    const char* name;
    const char* call;        // called by name, as the button's pointer handler does
    const char* opensPage;   // the address opened, or null
};
class MenuHighlight : public testing::TestWithParam<HighlightCase> {};

TEST_P(MenuHighlight, IsSilentWhileTheQuitPopupIsOpen) {
    const HighlightCase& c = GetParam();
    Menu m;
    m.s.Hush();
    m.manager().Object().SendCall(c.call);
    EXPECT_EQ(m.s.Played("ui_highlight"), 1) << "heard with the popup closed";
    m.s.Tap(Key::Escape);
    ASSERT_TRUE(m.manager().isPopupOpened);
    // The call made with the popup closed has already counted one highlight. Without this reset
    // the 0 expected below could not speak for the second call alone.
    m.s.Hush();
    m.manager().Object().SendCall(c.call);
    m.s.Frames(2);
    EXPECT_EQ(m.s.Played("ui_highlight"), 0) << "silent while the popup is open";
    if (c.opensPage) {
        // The popup silences the sound but not the link: the call before it opened and the call
        // under it each open the page, so the same address is expected twice.
        EXPECT_EQ(m.opened, (std::vector<std::string>{c.opensPage, c.opensPage}));
    } else {
        EXPECT_TRUE(m.opened.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MenuHighlight,
    testing::Values(HighlightCase{"PlainHighlight", "PlayHighlightSound", nullptr},
                    HighlightCase{"NewsLink", "OpenFacebookPage", game::STUDIO_NEWS_PAGE},
                    HighlightCase{"CommunityLink", "OpenTwitterPage", game::STUDIO_COMMUNITY_PAGE},
                    HighlightCase{"SiteLink", "OpenSitePage", game::STUDIO_SITE}),
    test::CaseName{});

TEST(MainMenu, MovingTheFocusInsideThePopupIsSilent) {
    Menu m;
    m.s.Tap(Key::Escape);
    m.s.Hush();
    // Yes has the focus when the popup opens, so Right goes to No and Left comes back: two real
    // moves, neither of them heard.
    m.s.Tap(Key::RightArrow);
    m.s.Tap(Key::LeftArrow);
    EXPECT_EQ(m.s.Played("ui_highlight"), 0);
}

TEST(MainMenu, TheMouseOverAButtonHighlightsItButNotUnderThePopup) {
    Menu m;
    const engine::UiCanvas canvas;
    engine::UiSystem ui;
    using T = engine::InputEvent::Type;
    // Puts the pointer 10 units inside the button's corner, shifted by dx. The rectangle is worked
    // out for the same canvas that Process gets, so that both use the same coordinates; two frames
    // then let the scene respond.
    auto over = [&](const engine::Button& b, float dx) {
        const engine::UiRect r = b.Rect(canvas);
        ui.Process(m.s.Scene(), {{T::PointerMove, engine::MOUSE_POINTER, r.x + 10 + dx, r.y + 10}}, canvas);
        m.s.Frames(2);
    };
    engine::Button* quit = nullptr;
    for (auto* b : m.s.Scene().FindObjectsOfType<engine::Button>())
        if (b->Object().Name() == "Quit") quit = b;
    ASSERT_NE(quit, nullptr);
    m.s.Hush();
    over(*quit, 0);
    EXPECT_EQ(m.s.Played("ui_highlight"), 1);
    // The pointer moves 20 units but stays on Quit, so the count remains 1: the sound belongs to
    // coming onto a button, not to moving across it.
    over(*quit, 20);  // still over the same one
    EXPECT_EQ(m.s.Played("ui_highlight"), 1);
    m.s.Tap(Key::Escape);
    m.s.Hush();
    // No comes first because Yes already has the focus as the popup opens; in this order each of
    // the two moves goes to another button and could be heard.
    over(*m.manager().quitPopup->noButton, 0);
    over(*m.manager().quitPopup->yesButton, 0);
    EXPECT_EQ(m.s.Played("ui_highlight"), 0);
}

TEST(MainMenu, TheLinkButtonsOpenTheStudiosPages) {
    Menu m;
    // The names are the outer loop, so the clicks follow this list whatever order the scene
    // returns its buttons in, and the addresses can be compared as an ordered list.
    for (const char* name : {"News", "Community", "Website"})
        for (auto* b : m.s.Scene().FindObjectsOfType<engine::Button>())
            if (b->Object().Name() == name) b->Click();
    EXPECT_EQ(m.opened, (std::vector<std::string>{game::STUDIO_NEWS_PAGE, game::STUDIO_COMMUNITY_PAGE,
                                                  game::STUDIO_SITE}));
}

// One way of answering no. All of them must leave the menu in the same state, so the checks after
// the switch are shared.
struct CancelCase {
    const char* name;
    enum Way { EscapeKey, PadB, NoButton, ByName } way;
};
class QuitPopupCancel : public testing::TestWithParam<CancelCase> {};

TEST_P(QuitPopupCancel, RestoresTimeScaleOneAndFocusesPlay) {
    Menu m;
    m.s.Tap(Key::Escape);
    ASSERT_TRUE(m.manager().isPopupOpened);
    EXPECT_EQ(m.s.engine.GetTime().Scale(), 0);
    EXPECT_EQ(m.Report()["panel"], "quitPopup");
    EXPECT_EQ(m.Report()["focus"], "Yes");
    switch (GetParam().way) {
        case CancelCase::EscapeKey: m.s.Tap(Key::Escape); break;
        case CancelCase::PadB: m.s.Pad(PadControl::ButtonEast); break;
        case CancelCase::NoButton: m.manager().quitPopup->noButton->Click(); break;
        case CancelCase::ByName: m.manager().Object().SendCall("CancelPopup"); break;
    }
    m.s.Frames(2);
    EXPECT_FALSE(m.manager().isPopupOpened);
    // The manager's flag and the popup's own state are held separately, so both are checked; one
    // closing without the other would leave the menu half blocked.
    EXPECT_FALSE(m.manager().quitPopup->IsOpen());
    EXPECT_EQ(m.s.engine.GetTime().Scale(), 1);
    EXPECT_EQ(m.Focused(), "Play");
    EXPECT_EQ(m.Report()["panel"], "main");
    EXPECT_FALSE(m.s.engine.QuitRequested());
    // The menu answers again: Escape asks once more.
    m.s.Tap(Key::Escape);
    EXPECT_TRUE(m.manager().isPopupOpened);
}

INSTANTIATE_TEST_SUITE_P(Table, QuitPopupCancel,
                         testing::Values(CancelCase{"EscapeKey", CancelCase::EscapeKey},
                                         CancelCase{"PadB", CancelCase::PadB},
                                         CancelCase{"NoButton", CancelCase::NoButton},
                                         CancelCase{"CancelPopupByName", CancelCase::ByName}),
                         test::CaseName{});

TEST(MainMenu, YesInThePopupQuits) {
    Menu m;
    m.s.Tap(Key::Escape);
    // Yes is focused from the start, so Enter alone confirms.
    m.s.Tap(Key::Enter);
    EXPECT_TRUE(m.s.engine.QuitRequested());
}

TEST(GameOver, PlaysItsMusicShowsTheWaveAndLeadsOnlyToTheMenu) {
    test::SlotScreen s;
    s.engine.LoadScene("Empty");
    s.Frames(1);
    auto& note = s.Scene().CreateObject("Note");  // as the level leaves it behind
    note.Add<game::WaveReachedNote>().waveId = 37;
    // The note is made in the Empty scene and has to outlive the load of GameOver. Its 37 is then
    // expected in two places: the line on the screen and the report's waveReached.
    s.Scene().KeepAcrossScenes(note);
    s.engine.LoadScene("GameOver");
    s.Frames(2);
    EXPECT_EQ(s.Played("music/gameover"), 1);
    EXPECT_EQ(s.Played("gameover_toll"), 1);
    bool lineShown = false;
    for (auto* t : s.Scene().FindObjectsOfType<engine::ScreenText>())
        lineShown = lineShown || t->text == "The kingdom has fallen at wave 37.";
    EXPECT_TRUE(lineShown);
    const nlohmann::json report = game::BuildStateReport(s.engine);
    EXPECT_EQ(report["menu"]["panel"], "gameOver");
    EXPECT_EQ(report["menu"]["focus"], "MainMenu");
    EXPECT_EQ(report["waveReached"], 37);
    s.Hush();
    s.Tap(Key::Escape);
    s.Frames(1);
    EXPECT_EQ(s.Played("ui_click"), 1);
    EXPECT_EQ(s.SceneName(), "MainMenu");
}

}  // namespace
