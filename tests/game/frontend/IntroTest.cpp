// The opening of the game as a player meets it: the logo with its saying, the intro whose skip
// button comes after 4 s, and the music that carries from the intro into the menus.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/backend/headless/HeadlessRunner.hpp"
#include "engine/input/InputScript.hpp"
#include "game/frontend/IntroAudioC.hpp"
#include "game/frontend/IntroController.hpp"
#include "game/frontend/LogoController.hpp"
#include "game/frontend/MenuAudio.hpp"
#include "game/level/StateReport.hpp"
#include "game/scenes/Scenes.hpp"
#include "tests/game/frontend/SlotScreenFixture.hpp"
#include "tests/support/CaseName.hpp"

namespace {

using engine::Key;

// Counts exact matches over the whole run. The lists only grow here, so a clip started twice
// counts 2 even after both have stopped.
int Count(const std::vector<std::string>& clips, const std::string& name) {
    return int(std::count(clips.begin(), clips.end(), name));
}

// Voices of a clip started and not stopped.
int Sounding(const test::SlotScreen& s, const std::string& name) {
    // A clip started twice and stopped once gives 1. An expected 1 therefore rules out a second
    // copy as well as silence, and an expected 0 needs every start matched by a stop.
    return Count(s.mixer.started, name) - Count(s.mixer.stopped, name);
}

// Works as a sign of the hand-over because the intro's controller is not found while the logo
// stands, which the first Logo test checks.
bool IntroShowing(test::SlotScreen& s) { return s.Scene().FindObjectOfType<game::IntroController>() != nullptr; }

// Opens the game as it starts and runs until the logo has handed over to the intro.
void RunToTheIntro(test::SlotScreen& s) {
    s.engine.LoadScene(game::FirstScene());
    // Goes one frame at a time and stops as soon as the intro is found, so the seconds that tests
    // add afterwards count from the intro's start. The cap of 600 frames keeps a logo that never
    // ends from hanging the run.
    for (int i = 0; i < 60 * 10 && !IntroShowing(s); ++i) s.Frames(1);
    ASSERT_TRUE(IntroShowing(s)) << "the logo never handed over";
}

TEST(Logo, TheGameOpensOnTheLogoWithOneOfTenSayings) {
    std::set<int> seen;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
        // Built by hand and not through SlotScreen, because each round needs an engine with its
        // own seed.
        engine::Engine engine(seed);
        game::Runtime runtime(engine);
        game::RegisterScenes(engine.Scenes());
        engine.LoadScene(game::FirstScene());
        engine.RunFrame(1.0 / 60);
        const auto* logo = engine.CurrentScene().FindObjectOfType<game::LogoController>();
        ASSERT_NE(logo, nullptr);
        // The index is used to look up the saying below, so a value outside 0 to 9 has to end the
        // test before that.
        ASSERT_GE(logo->quoteIndex, 0);
        ASSERT_LT(logo->quoteIndex, 10);
        ASSERT_NE(logo->quoteRend, nullptr);
        EXPECT_EQ(logo->quoteRend->text, game::LogoQuotes()[size_t(logo->quoteIndex)]);
        EXPECT_FALSE(logo->quoteRend->text.empty());
        EXPECT_EQ(engine.CurrentScene().FindObjectOfType<game::IntroController>(), nullptr)
            << "the intro waits for the logo";
        seen.insert(logo->quoteIndex);
    }
    // Twelve draws from ten sayings need not hit them all, so at least three different ones are
    // enough to show that the seed matters.
    EXPECT_GT(seen.size(), 2u) << "the saying changes with the run's seed";
}

TEST(Logo, TheLogosAnimationHandsOverToTheIntro) {
    test::SlotScreen s;
    s.engine.LoadScene(game::FirstScene());
    s.Seconds(2);
    EXPECT_FALSE(IntroShowing(s));
    // 2 s and 2.5 s more make 4.5 s from the start, so the hand-over has to fall between 2 and 4.5
    // s.
    s.Seconds(2.5);
    EXPECT_TRUE(IntroShowing(s));
    EXPECT_EQ(s.Scene().FindObjectOfType<game::LogoController>(), nullptr) << "the logo is hidden";
    EXPECT_EQ(game::BuildStateReport(s.engine)["menu"]["panel"], "intro");
}

