/*
 * Drives a sprite animator through simulated frames and checks which state and frame it shows and
 * which events it calls. The usual test builds clips and a Rig, fills the controller through Edit,
 * advances time with RunFrames or RunSeconds, then reads the animator, the sprite renderer or the
 * Recorder on the same object. Clips are handed over by address and declared before the rig or
 * engine that plays them, so they outlive it. The expected numbers rest on a default step of 0.02
 * s, under which a 10 fps clip changes frame every five steps.
 */
#include "engine/gfx/Animator.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "tests/engine/gfx/AnimatorClips.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using engine::AnimationClip;
using engine::Animator;
using engine::AnimatorController;
using engine::ConditionMode;

using test::g_frames;
using test::MakeClip;

// Records the operations the animation calls, with the frame count at which each arrived.
class Recorder final : public engine::Behaviour {
public:
    ENGINE_CALLS()
    void Hit() { calls.push_back("Hit@" + std::to_string(GetTime().FrameCount())); ++hits; }
    void Mark(int n) { calls.push_back("Mark" + std::to_string(n)); }
    // Plays a state from inside an event, while the animator is still working through the old
    // pass. It needs a state named Attack in the rig's controller.
    void Restart() { Get<Animator>().Play("Attack"); }
    std::vector<std::string> calls;
    int hits = 0;
};

// Maps the names used in AddEvent to methods. An event whose name is not in this table cannot
// reach the Recorder by it, so a new operation needs an entry here. The static table is built on
// the first call and shared by all Recorders.
const engine::CallTable& Recorder::Calls() {
    static const auto table = engine::MakeCalls<Recorder>(
        {{"Hit", &Recorder::Hit}, {"Mark", &Recorder::Mark}, {"Restart", &Recorder::Restart}});
    return table;
}

// One object carrying the animator, the sprite it changes and the Recorder its events reach.
// Members are initialised in the order they are declared: obj needs t, and the three components
// need obj, so the order must stay. All but t are references into the engine's scene, so they are
// valid only as long as t lives.
struct Rig {
    test::TestEngine t;
    engine::GameObject& obj = t.Scene().CreateObject("Goblin");
    engine::SpriteRenderer& sr = obj.Add<engine::SpriteRenderer>();
    Animator& anim = obj.Add<Animator>();
    Recorder& rec = obj.Add<Recorder>();
};

// A clip of 6 frames at 10 fps whose frame 3 strikes: at speed 1 it is reached after 0.3 s.
struct SpeedCase {
    const char* name;
    float speed;
    int framesBefore;  // frames of 0.02 s after which the strike has not come yet
    int framesAt;      // ... and after which it has come exactly once
};

class AnimatorSpeedTest : public testing::TestWithParam<SpeedCase> {};

// Checks both sides of the moment the strike is due, then runs far past the end. The second run
// advances only the difference, because framesAt counts from the start of the playback and not
// from framesBefore.
TEST_P(AnimatorSpeedTest, EventFiresWhenPlaybackReachesItsFrame) {
    const SpeedCase& c = GetParam();
    AnimationClip clip = MakeClip("strike", 6, 10, false);
    clip.AddEvent(3, "Hit");
    Rig rig;
    rig.anim.Edit().AddState("Attack", &clip);
    rig.anim.speed = c.speed;
    rig.t.RunFrames(c.framesBefore);
    EXPECT_EQ(rig.rec.hits, 0);
    rig.t.RunFrames(c.framesAt - c.framesBefore);
    // At speed 0 the clip never leaves frame 0, so the right count stays 0 however long it runs.
    EXPECT_EQ(rig.rec.hits, c.speed > 0 ? 1 : 0);
    rig.t.RunFrames(100);  // a non-looping clip never strikes twice
    EXPECT_EQ(rig.rec.hits, c.speed > 0 ? 1 : 0);
}

