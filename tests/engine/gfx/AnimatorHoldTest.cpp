// An animator that holds a state does little work a frame: it does not test its transitions again
// until a value, the controller or (with exit times) the position changes, and it reads its frame
// from the whole frames it has played. These tests change each of those from outside, between and
// during frames, and check that the animator still shows and does exactly what it should.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/gfx/Animator.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "tests/engine/gfx/AnimatorClips.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorController;

using test::g_frames;
using test::MakeClip;
engine::SpriteFrame g_foreign;  // a sprite the game sets by itself

class Marks final : public engine::Behaviour {
public:
    ENGINE_CALLS()
    void Mark(int n) { calls.push_back(n); }
    void Finish() { Get<Animator>().SetBool("done", true); }
    std::vector<int> calls;
};

const engine::CallTable& Marks::Calls() {
    static const auto table = engine::MakeCalls<Marks>({{"Mark", &Marks::Mark}, {"Finish", &Marks::Finish}});
    return table;
}

struct Rig {
    test::TestEngine t;
    engine::GameObject& obj = t.Scene().CreateObject("Guard");
    engine::SpriteRenderer& sr = obj.Add<engine::SpriteRenderer>();
    Animator& anim = obj.Add<Animator>();
    Marks& marks = obj.Add<Marks>();
};

// Idle (looping, 2 frames) goes to Walk when "go" holds; Walk is 4 frames at 10 fps.
struct HeldRig : Rig {
    AnimationClip idle = MakeClip("idle", 2, 4, true), walk = MakeClip("walk", 4, 10, true);
    HeldRig() {
        auto& c = anim.Edit();
        c.AddBool("go");
        c.AddInt("n");
        c.AddState("Idle", &idle);
        c.AddState("Walk", &walk);
        c.AddTransition("Idle", "Walk").When("go");
    }
};

// Something done to a held Idle state from outside the animator; `walks` says whether the next step
// must leave it for Walk.
struct HoldCase {
    const char* name;
    std::function<void(HeldRig&)> change;
    bool walks;
};

class AnimatorHoldTest : public testing::TestWithParam<HoldCase> {};

TEST_P(AnimatorHoldTest, HeldStateLeavesExactlyWhenSomethingItReadsChanged) {
    HeldRig rig;
    rig.t.RunFrames(5);  // held long enough for the animator to know Idle has nothing to take
    ASSERT_EQ(rig.anim.CurrentState(), "Idle");
    GetParam().change(rig);
    rig.t.RunFrames(1);
    EXPECT_EQ(rig.anim.CurrentState(), GetParam().walks ? "Walk" : "Idle");
}

INSTANTIATE_TEST_SUITE_P(
    Changes, AnimatorHoldTest,
    testing::Values(
        HoldCase{"NothingChanged", [](HeldRig&) {}, false},
        HoldCase{"OtherParameterSet", [](HeldRig& r) { r.anim.SetInteger("n", 5); }, false},
        HoldCase{"SameValueSetAgain", [](HeldRig& r) { r.anim.SetBool("go", false); }, false},
        HoldCase{"SetAndClearedBeforeTheStep",
                 [](HeldRig& r) {
                     r.anim.SetBool("go", true);
                     r.anim.SetBool("go", false);
                 },
                 false},
        HoldCase{"BoolSetByName", [](HeldRig& r) { r.anim.SetBool("go", true); }, true},
        HoldCase{"BoolSetById", [](HeldRig& r) { r.anim.SetValue(r.anim.ParameterId("go"), 1); }, true},
        HoldCase{"SetWhileTheGameIsPaused",
                 [](HeldRig& r) {
                     r.t.engine.GetTime().SetScale(0);
                     r.anim.SetBool("go", true);
                 },
                 true},
        // A transition added to a state that had none: the animator's own copy of the controller.
        HoldCase{"TransitionAddedWithTheValueAlreadySet",
                 [](HeldRig& r) {
                     r.anim.SetInteger("n", 3);
                     r.t.RunFrames(3);
                     r.anim.Edit().AddTransition("Idle", "Walk").WhenInt("n", engine::ConditionMode::Equals, 3);
                 },
                 true},
        HoldCase{"ControllerReplacedByOneThatLeaves",
                 [](HeldRig& r) {
                     auto c = std::make_shared<AnimatorController>(*r.anim.Controller());
                     c->AddTransition("Idle", "Walk");  // no condition
                     r.anim.SetController(c);
                 },
                 true}),
    [](const auto& i) { return std::string{i.param.name}; });

