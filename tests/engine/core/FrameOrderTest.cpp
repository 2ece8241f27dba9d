#include <gtest/gtest.h>

#include "tests/support/TestEngine.hpp"

namespace {

std::vector<std::string> g_events;

class Recorder : public engine::Behaviour {
public:
    std::string id = "R";
    void OnCreate() override { g_events.push_back(id + ".create"); }
    void OnEnable() override { g_events.push_back(id + ".enable"); }
    void OnDisable() override { g_events.push_back(id + ".disable"); }
    void OnStart() override { g_events.push_back(id + ".start"); }
    void OnFixedStep() override { g_events.push_back(id + ".fixed"); }
    void OnUpdate() override { g_events.push_back(id + ".update"); }
    void OnAfterUpdate() override { g_events.push_back(id + ".after"); }
    void OnRemove() override { g_events.push_back(id + ".remove"); }
    void Tick() { g_events.push_back(id + ".call"); }
    ENGINE_CALLS()
};
const engine::CallTable& Recorder::Calls() {
    static const auto table = engine::MakeCalls<Recorder>({{"Tick", &Recorder::Tick}});
    return table;
}

TEST(FrameOrder, FixedStepsThenUpdateThenCallsThenAfterUpdate) {
    test::TestEngine t;
    g_events.clear();
    auto& obj = t.Scene().CreateObject("A");
    auto& r = obj.Add<Recorder>();
    EXPECT_EQ(g_events, (std::vector<std::string>{"R.create", "R.enable"}));  // at once, not next frame
    r.CallLater("Tick", 0);
    g_events.clear();
    t.RunFrames(1, 0.04);  // two fixed steps in this frame
    EXPECT_EQ(g_events, (std::vector<std::string>{"R.start", "R.fixed", "R.fixed", "R.update", "R.call", "R.after"}));
    g_events.clear();
    t.RunFrames(1, 0.01);  // less than a fixed step: no fixed update this frame
    EXPECT_EQ(g_events, (std::vector<std::string>{"R.update", "R.after"}));
}

TEST(FrameOrder, HiddenObjectIsCreatedWhenFirstShown) {
    test::TestEngine t;
    g_events.clear();
    auto& parent = t.Scene().CreateObject("Parent");
    parent.SetActive(false);
    auto& child = t.Scene().CreateObject("Child", &parent);
    child.Add<Recorder>();
    t.RunFrames(2);
    EXPECT_TRUE(g_events.empty());
    EXPECT_FALSE(child.ActiveInHierarchy());  // hiding a parent hides its children
    parent.SetActive(true);
    EXPECT_EQ(g_events, (std::vector<std::string>{"R.create", "R.enable"}));
    parent.SetActive(false);
    parent.SetActive(true);
    t.RunFrames(1);
    EXPECT_EQ(g_events, (std::vector<std::string>{"R.create", "R.enable", "R.disable", "R.enable", "R.start",
                                                  "R.fixed", "R.update", "R.after"}));
}

TEST(FrameOrder, RemovalWaitsForTheEndOfTheFrame) {
    test::TestEngine t;
    struct Remover : engine::Behaviour {
        engine::GameObject* victim = nullptr;
        bool sawVictimAfterRemove = false;
        void OnUpdate() override {
            if (!victim) return;
            GetScene().Remove(*victim);
            sawVictimAfterRemove = GetScene().Find("Victim") != nullptr;
            victim = nullptr;
        }
    };
    auto& victim = t.Scene().CreateObject("Victim");
    victim.Add<Recorder>().id = "V";
    auto handle = victim.GetHandle();
    auto& remover = t.Scene().CreateObject("Remover").Add<Remover>();
    remover.victim = &victim;
    g_events.clear();
    t.RunFrames(1);
    EXPECT_TRUE(remover.sawVictimAfterRemove);
    // The victim still had its whole frame; its removal hooks ran at the frame's end.
    EXPECT_EQ(g_events, (std::vector<std::string>{"V.start", "V.fixed", "V.update", "V.after", "V.disable", "V.remove"}));
    EXPECT_TRUE(handle.Gone());
    EXPECT_EQ(t.Scene().Find("Victim"), nullptr);
}

TEST(FrameOrder, DelayedRemovalCountsGameTime) {
    test::TestEngine t;
    auto& obj = t.Scene().CreateObject("Later");
    auto child = t.Scene().CreateObject("Kid", &obj).GetHandle();
    t.Scene().Remove(obj, 1.0);
    t.RunSeconds(0.9);
    EXPECT_FALSE(child.Gone());
    t.engine.GetTime().SetScale(0);
    t.RunSeconds(5);
    EXPECT_FALSE(child.Gone());  // paused: the delay does not run out
    t.engine.GetTime().SetScale(1);
    t.RunSeconds(0.12);
    EXPECT_TRUE(child.Gone());  // children go with their parent
}

TEST(FrameOrder, HandleStaysGoneWhenItsSlotIsReused) {
    test::TestEngine t;
    auto& a = t.Scene().CreateObject("A");
    auto h = a.GetHandle();
    t.Scene().Remove(a);
    t.RunFrames(1);
    for (int i = 0; i < 10; ++i) t.Scene().CreateObject("B");
    EXPECT_EQ(h.Get(), nullptr);
}

}  // namespace

