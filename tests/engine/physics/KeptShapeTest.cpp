#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/physics/Colliders.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

// The world reads a collider's shape again only when something it is made from changed. A raider
// (root) carries a body object with a box and a shield with a circle, both clear of a trigger post
// at x = 10; each case changes one thing the shapes are made from, without moving the collider's own
// object where it can be helped, and the contact must follow at the next step.
struct Field {
    test::TestEngine t;
    engine::GameObject& post = t.Scene().CreateObject("Post");
    engine::BoxCollider& postBox = post.Add<engine::BoxCollider>();
    engine::GameObject& raider = t.Scene().CreateObject("Raider");
    engine::GameObject& body = t.Scene().CreateObject("Body", &raider);
    engine::BoxCollider& box = body.Add<engine::BoxCollider>();
    engine::GameObject& shield = t.Scene().CreateObject("Shield", &body);
    engine::CircleCollider& circle = shield.Add<engine::CircleCollider>();
    engine::GameObject& other = t.Scene().CreateObject("OtherRaider");
    Field() {
        post.SetPosition(engine::Vec3{10, 0, 0});
        postBox.size = {2, 2};
        box.isTrigger = false;
        circle.isTrigger = false;
        body.SetLocalPosition(engine::Vec3{1, 0, 0});
        shield.SetLocalPosition(engine::Vec3{0, 3, 0});  // above the post's reach
        other.SetPosition(engine::Vec3{8.6f, 0, 0});
        t.RunFrames(3);  // the shapes are kept by now
    }
    bool BoxTouches() { return t.engine.Physics().Touching(box, postBox); }
    bool CircleTouches() { return t.engine.Physics().Touching(circle, postBox); }
};

struct KeptCase {
    const char* name;
    void (*change)(Field&);
    bool boxTouches, circleTouches;
};

class KeptShapes : public testing::TestWithParam<KeptCase> {};

TEST_P(KeptShapes, AreReadAgainWhenWhatTheyAreMadeFromChanged) {
    Field f;
    ASSERT_FALSE(f.BoxTouches());
    ASSERT_FALSE(f.CircleTouches());
    GetParam().change(f);
    f.t.RunFrames(1);
    EXPECT_EQ(f.BoxTouches(), GetParam().boxTouches);
    EXPECT_EQ(f.CircleTouches(), GetParam().circleTouches);
    f.t.RunFrames(2);
    EXPECT_EQ(f.BoxTouches(), GetParam().boxTouches) << "nothing changed since";
    EXPECT_EQ(f.CircleTouches(), GetParam().circleTouches) << "nothing changed since";
}

INSTANTIATE_TEST_SUITE_P(
    Table, KeptShapes,
    testing::Values(
        KeptCase{"NothingChanged", [](Field&) {}, false, false},
        KeptCase{"RootMoved", [](Field& f) { f.raider.SetPosition(engine::Vec3{8.5f, 0, 0}); }, true, false},
        KeptCase{"RootMovedUnderTheShield", [](Field& f) { f.raider.SetPosition(engine::Vec3{9, -3, 0}); }, false, true},
        // Both shapes grow with the scale: the shield reaches the post from (18, 3) with radius 9.
        KeptCase{"RootScaledUp", [](Field& f) { f.raider.SetLocalScale({18, 1}); }, true, true},
        KeptCase{"OwnObjectMovedLocally", [](Field& f) { f.body.SetLocalPosition(engine::Vec3{9, 0, 0}); }, true, false},
        KeptCase{"OffsetChanged", [](Field& f) { f.box.offset = {8.5f, 0}; }, true, false},
        KeptCase{"BoxSizeChanged", [](Field& f) { f.box.size = {17, 1}; }, true, false},
        KeptCase{"RadiusChanged", [](Field& f) { f.circle.radius = 9; }, false, true},
        KeptCase{"MadeATriggerNextToAnother",
                 [](Field& f) {
                     f.postBox.isTrigger = false;
                     f.t.RunFrames(1);
                     f.raider.SetPosition(engine::Vec3{8.5f, 0, 0});
                     f.t.RunFrames(1);  // two solids: no contact
                     f.box.isTrigger = true;
                 },
                 true, false},
        KeptCase{"LayerChanged",
                 [](Field& f) {
                     f.box.layer = 3;
                     f.postBox.meets = engine::LayerBit(0);
                     f.raider.SetPosition(engine::Vec3{8.5f, 0, 0});
                     f.t.RunFrames(1);  // layer 3 is not met: no contact
                     f.box.layer = 0;
                 },
                 true, false},
        KeptCase{"MeetsChanged",
                 [](Field& f) {
                     f.box.meets = engine::LayerBit(5);
                     f.raider.SetPosition(engine::Vec3{8.5f, 0, 0});
                     f.t.RunFrames(1);
                     f.box.meets = engine::ALL_LAYERS;
                 },
                 true, false},
        KeptCase{"ReparentedUnderAnotherObject", [](Field& f) { f.body.SetParent(&f.other, false); }, true, false},
        KeptCase{"GrandparentReparented", [](Field& f) { f.raider.SetParent(&f.other, false); }, true, false},
        KeptCase{"ParentOfTheShieldReparented",
                 [](Field& f) {
                     f.body.SetParent(&f.other, false);
                     f.shield.SetLocalPosition(engine::Vec3{0.5f, 0, 0});
                 },
                 true, true},
        KeptCase{"SwitchedOffAndMovedAndOn",
                 [](Field& f) {
                     f.box.SetEnabled(false);
                     f.t.RunFrames(1);
                     f.box.offset = {8.5f, 0};
                     f.box.SetEnabled(true);
                 },
                 true, false}),
    [](const testing::TestParamInfo<KeptCase>& info) { return std::string(info.param.name); });