// Normal: 14 steps give 0.28 s and 15 give 0.30 s, where frame 3 begins. Faster: each step counts
// as 0.03 s, so 9 steps give 0.27 s and 10 give 0.30 s. Frozen: 200 steps are 4 s of game time but
// no playback time.
INSTANTIATE_TEST_SUITE_P(Speeds, AnimatorSpeedTest,
                         testing::Values(SpeedCase{"Normal", 1.0f, 14, 15}, SpeedCase{"Faster", 1.5f, 9, 10},
                                         SpeedCase{"Frozen", 0.0f, 14, 200}),
                         [](const auto& i) { return std::string{i.param.name}; });

// Four frames at 10 fps, events at frames 0 and 2, played for 1 s (ten frames): frame 0 comes at the
// start and at 0.4 s and 0.8 s, frame 2 at 0.2, 0.6 and 1.0 s, however the second is cut into steps.
struct LoopCase {
    const char* name;
    // Length of one step in seconds, handed to RunSeconds in place of the default.
    double frame;
};

class AnimatorLoopTest : public testing::TestWithParam<LoopCase> {};

TEST_P(AnimatorLoopTest, LoopFiresEachPassAlsoWhenStepsSkipFrames) {
    AnimationClip clip = MakeClip("walk", 4, 10, true);
    // Added in reverse order on purpose of the check below: the events must come in the order of
    // their frames, not in the order they were added.
    clip.AddEvent(2, "Mark", 2).AddEvent(0, "Mark", 0);
    Rig rig;
    rig.anim.Edit().AddState("Walk", &clip);
    rig.t.RunSeconds(1.0, GetParam().frame);
    const std::vector<std::string> expected{"Mark0", "Mark2", "Mark0", "Mark2", "Mark0", "Mark2"};
    EXPECT_EQ(rig.rec.calls, expected);
    // Ten frames into a loop of four is 10 % 4 = 2, the third sprite.
    EXPECT_EQ(rig.anim.CurrentFrame(), 2);
    EXPECT_EQ(rig.sr.sprite, &g_frames[2]);
}

// With steps of a third of a second the playback jumps from frame 0 to 3, 6 and 10, so the events
// at 2, 4 and 8 fall between two steps. The single long step crosses two whole passes and half a
// third at once.
INSTANTIATE_TEST_SUITE_P(Steps, AnimatorLoopTest,
                         testing::Values(LoopCase{"SmallSteps", 0.02}, LoopCase{"OddSteps", 1.0 / 3.0},
                                         LoopCase{"OneLongStep", 1.0}),
                         [](const auto& i) { return std::string{i.param.name}; });

TEST(AnimatorTest, PlayRestartsTheStateFromItsFirstFrame) {
    AnimationClip clip = MakeClip("attack", 4, 10, false);
    clip.AddEvent(1, "Hit");
    Rig rig;
    auto& c = rig.anim.Edit();
    // The state added first is the one the animator starts in, so Attack waits here until Play is
    // called.
    c.AddState("Idle", nullptr);
    c.AddState("Attack", &clip);
    rig.t.RunFrames(2);
    rig.anim.Play("Attack");
    EXPECT_EQ(rig.sr.sprite, &g_frames[0]);  // shown at once
    // 30 steps are 0.6 s, longer than the 0.4 s clip. A clip that does not loop then holds its
    // last sprite and reports that it has finished.
    rig.t.RunFrames(30);
    EXPECT_TRUE(rig.anim.IsFinished());
    EXPECT_EQ(rig.sr.sprite, &g_frames[3]);
    EXPECT_EQ(rig.rec.hits, 1);

    rig.anim.Play("Attack");
    EXPECT_EQ(rig.anim.CurrentFrame(), 0);
    EXPECT_EQ(rig.sr.sprite, &g_frames[0]);
    EXPECT_FALSE(rig.anim.IsFinished());
    rig.t.RunFrames(30);
    // The event at frame 1 fires again because Play began a new pass; the count of the first pass
    // is kept.
    EXPECT_EQ(rig.rec.hits, 2);
}

