/*
 * Plays the settings panel headlessly: synthetic key and pad events go into the runtime's input,
 * frames are stepped by hand, and the outcome is read from the panel, the mixer, the hero's
 * bindings, the clock and the stored settings. The tests work on a settings.txt in a temporary
 * folder of their own, and persistence is checked by loading that file again through a second Game
 * or a bare Settings. To rebind, a test opens the panel, shows the controls page, runs a frame and
 * calls Rebind; the next press is then taken as the new control. The parameterised test at the end
 * starts the game from a file with one broken line among good ones.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/Mixer.hpp"
#include "engine/core/Settings.hpp"
#include "game/allies/Arrow.hpp"
#include "game/frontend/ButtonsManager.hpp"
#include "game/frontend/GameSettings.hpp"
#include "game/frontend/Runtime.hpp"
#include "game/frontend/SettingsPanel.hpp"
#include "game/hero/PlayerControl.hpp"
#include "game/hero/PlayerControls.hpp"
#include "game/level/GAMEController.hpp"
#include "game/scenes/Scenes.hpp"
#include "game/scenes/SettingsPanelSetup.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/TempFolder.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using engine::ControlPath;
using engine::Key;

// The game as it starts: the settings read from the data folder and checked, the volumes given to
// the mixer, then a scene with its settings panel (built into it as the menus build theirs when the
// scene has none).
class Game {
public:
    // The order matters: the stored values are checked before the mixer reads its volumes and
    // before the scene is loaded, so a broken value has already been replaced by its default when
    // they are used.
    Game(const std::string& settingsPath, const char* scene) : settings(settingsPath), engine(5), runtime(engine) {
        settings.Load();
        game::CheckStoredSettings(settings);
        runtime.Mixer().LoadVolumes(settings);
        engine.SetSettings(&settings);
        game::RegisterScenes(engine.Scenes());
        engine.LoadScene(scene);
        // A hidden panel is found through its opener only.
        if (auto* menu = Scene().FindObjectOfType<game::ButtonsManager>()) panel = menu->settingsPanel;
        // Reached when the scene has no ButtonsManager or when its manager holds no panel, so
        // `panel` is set once the constructor ends.
        if (!panel) panel = &game::BuildSettingsPanel(Scene());
    }
    engine::Scene& Scene() { return engine.CurrentScene(); }
    // Level() and Hero() dereference what they find without a check, so use them only in a scene
    // with a GAMEController, as the tests do with "Level".
    game::GAMEController& Level() { return *Scene().FindObjectOfType<game::GAMEController>(); }
    game::PlayerControl& Hero() { return *Level().player; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine.RunFrame(1.0 / 60);
    }
    // Adding 0.5 rounds to the nearest frame instead of cutting down: 2.1 s gives 126 frames even
    // if the product comes out just below 126.
    void Seconds(double s) { Frames(int(s * 60 + 0.5)); }
    // Press and release are fed in separate frames, so one tap takes two frames and the key is up
    // again on return.
    void Tap(Key k) {
        runtime.input.Feed(engine::InputEvent::KeyDown(k));
        Frames(1);
        runtime.input.Feed(engine::InputEvent::KeyUp(k));
        Frames(1);
    }
    int Row(const std::string& action) const {
        for (size_t i = 0; i < panel->bindingRows.size(); ++i)
            if (panel->bindingRows[i].action == action) return int(i);
        // FAIL() cannot be used in a function that returns a value. ADD_FAILURE marks the test
        // failed and lets it run on with row 0.
        ADD_FAILURE() << "no row for " << action;
        return 0;
    }
    // Throws with `key` once the spear is ready; whether a spear flew.
    bool Throws(Key key) {
        // Refilled on each call, so that a false result comes from the key and not from having run
        // out of spears.
        Level().spears = 3;
        Seconds(2.1);  // the spear's cooldown
        // Counted after the wait and right before the tap, so arrows from an earlier call that are
        // still in the scene do not pass for a new throw.
        const size_t before = Scene().FindObjectsOfType<game::Arrow>().size();
        Tap(key);
        Seconds(0.6);
        return Scene().FindObjectsOfType<game::Arrow>().size() > before;
    }

    // Members are built in this order: the runtime takes the engine, so it must come after it, and
    // the settings the engine points to must outlive it.
    engine::Settings settings;
    engine::Engine engine;
    game::Runtime runtime;
    // Borrowed from the loaded scene and not deleted here.
    game::SettingsPanel* panel = nullptr;
};

// Columns of a row on the controls page, not indexes into Bindings(). Throw spear lists its pad
// button first and its key second, yet rebinding column KEY replaces the entry at index 1.
constexpr int KEY = 0, KEY_2 = 1, PAD = 2;

// The parse result is dereferenced unchecked, so the texts must name real controls. Their order
// counts too, because the lists are compared element by element.
std::vector<ControlPath> Paths(std::initializer_list<const char*> texts) {
    std::vector<ControlPath> out;
    for (const char* t : texts) out.push_back(*ControlPath::Parse(t));
    return out;
}

TEST(SettingsScreen, AReboundSpearKeyThrowsInPlayAndAfterARestart) {
    test::TempFolder folder;
    const std::string path = folder.Path("settings.txt");
    {
        Game game(path, "Level");
        game.panel->Open();
        game.panel->ShowControls();
        game.Frames(1);
        game.panel->Rebind(game.Row("Throw spear"), KEY);
        // Not a throw: the panel is listening, so this press becomes the new binding.
        game.Tap(Key::G);
        // The panel has to be closed before Throws, because game time stands still while it is
        // open.
        game.panel->Close();
        game.Frames(1);
        EXPECT_TRUE(game.Throws(Key::G)) << "the new key works at once";
        EXPECT_FALSE(game.Throws(Key::F)) << "the old key is no longer the spear's";
    }
    // The first Game was destroyed at the end of its block, so the G binding can only come from
    // the file. It keeps the place F had, after the pad button.
    Game again(path, "Level");
    EXPECT_EQ(again.Hero().pControls->ThrowSpear.Bindings(), Paths({"<Gamepad>/rightShoulder", "<Keyboard>/g"}));
    EXPECT_FALSE(again.Throws(Key::F));
    EXPECT_TRUE(again.Throws(Key::G));
}

TEST(SettingsScreen, AKeyAnotherActionUsesIsSwapped) {
    test::TempFolder folder;
    Game game(folder.Path("settings.txt"), "Level");
    game.panel->Open();
    game.panel->ShowControls();
    game.Frames(1);
    game.panel->Rebind(game.Row("Throw spear"), KEY);
    game.Tap(Key::E);  // Build's key
    const game::PlayerControls& c = *game.Hero().pControls;
    // The spear had F and Build had E. Only those two entries trade places; the pad buttons and
    // the order within both lists stay.
    EXPECT_EQ(c.ThrowSpear.Bindings(), Paths({"<Gamepad>/rightShoulder", "<Keyboard>/e"}));
    EXPECT_EQ(c.Build.Bindings(), Paths({"<Keyboard>/f", "<Gamepad>/buttonSouth"}));
    EXPECT_EQ(game.panel->messageText->text, "Throw spear: E.  Swapped: Build / upgrade now uses F");
    // Both are kept.
    engine::Settings stored(folder.Path("settings.txt"));
    // Read while the game is still running, which shows that a rebind is written at once and not
    // on shutdown.
    stored.Load();
    // The storage key uses the action's name "Build/Upgrade", not the "Build / upgrade" shown in
    // the message. All bindings of an action share one string, separated by spaces.
    EXPECT_EQ(stored.GetString(game::BindingsKey("Build/Upgrade")), "<Keyboard>/f <Gamepad>/buttonSouth");
    EXPECT_EQ(stored.GetString(game::BindingsKey("Throw spear")), "<Gamepad>/rightShoulder <Keyboard>/e");
}

TEST(SettingsScreen, EscapeCancelsListeningAndLeavesThePanelWhereItWas) {
    test::TempFolder folder;
    Game game(folder.Path("settings.txt"), "Level");
    game.panel->Open();
    game.panel->ShowControls();
    game.Frames(1);
    game.panel->Rebind(game.Row("Throw spear"), KEY);
    game.Frames(1);
    // Makes sure the row really is waiting for a key; otherwise the Escape below would cancel
    // nothing and would act on the page.
    ASSERT_NE(game.panel->Listening(), nullptr);
    EXPECT_EQ(game.panel->CellText(game.Row("Throw spear"), KEY), "Press a key");
    game.Tap(Key::Escape);
    EXPECT_EQ(game.panel->Listening(), nullptr);
    EXPECT_EQ(game.Hero().pControls->ThrowSpear.Bindings(), Paths({"<Gamepad>/rightShoulder", "<Keyboard>/f"}));
    EXPECT_TRUE(game.panel->IsOpen());
    EXPECT_STREQ(game.panel->PageName(), "controls") << "the Escape that cancelled went no page back";
    EXPECT_EQ(game.panel->messageText->text, "Throw spear unchanged.");
    // A cancel writes nothing, not even the unchanged default.
    EXPECT_FALSE(game.settings.Has(game::BindingsKey("Throw spear")));
}

TEST(SettingsScreen, APadButtonInAKeyColumnIsRefusedWithAMessage) {
    test::TempFolder folder;
    Game game(folder.Path("settings.txt"), "Level");
    // The pad is announced under id 1 first; the button event below carries the same id.
    game.runtime.input.Feed(engine::InputEvent::PadAdded(1, "Pad"));
    game.panel->Open();
    game.panel->ShowControls();
    game.Frames(1);
    // The second key column is empty by default, so a wrongly accepted pad button would show up as
    // a third binding.
    game.panel->Rebind(game.Row("Throw spear"), KEY_2);
    game.runtime.input.Feed(engine::InputEvent::PadButton(1, engine::PadControl::ButtonNorth, true));
    game.Frames(2);
    EXPECT_EQ(game.Hero().pControls->ThrowSpear.Bindings(), Paths({"<Gamepad>/rightShoulder", "<Keyboard>/f"}));
    EXPECT_EQ(game.panel->messageText->text, "Refused: that was a pad control. Pad buttons go in the Pad column.");
}

TEST(SettingsScreen, ResetToDefaultsRestoresEveryActionAndForgetsTheStoredOnes) {
    test::TempFolder folder;
    Game game(folder.Path("settings.txt"), "Level");
    game.panel->Open();
    game.panel->ShowControls();
    game.Frames(1);
    game.panel->Rebind(game.Row("Throw spear"), KEY);
    // E belongs to Build, so this swap moves two actions away from their defaults.
    game.Tap(Key::E);
    game.panel->Rebind(game.Row("Move Left"), PAD);
    game.runtime.input.Feed(engine::InputEvent::PadAdded(1, "Pad"));
    game.runtime.input.Feed(engine::InputEvent::PadButton(1, engine::PadControl::DpadLeft, true));
    game.Frames(2);
    // Proves that the pad binding was taken; without it the reset could pass with nothing to undo.
    ASSERT_EQ(game.Hero().pControls->Left.Bindings(), Paths({"<Keyboard>/leftArrow", "<Keyboard>/a", "<Gamepad>/dpad/left"}));

    game.panel->ResetToDefaults();
    // The reference set gets an input system of its own, so it is built fresh and shares nothing
    // with the game's changed actions.
    engine::InputSystem scratch;
    const auto defaults = game::PlayerControls::CreateWithDefaultBindings(scratch);
    const game::PlayerControls& c = *game.Hero().pControls;
    for (size_t i = 0; i < c.Actions().size(); ++i) {
        // Actions that are not ButtonActions give null here and are skipped. The index pairs both
        // lists, so it relies on both sets holding the same actions in the same order.
        const auto* now = dynamic_cast<const engine::ButtonAction*>(c.Actions()[i].get());
        const auto* was = dynamic_cast<const engine::ButtonAction*>(defaults->Actions()[i].get());
        if (now && was) {
            EXPECT_EQ(now->Bindings(), was->Bindings()) << now->Name();
        }
    }
    engine::Settings stored(folder.Path("settings.txt"));
    stored.Load();
    // rfind with position 0 tests for a prefix: it returns 0 only if the key starts with
    // "bindings/". A reset removes the stored entries rather than writing the defaults into them.
    for (const auto& [key, value] : stored.Values()) EXPECT_NE(key.rfind("bindings/", 0), 0u) << key;
}

TEST(SettingsScreen, VolumesChangeTheMixerAtOnceAndAreKept) {
    test::TempFolder folder;
    {
        Game game(folder.Path("settings.txt"), "Empty");
        game.panel->Open();
        // One step is a tenth of the full volume, which is the default: three steps down give 0.7,
        // shown as 70%.
        game.panel->ChangeMusic(-3);
        game.panel->ChangeEffects(-5);
        // Effects stand at 0.5 here, so nine more steps would lead to -0.4; the value is held at
        // 0.
        game.panel->ChangeEffects(-9);  // stops at silence
        EXPECT_FLOAT_EQ(game.runtime.Mixer().GroupVolume(engine::AudioGroup::Music), 0.7f);
        EXPECT_FLOAT_EQ(game.runtime.Mixer().GroupVolume(engine::AudioGroup::Effects), 0.0f);
        EXPECT_EQ(game.panel->musicButton->label, "70%");
    }
    Game again(folder.Path("settings.txt"), "Empty");
    EXPECT_FLOAT_EQ(again.runtime.Mixer().GroupVolume(engine::AudioGroup::Music), 0.7f);
    EXPECT_FLOAT_EQ(again.runtime.Mixer().GroupVolume(engine::AudioGroup::Effects), 0.0f);
}

TEST(SettingsScreen, TheLevelStandsStillWhileOpenAndGetsItsSpeedBack) {
    test::TempFolder folder;
    Game game(folder.Path("settings.txt"), "Level");
    game.Frames(5);
    // A speed other than 1 tells restoring the former speed apart from merely setting the normal
    // one.
    game.engine.GetTime().SetScale(1.8f);  // fast forward
    game.panel->Open();
    game.Frames(1);
    EXPECT_EQ(game.engine.GetTime().Scale(), 0);
    EXPECT_TRUE(game.Hero().paused);
    // Taken after the panel has stopped the clock, so the 30 frames that follow must add exactly
    // nothing.
    const double before = game.engine.GetTime().GameTime();
    game.Frames(30);
    EXPECT_EQ(game.engine.GetTime().GameTime(), before);
    game.panel->backButton->Click();
    game.Frames(1);
    EXPECT_FALSE(game.panel->IsOpen());
    EXPECT_FLOAT_EQ(game.engine.GetTime().Scale(), 1.8f);
    EXPECT_FALSE(game.Hero().paused);
}

TEST(SettingsScreen, KeysMoveTheFocusFromTheDefaultItem) {
    test::TempFolder folder;
    Game game(folder.Path("settings.txt"), "Empty");
    game.panel->Open();
    game.Frames(1);
    EXPECT_EQ(game.panel->FocusedButton(), game.panel->musicButton);
    // Two steps down from the music button land on the fullscreen button. Enter then switches it
    // from its default, off, to a stored 1 and leaves the focus there.
    game.Tap(Key::DownArrow);
    game.Tap(Key::DownArrow);
    game.Tap(Key::Enter);
    EXPECT_EQ(game.panel->FocusedButton(), game.panel->fullscreenButton);
    EXPECT_EQ(game.settings.GetInt(game::FULLSCREEN_KEY), 1);
    for (int i = 0; i < 3; ++i) game.Tap(Key::DownArrow);
    game.Tap(Key::Enter);  // Controls
    EXPECT_STREQ(game.panel->PageName(), "controls");
    // Exit keeps Escape: its first key is not offered, the focus starts beside it.
    EXPECT_EQ(game.panel->FocusedButton()->Object().Name(), "Exit/Key 2");
    // Each Escape goes back one level: from the controls page to the general one, with the focus
    // on the button that led there, and then out of the panel.
    game.Tap(Key::Escape);
    EXPECT_STREQ(game.panel->PageName(), "general");
    EXPECT_EQ(game.panel->FocusedButton(), game.panel->controlsButton);
    game.Tap(Key::Escape);
    EXPECT_FALSE(game.panel->IsOpen());
}

TEST(SettingsScreen, TheMainMenuOpensItAndGetsTheFocusBack) {
    test::TempFolder folder;
    Game game(folder.Path("settings.txt"), "MainMenu");
    game.Frames(2);
    game.Tap(Key::DownArrow);
    game.Tap(Key::Enter);
    ASSERT_TRUE(game.panel->IsOpen());
    EXPECT_EQ(game.panel->FocusedButton(), game.panel->musicButton);
    game.Tap(Key::Escape);
    EXPECT_FALSE(game.panel->IsOpen());
    const auto* menu = game.Scene().FindObjectOfType<game::ButtonsManager>();
    EXPECT_FALSE(menu->isPopupOpened) << "the Escape that closed the settings asked nothing else";
    // The cast only drops the const of the local pointer in order to call FocusedButton; the menu
    // object itself is not const.
    ASSERT_NE(const_cast<game::ButtonsManager*>(menu)->FocusedButton(), nullptr);
    EXPECT_EQ(const_cast<game::ButtonsManager*>(menu)->FocusedButton()->Object().Name(), "Settings");
    EXPECT_EQ(game.Scene().Name(), "MainMenu");
}

// A settings file with one broken value: that value's default, every other value as stored.
struct BrokenCase {
    const char* name;
    // Must equal one of the keys in the test's `good` table, or no line is replaced and the file
    // stays intact.
    const char* key;
    const char* line;  // the broken line in place of the key's good one
};
class BrokenSettings : public testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenSettings, StartWithThatValuesDefaultAndKeepTheOthers) {
    const BrokenCase& c = GetParam();
    // The lines hold key, type letter (f, i or s) and value, separated by tabs. Every good value
    // differs from its default, so a value that was kept can be told from one that was reset.
    const std::pair<const char*, const char*> good[] = {
        {"musicVolume", "musicVolume\tf\t0.4"},
        {"sfxVolume", "sfxVolume\tf\t0.25"},
        {"fullscreen", "fullscreen\ti\t1"},
        {"pixelScaling", "pixelScaling\ts\twhole"},
        {"pauseOnFocusLoss", "pauseOnFocusLoss\ti\t0"},
        {"bindings/Throw spear", "bindings/Throw spear\ts\t<Keyboard>/g <Gamepad>/rightShoulder"},
    };
    std::string text;
    for (const auto& [key, line] : good) text += std::string(std::string(key) == c.key ? c.line : line) + "\n";
    test::TempFolder folder;
    folder.Write("settings.txt", text);
    // Must exist before the Game, whose constructor checks the settings and writes the log lines
    // looked for below.
    test::LogCapture log;
    Game game(folder.Path("settings.txt"), "Level");

    const std::string key = c.key;
    // The text after the last tab, which is the value alone: "1.5" for the line
    // "musicVolume\tf\t1.5".
    const std::string shown = std::string(c.line).substr(std::string(c.line).rfind('\t') + 1);
    bool named = false;
    // Key and value have to appear in the same log line; two lines with one each do not count.
    for (const std::string& l : log.lines) named = named || (l.find(key + " is ") != std::string::npos &&
                                                             l.find(shown) != std::string::npos);
    EXPECT_TRUE(named) << "one line names the key and the value";
    EXPECT_NE(folder.Read("settings.bad.txt").find(c.line), std::string::npos) << "kept for the player to see";

    const game::PlayerSettings s = game::ReadPlayerSettings(game.settings);
    // The same pattern for every setting: the default if this case broke it, otherwise the value
    // from `good`.
    EXPECT_FLOAT_EQ(game.runtime.Mixer().GroupVolume(engine::AudioGroup::Music), key == "musicVolume" ? 1 : 0.4f);
    EXPECT_FLOAT_EQ(game.runtime.Mixer().GroupVolume(engine::AudioGroup::Effects), key == "sfxVolume" ? 1 : 0.25f);
    EXPECT_EQ(s.fullscreen, key != "fullscreen");
    EXPECT_EQ(s.scaling, key == "pixelScaling" ? engine::ScaleMode::SharpFill : engine::ScaleMode::WholeNumber);
    // The reverse of fullscreen: the good line stores 0 and the default is on, so this is true
    // only when the line was broken.
    EXPECT_EQ(s.pauseOnFocusLoss, key == "pauseOnFocusLoss");
    EXPECT_EQ(game.Hero().pControls->ThrowSpear.Bindings(),
              key == "bindings/Throw spear" ? Paths({"<Gamepad>/rightShoulder", "<Keyboard>/f"})
                                            : Paths({"<Keyboard>/g", "<Gamepad>/rightShoulder"}));
}
// The cases cover a wrong type letter, numbers out of range, an unknown word, and binding lists
// that are unreadable, empty, doubled or too long. A bad list is dropped as a whole: "g g" is not
// cut down to one g but falls back to the default bindings.
INSTANTIATE_TEST_SUITE_P(
    OneValue, BrokenSettings,
    testing::Values(BrokenCase{"MusicAsText", "musicVolume", "musicVolume\ts\tloud"},
                    BrokenCase{"MusicAboveOne", "musicVolume", "musicVolume\tf\t1.5"},
                    BrokenCase{"EffectsBelowZero", "sfxVolume", "sfxVolume\tf\t-0.2"},
                    BrokenCase{"FullscreenTwo", "fullscreen", "fullscreen\ti\t2"},
                    BrokenCase{"FullscreenAsText", "fullscreen", "fullscreen\ts\tyes"},
                    BrokenCase{"UnknownScaling", "pixelScaling", "pixelScaling\ts\tblurry"},
                    BrokenCase{"ScalingAsNumber", "pixelScaling", "pixelScaling\ti\t1"},
                    BrokenCase{"FocusPauseSeven", "pauseOnFocusLoss", "pauseOnFocusLoss\ti\t7"},
                    BrokenCase{"BindingOfNoControl", "bindings/Throw spear", "bindings/Throw spear\ts\t<Keyboard>/nokey"},
                    BrokenCase{"BindingEmpty", "bindings/Throw spear", "bindings/Throw spear\ts\t "},
                    BrokenCase{"BindingTwice", "bindings/Throw spear",
                               "bindings/Throw spear\ts\t<Keyboard>/g <Keyboard>/g"},
                    BrokenCase{"FiveBindings", "bindings/Throw spear",
                               "bindings/Throw spear\ts\t<Keyboard>/g <Keyboard>/h <Keyboard>/j <Keyboard>/l "
                               "<Keyboard>/o"},
                    BrokenCase{"BindingAsNumber", "bindings/Throw spear", "bindings/Throw spear\ti\t7"}),
    test::CaseName{});

}  // namespace
