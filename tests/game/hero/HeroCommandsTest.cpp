/*
 * Plays commands through key and pad events and looks at what the level does with them. Opening a
 * panel must set the pause flag, the zero time scale and the touch controls together, and closing
 * it must undo all three. A pad that disappears leads to the same paused state, and a power still
 * locked gives a refusal sound and no cast.
 */
#include <gtest/gtest.h>

#include "engine/audio/Mixer.hpp"
#include "tests/support/LevelFixture.hpp"

namespace {

using engine::Key;

// The encyclopedia flag chooses the panel to watch, the encyclopedia or the pause panel. The two
// keys are separate because a panel can also close on another key than the one that opened it.
struct PanelCase { const char* name; Key open; Key close; bool encyclopedia; };
class PanelKeys : public testing::TestWithParam<PanelCase> {};

TEST_P(PanelKeys, OpeningStopsTheGameAndClosingGivesItBack) {
    const PanelCase& c = GetParam();
    test::LevelFixture level;
    level.Frames(2);
    auto& gc = level.Level();
    engine::GameObject* panel = c.encyclopedia ? gc.encyclopedia : gc.pauseGame;
    level.Tap(c.open);
    EXPECT_TRUE(panel->ActiveInHierarchy());
    EXPECT_TRUE(level.Hero().paused);
    EXPECT_EQ(level.engine.GetTime().Scale(), 0);
    EXPECT_FALSE(gc.touchControl->Enabled());
    const double before = level.engine.GetTime().GameTime();
    level.Frames(30);
    EXPECT_EQ(level.engine.GetTime().GameTime(), before);  // the countdown and the raiders stand still
    level.Tap(c.close);
    level.Seconds(0.15);  // the pause panel hides itself 0.1 s after the game runs again
    EXPECT_FALSE(panel->ActiveInHierarchy());
    EXPECT_FALSE(level.Hero().paused);
    EXPECT_EQ(level.engine.GetTime().Scale(), 1);
    EXPECT_TRUE(gc.touchControl->Enabled());
}

INSTANTIATE_TEST_SUITE_P(Table, PanelKeys,
                         testing::Values(PanelCase{"PauseOpensAndClosesOnEscape", Key::Escape, Key::Escape, false},
                                         PanelCase{"PauseClosesOnCallArcher", Key::Escape, Key::M, false},
                                         PanelCase{"EncyclopediaOnItsKey", Key::I, Key::I, true},
                                         PanelCase{"EncyclopediaClosesOnEscape", Key::I, Key::Escape, true}),
                         [](const auto& i) { return std::string(i.param.name); });

TEST(HeroCommands, AnUnpluggedPadPausesTheGame) {
    test::LevelFixture level;
    level.runtime.input.Feed(engine::InputEvent::PadAdded(3, "Test Pad"));
    // The pad is present for two frames first, so that its removal is a change the game can
    // notice; both events carry the same id 3.
    level.Frames(2);
    level.runtime.input.Feed(engine::InputEvent::PadRemoved(3));
    level.Frames(2);
    EXPECT_TRUE(level.Hero().paused);
    EXPECT_EQ(level.engine.GetTime().Scale(), 0);
    EXPECT_TRUE(level.Level().pauseGame->ActiveInHierarchy());
}

TEST(HeroCommands, ALockedPowerOnlyRefuses) {
    test::LevelFixture level;
    auto& gc = level.Level();
    level.Tap(Key::K);  // a wave runs: only the lock refuses now
    level.Tap(Key::Digit1);
    const auto& voices = level.runtime.Mixer().Voices();
    bool refused = false;
    // Other sounds may be playing too, so one voice with the refusal clip among them is enough.
    for (const auto& v : voices) refused |= v.clip == gc.globalSoundsArr[4];
    EXPECT_TRUE(refused);
    EXPECT_EQ(gc.arrowRainActiveWave, 1000);  // nothing cast
}

}  // namespace