TEST(AnimatorTest, EventThatPlaysAStateEndsTheOldPassAtOnce) {
    AnimationClip clip = MakeClip("attack", 4, 10, false);
    clip.AddEvent(1, "Restart").AddEvent(1, "Hit");  // the second event belongs to the pass that was left
    Rig rig;
    rig.anim.Edit().AddState("Attack", &clip);
    // Frame 1 is due 0.1 s into a pass, so Restart comes at about 0.1 s and again at about 0.2 s.
    // At 0.25 s the third pass is about 0.05 s old and still on frame 0. Hit stands behind Restart
    // on the same frame, so each time its pass is already over when its turn comes.
    rig.t.RunSeconds(0.25);
    EXPECT_EQ(rig.rec.hits, 0);
    EXPECT_EQ(rig.anim.CurrentFrame(), 0);
}

TEST(AnimatorTest, BoolAndIntegerParametersDriveTransitions) {
    AnimationClip idle = MakeClip("idle", 2, 4, true), walk = MakeClip("walk", 4, 10, true), magic = MakeClip("magic", 3, 8, true);
    Rig rig;
    auto& c = rig.anim.Edit();
    c.AddBool("moving");
    c.AddInt("MagicNum");
    c.AddState("Idle", &idle);
    c.AddState("Walk", &walk);
    c.AddState("Magic2", &magic);
    c.AddTransition("Idle", "Walk").When("moving");
    c.AddTransition("Walk", "Idle").When("moving", false);
    // Applies from whichever state is current, so neither Idle nor Walk needs its own transition
    // to Magic2.
    c.AddTransition(std::string(engine::ANY_STATE), "Magic2").WhenInt("MagicNum", ConditionMode::Equals, 2);
    // The exact opposite of the condition above. If both could hold at once, the animator would
    // swing between Magic2 and Idle.
    c.AddTransition("Magic2", "Idle").WhenInt("MagicNum", ConditionMode::NotEqual, 2);

    rig.t.RunFrames(3);
    EXPECT_EQ(rig.anim.CurrentState(), "Idle");
    rig.anim.SetBool("moving", true);
    rig.t.RunFrames(1);
    EXPECT_TRUE(rig.anim.IsPlaying("Walk"));
    EXPECT_EQ(rig.sr.sprite, &g_frames[0]);
    rig.anim.SetBool("moving", false);
    rig.t.RunFrames(1);
    EXPECT_EQ(rig.anim.CurrentState(), "Idle");

    // 1 differs from 0 but is not 2, so this tells a comparison of values from a mere test for
    // non-zero.
    rig.anim.SetInteger("MagicNum", 1);
    rig.t.RunFrames(2);
    EXPECT_EQ(rig.anim.CurrentState(), "Idle");
    rig.anim.SetInteger("MagicNum", 2);
    rig.t.RunFrames(1);
    EXPECT_EQ(rig.anim.CurrentState(), "Magic2");
    rig.t.RunFrames(10);
    EXPECT_EQ(rig.anim.CurrentState(), "Magic2");  // a held condition does not restart it
    // The clip lasts 3 / 8 = 0.375 s, and the ten steps alone are 0.2 s, or 0.53 of it. Had the
    // transition restarted the state on each step, the value would have stayed near 0.
    EXPECT_GT(rig.anim.NormalizedTime(), 0.5);
    rig.anim.SetInteger("MagicNum", 0);
    rig.t.RunFrames(1);
    EXPECT_EQ(rig.anim.CurrentState(), "Idle");
}

TEST(AnimatorTest, ExitTimeLeavesWhenTheClipHasFinished) {
    AnimationClip attack = MakeClip("attack", 4, 10, true), idle = MakeClip("idle", 2, 4, true);
    attack.AddEvent(0, "Mark", 0);
    Rig rig;
    auto& c = rig.anim.Edit();
    c.AddTrigger("hit");
    c.AddState("Idle", &idle);
    c.AddState("Attack", &attack);
    c.AddTransition("Idle", "Attack").When("hit");
    // An exit time of 1 means one whole pass of the clip, here 0.4 s. The transition has no other
    // condition.
    c.AddTransition("Attack", "Idle").AfterExitTime(1);

    rig.anim.SetTrigger("hit");
    rig.t.RunFrames(1);
    EXPECT_EQ(rig.anim.CurrentState(), "Attack");
    EXPECT_FALSE(rig.anim.GetBool("hit"));  // used up by the transition
    rig.t.RunSeconds(0.36);  // 0.38 s into the 0.4 s pass (it began within the first frame)
    EXPECT_EQ(rig.anim.CurrentState(), "Attack");
    // Brings the pass to 0.42 s, just over its end, so a step that both ends the pass and could
    // begin the next one is covered.
    rig.t.RunSeconds(0.04);
    EXPECT_EQ(rig.anim.CurrentState(), "Idle");
    // The looping attack left at the end of its pass: its frame 0 did not come round a second time.
    EXPECT_EQ(rig.rec.calls, std::vector<std::string>{"Mark0"});
}