// The time counts from the intro's first appearance, not from the start of the game. buttonShown
// is checked before the press, scene after it.
struct SkipCase {
    const char* name;
    double secondsIntoIntro;
    bool pressEnter;
    bool buttonShown;
    const char* scene;  // where the player is after the press
};
class IntroSkip : public testing::TestWithParam<SkipCase> {};

TEST_P(IntroSkip, TheSkipButtonComesAfterFourSeconds) {
    const SkipCase& c = GetParam();
    test::SlotScreen s;
    RunToTheIntro(s);
    s.Seconds(c.secondsIntoIntro);
    auto* intro = s.Scene().FindObjectOfType<game::IntroController>();
    ASSERT_NE(intro, nullptr);
    // Has to come before the press: a successful skip loads the menu, and intro belongs to the
    // scene that is left.
    EXPECT_EQ(intro->skipButton->Object().ActiveInHierarchy(), c.buttonShown);
    if (c.pressEnter) s.Tap(Key::Enter);
    s.Frames(2);
    EXPECT_EQ(s.SceneName(), c.scene);
}

// 3.9 and 4.1 s stand on either side of the 4 s limit. The Enter at 3.0 s shows that the key is
// tied to the button and does nothing while it is hidden.
INSTANTIATE_TEST_SUITE_P(
    Table, IntroSkip,
    testing::Values(SkipCase{"HiddenJustBefore", 3.9, false, false, "Intro"},
                    SkipCase{"ShownJustAfter", 4.1, false, true, "Intro"},
                    SkipCase{"EnterBeforeItDoesNothing", 3.0, true, false, "Intro"},
                    SkipCase{"EnterOnItSkips", 4.5, true, true, "MainMenu"}),
    test::CaseName{});

TEST(IntroSkip, TheIntroEndsInTheMenuOnItsOwn) {
    test::SlotScreen s;
    RunToTheIntro(s);
    // Read while the intro is still up, as the controller goes with its scene. The waits then end
    // at one second before the length and half a second after it.
    const double length = s.Scene().FindObjectOfType<game::IntroController>()->Length();
    s.Seconds(length - 1);
    EXPECT_EQ(s.SceneName(), "Intro");
    s.Seconds(1.5);
    EXPECT_EQ(s.SceneName(), "MainMenu");
}

TEST(IntroMusic, SkippingStopsOnlyTheDrumsAndTheThemeCarriesIntoTheMenu) {
    test::SlotScreen s;
    RunToTheIntro(s);
    EXPECT_EQ(Sounding(s, "music/intro"), 1);
    EXPECT_EQ(Sounding(s, "music/intro2"), 1);
    // Past the 4 s at which the skip button appears; an earlier Enter would leave the intro
    // running.
    s.Seconds(4.5);
    s.Tap(Key::Enter);
    s.Frames(3);
    ASSERT_EQ(s.SceneName(), "MainMenu");
    EXPECT_EQ(Sounding(s, "music/intro2"), 0) << "skipping stops the second track";
    EXPECT_EQ(Sounding(s, "music/intro"), 1) << "the theme plays on in the menu";
    ASSERT_NE(game::IntroAudioC::Instance(), nullptr);
    EXPECT_TRUE(game::IntroAudioC::Instance()->IsPlaying(0));
    // Looks at starts and not at what is sounding, so menu music that was started and stopped
    // again at once would be caught too.
    EXPECT_EQ(Count(s.mixer.started, "music/menu"), 0) << "the menu music does not start over it";
    // Into the slot screen and back while the theme still plays: still no menu music.
    s.Tap(Key::Enter);
    s.Frames(2);
    ASSERT_EQ(s.SceneName(), "LoadLevel");
    EXPECT_EQ(Count(s.mixer.started, "music/menu"), 0);
    EXPECT_EQ(Sounding(s, "music/intro"), 1);
}

TEST(IntroMusic, TheMenuMusicFollowsWhenTheThemeHasPlayedOut) {
    test::SlotScreen s;
    RunToTheIntro(s);
    s.Seconds(4.5);
    s.Tap(Key::Enter);
    s.Frames(3);
    ASSERT_EQ(s.SceneName(), "MainMenu");
    s.Seconds(40);  // longer than the theme
    EXPECT_EQ(Sounding(s, "music/intro"), 0);
    EXPECT_EQ(Sounding(s, "music/menu"), 1);
    // Together with the line above this means one start that still plays, not a restart after an
    // earlier copy was cut off.
    EXPECT_EQ(Count(s.mixer.started, "music/menu"), 1);
}