TEST(AnimatorHoldTest, SharedControllerChangedInPlaceIsReadAtTheNextStep) {
    AnimationClip idle = MakeClip("idle", 2, 4, true), walk = MakeClip("walk", 4, 10, true);
    auto shared = std::make_shared<AnimatorController>();
    shared->AddBool("go", true);
    shared->AddState("Idle", &idle);
    shared->AddState("Walk", &walk);
    Rig rig;
    rig.anim.SetController(shared);
    rig.t.RunFrames(5);
    ASSERT_EQ(rig.anim.CurrentState(), "Idle");
    shared->AddTransition("Idle", "Walk").When("go");
    rig.t.RunFrames(1);
    EXPECT_EQ(rig.anim.CurrentState(), "Walk");
}

// A looping attack whose exit at half a pass waits for "done": held past that point with the value
// unset, it must leave at the next step once the value is set, also while playback is frozen.
struct ExitCase {
    const char* name;
    float timeScale;
    float speed;
};

class AnimatorHeldExitTest : public testing::TestWithParam<ExitCase> {};

TEST_P(AnimatorHeldExitTest, ExitTimeWaitingForAValueLeavesOnceItIsSet) {
    AnimationClip attack = MakeClip("attack", 4, 10, true), idle = MakeClip("idle", 2, 4, true);
    Rig rig;
    auto& c = rig.anim.Edit();
    c.AddBool("done");
    c.AddState("Attack", &attack);
    c.AddState("Idle", &idle);
    c.AddTransition("Attack", "Idle").When("done").AfterExitTime(0.5f);
    rig.t.RunSeconds(0.3);  // past the half-pass point of the first pass
    ASSERT_EQ(rig.anim.CurrentState(), "Attack");
    rig.t.engine.GetTime().SetScale(GetParam().timeScale);
    rig.anim.speed = GetParam().speed;
    rig.t.RunFrames(3);
    ASSERT_EQ(rig.anim.CurrentState(), "Attack");
    rig.anim.SetBool("done", true);
    rig.t.RunFrames(1);
    EXPECT_EQ(rig.anim.CurrentState(), "Idle");  // past the point of this pass: leaves at once
}

INSTANTIATE_TEST_SUITE_P(Playback, AnimatorHeldExitTest,
                         testing::Values(ExitCase{"Playing", 1, 1}, ExitCase{"TimeScaleZero", 0, 1},
                                         ExitCase{"SpeedZero", 1, 0}),
                         [](const auto& i) { return std::string{i.param.name}; });

// An exit whose condition already holds is taken at the very step playback reaches its point, also
// when the step began with nothing to take.
struct ReachCase {
    const char* name;
    bool loop;
    float exitTime;
    int steps;  // steps of 0.02 s (a fifth of a frame) after which the point is reached
};

class AnimatorExitReachTest : public testing::TestWithParam<ReachCase> {};

TEST_P(AnimatorExitReachTest, ExitIsTakenAtTheStepThatReachesIt) {
    AnimationClip attack = MakeClip("attack", 4, 10, GetParam().loop), idle = MakeClip("idle", 2, 4, true);
    Rig rig;
    auto& c = rig.anim.Edit();
    c.AddBool("done", true);
    c.AddState("Attack", &attack);
    c.AddState("Idle", &idle);
    c.AddTransition("Attack", "Idle").When("done").AfterExitTime(GetParam().exitTime);
    rig.t.RunFrames(GetParam().steps - 1);
    EXPECT_EQ(rig.anim.CurrentState(), "Attack");
    rig.t.RunFrames(1);
    EXPECT_EQ(rig.anim.CurrentState(), "Idle");
}

INSTANTIATE_TEST_SUITE_P(Points, AnimatorExitReachTest,
                         testing::Values(ReachCase{"EndOfAClipThatStops", false, 1, 20},
                                         ReachCase{"HalfOfALoopingPass", true, 0.5f, 10},
                                         ReachCase{"SecondPassOfALoop", true, 1.5f, 30}),
                         [](const auto& i) { return std::string{i.param.name}; });