TEST(AnimatorTest, PausedGameFreezesUnlessUnscaled) {
    AnimationClip clip = MakeClip("menu", 4, 10, true);
    Rig rig;
    rig.anim.Edit().AddState("Loop", &clip);
    rig.t.RunFrames(1);
    rig.t.engine.GetTime().SetScale(0);
    // Runs as long as the unpaused part below; at a scale of 1 this would already have reached
    // frame 2.
    rig.t.RunSeconds(0.2);
    EXPECT_EQ(rig.anim.CurrentFrame(), 0);
    rig.anim.unscaledTime = true;
    rig.t.RunSeconds(0.2);
    // The step before the pause and the 0.2 s after it make 0.22 s, which lies in frame 2. The
    // paused time was not caught up.
    EXPECT_EQ(rig.anim.CurrentFrame(), 2);
}

// Two animators share the states and transitions of one controller, but parameter values and the
// current state belong to each animator. Setting walking on one must leave the other in Idle.
TEST(AnimatorTest, SharedControllerKeepsEachCopysOwnState) {
    AnimationClip idle = MakeClip("idle", 2, 4, true), walk = MakeClip("walk", 4, 10, true);
    auto shared = std::make_shared<AnimatorController>();
    shared->AddBool("walking");
    shared->AddState("Idle", &idle);
    shared->AddState("Walk", &walk);
    shared->AddTransition("Idle", "Walk").When("walking");
    test::TestEngine t;
    auto& a = t.Scene().CreateObject("A").Add<Animator>();
    auto& b = t.Scene().CreateObject("B").Add<Animator>();
    a.SetController(shared);
    b.SetController(shared);
    a.SetBool("walking", true);
    t.RunFrames(1);
    EXPECT_EQ(a.CurrentState(), "Walk");
    EXPECT_EQ(b.CurrentState(), "Idle");
}

TEST(AnimatorTest, MissingStateIsLoggedWithObjectAndStateAndChangesNothing) {
    AnimationClip idle = MakeClip("idle", 2, 4, true);
    Rig rig;
    rig.anim.Edit().AddState("Idle", &idle);
    rig.t.RunFrames(1);
    // Capturing starts after the first step, so the lines checked come from Play and not from the
    // setup.
    test::LogCapture log;
    rig.anim.Play("TextSizeUp");
    EXPECT_TRUE(log.Contains("Goblin"));
    EXPECT_TRUE(log.Contains("TextSizeUp"));
    EXPECT_EQ(rig.anim.CurrentState(), "Idle");
}

// A state with a null clip takes its length from duration and calls pose with the share of it that
// has passed, from 0 to 1.
TEST(AnimatorTest, StateWithoutClipPosesItsObjectOverItsDuration) {
    Rig rig;
    std::vector<float> seen;
    auto& s = rig.anim.Edit().AddState("TextSizeUp", nullptr);
    s.duration = 0.5f;
    s.pose = [&](engine::GameObject& o, float t) {
        seen.push_back(t);
        o.SetLocalScale({1 + t, 1 + t});
    };
    rig.t.RunFrames(10);
    // Ten steps are 0.2 s of 0.5 s, so t is 0.4 and the scale 1.4.
    EXPECT_NEAR(rig.obj.LocalScale().x, 1.4f, 1e-4f);
    rig.t.RunSeconds(1.0);
    EXPECT_TRUE(rig.anim.IsFinished());
    // The extra second runs past the end, yet the last value given to pose is 1: the share is held
    // at the end and the final pose is reached exactly.
    EXPECT_NEAR(seen.back(), 1.0f, 1e-6f);
}

