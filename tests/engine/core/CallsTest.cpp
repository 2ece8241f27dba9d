/*
 * Checks operations called by name on behaviours: at once through Invoke, on a whole object
 * through SendCall, and later through CallLater and CallRepeating. Each test attaches counting
 * behaviours to objects in a fresh TestEngine, makes its calls and reads the counters back. Names
 * are looked up in a table per class, which a subclass builds on top of its base's. Delayed calls
 * need the engine to run, so those tests schedule first, then run game time, then compare.
 */
#include <gtest/gtest.h>

#include "tests/support/TestEngine.hpp"

namespace {

class Counter : public engine::Behaviour {
public:
    // The operations leave their marks in these fields, which start at zero or empty, so an
    // untouched value shows that a call never ran.
    int pings = 0;
    int lastInt = 0;
    float lastFloat = 0;
    std::string lastText;
    void Ping() { ++pings; }
    void TakeInt(int v) { lastInt = v; }
    void TakeFloat(float v) { lastFloat = v; }
    void TakeText(const std::string& v) { lastText = v; }
    virtual void Greet() { lastText = "base"; }
    ENGINE_CALLS()
};
const engine::CallTable& Counter::Calls() {
    // Built on the first use and kept until the program ends, so the returned reference stays
    // valid.
    static const auto table = engine::MakeCalls<Counter>({{"Ping", &Counter::Ping},
                                                          {"TakeInt", &Counter::TakeInt},
                                                          {"TakeFloat", &Counter::TakeFloat},
                                                          {"TakeText", &Counter::TakeText},
                                                          {"Greet", &Counter::Greet}});
    return table;
}

// Its replacement for "Ping" adds 2 instead of 1, so the count alone tells which class's entry
// ran.
class LoudCounter final : public Counter {
public:
    void Shout() { lastText = "SHOUT"; }
    void PingTwice() { pings += 2; }
    ENGINE_CALLS()
};
const engine::CallTable& LoudCounter::Calls() {
    // Starts from the base's entries, and a name listed again replaces the base's: "Ping" runs
    // PingTwice here, while "TakeInt" still runs the inherited operation.
    static const auto table = engine::MakeCalls<LoudCounter>(
        Counter::Calls(), {{"Shout", &LoudCounter::Shout}, {"Ping", &LoudCounter::PingTwice}});
    return table;
}

struct TimingCase {
    const char* name;
    // Game seconds per real second; 0 stops game time, and the delayed calls with it.
    float timeScale;
    double realSeconds;
    int onceFired;       // CallLater("Ping", 1.0)
    int repeatingFired;  // CallRepeating("Ping", 0.5, 0.5)
};
class DelayedCallTiming : public testing::TestWithParam<TimingCase> {};

// The scale is set before anything is scheduled, so the expected counts follow from realSeconds *
// timeScale alone.
TEST_P(DelayedCallTiming, FollowsGameTime) {
    const TimingCase& c = GetParam();
    test::TestEngine t;
    t.engine.GetTime().SetScale(c.timeScale);
    auto& once = t.Scene().CreateObject("Once").Add<Counter>();
    auto& repeating = t.Scene().CreateObject("Repeating").Add<Counter>();
    once.CallLater("Ping", 1.0);
    repeating.CallRepeating("Ping", 0.5, 0.5);
    t.RunSeconds(c.realSeconds);
    EXPECT_EQ(once.pings, c.onceFired);
    EXPECT_EQ(repeating.pings, c.repeatingFired);
}

// At scale 1.8, 0.54 real seconds make 0.972 game seconds: the repeat at 0.5 has fired, the call
// at 1.0 has not. 0.56 make 1.008, enough for the call and a second repeat. 2.0 make 3.6, with
// repeats at 0.5, 1.0 and so on up to 3.5: seven.
INSTANTIATE_TEST_SUITE_P(Scales, DelayedCallTiming,
                         testing::Values(TimingCase{"JustBefore", 1, 0.98, 0, 1}, TimingCase{"OnTime", 1, 1.0, 1, 2},
                                         TimingCase{"TwoSeconds", 1, 2.0, 1, 4},
                                         TimingCase{"PausedHoldsAll", 0, 5.0, 0, 0},
                                         TimingCase{"FastForwardBefore", 1.8f, 0.54, 0, 1},
                                         TimingCase{"FastForwardAfter", 1.8f, 0.56, 1, 2},
                                         TimingCase{"FastForwardTwoSeconds", 1.8f, 2.0, 1, 7}),
                         [](const auto& i) { return std::string(i.param.name); });

// "Ping" is pending twice, once as a single call and once repeating, and one CancelCall must drop
// both.
TEST(Calls, CancelStopsOnlyThatName) {
    test::TestEngine t;
    auto& c = t.Scene().CreateObject("C").Add<Counter>();
    c.CallLater("Ping", 0.5);
    c.CallLater("TakeInt", 0.5, 7);
    c.CallRepeating("Ping", 0.1, 0.1);
    EXPECT_TRUE(c.IsCallPending("Ping"));
    c.CancelCall("Ping");
    EXPECT_FALSE(c.IsCallPending("Ping"));
    t.RunSeconds(1);
    EXPECT_EQ(c.pings, 0);
    EXPECT_EQ(c.lastInt, 7);
}

// A second CallLater with the same name does not replace the first: at 0.3 s only the call due at
// 0.2 has fired, at 0.5 s both have.
TEST(Calls, EachScheduledCallFiresOnItsOwn) {
    test::TestEngine t;
    auto& c = t.Scene().CreateObject("C").Add<Counter>();
    c.CallLater("Ping", 0.2);
    c.CallLater("Ping", 0.4);
    t.RunSeconds(0.3);
    EXPECT_EQ(c.pings, 1);
    t.RunSeconds(0.2);
    EXPECT_EQ(c.pings, 2);
}

TEST(Calls, ArgumentsReachTheOperation) {
    test::TestEngine t;
    auto& c = t.Scene().CreateObject("C").Add<Counter>();
    EXPECT_TRUE(c.Invoke("TakeInt", 12));
    EXPECT_TRUE(c.Invoke("TakeFloat", 2.5f));
    EXPECT_TRUE(c.Invoke("TakeText", std::string("hello")));
    EXPECT_TRUE(c.Invoke("Ping", 3));  // an operation without parameters ignores the argument
    EXPECT_EQ(c.lastInt, 12);
    EXPECT_FLOAT_EQ(c.lastFloat, 2.5f);
    EXPECT_EQ(c.lastText, "hello");
    EXPECT_EQ(c.pings, 1);
}

TEST(Calls, MissingNameOrWrongArgumentLogsAndChangesNothing) {
    test::TestEngine t;
    test::LogCapture log;
    auto& c = t.Scene().CreateObject("C").Add<Counter>();
    EXPECT_FALSE(c.Invoke("Pnig"));
    EXPECT_TRUE(log.Contains("Counter has no operation \"Pnig\""));
    EXPECT_FALSE(c.Invoke("TakeInt", std::string("x")));
    EXPECT_TRUE(log.Contains("Counter.TakeInt cannot take string"));
    // The run of 0.2 s goes past the due time of 0.1 s, so the unknown name has been logged by the
    // time the log is read.
    c.CallLater("Nothing", 0.1);
    t.RunSeconds(0.2);
    EXPECT_TRUE(log.Contains("Counter has no operation \"Nothing\""));
    EXPECT_EQ(c.pings, 0);
    EXPECT_EQ(c.lastInt, 0);
}

TEST(Calls, SubclassTableExtendsAndOverridesItsBase) {
    test::TestEngine t;
    auto& c = t.Scene().CreateObject("C").Add<LoudCounter>();
    c.Invoke("TakeInt", 5);  // inherited
    c.Invoke("Shout");       // its own
    // One call must give exactly 2: the base's entry would give 1, and running both would give 3.
    c.Invoke("Ping");        // replaced entry
    EXPECT_EQ(c.lastInt, 5);
    EXPECT_EQ(c.lastText, "SHOUT");
    EXPECT_EQ(c.pings, 2);
    EXPECT_EQ(c.ClassName(), "LoudCounter");
}

TEST(Calls, ObjectLevelCallReachesEveryBehaviourThatHasTheName) {
    test::TestEngine t;
    test::LogCapture log;
    auto& o = t.Scene().CreateObject("O");
    auto& a = o.Add<Counter>();
    auto& b = o.Add<LoudCounter>();
    // The LoudCounter has "TakeInt" only through its base's table, and is reached all the same.
    EXPECT_TRUE(o.SendCall("TakeInt", 9));
    EXPECT_EQ(a.lastInt, 9);
    EXPECT_EQ(b.lastInt, 9);
    EXPECT_FALSE(o.SendCall("Missing"));
    EXPECT_TRUE(log.Contains("object \"O\" (Counter, LoudCounter) has no operation \"Missing\""));
}

// A behaviour without operations sits among ones that have them: each of those runs its own entry
// (a subclass's replacement, not its base's) exactly once, and a wrong argument is logged per class.
class Quiet : public engine::Behaviour {};

TEST(Calls, ObjectLevelCallRunsEachBehavioursOwnEntryOnce) {
    test::TestEngine t;
    test::LogCapture log;
    auto& o = t.Scene().CreateObject("O");
    // One Quiet comes before the Counter and one between the two counters, so a search that gave
    // up at a behaviour without the name would miss a later one.
    o.Add<Quiet>();
    auto& a = o.Add<Counter>();
    o.Add<Quiet>();
    auto& b = o.Add<LoudCounter>();
    EXPECT_TRUE(o.SendCall("Ping"));
    EXPECT_EQ(a.pings, 1);
    EXPECT_EQ(b.pings, 2);
    // Only the LoudCounter has this name; one behaviour having it is enough for true.
    EXPECT_TRUE(o.SendCall("Shout"));
    EXPECT_EQ(b.lastText, "SHOUT");
    EXPECT_EQ(a.lastText, "");
    EXPECT_TRUE(o.SendCall("TakeInt", std::string("x")));  // found, though neither can take it
    // The leading ": " matters: without it this text would also be found inside the LoudCounter's
    // message, and the Counter's own line would go unchecked.
    EXPECT_TRUE(log.Contains(": Counter.TakeInt cannot take string \"x\""));
    EXPECT_TRUE(log.Contains(": LoudCounter.TakeInt cannot take string \"x\""));
    EXPECT_EQ(a.lastInt, 0);
    EXPECT_EQ(b.lastInt, 0);
    auto& quiet = t.Scene().CreateObject("Q");
    quiet.Add<Quiet>();
    EXPECT_FALSE(quiet.SendCall("Ping"));
    EXPECT_TRUE(log.Contains("object \"Q\" (Quiet) has no operation \"Ping\""));
}

TEST(Calls, CallsOfARemovedBehaviourAreDropped) {
    test::TestEngine t;
    auto& o = t.Scene().CreateObject("O");
    auto& c = o.Add<Counter>();
    c.CallLater("Ping", 0.5);
    t.Scene().Remove(o);
    t.RunSeconds(1);
    // The engine's list of calls is asked instead of c.pings, because c belongs to the removed
    // object and is not touched after the removal.
    EXPECT_EQ(t.engine.Calls().Count(), 0u);
}

}  // namespace
