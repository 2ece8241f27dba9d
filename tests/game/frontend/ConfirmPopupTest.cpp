#include <gtest/gtest.h>

#include <vector>

#include "engine/gfx/Ui.hpp"
#include "game/frontend/ConfirmPopup.hpp"
#include "tests/support/LevelFixture.hpp"

namespace {

using engine::InputEvent;
using engine::Key;
using engine::PadControl;

// One press of a key or a pad button, one frame down and one up, as a player gives it.
struct Press {
    bool pad;
    int code;
};
Press K(Key k) { return {false, int(k)}; }
Press P(PadControl b) { return {true, int(b)}; }

void Give(test::LevelFixture& level, const Press& p) {
    if (!p.pad) {
        level.Tap(Key(p.code));
        return;
    }
    level.runtime.input.Feed(InputEvent::PadButton(3, PadControl(p.code), true));
    level.Frames(1);
    level.runtime.input.Feed(InputEvent::PadButton(3, PadControl(p.code), false));
    level.Frames(1);
}

game::ConfirmPopup* OpenPopup(test::LevelFixture& level) {
    for (auto* p : level.Scene().FindObjectsOfType<game::ConfirmPopup>())
        if (p->IsOpen()) return p;
    return nullptr;
}

struct MenuCase {
    const char* name;
    std::vector<Press> presses;
    bool quits;
    bool asking;  // the question still stands at the end
};
class MenuQuit : public testing::TestWithParam<MenuCase> {};

TEST_P(MenuQuit, EscapeAsksBeforeTheGameEnds) {
    const MenuCase& c = GetParam();
    test::LevelFixture level(5, "MainMenu");
    level.runtime.input.Feed(InputEvent::PadAdded(3, "Pad"));
    level.Frames(2);
    for (const Press& p : c.presses) Give(level, p);
    EXPECT_EQ(level.engine.QuitRequested(), c.quits);
    EXPECT_EQ(OpenPopup(level) != nullptr, c.asking);
    EXPECT_EQ(level.Scene().Name(), "MainMenu");
    // The menu stands still while it asks, and goes on when the answer was to stay.
    if (!c.quits) {
        EXPECT_EQ(level.engine.GetTime().Scale(), c.asking ? 0 : 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, MenuQuit,
    testing::Values(
        MenuCase{"EscapeOnlyAsks", {K(Key::Escape)}, false, true},
        MenuCase{"EnterOnTheFocusedQuitQuits", {K(Key::Escape), K(Key::Enter)}, true, false},
        MenuCase{"SpaceQuitsToo", {K(Key::Escape), K(Key::Space)}, true, false},
        MenuCase{"PadAQuits", {K(Key::Escape), P(PadControl::ButtonSouth)}, true, false},
        MenuCase{"EscapeAgainStays", {K(Key::Escape), K(Key::Escape)}, false, false},
        MenuCase{"PadBStays", {K(Key::Escape), P(PadControl::ButtonEast)}, false, false},
        MenuCase{"RightToStayThenEnter", {K(Key::Escape), K(Key::RightArrow), K(Key::Enter)}, false, false},
        MenuCase{"DpadToStayAndBackToQuit",
                 {K(Key::Escape), P(PadControl::DpadRight), P(PadControl::DpadLeft), K(Key::Enter)},
                 true,
                 false}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(MenuQuit, WhileAskingThePageKeysAndButtonsWait) {
    test::LevelFixture level(5, "MainMenu");
    level.Frames(2);
    Give(level, K(Key::Escape));
    game::ConfirmPopup* popup = OpenPopup(level);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Focused(), popup->yesButton);  // the keyboard's focus is on the default answer
    // Only the question's two buttons take clicks and the focus.
    const auto focusable = engine::UiSystem::FocusList(level.Scene());
    EXPECT_EQ(focusable, (std::vector<engine::Button*>{popup->yesButton, popup->noButton}));
    Give(level, K(Key::Escape));
    // Staying puts the focus on Play, as the menu had it.
    const auto focusable2 = engine::UiSystem::FocusList(level.Scene());
    ASSERT_FALSE(focusable2.empty());
    EXPECT_TRUE(focusable2.front()->Focused());
    EXPECT_EQ(focusable2.front()->Object().Name(), "Play");
    EXPECT_FALSE(popup->yesButton->Focused());
    Give(level, K(Key::Enter));  // the question gone, Enter plays again
    EXPECT_EQ(level.Scene().Name(), "LoadLevel");
}

TEST(MenuQuit, TheQuitButtonAsksToo) {
    test::LevelFixture level(5, "MainMenu");
    level.Frames(2);
    engine::Button* quit = nullptr;
    for (auto* b : level.Scene().FindObjectsOfType<engine::Button>())
        if (b->Object().Name() == "Quit") quit = b;
    ASSERT_NE(quit, nullptr);
    quit->Click();
    level.Frames(1);
    EXPECT_FALSE(level.engine.QuitRequested());
    game::ConfirmPopup* popup = OpenPopup(level);
    ASSERT_NE(popup, nullptr);
    popup->yesButton->Click();
    EXPECT_TRUE(level.engine.QuitRequested());
}

}  // namespace