// Counts lines, not occurrences: a line that holds the text twice adds 1.
int LinesWith(const test::LogCapture& log, std::string_view part) {
    int n = 0;
    for (const std::string& line : log.lines) n += line.find(part) != std::string::npos;
    return n;
}

// Every way of setting a parameter reaches the same slot the transitions read.
struct ParameterRoute {
    const char* name;
    // Gets the running animator and a second, unused controller of the same shape. It is a plain
    // function pointer, so the lambdas below must not capture anything.
    void (*set)(Animator&, const std::shared_ptr<AnimatorController>&);
};

// walking is the first and only parameter declared, which is why its id is 0 in the tests. Walk
// has no way back, so an animator that once took the transition is still in Walk when it is
// checked.
std::shared_ptr<AnimatorController> IdleWalk(const AnimationClip& idle, const AnimationClip& walk) {
    auto c = std::make_shared<AnimatorController>();
    c->AddBool("walking");
    c->AddState("Idle", &idle);
    c->AddState("Walk", &walk);
    c->AddTransition("Idle", "Walk").When("walking");
    return c;
}

class AnimatorParameterRouteTest : public testing::TestWithParam<ParameterRoute> {};

TEST_P(AnimatorParameterRouteTest, ParameterSetAnyWayDrivesTheTransition) {
    AnimationClip idle = MakeClip("idle", 2, 4, true), walk = MakeClip("walk", 4, 10, true);
    Rig rig;
    rig.anim.SetController(IdleWalk(idle, walk));
    rig.t.RunFrames(2);
    // Asserted before the route runs, so that reaching Walk afterwards can only be due to the
    // value it set.
    ASSERT_EQ(rig.anim.CurrentState(), "Idle");
    GetParam().set(rig.anim, IdleWalk(idle, walk));
    rig.t.RunFrames(1);
    EXPECT_EQ(rig.anim.CurrentState(), "Walk");
    EXPECT_TRUE(rig.anim.GetBool("walking"));
}

INSTANTIATE_TEST_SUITE_P(
    Routes, AnimatorParameterRouteTest,
    testing::Values(
        ParameterRoute{"ByName", [](Animator& a, const auto&) { a.SetBool("walking", true); }},
        ParameterRoute{"ById", [](Animator& a, const auto&) { a.SetValue(a.ParameterId("walking"), 1); }},
        // Set while the animator has no controller: the value waits for the name to get a slot.
        ParameterRoute{"BeforeItsController",
                       [](Animator& a, const auto& fresh) {
                           // The order matters: the value is set between the two controllers, when
                           // no declaration exists for its name. Play then puts the animator into
                           // Idle, the state from which the transition leaves.
                           a.SetController(nullptr);
                           a.SetBool("walking", true);
                           a.SetController(fresh);
                           a.Play("Idle");
                       }},
        // The controller gains a parameter and a state after the animator resolved it: the value
        // set before the change is carried over by name.
        ParameterRoute{"ThenControllerEdited",
                       [](Animator& a, const auto&) {
                           a.SetBool("walking", true);
                           // Edit changes the controller the animator is already using, after the
                           // value was set and before the next step reads it.
                           a.Edit().AddBool("running");
                           a.Edit().AddState("Run", nullptr);
                       }}),
    [](const auto& i) { return std::string{i.param.name}; });

TEST(AnimatorTest, ParameterIdIsForDeclaredNamesOnly) {
    AnimationClip idle = MakeClip("idle", 2, 4, true), walk = MakeClip("walk", 4, 10, true);
    Rig rig;
    rig.anim.SetController(IdleWalk(idle, walk));
    EXPECT_EQ(rig.anim.ParameterId("walking"), 0);
    EXPECT_EQ(rig.anim.ParameterId("flying"), -1);
    // -1 is what ParameterId gives for an unknown name, and 7 lies past the single slot. Had
    // either write landed in slot 0, walking would be set and the state below would be Walk.
    rig.anim.SetValue(-1, 1);  // ignored
    rig.anim.SetValue(7, 1);
    rig.t.RunFrames(2);
    EXPECT_EQ(rig.anim.CurrentState(), "Idle");
}

