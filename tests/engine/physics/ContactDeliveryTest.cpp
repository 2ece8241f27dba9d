/*
 * Checks who hears when colliders start and stop overlapping, and how rigid bodies move in a step.
 * Listeners write each enter and exit into a record, and the tests run frames and compare the
 * records with the expected lists. The table starts from one overlapping pair and changes one
 * side; the tests after it cover pausing, solid pairs and contacts passed on to the object that
 * owns the body. The last two follow a dynamic and a kinematic body through single steps.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/Colliders.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

// Records the contacts its object hears, as "enter:Other" and "exit:Other".
// The record lives outside the object, so it can be read after the object is gone.
class Listener : public engine::Behaviour {
public:
    std::shared_ptr<std::vector<std::string>> record = std::make_shared<std::vector<std::string>>();
    // Refers to the vector that record owns, so record has to be declared first.
    std::vector<std::string>& heard = *record;
    void OnTriggerEnter(engine::Collider& other) override { heard.push_back("enter:" + other.Object().Name()); }
    void OnTriggerExit(engine::Collider& other) override { heard.push_back("exit:" + other.Object().Name()); }
};

using Heard = std::vector<std::string>;

struct Fixture {
    test::TestEngine t;
    engine::GameObject& range = t.Scene().CreateObject("Range");
    engine::CircleCollider& circle = range.Add<engine::CircleCollider>();
    Listener& rangeEars = range.Add<Listener>();
    engine::GameObject& unit = t.Scene().CreateObject("Unit");
    engine::BoxCollider& box = unit.Add<engine::BoxCollider>();
    // A copy of the shared pointer, not a reference to the listener, because some cases remove the
    // unit before its record is read.
    std::shared_ptr<std::vector<std::string>> unitHeard = unit.Add<Listener>().record;
    // No frame runs here, so a test can still change the colliders before their first step.
    Fixture() {
        circle.radius = 1;
        box.size = {1, 1};
        box.isTrigger = false;  // a solid box still meets a trigger
        unit.SetPosition(engine::Vec3{1.2f, 0, 0});  // overlaps: 1.2 - 0.5 < 1
    }
};

struct ContactCase {
    const char* name;
    void (*act)(Fixture&);
    Heard range, unit;  // what each side heard after the act (the initial enter excluded)
};

class ContactCases : public testing::TestWithParam<ContactCase> {};

TEST_P(ContactCases, DeliverEnterAndExitToBothSides) {
    Fixture f;
    f.t.RunFrames(1);
    ASSERT_EQ(f.rangeEars.heard, Heard{"enter:Unit"});
    ASSERT_EQ(*f.unitHeard, Heard{"enter:Range"});
    // Clears the vectors in place, as the listeners go on writing to the same ones. From here they
    // hold only what the act causes.
    f.rangeEars.heard.clear();
    f.unitHeard->clear();
    GetParam().act(f);
    // The second frame shows that an exit or enter is not repeated while nothing changes.
    f.t.RunFrames(2);
    EXPECT_EQ(f.rangeEars.heard, GetParam().range);
    EXPECT_EQ(*f.unitHeard, GetParam().unit);
}

// In TouchingIsNotOverlap the box's near edge lies at 1.5 - 0.5 = 1, exactly on the circle's rim,
// and that already counts as parted.
INSTANTIATE_TEST_SUITE_P(
    Table, ContactCases,
    testing::Values(
        ContactCase{"StayingInsideIsSilent", [](Fixture&) {}, {}, {}},
        ContactCase{"TouchingIsNotOverlap", [](Fixture& f) { f.unit.SetPosition(engine::Vec3{1.5f, 0, 0}); },
                    {"exit:Unit"}, {"exit:Range"}},
        ContactCase{"ShrinkToZero", [](Fixture& f) { f.circle.radius = 0; }, {"exit:Unit"}, {"exit:Range"}},
        ContactCase{"ShrinkToZeroAndBack",
                    [](Fixture& f) {
                        f.circle.radius = 0;
                        // The radius is a plain field, so without this frame no step would see the
                        // zero and there would be no exit to hear.
                        f.t.RunFrames(1);
                        f.circle.radius = 1;
                    },
                    {"exit:Unit", "enter:Unit"}, {"exit:Range", "enter:Range"}},
        ContactCase{"ColliderDisabled", [](Fixture& f) { f.box.SetEnabled(false); }, {"exit:Unit"}, {"exit:Range"}},
        ContactCase{"ColliderDisabledAndEnabled",
                    [](Fixture& f) {
                        // No frame runs between the two calls, yet both sides must hear an exit
                        // and a new enter: switching off ends the contact even when it is undone
                        // before the next step.
                        f.box.SetEnabled(false);
                        f.box.SetEnabled(true);
                    },
                    {"exit:Unit", "enter:Unit"}, {"exit:Range", "enter:Range"}},
        // A hidden object's behaviours are off: only the other side hears the exit.
        ContactCase{"ObjectHidden", [](Fixture& f) { f.unit.SetActive(false); }, {"exit:Unit"}, {}},
        ContactCase{"ObjectRemoved", [](Fixture& f) { f.t.Scene().Remove(f.unit); }, {"exit:Unit"}, {}},
        // A layer the other side does not meet parts them at the next step, as a disabling would.
        ContactCase{"LayerLeftOutByTheOther",
                    [](Fixture& f) {
                        // Only the circle leaves the other out here; the box's own mask is
                        // untouched, and one refusal is enough to part them.
                        f.box.layer = 1;
                        f.circle.meets = engine::LayerBit(0);
                    },
                    {"exit:Unit"}, {"exit:Range"}},
        ContactCase{"LayerLeftOutAndMetAgain",
                    [](Fixture& f) {
                        f.box.layer = 1;
                        // This time the box refuses the circle, by meeting nothing but layer 1. It
                        // stays on that layer afterwards, and widening its mask alone brings the
                        // contact back.
                        f.box.meets = engine::LayerBit(1);
                        f.t.RunFrames(1);
                        f.box.meets = engine::ALL_LAYERS;
                    },
                    {"exit:Unit", "enter:Unit"}, {"exit:Range", "enter:Range"}},
        ContactCase{"MovedAwayAndBack",
                    [](Fixture& f) {
                        f.unit.SetPosition(engine::Vec3{5, 0, 0});
                        f.t.RunFrames(1);
                        f.unit.SetPosition(engine::Vec3{0.5f, 0, 0});
                    },
                    {"exit:Unit", "enter:Unit"}, {"exit:Range", "enter:Range"}}),
    [](const auto& i) { return std::string(i.param.name); });

TEST(Contacts, PausedGameStillEndsContactsOfRemovedObjects) {
    Fixture f;
    f.t.RunFrames(1);
    // With time scaled to zero the exit must still arrive, or the range would go on counting a
    // unit that is gone.
    f.t.engine.GetTime().SetScale(0);
    f.t.Scene().Remove(f.unit);
    f.t.RunFrames(1);
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(f.rangeEars.heard, (Heard{"enter:Unit", "exit:Unit"}));
}

TEST(Contacts, NeitherSideATriggerNeverMeets) {
    Fixture f;
    // Set before the first frame, so the overlapping pair is solid on both sides from the start
    // and no enter can be recorded earlier.
    f.circle.isTrigger = false;
    f.t.RunFrames(2);
    EXPECT_TRUE(f.rangeEars.heard.empty());
}

TEST(Contacts, ChildColliderReportsToItsObjectAndToTheBodyOwner) {
    test::TestEngine t;
    auto& soldier = t.Scene().CreateObject("Soldier");
    // The soldier has a body but no collider, so what it hears can only come through the child's
    // box. Without gravity it stays level with the enemy.
    soldier.Add<engine::Rigidbody>().gravityScale = 0;
    auto& soldierEars = soldier.Add<Listener>();
    auto& hitBox = t.Scene().CreateObject("HitBox", &soldier);
    hitBox.Add<engine::BoxCollider>().size = {0.6f, 1.5f};
    auto& hitBoxEars = hitBox.Add<Listener>();
    auto& enemy = t.Scene().CreateObject("Enemy");
    enemy.SetPosition(engine::Vec3{3, 0, 0});
    enemy.Add<engine::CircleCollider>().radius = 0.5f;
    t.RunFrames(1);
    EXPECT_TRUE(soldierEars.heard.empty());
    // The box now reaches x = 2.4 + 0.3 = 2.7, past the enemy's near edge at 3 - 0.5 = 2.5; from
    // the origin it reached only 0.3.
    soldier.SetPosition(engine::Vec3{2.4f, 0, 0});  // the child box moves with its parent
    t.RunFrames(1);
    EXPECT_EQ(hitBoxEars.heard, Heard{"enter:Enemy"});
    EXPECT_EQ(soldierEars.heard, Heard{"enter:Enemy"});
}

TEST(Contacts, TheBodyOwnerIsTheOneOfTheMomentOfTheContact) {
    test::TestEngine t;
    auto& carrier = t.Scene().CreateObject("Carrier");
    auto& carrierEars = carrier.Add<Listener>();
    auto& hitBox = t.Scene().CreateObject("HitBox", &carrier);
    hitBox.Add<engine::BoxCollider>().size = {1, 1};
    auto& enemy = t.Scene().CreateObject("Enemy");
    enemy.Add<engine::CircleCollider>().radius = 0.5f;
    // One call gives one full contact: at x = 0.5 the enemy overlaps the box around the origin,
    // and at x = 5 it is clear again. Each place gets its own frame, so the enter and the exit are
    // both delivered.
    const auto touchAndPart = [&] {
        enemy.SetPosition(engine::Vec3{0.5f, 0, 0});
        t.RunFrames(1, 0.02);
        enemy.SetPosition(engine::Vec3{5, 0, 0});
        t.RunFrames(1, 0.02);
    };
    touchAndPart();
    EXPECT_TRUE(carrierEars.heard.empty());  // no body yet: only the box's own object hears
    // The box has already been in a contact without a body above it; the next contact must find
    // the new one.
    carrier.Add<engine::Rigidbody>().gravityScale = 0;
    touchAndPart();
    EXPECT_EQ(carrierEars.heard, (Heard{"enter:Enemy", "exit:Enemy"}));
    auto& other = t.Scene().CreateObject("Other");
    auto& otherEars = other.Add<Listener>();
    other.Add<engine::Rigidbody>().gravityScale = 0;
    hitBox.SetParent(&other, true);
    touchAndPart();
    // Still the two entries from before: once the box hangs under another body, its old carrier
    // hears nothing more.
    EXPECT_EQ(carrierEars.heard.size(), 2u);
    EXPECT_EQ(otherEars.heard, (Heard{"enter:Enemy", "exit:Enemy"}));
}

TEST(Bodies, DynamicBodyFollowsForcesDragAndGravity) {
    test::TestEngine t;
    auto& o = t.Scene().CreateObject("Ball");
    auto& body = o.Add<engine::Rigidbody>();
    body.gravityScale = 0;
    body.mass = 2;
    body.AddForce({4, 0});  // one step: dv = 4 / 2 * 0.02
    t.RunFrames(1);
    EXPECT_NEAR(body.velocity.x, 0.04f, 1e-6);
    // The position moves by the new velocity, 0.04 * 0.02 = 0.0008; with the old velocity of zero
    // the ball would not have moved yet.
    EXPECT_NEAR(o.Position().x, 0.0008f, 1e-7);
    body.gravityScale = 1;
    body.linearDrag = 1;
    t.RunFrames(1);
    // Gravity is added first and drag then divides the sum by 1 + 1 * 0.02, giving about -0.192.
    EXPECT_NEAR(body.velocity.y, -9.81f * 0.02f / 1.02f, 1e-5);
}

TEST(Bodies, KinematicBodyGoesWhereItIsMoved) {
    test::TestEngine t;
    auto& o = t.Scene().CreateObject("Cart");
    auto& body = o.Add<engine::Rigidbody>();
    body.SetKinematic(true);
    // MoveTowards goes at most 0.5 toward x = 10, so the target is x = 0.5.
    body.MovePosition(engine::MoveTowards(body.Position(), {10, 0}, 0.5f));
    t.RunFrames(1);
    EXPECT_FLOAT_EQ(o.Position().x, 0.5f);
    // The move is used up by the first step; more frames must not repeat it or carry the cart on
    // toward 10.
    t.RunFrames(5);
    EXPECT_FLOAT_EQ(o.Position().x, 0.5f);  // kinematic: no gravity, no drift
}

}  // namespace