TEST(KeptShapes, AParentTurnedCarriesTheShieldOntoThePost) {
    Field f;
    f.raider.SetPosition(engine::Vec3{10, 0, 0});
    f.shield.SetLocalPosition(engine::Vec3{0, 3, 0});
    f.body.SetLocalPosition(engine::Vec3{0, 0, 0});
    f.t.RunFrames(2);
    ASSERT_FALSE(f.CircleTouches()) << "the shield stands 3 above the post";
    f.raider.SetLocalRotation(180);  // the shield is now 3 below the post: still clear
    f.t.RunFrames(1);
    EXPECT_FALSE(f.CircleTouches());
    f.raider.SetLocalRotation(90);  // the shield swings to x = 7, y = 0, reaching the post's edge
    f.circle.radius = 2.5f;
    f.t.RunFrames(1);
    EXPECT_TRUE(f.CircleTouches());
}

// A shape with a non-finite value is never kept: it is warned about at every step it is read, as
// it always was, and taken back at once when the value is finite again.
TEST(KeptShapes, ANonFiniteShapeIsReadEveryStep) {
    Field f;
    test::LogCapture log;
    f.box.offset = {std::numeric_limits<float>::quiet_NaN(), 0};
    f.t.RunFrames(3);
    EXPECT_EQ(log.warnings.size(), 3u) << "one warning a step";
    f.box.offset = {8.5f, 0};
    f.t.RunFrames(1);
    EXPECT_TRUE(f.BoxTouches());
}

// A body whose step changes nothing is not stepped; anything it would read makes it step again.
struct Yard {
    test::TestEngine t;
    engine::GameObject& cart = t.Scene().CreateObject("Cart");
    engine::GameObject& crate = t.Scene().CreateObject("Crate", &cart);
    engine::Rigidbody& body = crate.Add<engine::Rigidbody>();
    Yard() {
        cart.SetPosition(engine::Vec3{2, 1, 0});
        crate.SetLocalPosition(engine::Vec3{0.5f, 0, 0});
        body.hasFloor = true;
        body.floorY = 1;
        t.RunFrames(3);  // fallen onto the floor, and resting there
    }
    engine::Vec2 Place() const { return crate.Position().XY(); }
};

struct RestCase {
    const char* name;
    void (*change)(Yard&);
    engine::Vec2 after;  // the crate's world place one step later
};

class RestingBodies : public testing::TestWithParam<RestCase> {};

TEST_P(RestingBodies, StepAgainWhenWhatTheyReadChanged) {
    Yard y;
    ASSERT_EQ(y.Place(), engine::Vec2(2.5f, 1));
    GetParam().change(y);
    y.t.RunFrames(1);
    const engine::Vec2 p = y.Place();
    EXPECT_NEAR(p.x, GetParam().after.x, 1e-4f);
    EXPECT_NEAR(p.y, GetParam().after.y, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Table, RestingBodies,
    testing::Values(
        RestCase{"NothingChanged", [](Yard&) {}, {2.5f, 1}},
        RestCase{"ParentLoweredBelowTheFloor", [](Yard& y) { y.cart.SetPosition(engine::Vec3{2, -4, 0}); }, {2.5f, 1}},
        RestCase{"ItselfPutBelowTheFloor", [](Yard& y) { y.crate.SetPosition(engine::Vec3{2.5f, -3, 0}); }, {2.5f, 1}},
        RestCase{"ReparentedToARootBelowTheFloor",
                 [](Yard& y) {
                     engine::GameObject& pit = y.t.Scene().CreateObject("Pit");
                     pit.SetPosition(engine::Vec3{0, -6, 0});
                     y.crate.SetParent(&pit, false);
                 },
                 {0.5f, 1}},
        RestCase{"VelocitySet", [](Yard& y) { y.body.velocity = {50, 0}; }, {3.5f, 1}},
        RestCase{"Pushed", [](Yard& y) { y.body.AddForce({2500, 0}); }, {3.5f, 1}},
        RestCase{"MovedByHand", [](Yard& y) { y.body.MovePosition({7, 2}); }, {7, 2}},
        RestCase{"FloorRaised", [](Yard& y) { y.body.floorY = 1.5f; }, {2.5f, 1.5f}},
        RestCase{"FloorTakenAway", [](Yard& y) { y.body.hasFloor = false; }, {2.5f, 1 - 9.81f * 0.02f * 0.02f}},
        RestCase{"GravityTurnedSideways", [](Yard& y) { y.t.engine.Physics().gravity = {-9.81f * 50, 0}; },
                 {2.5f - 9.81f * 50 * 0.02f * 0.02f, 1}},
        RestCase{"GravityScaleNegative", [](Yard& y) { y.body.gravityScale = -100; }, {2.5f, 1 + 981 * 0.02f * 0.02f}},
        RestCase{"MadeKinematicWithAVelocity",
                 [](Yard& y) {
                     y.body.SetKinematic(true);
                     y.body.velocity = {0, 50};
                 },
                 {2.5f, 2}}),
    [](const testing::TestParamInfo<RestCase>& info) { return std::string(info.param.name); });

}  // namespace