TEST(AnimatorTest, AnyStateTransitionsComeFirstAndDoNotRestartTheirOwnTarget) {
    AnimationClip idle = MakeClip("idle", 2, 4, true), walk = MakeClip("walk", 4, 10, true),
                  hurt = MakeClip("hurt", 4, 10, true);
    Rig rig;
    auto& c = rig.anim.Edit();
    c.AddBool("go");
    c.AddBool("hurt");
    c.AddState("Idle", &idle);
    c.AddState("Walk", &walk);
    c.AddState("Hurt", &hurt);
    c.AddTransition("Idle", "Walk").When("go");  // added first, but a state's own come second
    c.AddTransition(std::string(engine::ANY_STATE), "Hurt").When("hurt");
    // Once hurt is cleared this leads straight to Walk, without passing through Idle; go is still
    // set but plays no part in it.
    c.AddTransition("Hurt", "Walk").When("hurt", false);
    rig.t.RunFrames(1);
    rig.anim.SetBool("go", true);
    rig.anim.SetBool("hurt", true);
    rig.t.RunFrames(1);
    EXPECT_EQ(rig.anim.CurrentState(), "Hurt");
    rig.t.RunSeconds(0.3);
    // The any-state transition still holds but does not restart Hurt: the pass plays on.
    EXPECT_EQ(rig.anim.CurrentState(), "Hurt");
    // 0.3 s of a 0.4 s clip is 0.75. A restart on each step would have kept the value near 0.
    EXPECT_GT(rig.anim.NormalizedTime(), 0.7);
    rig.anim.SetBool("hurt", false);
    rig.t.RunFrames(1);
    EXPECT_EQ(rig.anim.CurrentState(), "Walk");
}

TEST(AnimatorTest, TransitionToAMissingStateIsWarnedOnceAndTheNextOneTaken) {
    AnimationClip idle = MakeClip("idle", 2, 4, true), walk = MakeClip("walk", 4, 10, true);
    test::LogCapture log;
    test::TestEngine t;
    auto shared = IdleWalk(idle, walk);
    shared->AddTransition("Idle", "Wlak").When("walking");
    std::vector<Animator*> anims;
    for (const char* name : {"A", "B"}) {
        anims.push_back(&t.Scene().CreateObject(name).Add<Animator>());
        anims.back()->SetController(shared);
        anims.back()->SetBool("walking", true);
    }
    t.RunFrames(2);
    EXPECT_EQ(anims[0]->CurrentState(), "Walk");
    EXPECT_EQ(anims[1]->CurrentState(), "Walk");
    EXPECT_EQ(LinesWith(log, "Wlak"), 0);  // the first transition held, the misspelt one was never reached
    anims[0]->Play("Idle");
    anims[1]->Play("Idle");
    // Any-state transitions are tried before Idle's own, so this time the missing target is met
    // first and has to be passed over for Walk to be reached. The condition holds for both
    // animators on both steps, yet one line is expected.
    shared->AddTransition(std::string(engine::ANY_STATE), "Wlak").When("walking");
    t.RunFrames(2);
    EXPECT_EQ(anims[0]->CurrentState(), "Walk");
    EXPECT_EQ(LinesWith(log, "Wlak"), 1);  // one warning for the controller, not one per animator
}

TEST(AnimatorTest, UndeclaredParameterOfAConditionIsWarnedAndStillWorks) {
    AnimationClip idle = MakeClip("idle", 2, 4, true), walk = MakeClip("walk", 4, 10, true);
    Rig rig;
    auto& c = rig.anim.Edit();
    c.AddState("Idle", &idle);
    c.AddState("Walk", &walk);
    c.AddTransition("Idle", "Walk").When("walking");
    rig.t.RunFrames(1);
    // Capturing begins after the first step, so the single line counted below is one logged from
    // here on, although the value is set twice.
    test::LogCapture log;
    rig.anim.SetBool("walking", true);
    rig.anim.SetBool("walking", true);
    rig.t.RunFrames(1);
    EXPECT_EQ(rig.anim.CurrentState(), "Walk");
    EXPECT_EQ(LinesWith(log, "walking"), 1);
}

}  // namespace