// An event that sets the value a transition waits for: the transition is taken in the same step,
// and the frame shown is the new state's first.
TEST(AnimatorHoldTest, ValueSetByAnEventIsReadInTheSameStep) {
    AnimationClip walk = MakeClip("walk", 4, 10, true), idle = MakeClip("idle", 2, 4, true);
    walk.AddEvent(2, "Finish");
    Rig rig;
    auto& c = rig.anim.Edit();
    c.AddBool("done");
    c.AddState("Walk", &walk);
    c.AddState("Idle", &idle);
    c.AddTransition("Walk", "Idle").When("done");
    rig.t.RunFrames(9);  // 0.18 s: frame 1
    ASSERT_EQ(rig.anim.CurrentState(), "Walk");
    rig.t.RunFrames(1);  // 0.2 s: frame 2 calls Finish
    EXPECT_EQ(rig.anim.CurrentState(), "Idle");
    EXPECT_EQ(rig.sr.sprite, &g_frames[0]);
}

// The sprite shown after a number of equal steps, for clips that loop or stop, steps that skip frames
// and steps that stop exactly on a frame boundary.
struct FrameCase {
    const char* name;
    bool loop;
    double step;
    int steps;
    int frame;  // expected index into the clip's frames
};

class AnimatorFrameTest : public testing::TestWithParam<FrameCase> {};

TEST_P(AnimatorFrameTest, ShowsTheFrameUnderThePlaybackPosition) {
    const FrameCase& c = GetParam();
    AnimationClip clip = MakeClip("walk", 4, 10, c.loop);  // 0.1 s a frame
    Rig rig;
    rig.anim.Edit().AddState("Walk", &clip);
    rig.t.RunFrames(1, 0.0);  // enters at frame 0
    rig.t.RunFrames(c.steps, c.step);
    EXPECT_EQ(rig.anim.CurrentFrame(), c.frame);
    EXPECT_EQ(rig.sr.sprite, &g_frames[c.frame]);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, AnimatorFrameTest,
    testing::Values(FrameCase{"FirstFrame", true, 0.02, 4, 0}, FrameCase{"ExactlyOnABoundary", true, 0.02, 5, 1},
                    FrameCase{"LastFrameOfThePass", true, 0.02, 19, 3}, FrameCase{"WrapsToTheStart", true, 0.02, 20, 0},
                    FrameCase{"SecondPassFrameByFrame", true, 0.02, 27, 1}, FrameCase{"ManyPassesFrameByFrame", true, 0.02, 71, 2},
                    FrameCase{"SkipsFramesInOneStep", true, 0.25, 1, 2}, FrameCase{"WrapsInOneLongStep", true, 0.55, 1, 1},
                    FrameCase{"ManyPassesInOneStep", true, 2.35, 1, 3}, FrameCase{"OnceStopsOnItsLastFrame", false, 0.02, 40, 3},
                    FrameCase{"OnceLongStepStopsOnItsLastFrame", false, 5.0, 1, 3}),
    [](const auto& i) { return std::string{i.param.name}; });

// A clip replaced in the library while it plays: the next step shows the frame of the new clip under
// the same position, even when it has fewer frames.
TEST(AnimatorHoldTest, ClipReplacedWhilePlayingShowsTheNewClipsFrame) {
    engine::AnimationLibrary library;
    const AnimationClip& walk = library.Add(MakeClip("walk", 4, 10, true));
    Rig rig;
    rig.anim.Edit().AddState("Walk", &walk);
    rig.t.RunFrames(27);  // 0.54 s: frame 5 counted across passes, frame 1 of the second pass
    ASSERT_EQ(rig.sr.sprite, &g_frames[1]);
    library.Add(MakeClip("walk", 3, 10, true));
    rig.t.RunFrames(1);  // 0.56 s: frame 5 of a 3-frame loop is its frame 2
    EXPECT_EQ(rig.sr.sprite, &g_frames[2]);
    EXPECT_EQ(rig.anim.CurrentFrame(), 2);
}

TEST(AnimatorHoldTest, SpriteSetByTheGameIsOverwrittenAtEveryStepAlsoWhenPaused) {
    AnimationClip clip = MakeClip("walk", 4, 10, true);
    Rig rig;
    rig.anim.Edit().AddState("Walk", &clip);
    rig.t.RunFrames(6);  // frame 1
    rig.sr.sprite = &g_foreign;
    rig.t.RunFrames(1);  // still frame 1
    EXPECT_EQ(rig.sr.sprite, &g_frames[1]);
    rig.t.engine.GetTime().SetScale(0);
    rig.sr.sprite = &g_foreign;
    rig.t.RunFrames(1);
    EXPECT_EQ(rig.sr.sprite, &g_frames[1]);
}

