// A behaviour that sleeps on a hook is left out of that hook's pass until it wakes, and then called
// exactly where it would have been had it never left: in this pass when its turn is still to come.
// Removed asleep, or woken and waiting for its pass, it goes out of every list like any other.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TestEngine.hpp"

namespace {

class Sleeper : public engine::Behaviour {
public:
    std::vector<std::string>* journal = nullptr;
    void OnUpdate() override { journal->push_back(Object().Name() + ".update"); }
    void OnAfterUpdate() override { journal->push_back(Object().Name() + ".after"); }
};

// Wakes or lulls its target from one of its own hooks, on the frame it is told to.
class Waker : public engine::Behaviour {
public:
    Sleeper* target = nullptr;
    uint8_t hook = engine::HOOK_UPDATE;
    int wakeOnFrame = -1;
    int frame = 0;
    bool fromFixedStep = false;
    void OnUpdate() override {
        if (!fromFixedStep) Act();
        ++frame;
    }
    void OnFixedStep() override {
        if (fromFixedStep) Act();
    }

private:
    void Act() {
        if (frame == wakeOnFrame && target) target->WakeHook(hook);
    }
};

struct WakeCase {
    const char* name;
    bool wakerFirst;     // attached before the sleeper
    bool fromFixedStep;  // wakes in a fixed step instead of the update pass
    // The sleeper's updates in frames 0..3 when it sleeps after frame 0 and is woken in frame 2.
    std::vector<std::string> journal;
};
class HookSleepWake : public testing::TestWithParam<WakeCase> {};

TEST_P(HookSleepWake, CalledAsIfItHadNeverLeft) {
    const WakeCase& c = GetParam();
    test::TestEngine t;
    std::vector<std::string> journal;
    Waker* waker = nullptr;
    if (c.wakerFirst) waker = &t.Scene().CreateObject("W").Add<Waker>();
    auto& sleeper = t.Scene().CreateObject("S").Add<Sleeper>();
    if (!c.wakerFirst) waker = &t.Scene().CreateObject("W").Add<Waker>();
    sleeper.journal = &journal;
    waker->target = &sleeper;
    waker->wakeOnFrame = 2;
    waker->fromFixedStep = c.fromFixedStep;
    for (int frame = 0; frame < 4; ++frame) {
        journal.push_back("frame" + std::to_string(frame));
        t.RunFrames(1);
        if (frame == 0) sleeper.SleepHook(engine::HOOK_UPDATE);
    }
    EXPECT_EQ(journal, c.journal);
    EXPECT_FALSE(sleeper.HookAsleep(engine::HOOK_UPDATE));
}

INSTANTIATE_TEST_SUITE_P(
    Wakes, HookSleepWake,
    testing::Values(
        WakeCase{"WokenBeforeItsTurnIsCalledInThisPass", true, false,
                 {"frame0", "S.update", "S.after", "frame1", "S.after", "frame2", "S.update", "S.after", "frame3",
                  "S.update", "S.after"}},
        WakeCase{"WokenAfterItsTurnWaitsForTheNextPass", false, false,
                 {"frame0", "S.update", "S.after", "frame1", "S.after", "frame2", "S.after", "frame3", "S.update",
                  "S.after"}},
        WakeCase{"WokenInAFixedStepIsCalledInTheFramesUpdate", false, true,
                 {"frame0", "S.update", "S.after", "frame1", "S.after", "frame2", "S.update", "S.after", "frame3",
                  "S.update", "S.after"}}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(HookSleep, SleepingOnOneHookLeavesTheOthersAndTwiceIsOnce) {
    test::TestEngine t;
    std::vector<std::string> journal;
    auto& s = t.Scene().CreateObject("S").Add<Sleeper>();
    s.journal = &journal;
    s.SleepHook(engine::HOOK_AFTER_UPDATE);
    s.SleepHook(engine::HOOK_AFTER_UPDATE);
    t.RunFrames(2);
    s.WakeHook(engine::HOOK_AFTER_UPDATE);
    s.WakeHook(engine::HOOK_AFTER_UPDATE);
    t.RunFrames(1);
    EXPECT_EQ(journal, (std::vector<std::string>{"S.update", "S.update", "S.update", "S.after"}));
}

// Where the sleeper stands when its object is removed.
struct RemovalCase {
    const char* name;
    int framesAsleep;  // 0: fell asleep this frame, still in the list
    bool woken;        // woken again, waiting for its next pass
};
class HookSleepRemoval : public testing::TestWithParam<RemovalCase> {};

TEST_P(HookSleepRemoval, DiesCleanlyOutOfEveryList) {
    const RemovalCase& c = GetParam();
    test::TestEngine t;
    std::vector<std::string> journal;
    auto& early = t.Scene().CreateObject("A").Add<Sleeper>();
    auto& doomed = t.Scene().CreateObject("S");
    auto& s = doomed.Add<Sleeper>();
    auto& late = t.Scene().CreateObject("Z").Add<Sleeper>();
    early.journal = s.journal = late.journal = &journal;
    t.RunFrames(1);
    s.SleepHook(engine::HOOK_UPDATE | engine::HOOK_AFTER_UPDATE);
    t.RunFrames(c.framesAsleep);
    if (c.woken) s.WakeHook(engine::HOOK_UPDATE | engine::HOOK_AFTER_UPDATE);
    const auto handle = doomed.HandleOf(s);
    t.Scene().Remove(doomed);
    t.RunFrames(1);
    EXPECT_EQ(handle.Get(), nullptr);
    journal.clear();
    t.RunFrames(2);  // a list still holding it would call freed memory here
    EXPECT_EQ(journal, (std::vector<std::string>{"A.update", "Z.update", "A.after", "Z.after", "A.update", "Z.update",
                                                 "A.after", "Z.after"}));
}

INSTANTIATE_TEST_SUITE_P(Removals, HookSleepRemoval,
                         testing::Values(RemovalCase{"FellAsleepThisFrame", 0, false},
                                         RemovalCase{"AsleepOutOfTheList", 3, false},
                                         RemovalCase{"WokenAndWaitingForItsPass", 3, true},
                                         RemovalCase{"WokenTheFrameItFellAsleep", 0, true}),
                         [](const auto& i) { return std::string(i.param.name); });

}  // namespace
