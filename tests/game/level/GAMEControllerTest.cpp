/*
 * Checks the level's own bookkeeping: starting values, the chosen difficulty, life and its bar,
 * the error line, game speed and gold. Most tests call the controller directly and read both its
 * fields and what the screen elements show, while game speed goes through the key. Several effects
 * are delayed, so the tests run the clock to just before or just after the moment they come due.
 */
#include <gtest/gtest.h>

#include "engine/gfx/Ui.hpp"
#include "game/level/DifficultyController.hpp"
#include "game/level/TouchKey.hpp"
#include "tests/support/LevelFixture.hpp"

namespace {

using engine::Key;

TEST(LevelStart, NewGameDefaults) {
    test::LevelFixture level;
    level.Frames(1);
    auto& gc = level.Level();
    EXPECT_EQ(gc.coins, 30);
    EXPECT_EQ(gc.health, 1000);
    EXPECT_EQ(gc.spears, 1);
    EXPECT_EQ(gc.moreCoinsNextWave, 4);
    EXPECT_EQ(gc.difficulty, 2);
    EXPECT_EQ(gc.goldText->text, "x 30");
    EXPECT_EQ(gc.incomeText->text, "+4");
    EXPECT_EQ(gc.spearKey->Label(), "1");
    // 95 is the bar's x scale at full life; the life cases below reckon with it.
    EXPECT_EQ(gc.lifeSpr->LocalScale().x, 95);
}

TEST(LevelStart, ChosenDifficultyIsTakenOnceAndItsCarrierConsumed) {
    test::TestEngine menu;  // an engine whose first scene holds the carrier
    engine::Settings settings;
    menu.engine.SetSettings(&settings);
    game::Runtime runtime(menu.engine);
    game::RegisterScenes(menu.engine.Scenes());
    // The choice is made in the first scene, before LoadScene, and its object has to live through
    // the change of scene for the level to find it.
    menu.Scene().CreateObject("Difficulty").Add<game::DifficultyController>().SetDifficulty(3);
    menu.engine.LoadScene("Level");
    menu.RunFrames(2);
    auto* gc = menu.Scene().FindObjectOfType<game::GAMEController>();
    ASSERT_NE(gc, nullptr);
    EXPECT_EQ(gc->difficulty, 3);
    // If the carrier stayed, a later start could find this choice again.
    EXPECT_EQ(menu.Scene().FindObjectOfType<game::DifficultyController>(), nullptr);
}

// The damage is taken off a full life of 1000, so 950 leaves 50.
struct LifeCase { const char* name; float damage; float barScale; bool gameOver; };
class LifeBar : public testing::TestWithParam<LifeCase> {};

TEST_P(LifeBar, FollowsLifeDownToFiftyAndEndsTheGameAtZero) {
    const LifeCase& c = GetParam();
    test::LevelFixture level;
    level.engine.Scenes().Register("GameOver", [](engine::Scene&) {});
    level.Frames(1);
    level.Level().SetHealth(c.damage);
    EXPECT_FLOAT_EQ(level.Level().lifeSpr->LocalScale().x, c.barScale);
    // Two looks bracket the delay before the change of scene: still in the level at 0.45 s, gone
    // at 0.55 s when life has run out.
    level.Seconds(0.45);
    EXPECT_EQ(level.Scene().Name(), "Level");
    level.Seconds(0.1);
    EXPECT_EQ(level.Scene().Name(), c.gameOver ? "GameOver" : "Level");
}

// With 50 left the bar is 50 / 1000 * 95 = 4.75. Below 50 the scale isn't written any more, so one
// blow from full life down to 49.5 leaves it at 95.
INSTANTIATE_TEST_SUITE_P(Table, LifeBar,
                         testing::Values(LifeCase{"At50", 950, 50.0f / 1000 * 95, false},
                                         LifeCase{"At49_5KeepsTheBar", 950.5f, 95, false},
                                         LifeCase{"AtZero", 1000, 95, true},
                                         LifeCase{"BelowZero", 1200, 95, true}),
                         [](const auto& i) { return std::string(i.param.name); });

// Each message brings its own clearing about 2 s later, and a clearing doesn't ask whose text it
// wipes. The second message is 0.6 s old when the first one's clearing takes it.
TEST(ErrorLine, TheFirstClearingRemovesASecondMessageEarly) {
    test::LevelFixture level;
    auto& gc = level.Level();
    gc.SignError("Not enough gold");
    level.Seconds(1.5);
    gc.SignError("No villagers");
    level.Seconds(0.6);  // 2.1 s after the first
    EXPECT_EQ(gc.signErrorText->text, "");
}

TEST(GameSpeed, FastForwardThreeTimesShowsTheButtonThenSpeedsThenSlows) {
    test::LevelFixture level;
    auto& gc = level.Level();
    // The same key skips the countdown between waves, so a wave must be running for it to act on
    // the speed.
    gc.UpdateWave(1);  // during a wave
    gc.ShowFastForward();
    gc.fastForwardKey->Object().SetActive(false);  // the button hidden, as after a wave start's first frames
    // With the button hidden the first press just shows it; speed changes from the second press
    // on.
    level.Tap(Key::K);
    EXPECT_TRUE(gc.fastForwardKey->Shown());
    EXPECT_EQ(level.engine.GetTime().Scale(), 1);
    level.Tap(Key::K);
    EXPECT_FLOAT_EQ(level.engine.GetTime().Scale(), 1.8f);
    level.Tap(Key::K);
    EXPECT_EQ(level.engine.GetTime().Scale(), 1);
}

TEST(GameSpeed, BetweenWavesTheKeySkipsTheCountdownInsteadOfSpeedingUp) {
    test::LevelFixture level;
    level.Frames(2);
    ASSERT_TRUE(level.Level().betweenWaves);
    level.Tap(Key::K);
    EXPECT_EQ(level.engine.GetTime().Scale(), 1);
    EXPECT_FALSE(level.Level().betweenWaves);
    EXPECT_EQ(level.Level().waveC->waveId, 1);
}

TEST(Gold, GainingZeroStillPlaysTheCoinAndThePulse) {
    test::LevelFixture level;
    auto& gc = level.Level();
    gc.GainCoins(0, false);
    // The animator needs a frame to enter the new state.
    level.Frames(1);
    EXPECT_TRUE(gc.globalSounds->IsPlaying());
    EXPECT_EQ(gc.goldTxtAnim->CurrentState(), "TextSizeUp");
}

}  // namespace