TEST(MenuMusic, ReturningFromTheSlotScreenDoesNotStartASecondCopy) {
    test::SlotScreen s;
    s.engine.LoadScene("MainMenu");
    s.Frames(2);
    EXPECT_EQ(Sounding(s, "music/menu"), 1);
    // Kept to compare after the trips: the same address then shows that the first player lived on
    // and was not replaced by a new one.
    game::MenuAudio* player = game::MenuAudio::Instance();
    ASSERT_NE(player, nullptr);
    for (int trip = 0; trip < 2; ++trip) {
        s.Tap(Key::Enter);  // Play
        s.Frames(2);
        ASSERT_EQ(s.SceneName(), "LoadLevel");
        s.Tap(Key::Escape);  // back
        s.Frames(3);
        ASSERT_EQ(s.SceneName(), "MainMenu");
    }
    EXPECT_EQ(Count(s.mixer.started, "music/menu"), 1) << "started once, never again";
    EXPECT_EQ(Sounding(s, "music/menu"), 1);
    EXPECT_EQ(game::MenuAudio::Instance(), player);
    EXPECT_EQ(s.Scene().FindObjectsOfType<game::MenuAudio>().size(), 1u) << "the new menu's own player is gone";
}

TEST(MenuMusic, ALevelLoadingEndsTheIntroAndMenuMusic) {
    test::SlotScreen s;
    RunToTheIntro(s);
    s.Seconds(4.5);
    s.Tap(Key::Enter);  // skip
    s.Frames(3);
    s.Tap(Key::Enter);  // Play
    s.Frames(2);
    ASSERT_EQ(s.SceneName(), "LoadLevel");
    s.Tap(Key::Enter);  // slot 1, empty: the difficulty
    s.Tap(Key::Enter);  // normal
    s.Seconds(1);
    ASSERT_EQ(s.SceneName(), "Level");
    EXPECT_EQ(Sounding(s, "music/intro"), 0);
    EXPECT_EQ(Sounding(s, "music/menu"), 0);
    EXPECT_EQ(game::IntroAudioC::Instance(), nullptr);
    EXPECT_EQ(game::MenuAudio::Instance(), nullptr);
    EXPECT_TRUE(s.Scene().FindObjectsOfType<game::MenuAudio>().empty());
    // Long enough for the theme to have played out, which is the moment a player still waiting for
    // it would start the menu music.
    s.Seconds(40);
    EXPECT_EQ(Count(s.mixer.started, "music/menu"), 0) << "no menu player waits on into the level";
}

}  // namespace

namespace {

TEST(IntroScript, AScriptGoesFromTheLogoThroughTheSkippedIntroToTheSlotScreen) {
    test::SlotScreen s;
    s.runtime.script =
        engine::InputScript::Load(std::string(HTV_SOURCE_DIR) + "/scripts/examples/logo-intro-menu-slots.txt");
    // Without a script no keys would be pressed, and the steps below would fail for a misleading
    // reason.
    ASSERT_TRUE(s.runtime.script.has_value());
    s.engine.LoadScene(game::FirstScene());
    struct Step {
        double until;
        const char* scene;
        const char* panel;
        nlohmann::json focus;
    };
    // At 2 s the logo still stands, so at 6 s the intro is less than 4 s old and nothing has the
    // focus. By 8 s Skip has appeared and taken it.
    const Step steps[] = {{2, "Intro", "logo", nullptr},
                          {6, "Intro", "intro", nullptr},
                          {8, "Intro", "intro", "Skip"},
                          {9, "MainMenu", "main", "Play"},
                          {10, "LoadLevel", "slots", "Slot1"}};
    double at = 0;
    for (const Step& step : steps) {
        // The steps give times from the start, while the runner takes a duration, so only the
        // difference is run: 2, 4, 2, 1 and 1 s.
        engine::RunHeadless(s.engine, step.until - at);
        at = step.until;
        const nlohmann::json report = game::BuildStateReport(s.engine);
        EXPECT_EQ(report["scene"], step.scene) << step.until;
        EXPECT_EQ(report["menu"]["panel"], step.panel) << step.until;
        EXPECT_EQ(report["menu"]["focus"], step.focus) << step.until;
    }
    EXPECT_EQ(Sounding(s, "music/intro2"), 0) << "skipped";
    EXPECT_EQ(Sounding(s, "music/intro"), 1) << "the theme plays on into the slot screen";
}

}  // namespace
