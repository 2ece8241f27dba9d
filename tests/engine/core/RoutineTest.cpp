/*
 * Exercises coroutines that belong to a behaviour by letting each append a mark whenever it gets
 * past a wait, then comparing the marks after a set number of frames. Starting a routine runs it
 * up to its first wait; after that only running frames moves it on. The other tests end routines
 * early through a pause, hiding, removal or an explicit stop, and the engine-wide count shows
 * whether they are really gone.
 */
#include <gtest/gtest.h>

#include "tests/support/TestEngine.hpp"

namespace {

class Stepper : public engine::Behaviour {
public:
    std::vector<std::string> marks;
    engine::Routine Scaled() {
        marks.push_back("begin");
        co_await engine::WaitSeconds(1);
        marks.push_back("after 1s");
        co_await engine::NextFrame();
        marks.push_back("next frame");
        co_await Inner();
        marks.push_back("end");
    }
    engine::Routine Inner() {
        co_await engine::WaitSeconds(0.5);
        marks.push_back("inner");
    }
    engine::Routine Unscaled() {
        co_await engine::WaitUnscaledSeconds(1);
        marks.push_back("unscaled");
    }
};

TEST(Routines, RunToTheFirstWaitAtOnceThenFollowGameTime) {
    test::TestEngine t;
    auto& s = t.Scene().CreateObject("S").Add<Stepper>();
    s.StartRoutine(s.Scaled());
    EXPECT_EQ(s.marks, (std::vector<std::string>{"begin"}));
    // At 0.02 s a frame this is 49 frames, one short of the wait's end, so the single frame below
    // must be the one that resumes the routine.
    t.RunSeconds(0.98);
    EXPECT_EQ(s.marks.size(), 1u);
    t.RunFrames(1);
    EXPECT_EQ(s.marks.back(), "after 1s");
    t.RunFrames(1);
    EXPECT_EQ(s.marks.back(), "next frame");
    // Inner began its wait in the frame that marked "next frame". When it ends, the awaiting
    // Scaled goes on in the same frame, so "inner" and "end" arrive together.
    t.RunSeconds(0.5);
    EXPECT_EQ(s.marks, (std::vector<std::string>{"begin", "after 1s", "next frame", "inner", "end"}));
    EXPECT_EQ(t.engine.Routines().Count(), 0u);
}

TEST(Routines, PauseHoldsScaledWaitsButNotUnscaledOnes) {
    test::TestEngine t;
    auto& s = t.Scene().CreateObject("S").Add<Stepper>();
    s.StartRoutine(s.Scaled());
    s.StartRoutine(s.Unscaled());
    // The scale is set after both starts, which is why "begin" is already there. RunSeconds still
    // counts its 3 s, so only the unscaled wait of 1 s runs out.
    t.engine.GetTime().SetScale(0);
    t.RunSeconds(3);
    EXPECT_EQ(s.marks, (std::vector<std::string>{"begin", "unscaled"}));
}

TEST(Routines, HidingTheObjectStopsThemForGood) {
    test::TestEngine t;
    auto& parent = t.Scene().CreateObject("P");
    auto& s = t.Scene().CreateObject("S", &parent).Add<Stepper>();
    s.StartRoutine(s.Scaled());
    t.RunSeconds(0.5);
    parent.SetActive(false);  // hiding a parent hides the owner
    parent.SetActive(true);
    t.RunSeconds(3);
    EXPECT_EQ(s.marks, (std::vector<std::string>{"begin"}));
    EXPECT_EQ(t.engine.Routines().Count(), 0u);
}

TEST(Routines, RemovingTheOwnerStopsThem) {
    test::TestEngine t;
    auto& o = t.Scene().CreateObject("S");
    auto& s = o.Add<Stepper>();
    s.StartRoutine(s.Scaled());
    s.StartRoutine(s.Unscaled());
    // Removal takes effect at the end of the frame, so a frame has to run before the count can be
    // zero.
    t.Scene().Remove(o);
    t.RunFrames(1);
    EXPECT_EQ(t.engine.Routines().Count(), 0u);
    t.RunSeconds(2);  // nothing resumes into freed memory (the sanitizer build checks)
}

TEST(Routines, StopOneKeepsTheOthers) {
    test::TestEngine t;
    auto& s = t.Scene().CreateObject("S").Add<Stepper>();
    auto a = s.StartRoutine(s.Scaled());
    s.StartRoutine(s.Unscaled());
    // Scaled marked "begin" when it started, and stopping it does not take that back; it only
    // never reaches "after 1s".
    s.StopRoutine(a);
    t.RunSeconds(2);
    EXPECT_EQ(s.marks, (std::vector<std::string>{"begin", "unscaled"}));
}

}  // namespace