// Behaviours that have only some of the frame hooks, reached in different ways.
class UpdateOnly : public engine::Behaviour {
public:
    std::string id = "U";
    void OnUpdate() override { g_events.push_back(id + ".update"); }
};
class FixedOnly : public engine::Behaviour {
public:
    void OnFixedStep() override { g_events.push_back("F.fixed"); }
};
class FromABase : public UpdateOnly {  // the update comes from its base, the after-update is its own
public:
    void OnAfterUpdate() override { g_events.push_back(id + ".after"); }
};
class PrivateHooks : public engine::Behaviour {
    void OnFixedStep() override { g_events.push_back("P.fixed"); }
    void OnAfterUpdate() override { g_events.push_back("P.after"); }
};
class NoHooks : public engine::Behaviour {};
class TriggerEars : public engine::Behaviour {
public:
    void OnTriggerEnter(engine::Collider&) override {}
    void OnTriggerExit(engine::Collider&) override {}
};

TEST(FrameOrder, AClassIsListedForTheHooksItOverridesOnly) {
    using engine::detail::HooksOf;
    EXPECT_EQ(HooksOf<NoHooks>(), 0);
    EXPECT_EQ(HooksOf<FixedOnly>(), engine::HOOK_FIXED_STEP);
    EXPECT_EQ(HooksOf<FromABase>(), engine::HOOK_UPDATE | engine::HOOK_AFTER_UPDATE);
    EXPECT_EQ(HooksOf<PrivateHooks>(), engine::HOOK_FIXED_STEP | engine::HOOK_AFTER_UPDATE);  // private ones too
    EXPECT_EQ(HooksOf<Recorder>(), engine::HOOK_UPDATE | engine::HOOK_FIXED_STEP | engine::HOOK_AFTER_UPDATE);
    EXPECT_EQ(HooksOf<TriggerEars>(), engine::HOOK_TRIGGER_ENTER | engine::HOOK_TRIGGER_EXIT);
}

TEST(FrameOrder, EachHookReachesTheBehavioursThatHaveItInAttachOrder) {
    test::TestEngine t;
    auto& a = t.Scene().CreateObject("A");
    a.Add<Recorder>().id = "R1";
    a.Add<NoHooks>();
    a.Add<FromABase>().id = "B";
    auto& b = t.Scene().CreateObject("B");
    b.Add<PrivateHooks>();
    b.Add<FixedOnly>();
    b.Add<UpdateOnly>();
    auto& r2 = b.Add<Recorder>();
    r2.id = "R2";
    g_events.clear();
    t.RunFrames(1, 0.02);
    EXPECT_EQ(g_events, (std::vector<std::string>{"R1.start", "R2.start", "R1.fixed", "P.fixed", "F.fixed", "R2.fixed",
                                                  "R1.update", "B.update", "U.update", "R2.update", "R1.after",
                                                  "B.after", "P.after", "R2.after"}));
    // A removed object's behaviours leave every list; a newcomer joins the ends of its lists.
    t.Scene().Remove(a);
    t.RunFrames(1, 0.01);
    t.Scene().CreateObject("C").Add<FromABase>().id = "C";
    g_events.clear();
    t.RunFrames(1, 0.02);
    EXPECT_EQ(g_events, (std::vector<std::string>{"P.fixed", "F.fixed", "R2.fixed", "U.update", "R2.update",
                                                  "C.update", "P.after", "R2.after", "C.after"}));
}

// A behaviour that becomes live after its object was made starts in the next start pass there is:
// the one before the fixed steps, or the one before the updates when it became live during a start
// that pass had already gone past.
class ShowsOnStart : public engine::Behaviour {
public:
    engine::GameObject* show = nullptr;
    void OnStart() override {
        g_events.push_back("S.start");
        if (show) show->SetActive(true);
    }
    void OnFixedStep() override { g_events.push_back("S.fixed"); }
};

struct LateLiveCase {
    const char* name;
    bool hideObject;    // hidden object (else a disabled behaviour)
    bool shownByStart;  // brought live by another behaviour's start in the same pass
    std::vector<std::string> events;
};

class StartsOfLateComers : public ::testing::TestWithParam<LateLiveCase> {};

TEST_P(StartsOfLateComers, StartBeforeTheirFirstHookAndNeverTwice) {
    const LateLiveCase& c = GetParam();
    test::TestEngine t;
    auto& o = t.Scene().CreateObject("Late");
    auto& r = o.Add<Recorder>();
    r.id = "L";
    if (c.hideObject) o.SetActive(false);
    else r.SetEnabled(false);
    t.Scene().CreateObject("Starter").Add<ShowsOnStart>();
    t.RunFrames(2);  // nothing of L runs while it is not live; later frames have nothing to start
    g_events.clear();
    if (c.shownByStart) {
        t.Scene().CreateObject("Starter2").Add<ShowsOnStart>().show = &o;
    } else if (c.hideObject) {
        o.SetActive(true);
    } else {
        r.SetEnabled(true);
    }
    t.RunFrames(2);
    EXPECT_EQ(g_events, c.events);
}

INSTANTIATE_TEST_SUITE_P(
    FrameOrder, StartsOfLateComers,
    ::testing::Values(
        LateLiveCase{"ShownBetweenFrames", true, false,
                     {"L.enable", "L.start", "L.fixed", "S.fixed", "L.update", "L.after", "L.fixed", "S.fixed",
                      "L.update", "L.after"}},
        LateLiveCase{"EnabledBetweenFrames", false, false,
                     {"L.enable", "L.start", "L.fixed", "S.fixed", "L.update", "L.after", "L.fixed", "S.fixed", "L.update",
                      "L.after"}},
        LateLiveCase{"ShownByALaterStart", true, true,
                     {"S.start", "L.enable", "S.fixed", "S.fixed", "L.start", "L.update", "L.after", "L.fixed",
                      "S.fixed", "S.fixed", "L.update", "L.after"}}),
    [](const ::testing::TestParamInfo<LateLiveCase>& info) { return std::string(info.param.name); });
