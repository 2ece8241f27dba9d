// The encyclopedia and the pause panel over a running level: what opens them, what closes them,
// the page the book opens at, the keys it names, and the speed the game goes on at.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/ActionSet.hpp"
#include "game/frontend/BindingText.hpp"
#include "game/frontend/EncyclopediaController.hpp"
#include "game/frontend/PauseGame.hpp"
#include "game/scenes/OverlaySetup.hpp"
#include "game/hero/PlayerControls.hpp"
#include "game/level/StateReport.hpp"
#include "tests/support/LevelFixture.hpp"

namespace {

using engine::InputEvent;
using engine::Key;
using engine::PadControl;
// An arbitrary device number; it only has to be the same when the pad is added and when its
// buttons are fed.
constexpr int PAD = 3;

// The code holds a Key or a PadControl as a number, and pad tells Give which one to cast it back
// to. K and P set the two together.
struct Press {
    bool pad;
    int code;
};
Press K(Key k) { return {false, int(k)}; }
Press P(PadControl b) { return {true, int(b)}; }

// A pad button is held for one frame and released for another, so the game sees a full press and
// the next one in a list counts as new.
void Give(test::LevelFixture& f, const Press& p) {
    if (!p.pad) {
        f.Tap(Key(p.code));
        return;
    }
    f.runtime.input.Feed(InputEvent::PadButton(PAD, PadControl(p.code), true));
    f.Frames(1);
    f.runtime.input.Feed(InputEvent::PadButton(PAD, PadControl(p.code), false));
    f.Frames(1);
}

// A level in its first wave, played fast.
struct FastLevel {
    // The order matters: the pad must be known before its buttons are fed, and the wave must run
    // before the speed is raised. The 1.8 lets later checks tell a reset to 1 from a return to the
    // earlier speed.
    FastLevel() {
        f.runtime.input.Feed(InputEvent::PadAdded(PAD, "Pad"));
        f.Frames(2);
        f.Tap(Key::K);  // the countdown skipped: wave 1 runs
        f.Level().SpeedTime();  // fast forward, as its button does
        EXPECT_FLOAT_EQ(f.engine.GetTime().Scale(), 1.8f);
    }
    game::EncyclopediaController& Book() { return f.Level().encyclopedia->Get<game::EncyclopediaController>(); }
    // Declared last, yet fully built before the constructor's body uses it.
    test::LevelFixture f;
};

// Normal means 1 and not the 1.8 from before the pause. The icon is checked too, because a
// fast-forward button still showing the other speed would mislead the player.
void ExpectPlayingAtNormalSpeed(test::LevelFixture& f) {
    EXPECT_EQ(f.engine.GetTime().Scale(), 1);
    EXPECT_FALSE(f.Hero().paused);
    EXPECT_TRUE(f.Level().touchControl->Enabled());
    EXPECT_EQ(f.Level().fastForwardKey->Icon(), f.Level().speedIcons[0]);
}

class BookCloses : public testing::TestWithParam<std::pair<const char*, Press>> {};

TEST_P(BookCloses, AtNormalSpeedAfterFastForward) {
    FastLevel l;
    l.f.Tap(Key::I);
    ASSERT_EQ(l.Book().PageShown(), game::EncyclopediaController::CONTROLS);
    // Game time stands still, but frames go on and input is still read, or no press could close
    // the book.
    EXPECT_EQ(l.f.engine.GetTime().Scale(), 0);
    EXPECT_TRUE(l.f.Hero().paused);
    EXPECT_EQ(game::BuildStateReport(l.f.engine)["encyclopedia"], game::EncyclopediaController::CONTROLS);
    Give(l.f, GetParam().second);
    EXPECT_FALSE(l.f.Level().encyclopedia->ActiveSelf());
    // The report gives the page number while the book is open and null once it is closed, so page
    // 0 and a closed book stay distinct.
    EXPECT_TRUE(game::BuildStateReport(l.f.engine)["encyclopedia"].is_null());
    ExpectPlayingAtNormalSpeed(l.f);
    // Escape also opens the pause panel during play, so one press must not close the book and open
    // the panel as well.
    EXPECT_FALSE(l.f.Level().pauseGame->ActiveSelf()) << "closing the book opens no pause menu";
}

INSTANTIATE_TEST_SUITE_P(Table, BookCloses,
                         testing::Values(std::pair{"ItsOwnKey", K(Key::I)}, std::pair{"Escape", K(Key::Escape)},
                                         std::pair{"CallArcherKey", K(Key::M)}, std::pair{"PadStart", P(PadControl::Start)},
                                         std::pair{"PadB", P(PadControl::ButtonEast)},
                                         std::pair{"PadDpadDown", P(PadControl::DpadDown)}),
                         [](const auto& i) { return std::string(i.param.first); });

TEST(Encyclopedia, ReopensAtTheControlsPageWithOnlyItsTabHighlighted) {
    FastLevel l;
    game::EncyclopediaController& book = l.Book();
    l.f.Tap(Key::I);
    book.soldiersBtn->Click();  // the soldiers' tab, as a click would
    l.f.Frames(1);
    EXPECT_EQ(book.PageShown(), game::EncyclopediaController::SOLDIERS);
    l.f.Tap(Key::RightArrow);
    EXPECT_EQ(book.PageShown(), game::EncyclopediaController::BUILDINGS) << "the arrows turn the pages";
    EXPECT_EQ(book.buildingsBtn->sprite, book.highlightedSprites[1]);
    // The first press closes the book and the second opens it again; the buildings page left
    // behind must not be remembered.
    l.f.Tap(Key::I);
    l.f.Tap(Key::I);
    EXPECT_EQ(book.PageShown(), game::EncyclopediaController::CONTROLS);
    // The order must follow the page numbers, because the same index is used for the tabs, both
    // sprite lists and the pages.
    const engine::Button* tabs[] = {book.soldiersBtn, book.buildingsBtn, book.DefenceBtn, book.InfoBtn, book.controlsBtn};
    for (int i = 0; i < game::EncyclopediaController::PAGE_COUNT; ++i) {
        // Without this, a missing tab picture and a missing entry in the sprite list would compare
        // equal and pass.
        ASSERT_NE(tabs[i]->sprite, nullptr);
        EXPECT_EQ(tabs[i]->sprite, i == game::EncyclopediaController::CONTROLS ? book.highlightedSprites[size_t(i)]
                                                                               : book.basicSprites[size_t(i)])
            << "tab " << i;
    }
    for (int i = 0; i < game::EncyclopediaController::PAGE_COUNT; ++i)
        EXPECT_EQ(book.pages[size_t(i)]->ActiveSelf(), i == game::EncyclopediaController::CONTROLS) << "page " << i;
}

// The texts drawn under an object that name an action, by their template.
std::string TextFor(engine::GameObject& root, const std::string& templateText) {
    // Walks the tree with a stack of its own and returns the shown text of the first exact
    // template match, whether or not the object is active. A missing row yields a text that equals
    // no key name, so the caller's check fails.
    std::vector<engine::GameObject*> todo{&root};
    while (!todo.empty()) {
        engine::GameObject* o = todo.back();
        todo.pop_back();
        if (auto* b = o->TryGet<game::BindingText>(); b && b->templateText == templateText) return b->text->text;
        for (engine::GameObject* c : o->Children()) todo.push_back(c);
    }
    return "(no such text)";
}

TEST(Encyclopedia, TheControlsPageShowsTheKeysBoundNowAlsoARebindingOne) {
    test::LevelFixture f;
    f.Frames(2);
    game::PlayerControls& c = *f.Hero().pControls;
    // The keys are changed before the book is opened, so a page filled from the default bindings
    // would fail. Each change touches one device only: ThrowSpear keeps its pad button and Build
    // its key.
    ASSERT_TRUE(c.ThrowSpear.RemoveBinding(engine::ControlPath::Of(Key::F)));
    ASSERT_TRUE(c.ThrowSpear.AddBinding("<Keyboard>/g"));
    ASSERT_TRUE(c.Build.RemoveBinding(engine::ControlPath::Of(PadControl::ButtonSouth)));
    ASSERT_TRUE(c.Build.AddBinding("<Gamepad>/buttonWest"));
    f.Tap(Key::I);
    engine::GameObject& controls = *f.Level().encyclopedia->Get<game::EncyclopediaController>().pages[4];
    EXPECT_EQ(TextFor(controls, "{key:ThrowSpear}"), "G");
    EXPECT_EQ(TextFor(controls, "{pad:ThrowSpear}"), "Right Bumper");
    EXPECT_EQ(TextFor(controls, "{key:Build}"), "E");
    EXPECT_EQ(TextFor(controls, "{pad:Build}"), "X") << "the pad's A is no longer Build";
    EXPECT_EQ(TextFor(controls, "{key:Left}"), "Left Arrow / A");
    // A key bound while the book is open shows at once.
    c.ThrowSpear.AddBinding("<Keyboard>/h");
    // One frame has to be enough, although the open book has stopped game time.
    f.Frames(1);
    EXPECT_EQ(TextFor(controls, "{key:ThrowSpear}"), "G / H");
}

TEST(Encyclopedia, EveryActionOfTheInputSetHasItsRowOnTheControlsPage) {
    test::LevelFixture f;
    f.Frames(2);
    f.Tap(Key::I);
    engine::GameObject& controls = *f.Level().encyclopedia->Get<game::EncyclopediaController>().pages[4];
    const game::PlayerControls& c = *f.Hero().pControls;
    // Goes through the input set itself, so an action added later is tested without a new case
    // here.
    for (const auto& action : c.Actions()) {
        const auto* button = dynamic_cast<const engine::ButtonAction*>(action.get());
        if (!button) continue;  // the axis is its two sides
        std::string field;
        // Templates use these field names. A new button action must be added to the list, or the
        // field stays empty and the assertion below names the action.
        for (const char* name : {"Exit", "Encyclopedia", "Build", "Train", "CallInfantry", "CallArcher", "ArrowRain",
                                 "CallViking", "CallEagles", "ThrowSpear", "Left", "Right", "skipWave"})
            if (game::ActionByField(c, name) == button) field = name;
        ASSERT_FALSE(field.empty()) << button->Name();
        // Compared with the names made from the current bindings, so a changed default key does
        // not break the test.
        EXPECT_EQ(TextFor(controls, "{key:" + field + "}"), game::KeyNames(*button)) << button->Name();
        EXPECT_EQ(TextFor(controls, "{pad:" + field + "}"), game::PadNames(*button)) << button->Name();
    }
}

// The pause panel: what each press does after Escape opened it during a fast-forwarded wave.
struct PauseCase {
    // The scene is the one the presses must end in: Level for a resumed game, MainMenu for one
    // that was left.
    const char* name;
    std::vector<Press> presses;
    const char* scene;
};
class PauseKeys : public testing::TestWithParam<PauseCase> {};

TEST_P(PauseKeys, ResumeAtNormalSpeedOrLeaveForTheMenu) {
    const PauseCase& c = GetParam();
    FastLevel l;
    l.f.Tap(Key::Escape);
    game::PauseGame& pause = l.f.Level().pauseGame->Get<game::PauseGame>();
    ASSERT_TRUE(l.f.Level().pauseGame->ActiveSelf());
    // The focus decides what Enter does, so the cases with Enter and the arrows rest on it.
    EXPECT_TRUE(pause.resumeBtn->Focused()) << "the resume button has the focus";
    EXPECT_EQ(l.f.engine.GetTime().Scale(), 0);
    EXPECT_EQ(game::BuildStateReport(l.f.engine)["pauseMenu"], true);
    for (const Press& p : c.presses) Give(l.f, p);
    ASSERT_EQ(l.f.Scene().Name(), c.scene);
    // The level's objects went with its scene, so the checks on the hero and the panel must not
    // run after leaving. The menu must also not inherit the stopped time.
    if (std::string(c.scene) == "MainMenu") {
        EXPECT_EQ(l.f.engine.GetTime().Scale(), 1);
        return;
    }
    ExpectPlayingAtNormalSpeed(l.f);
    // The panel may stay up briefly after the game resumes, so its state is read only after this
    // wait.
    l.f.Seconds(0.15);
    EXPECT_FALSE(l.f.Level().pauseGame->ActiveSelf()) << "hidden a moment after the game runs again";
}

// Enter acts on the focused button: Down moves the focus to leaving and Up brings it back to
// resuming. The build key and the pad's A leave at once, even though the resume button has the
// focus.
INSTANTIATE_TEST_SUITE_P(
    Table, PauseKeys,
    testing::Values(PauseCase{"Escape", {K(Key::Escape)}, "Level"}, PauseCase{"CallArcherKey", {K(Key::M)}, "Level"},
                    PauseCase{"PadStart", {P(PadControl::Start)}, "Level"},
                    PauseCase{"PadB", {P(PadControl::ButtonEast)}, "Level"},
                    PauseCase{"EnterOnResume", {K(Key::Enter)}, "Level"},
                    PauseCase{"BuildKeyLeaves", {K(Key::E)}, "MainMenu"},
                    PauseCase{"PadALeaves", {P(PadControl::ButtonSouth)}, "MainMenu"},
                    PauseCase{"DownThenEnterLeaves", {K(Key::DownArrow), K(Key::Enter)}, "MainMenu"},
                    PauseCase{"DownUpThenEnterResumes", {K(Key::DownArrow), K(Key::UpArrow), K(Key::Enter)}, "Level"}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(PauseGame, ASettingsButtonInsertedLaterTakesItsPlaceBetweenTheOthers) {
    test::LevelFixture f;
    f.Frames(2);
    game::PauseGame& pause = f.Level().pauseGame->Get<game::PauseGame>();
    // Position 1 puts the new button between the two the panel already has, and it is added before
    // the panel is first opened.
    engine::Button& settings = game::AddPauseButton(f.Scene(), f.Level(), "Settings", "CancelPopup", 1);
    f.Tap(Key::Escape);
    ASSERT_EQ(pause.buttons.size(), 3u);
    EXPECT_EQ(pause.buttons[1], &settings);
    // The order in the list and the order on the panel must agree, with y growing from the first
    // button to the last.
    EXPECT_LT(pause.buttons[0]->offset.y, settings.offset.y);
    EXPECT_LT(settings.offset.y, pause.buttons[2]->offset.y);
    // The added button must not take the focus, or Enter would no longer resume the game.
    EXPECT_TRUE(pause.resumeBtn->Focused());
}

}  // namespace
