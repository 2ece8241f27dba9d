// A machine that stalls must not send the game into a spiral: the window's frames are paced by
// FramePacer (fixed engine frames, a cap on catching up), and the engine caps what one frame adds.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/core/FramePacer.hpp"
#include "tests/support/CaseName.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

class StepCounter : public engine::Behaviour {
public:
    int fixedSteps = 0;
    void OnFixedStep() override { ++fixedSteps; }
};

// The window's loop with a fake clock: each tick is the real time since the previous refresh.
struct PacedRun {
    test::TestEngine t;
    StepCounter& counter = t.Scene().CreateObject("Counter").Add<StepCounter>();
    engine::FramePacer pacer;
    int engineFrames = 0;
    int mostFramesInATick = 0;
    int mostStepsInATick = 0;

    void Tick(double realSeconds) {
        const int due = pacer.FramesDue(realSeconds);
        const int stepsBefore = counter.fixedSteps;
        for (int i = 0; i < due; ++i) t.engine.RunFrame(engine::FramePacer::FRAME);
        engineFrames += due;
        mostFramesInATick = std::max(mostFramesInATick, due);
        mostStepsInATick = std::max(mostStepsInATick, counter.fixedSteps - stepsBefore);
    }
    void Ticks(int n, double realSeconds) {
        for (int i = 0; i < n; ++i) Tick(realSeconds);
    }
};

struct PacingCase {
    const char* name;
    double stall;      // one refresh this long, between two seconds of 60 Hz refreshes (0: none)
    int stallFrames;   // the engine frames that refresh runs
};

class FramePacing : public testing::TestWithParam<PacingCase> {};

TEST_P(FramePacing, AStallRunsAtMostTheCatchUpCapAndTheGameSlows) {
    const PacingCase& c = GetParam();
    PacedRun run;
    run.Ticks(60, 1.0 / 60);
    ASSERT_EQ(run.engineFrames, 60);
    const double gameBefore = run.t.engine.GetTime().GameTime();
    if (c.stall > 0) run.Tick(c.stall);
    EXPECT_EQ(run.engineFrames, 60 + c.stallFrames);
    EXPECT_LE(run.mostFramesInATick, engine::FramePacer::MAX_CATCH_UP);
    // The game went on by the frames it ran, not by the time the machine was away.
    EXPECT_NEAR(run.t.engine.GetTime().GameTime() - gameBefore, c.stallFrames / 60.0, 1e-9);

    // Nothing is left piled up: the next second of refreshes runs one frame each.
    const int framesBefore = run.engineFrames;
    const int stepsBefore = run.counter.fixedSteps;
    run.Ticks(60, 1.0 / 60);
    EXPECT_EQ(run.engineFrames - framesBefore, 60);
    EXPECT_NEAR(run.counter.fixedSteps - stepsBefore, 50, 1);  // 1 s of 0.02 s steps
}

INSTANTIATE_TEST_SUITE_P(Stalls, FramePacing,
                         testing::Values(PacingCase{"no stall", 0, 0},
                                         PacingCase{"two frames late", 3.0 / 60, 3},
                                         PacingCase{"a tenth of a second", 0.1, engine::FramePacer::MAX_CATCH_UP},
                                         PacingCase{"five seconds", 5.0, engine::FramePacer::MAX_CATCH_UP},
                                         PacingCase{"an hour suspended", 3600.0, engine::FramePacer::MAX_CATCH_UP}),
                         test::CaseName{});

struct DisplayCase {
    const char* name;
    std::vector<double> refreshes;  // repeated for two seconds' worth
    int framesPerSecond;            // engine frames a second of them runs
};

class FramePacingDisplays : public testing::TestWithParam<DisplayCase> {};

// Displays that are not exactly 60 Hz still run the game at its own pace.
TEST_P(FramePacingDisplays, RunsSixtyFramesAGameSecond) {
    const DisplayCase& c = GetParam();
    PacedRun run;
    double cycle = 0;
    for (double r : c.refreshes) cycle += r;
    const int cycles = int(2.0 / cycle + 0.5);
    for (int i = 0; i < cycles; ++i)
        for (double r : c.refreshes) run.Tick(r);
    EXPECT_NEAR(run.engineFrames, 2 * c.framesPerSecond, 2);
    EXPECT_LE(run.mostStepsInATick, 2 * engine::FramePacer::MAX_CATCH_UP);
}

INSTANTIATE_TEST_SUITE_P(Refreshes, FramePacingDisplays,
                         testing::Values(DisplayCase{"60 Hz with jitter", {1.0 / 60 - 0.0009, 1.0 / 60 + 0.0009}, 60},
                                         DisplayCase{"30 Hz", {1.0 / 30}, 60},
                                         DisplayCase{"144 Hz", {1.0 / 144}, 60},
                                         DisplayCase{"an uneven machine", {0.005, 0.040, 0.010}, 60}),
                         test::CaseName{});

// The jittery 60 Hz display gets exactly one frame a refresh, never a doubled or skipped one.
TEST(FramePacing, ASlightlyUnevenSixtyHertzDisplayGetsOneFrameARefresh) {
    engine::FramePacer pacer;
    const double jitter[] = {0.0009, -0.0012, 0.0015, -0.0012};  // a clock read late, then early
    for (int i = 0; i < 600; ++i) ASSERT_EQ(pacer.FramesDue(1.0 / 60 + jitter[i % 4]), 1) << "refresh " << i;
}

struct EngineStallCase {
    const char* name;
    double frame;
    float scale;
};

class EngineStall : public testing::TestWithParam<EngineStallCase> {};

// Fed one overlong frame, the engine runs at most MAX_FIXED_STEPS fixed steps and drops the rest of
// it: nothing piles up for the frames after.
TEST_P(EngineStall, OneLongFrameRunsAtMostTheStepCap) {
    const EngineStallCase& c = GetParam();
    test::TestEngine t;
    auto& counter = t.Scene().CreateObject("Counter").Add<StepCounter>();
    t.engine.GetTime().SetScale(c.scale);
    t.RunFrames(10, 1.0 / 60);
    const int steps = counter.fixedSteps;
    t.engine.RunFrame(c.frame);
    EXPECT_EQ(counter.fixedSteps - steps, engine::Engine::MAX_FIXED_STEPS);
    // The next ordinary frames are ordinary: at 1.8 times the speed, 0.03 s of game a frame.
    const int after = counter.fixedSteps;
    t.RunFrames(60, 1.0 / 60);
    EXPECT_NEAR(counter.fixedSteps - after, 50 * c.scale, 1);
}

INSTANTIATE_TEST_SUITE_P(LongFrames, EngineStall,
                         testing::Values(EngineStallCase{"five seconds", 5.0, 1.0f},
                                         EngineStallCase{"five seconds fast forward", 5.0, 1.8f},
                                         EngineStallCase{"a third of a second", 0.3, 1.0f},
                                         EngineStallCase{"a day", 86400.0, 1.8f}),
                         test::CaseName{});

}  // namespace
