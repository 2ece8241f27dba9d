// A pause stops the game where it stands: the same presses in the same frames of game time give the
// same kingdom, however long the pause between them lasted and whatever was under way. (Recorded
// games replay on the frame clock, pauses included; what moved while the game stood still would
// come out of a replay somewhere else.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/level/StateReport.hpp"
#include "tests/support/LevelFixture.hpp"

namespace {

using engine::Key;

struct Press {
    int frame;  // of game time: the frames in which the game went on
    Key key;
    bool down;
};

// A player's first 45 seconds: walk right holding the arrow, build, skip the countdown, walk left
// into the wave, call the infantry, build again, walk right. (Short walks: one that ended at the
// end of the strip would hide a frame's difference.)
const std::vector<Press>& Presses() {
    static const std::vector<Press> presses = {
        {60, Key::RightArrow, true},   {200, Key::RightArrow, false},
        {450, Key::E, true},           {451, Key::E, false},
        {600, Key::K, true},           {601, Key::K, false},
        {700, Key::LeftArrow, true},   {900, Key::LeftArrow, false},
        {920, Key::N, true},           {921, Key::N, false},
        {1600, Key::E, true},          {1601, Key::E, false},
        {1900, Key::RightArrow, true}, {2000, Key::RightArrow, false},
    };
    return presses;
}
constexpr int GAME_FRAMES = 2700;

// Plays the presses; with `pauseAt` >= 0, Escape opens the pause menu in that frame and closes it
// `pausedFrames` frames later, the game standing still in between.
std::string Play(int pauseAt, int pausedFrames, bool* pausedAll = nullptr) {
    test::LevelFixture level(7);
    std::size_t next = 0;
    for (int f = 0; f < GAME_FRAMES; ++f) {
        for (; next < Presses().size() && Presses()[next].frame == f; ++next)
            (Presses()[next].down ? level.Down(Presses()[next].key) : level.Up(Presses()[next].key));
        if (f == pauseAt) level.Down(Key::Escape);
        level.Frames(1);
        if (f != pauseAt) continue;
        level.Up(Key::Escape);
        const double stoodAt = level.engine.GetTime().GameTime();
        level.Frames(pausedFrames - 1);
        level.Down(Key::Escape);
        level.Frames(1);
        level.Up(Key::Escape);
        if (pausedAll) *pausedAll = level.engine.GetTime().GameTime() == stoodAt && !level.Hero().paused;
    }
    return game::BuildStateReport(level.engine).dump(1);
}

struct PauseCase {
    const char* name;
    int at;      // game frame the pause starts in
    int frames;  // how long it lasts
};

class PauseLeavesTheGame : public ::testing::TestWithParam<PauseCase> {
protected:
    static const std::string& Unpaused() {
        static const std::string report = Play(-1, 0);
        return report;
    }
};

TEST_P(PauseLeavesTheGame, AsIfThereHadBeenNone) {
    bool pausedAll = false;
    const std::string paused = Play(GetParam().at, GetParam().frames, &pausedAll);
    ASSERT_TRUE(pausedAll) << "the game time went on through the pause, or it did not end";
    EXPECT_EQ(paused, Unpaused());
}

INSTANTIATE_TEST_SUITE_P(Moments, PauseLeavesTheGame,
                         ::testing::Values(PauseCase{"WalkingWithTheArrowHeld", 150, 90},
                                           PauseCase{"RightAfterBuilding", 452, 30},
                                           PauseCase{"InTheWaveWalkingIntoIt", 800, 300},
                                           PauseCase{"InTheWaveForTenSeconds", 1700, 600},
                                           PauseCase{"OneFrameWalking", 1950, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