TEST(AnimatorHoldTest, PoseIsAppliedAgainAtEveryStepAlsoWhenPausedOrFinished) {
    Rig rig;
    auto& s = rig.anim.Edit().AddState("Grow", nullptr);
    s.duration = 0.2f;
    s.loop = false;
    s.pose = [](engine::GameObject& o, float t) { o.SetLocalScale({1 + t, 1 + t}); };
    rig.t.RunFrames(20);  // finished: held at the end of its pass
    EXPECT_FLOAT_EQ(rig.obj.LocalScale().x, 2.0f);
    rig.obj.SetLocalScale({5, 5});  // the game moved the rig part
    rig.t.RunFrames(1);
    EXPECT_FLOAT_EQ(rig.obj.LocalScale().x, 2.0f);
    rig.t.engine.GetTime().SetScale(0);
    rig.obj.SetLocalScale({5, 5});
    rig.t.RunFrames(1);
    EXPECT_FLOAT_EQ(rig.obj.LocalScale().x, 2.0f);
}

struct DisableCase {
    const char* name;
    bool keepState;
    int frameAfter;  // the frame shown at the first step after showing the object again
};

class AnimatorDisableTest : public testing::TestWithParam<DisableCase> {};

TEST_P(AnimatorDisableTest, HiddenAndShownAgainRestartsOrGoesOnAsAsked) {
    AnimationClip clip = MakeClip("walk", 4, 10, true);
    clip.AddEvent(0, "Mark", 0);
    Rig rig;
    rig.anim.keepStateOnDisable = GetParam().keepState;
    rig.anim.Edit().AddState("Walk", &clip);
    rig.t.RunFrames(12);  // 0.22 s in: frame 2 (frame 0 marked once)
    ASSERT_EQ(rig.anim.CurrentFrame(), 2);
    rig.obj.SetActive(false);
    rig.t.RunFrames(5);
    rig.obj.SetActive(true);
    rig.t.RunFrames(1, 0.0);
    EXPECT_EQ(rig.anim.CurrentFrame(), GetParam().frameAfter);
    EXPECT_EQ(rig.sr.sprite, &g_frames[GetParam().frameAfter]);
    // A restart starts a new pass, which marks frame 0 again; going on does not.
    EXPECT_EQ(rig.marks.calls.size(), GetParam().keepState ? 1u : 2u);
}

INSTANTIATE_TEST_SUITE_P(Hide, AnimatorDisableTest,
                         testing::Values(DisableCase{"Restarts", false, 0}, DisableCase{"KeepsItsState", true, 2}),
                         [](const auto& i) { return std::string{i.param.name}; });

// A clip without events still counts the frames it passes: an event added to it later fires when
// playback next reaches its frame, never for the frames already played.
TEST(AnimatorHoldTest, EventAddedToAPlayingClipFiresOnlyFromThenOn) {
    AnimationClip clip = MakeClip("walk", 4, 10, true);
    Rig rig;
    rig.anim.Edit().AddState("Walk", &clip);
    rig.t.RunFrames(16);  // 0.32 s in: frames 0-3 played
    clip.AddEvent(1, "Mark", 1);
    rig.t.RunFrames(1);
    EXPECT_TRUE(rig.marks.calls.empty());
    rig.t.RunSeconds(0.2);  // frame 1 of the second pass comes at 0.5 s
    EXPECT_EQ(rig.marks.calls, std::vector<int>{1});
}

TEST(AnimatorHoldTest, ControllerSwappedWhileHeldStartsTheNewDefaultState) {
    AnimationClip idle = MakeClip("idle", 2, 4, true), walk = MakeClip("walk", 4, 10, true);
    Rig rig;
    rig.anim.Edit().AddState("Idle", &idle);
    rig.t.RunFrames(20);  // 0.4 s: idle's frame 1
    ASSERT_EQ(rig.sr.sprite, &g_frames[1]);
    auto other = std::make_shared<AnimatorController>();
    other->AddState("Walk", &walk);
    rig.anim.SetController(other);
    rig.t.RunFrames(1);
    EXPECT_EQ(rig.anim.CurrentState(), "Walk");
    EXPECT_EQ(rig.anim.CurrentFrame(), 0);
    EXPECT_EQ(rig.sr.sprite, &g_frames[0]);
}

}  // namespace
