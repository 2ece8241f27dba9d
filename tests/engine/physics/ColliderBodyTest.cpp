/*
 * Checks which object a collider names as its body owner while the objects above it are
 * rearranged. The tip carries the box and hangs under the arrow, which hangs under RaiderA, one of
 * two raiders with a rigid body. Each table row changes the hierarchy or its bodies. The answer is
 * compared right after the change and again after two frames, so neither an old answer nor a later
 * step may spoil it.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/Colliders.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

// A collider's body is the nearest one among its parents; it must follow every change of parents,
// also after contacts cached it (a stuck arrow changes parents several times in one step).
struct Village {
    test::TestEngine t;
    engine::GameObject& raiderA = t.Scene().CreateObject("RaiderA");
    engine::GameObject& raiderB = t.Scene().CreateObject("RaiderB");
    engine::GameObject& post = t.Scene().CreateObject("Post");  // no body
    engine::GameObject& arrow = t.Scene().CreateObject("Arrow");
    engine::GameObject& tip = t.Scene().CreateObject("Tip");
    engine::BoxCollider& box = tip.Add<engine::BoxCollider>();
    Village() {
        raiderA.Add<engine::Rigidbody>();
        raiderB.Add<engine::Rigidbody>();
        tip.SetParent(&arrow);
        arrow.SetParent(&raiderA);
        t.RunFrames(1);
    }
};

struct BodyCase {
    const char* name;
    void (*act)(Village&);
    // With no body on the object or above it, the collider's own object is the answer, here "Tip".
    const char* bodyObject;  // the object owning the tip's body afterwards
};

class ColliderBodies : public testing::TestWithParam<BodyCase> {};

TEST_P(ColliderBodies, FollowTheChainOfParents) {
    Village v;
    ASSERT_EQ(v.box.BodyObject().Name(), "RaiderA");  // looked up and kept
    GetParam().act(v);
    EXPECT_EQ(v.box.BodyObject().Name(), GetParam().bodyObject);
    v.t.RunFrames(2);
    EXPECT_EQ(v.box.BodyObject().Name(), GetParam().bodyObject);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ColliderBodies,
    testing::Values(
        BodyCase{"NothingChanged", [](Village&) {}, "RaiderA"},
        BodyCase{"AncestorMovedToAnotherBody", [](Village& v) { v.arrow.SetParent(&v.raiderB); }, "RaiderB"},
        BodyCase{"AncestorMovedTwiceInOneStep",
                 [](Village& v) {
                     // Asking between the two moves makes the collider look up RaiderB, an answer
                     // the second move must then discard.
                     v.arrow.SetParent(&v.raiderB);
                     (void)v.box.BodyObject();
                     v.arrow.SetParent(&v.raiderA);
                 },
                 "RaiderA"},
        BodyCase{"AncestorMovedToNoBody", [](Village& v) { v.arrow.SetParent(&v.post); }, "Tip"},
        BodyCase{"ItselfMovedUnderABody", [](Village& v) { v.tip.SetParent(&v.raiderB); }, "RaiderB"},
        BodyCase{"ABodyAddedNearer", [](Village& v) { v.arrow.Add<engine::Rigidbody>(); }, "Arrow"},
        BodyCase{"AnotherBodyRemoved",
                 [](Village& v) {
                     // RaiderB is not above the tip, so its removal must leave the answer alone.
                     v.t.Scene().Remove(v.raiderB);
                     v.t.RunFrames(1);
                 },
                 "RaiderA"},
        BodyCase{"ItsBodyRemovedAfterItLeft",
                 [](Village& v) {
                     // The arrow leaves first, so removing RaiderA does not take the tip with it;
                     // the post has no body, which leaves the tip itself.
                     v.arrow.SetParent(&v.post);
                     v.t.Scene().Remove(v.raiderA);
                     v.t.RunFrames(1);
                 },
                 "Tip"}),
    [](const testing::TestParamInfo<BodyCase>& info) { return std::string(info.param.name); });

}  // namespace
