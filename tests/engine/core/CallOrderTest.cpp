// The order delayed calls fire in, frame by frame: earliest first, calls due at the same time in the
// order they were scheduled, a repeating call keeping its first place among equals; cancelled calls
// and calls of removed behaviours never fire; calls scheduled by a call wait for the next pass.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "tests/support/TestEngine.hpp"

namespace {

// Every firing is written as "frame:object.argument" into one journal shared by the objects.
class Journal : public engine::Behaviour {
public:
    std::vector<std::string>* out = nullptr;
    engine::Behaviour* other = nullptr;  // what CancelOther and RemoveOther act on
    int ticks = 0;
    void Note(const std::string& what) { Write(what); }
    void Tick() {
        Write("tick" + std::to_string(++ticks));
        if (ticks == 3) CancelCall("Tick");
    }
    void Again(const std::string& what) {
        Write(what);
        CallLater("Note", 0, what + "-again");
    }
    void CancelOther() {
        Write("cancel");
        other->CancelAllCalls();
    }
    void RemoveOther() {
        Write("remove");
        GetScene().Remove(other->Object());
    }
    ENGINE_CALLS()

private:
    void Write(const std::string& what) {
        const long frame = std::lround(GetTime().GameTime() / 0.02);
        out->push_back(std::to_string(frame) + ":" + Object().Name() + "." + what);
    }
};
const engine::CallTable& Journal::Calls() {
    static const auto table = engine::MakeCalls<Journal>({{"Note", &Journal::Note},
                                                          {"Tick", &Journal::Tick},
                                                          {"Again", &Journal::Again},
                                                          {"CancelOther", &Journal::CancelOther},
                                                          {"RemoveOther", &Journal::RemoveOther}});
    return table;
}

struct OrderCase {
    const char* name;
    std::function<void(Journal& a, Journal& b)> schedule;  // at game time 0; frames are 0.02 s
    std::vector<std::string> fired;                        // over 20 frames
};
class DelayedCallOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(DelayedCallOrder, FiresAsScheduled) {
    const OrderCase& c = GetParam();
    test::TestEngine t;
    std::vector<std::string> journal;
    auto& a = t.Scene().CreateObject("A").Add<Journal>();
    auto& b = t.Scene().CreateObject("B").Add<Journal>();
    a.out = b.out = &journal;
    a.other = &b;
    b.other = &a;
    c.schedule(a, b);
    t.RunFrames(20);
    EXPECT_EQ(journal, c.fired);
}

INSTANTIATE_TEST_SUITE_P(
    Schedules, DelayedCallOrder,
    testing::Values(
        OrderCase{"SameDueTimeInScheduleOrder",
                  [](Journal& a, Journal& b) {
                      a.CallLater("Note", 0.1, std::string("a1"));
                      b.CallLater("Note", 0.1, std::string("b1"));
                      a.CallLater("Note", 0.1, std::string("a2"));
                      b.CallLater("Note", 0.04, std::string("early"));  // scheduled last, due first
                  },
                  {"2:B.early", "5:A.a1", "5:B.b1", "5:A.a2"}},
        OrderCase{"LateFramesFireEarliestFirst",
                  [](Journal& a, Journal& b) {
                      a.CallLater("Note", 0.07, std::string("second"));
                      b.CallLater("Note", 0.061, std::string("first"));
                      a.CallLater("Note", 0.3, std::string("last"));
                  },
                  {"4:B.first", "4:A.second", "15:A.last"}},
        OrderCase{"CancelledByName",
                  [](Journal& a, Journal& b) {
                      a.CallLater("Note", 0.1, std::string("gone"));
                      a.CallLater("Tick", 0.1);
                      b.CallLater("Note", 0.1, std::string("kept"));
                      a.CancelCall("Note");
                  },
                  {"5:A.tick1", "5:B.kept"}},
        OrderCase{"CancelledByAnEarlierCallOfThePass",
                  [](Journal& a, Journal& b) {
                      a.CallLater("CancelOther", 0.1);
                      b.CallLater("Note", 0.1, std::string("same-pass"));
                      b.CallLater("Note", 0.2, std::string("later"));
                      b.CallLater("Note", 0.06, std::string("before"));
                  },
                  {"3:B.before", "5:A.cancel"}},
        OrderCase{"CallScheduledByACallWaitsForTheNextPass",
                  [](Journal& a, Journal& b) {
                      a.CallLater("Again", 0.1, std::string("x"));
                      b.CallLater("Note", 0.1, std::string("y"));
                  },
                  {"5:A.x", "5:B.y", "6:A.x-again"}},
        OrderCase{"RepeatingKeepsItsPlaceAmongEquals",
                  [](Journal& a, Journal& b) {
                      a.CallRepeating("Tick", 0.1, 0.1);
                      b.CallLater("Note", 0.2, std::string("after-tick2"));
                      b.CallLater("Note", 0.1, std::string("after-tick1"));
                  },
                  {"5:A.tick1", "5:B.after-tick1", "10:A.tick2", "10:B.after-tick2", "15:A.tick3"}},
        OrderCase{"RepeatingEveryFrame",
                  [](Journal& a, Journal&) { a.CallRepeating("Tick", 0.02, 0); },
                  {"1:A.tick1", "2:A.tick2", "3:A.tick3"}},
        OrderCase{"RemovedOwnerFiresNoMore",
                  [](Journal& a, Journal& b) {
                      b.CallLater("RemoveOther", 0.1);
                      a.CallLater("Note", 0.1, std::string("same-pass"));  // removal waits for the frame's end
                      a.CallLater("Note", 0.12, std::string("next-frame"));
                      a.CallRepeating("Tick", 0.2, 0.1);
                      b.CallLater("Note", 0.2, std::string("b-lives"));
                  },
                  {"5:B.remove", "5:A.same-pass", "10:B.b-lives"}}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(DelayedCallOrder, PendingFollowsFiringCancellingAndRemoval) {
    test::TestEngine t;
    std::vector<std::string> journal;
    auto& a = t.Scene().CreateObject("A").Add<Journal>();
    auto& o = t.Scene().CreateObject("B");
    auto& b = o.Add<Journal>();
    a.out = b.out = &journal;
    a.CallLater("Note", 0.1, std::string("once"));
    a.CallRepeating("Tick", 0.1, 0.1);
    b.CallLater("Note", 1, std::string("never"));
    EXPECT_TRUE(a.IsCallPending("Note"));
    EXPECT_EQ(t.engine.Calls().Count(), 3u);
    t.RunFrames(5);
    EXPECT_FALSE(a.IsCallPending("Note"));  // fired
    EXPECT_TRUE(a.IsCallPending("Tick"));   // repeats
    t.Scene().Remove(o);
    t.RunFrames(1);
    EXPECT_EQ(t.engine.Calls().Count(), 1u);
    a.CancelCall("Tick");
    EXPECT_FALSE(a.IsCallPending("Tick"));
    EXPECT_EQ(t.engine.Calls().Count(), 0u);
    // Slots given back are used again without mixing up whose calls they are.
    a.CallLater("Note", 0.02, std::string("reused"));
    t.RunFrames(60);
    EXPECT_EQ(journal.back(), "7:A.reused");
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "5:A.once"), 1);
}

// Far more calls than a handful: many objects with calls spread over a second, every third one
// cancelled, then as many again in the slots given back. Each fires once, at its time, in order.
TEST(DelayedCallOrder, ThousandsOfCallsFireInOrderThroughCancelsAndReusedSlots) {
    test::TestEngine t;
    std::vector<std::string> journal;
    std::vector<Journal*> objects;
    for (int i = 0; i < 40; ++i) {
        objects.push_back(&t.Scene().CreateObject("O" + std::to_string(i)).Add<Journal>());
        objects.back()->out = &journal;
    }
    // Call n is due at frame 1 + (n * 7) % 50, on object n % 40, so neighbours in time live far
    // apart among the slots.
    const auto scheduleWave = [&](int first, int count) {
        for (int n = first; n < first + count; ++n)
            objects[size_t(n % 40)]->CallLater("Note", 0.02 * (1 + (n * 7) % 50), std::to_string(n));
    };
    const auto expectedOf = [](int first, int count, bool cancelled) {
        std::vector<std::pair<int, int>> due;  // (frame, n) for the calls that fire
        for (int n = first; n < first + count; ++n)
            if (!cancelled || n % 40 % 3 != 0) due.push_back({1 + (n * 7) % 50, n});
        std::stable_sort(due.begin(), due.end(), [](auto a, auto b) { return a.first < b.first; });
        std::vector<std::string> out;
        for (auto [frame, n] : due) out.push_back(std::to_string(frame) + ":O" + std::to_string(n % 40) + "." + std::to_string(n));
        return out;
    };
    scheduleWave(0, 2000);
    for (size_t i = 0; i < objects.size(); i += 3) objects[i]->CancelAllCalls();
    t.RunFrames(60);
    EXPECT_EQ(journal, expectedOf(0, 2000, true));
    EXPECT_EQ(t.engine.Calls().Count(), 0u);
    journal.clear();
    const double start = t.engine.GetTime().GameTime();
    ASSERT_NEAR(start, 60 * 0.02, 1e-9);
    scheduleWave(2000, 2500);
    t.RunFrames(60);
    std::vector<std::string> expected;
    for (const std::string& line : expectedOf(2000, 2500, false)) {
        const size_t colon = line.find(':');
        expected.push_back(std::to_string(60 + std::stoi(line.substr(0, colon))) + line.substr(colon));
    }
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(t.engine.Calls().Count(), 0u);
}

}  // namespace
