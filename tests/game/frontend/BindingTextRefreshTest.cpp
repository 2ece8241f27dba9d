#include <gtest/gtest.h>

#include <string>

#include "engine/gfx/Ui.hpp"
#include "engine/input/ActionSet.hpp"
#include "game/frontend/BindingText.hpp"
#include "game/hero/PlayerControl.hpp"
#include "game/hero/PlayerControls.hpp"
#include "tests/support/LevelFixture.hpp"

namespace {

using engine::ControlPath;
using engine::Key;

// A text naming the hero's keys is filled again only when what it is filled from changed; each case
// changes one thing while the text is shown, and the next frame must show it.
struct Shown {
    test::LevelFixture f;
    engine::ScreenText* text = nullptr;
    game::BindingText* binding = nullptr;
    Shown() {
        f.Frames(2);
        engine::GameObject& o = f.Scene().CreateObject("SpearHint");
        text = &o.Add<engine::ScreenText>();
        binding = &o.Add<game::BindingText>();
        binding->hero = &f.Hero();
        binding->templateText = "Throw: {key:ThrowSpear}";
        f.Frames(3);
    }
    game::PlayerControls& Controls() { return *f.Hero().pControls; }
};

struct RefreshCase {
    const char* name;
    void (*change)(Shown&);
    const char* shows;
};

class BindingTexts : public testing::TestWithParam<RefreshCase> {};

TEST_P(BindingTexts, ShowTheChangeInTheNextFrame) {
    Shown s;
    ASSERT_EQ(s.text->text, "Throw: F");
    GetParam().change(s);
    s.f.Frames(1);
    EXPECT_EQ(s.text->text, GetParam().shows);
    s.f.Frames(2);
    EXPECT_EQ(s.text->text, GetParam().shows) << "and keeps it";
}

INSTANTIATE_TEST_SUITE_P(
    Table, BindingTexts,
    testing::Values(
        RefreshCase{"NothingChanged", [](Shown&) {}, "Throw: F"},
        RefreshCase{"KeyAdded", [](Shown& s) { s.Controls().ThrowSpear.AddBinding("<Keyboard>/h"); }, "Throw: F / H"},
        RefreshCase{"KeyRemoved", [](Shown& s) { s.Controls().ThrowSpear.RemoveBinding(ControlPath::Of(Key::F)); },
                    "Throw: -"},
        RefreshCase{"KeyReplaced",
                    [](Shown& s) { s.Controls().ThrowSpear.ReplaceBinding(ControlPath::Of(Key::F), ControlPath::Of(Key::G)); },
                    "Throw: G"},
        RefreshCase{"TemplateChanged", [](Shown& s) { s.binding->templateText = "Spear: {key1:ThrowSpear}!"; },
                    "Spear: F!"},
        RefreshCase{"TextOverwrittenElsewhere", [](Shown& s) { s.text->SetText("something else"); }, "Throw: F"},
        RefreshCase{"AnotherActionRebound", [](Shown& s) { s.Controls().Build.AddBinding("<Keyboard>/j"); },
                    "Throw: F"}),
    [](const testing::TestParamInfo<RefreshCase>& info) { return std::string(info.param.name); });

// A key rebound by listening, as the settings screen does it, shows on the shown text at once.
TEST(BindingTexts, AKeyTakenByListeningShowsAtOnce) {
    Shown s;
    game::PlayerControls& c = s.Controls();
    c.StartListening(c.ThrowSpear, engine::ListenTarget{ControlPath::Of(Key::F), engine::DeviceKind::Keyboard});
    s.f.Tap(Key::K);
    EXPECT_EQ(s.text->text, "Throw: K");
}

}  // namespace
