// Move: the centre alone changes, and the next Step gives what Set would with the moved shape, also
// when other changes of the same collider come before or after it in the same Step.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/physics/TriggerWorld.hpp"
#include "tests/engine/physics/TriggerShapes.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using engine::ColliderShape;
using engine::TriggerWorld;
using trigger_shapes::AllPairs;
using trigger_shapes::Box;
using trigger_shapes::Circle;
using trigger_shapes::PairChanges;
using trigger_shapes::PairSet;
using Pairs = std::vector<engine::ContactPair>;

// A circle at the origin and a box away from it; each case changes the box (through the world and
// the reference copy alike) before each of three Steps, and every Step is checked against all pairs
// tested directly.
struct Scene {
    TriggerWorld world;
    std::vector<ColliderShape> shapes{Circle(0, 0, 1), Box(5, 0, 0.5f, 0.5f)};
    std::vector<uint32_t> ids;
    Scene() {
        for (const ColliderShape& s : shapes) ids.push_back(world.Add(s));
    }
    void Move(float x, float y) {
        shapes[1].x = x;
        shapes[1].y = y;
        world.Move(ids[1], x, y);
    }
    void Set(const ColliderShape& s) {
        shapes[1] = s;
        world.Set(ids[1], s);
    }
    ColliderShape& Edit() { return world.Edit(ids[1]); }  // the caller changes shapes[1] too
};

struct MoveCase {
    const char* name;
    std::function<void(Scene&, int step)> change;
    std::vector<bool> overlapping;  // after each of the three Steps
};
class TriggerMoveTest : public testing::TestWithParam<MoveCase> {};

TEST_P(TriggerMoveTest, GivesWhatSetGivesForTheMovedShape) {
    Scene scene;
    Pairs begun, ended;
    scene.world.Step(begun, ended);
    ASSERT_TRUE(begun.empty());
    PairSet before;
    for (int step = 0; step < 3; ++step) {
        GetParam().change(scene, step);
        Pairs gotBegun, gotEnded, wantBegun, wantEnded;
        scene.world.Step(gotBegun, gotEnded);
        const PairSet now = AllPairs(scene.ids, scene.shapes);
        PairChanges(before, now, wantBegun, wantEnded);
        EXPECT_EQ(gotBegun, wantBegun) << "step " << step;
        EXPECT_EQ(gotEnded, wantEnded) << "step " << step;
        EXPECT_EQ(scene.world.Overlapping(scene.ids[0], scene.ids[1]), GetParam().overlapping[size_t(step)])
            << "step " << step;
        EXPECT_EQ(scene.world.Shape(scene.ids[1]).x, scene.shapes[1].x);
        before = now;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Changes, TriggerMoveTest,
    testing::Values(
        MoveCase{"IntoTheCircleAndOutAgain",
                 [](Scene& s, int step) { s.Move(step == 0 ? 1.2f : step == 1 ? 0.9f : 1.6f, 0.2f); },
                 {true, true, false}},
        // straight down onto the circle and up again: only y changes
        MoveCase{"DownOntoTheCircleAndUpAgain",
                 [](Scene& s, int step) { s.Move(0.5f, step == 0 ? 3 : step == 1 ? 0.5f : 2); }, {false, true, false}},
        MoveCase{"AcrossTheCircleInOneStep",
                 [](Scene& s, int step) { s.Move(step == 0 ? 0 : step == 1 ? -5 : 0.5f, 0); }, {true, false, true}},
        // a box made bigger, then moved in the same Step: both count
        MoveCase{"EditedThenMoved",
                 [](Scene& s, int step) {
                     if (step != 0) return;
                     s.shapes[1].halfWidth = s.Edit().halfWidth = 2;
                     s.Move(2.5f, 0);
                 },
                 {true, true, true}},
        MoveCase{"MovedThenEdited",
                 [](Scene& s, int step) {
                     if (step != 0) return;
                     s.Move(2.5f, 0);
                     s.shapes[1].halfWidth = s.Edit().halfWidth = 2;
                 },
                 {true, true, true}},
        MoveCase{"MovedThenSetSmaller",
                 [](Scene& s, int step) {
                     if (step != 0) return;
                     s.Move(1.2f, 0);
                     s.Set(Box(1.2f, 0, 0.1f, 0.1f));
                 },
                 {false, false, false}},
        MoveCase{"SetBiggerThenMoved",
                 [](Scene& s, int step) {
                     if (step != 0) return;
                     s.Set(Box(5, 0, 2, 2));
                     s.Move(2.5f, 0);
                 },
                 {true, true, true}},
        // a collider that overlaps nothing stays so where it moves, until set usable again
        MoveCase{"DisabledMovedOntoTheCircle",
                 [](Scene& s, int step) {
                     if (step == 0) {
                         ColliderShape off = s.shapes[1];
                         off.enabled = false;
                         s.Set(off);
                     }
                     if (step == 1) s.Move(0.5f, 0);
                     if (step == 2) {
                         ColliderShape on = s.shapes[1];
                         on.enabled = true;
                         s.Set(on);
                     }
                 },
                 {false, false, true}},
        MoveCase{"MovedEveryStepAlongTheEdge",
                 [](Scene& s, int step) { s.Move(1.5f - 0.25f * float(step), 0); },  // 1.5 touches
                 {false, true, true}}),
    [](const auto& info) { return std::string{info.param.name}; });

// A non-finite centre is caught by Move: one warning naming the collider, no pair from the next Step
// on, and pairs again once moved back to a finite centre.
struct BadCentreCase {
    const char* name;
    float x, y;
};
class TriggerMoveNonFiniteTest : public testing::TestWithParam<BadCentreCase> {};

TEST_P(TriggerMoveNonFiniteTest, IsLoggedAndOverlapsNothingUntilMovedBack) {
    test::LogCapture log;
    const std::vector<std::string>& warnings = log.warnings;
    TriggerWorld world;
    const uint32_t circle = world.Add(Circle(0, 0, 1));
    const uint32_t box = world.Add(Box(0.5f, 0, 0.5f, 0.5f));
    const Pairs pair{{circle, box}};
    Pairs begun, ended;
    world.Step(begun, ended);
    ASSERT_EQ(begun, pair);

    world.Move(box, GetParam().x, GetParam().y);
    ASSERT_EQ(warnings.size(), 1u) << "logged by Move, before any Step";
    EXPECT_NE(warnings[0].find("trigger collider " + std::to_string(box)), std::string::npos) << warnings[0];
    begun.clear();
    world.Step(begun, ended);
    EXPECT_TRUE(begun.empty());
    EXPECT_EQ(ended, pair);
    world.Step(begun, ended);
    EXPECT_EQ(world.PairCount(), 0u);

    ended.clear();
    world.Move(box, 0.25f, 0);
    world.Step(begun, ended);
    EXPECT_EQ(begun, pair);
    EXPECT_TRUE(ended.empty());
    EXPECT_EQ(warnings.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Centres, TriggerMoveNonFiniteTest,
                         testing::Values(BadCentreCase{"XNotANumber", std::numeric_limits<float>::quiet_NaN(), 0},
                                         BadCentreCase{"YInfinite", 0.5f, std::numeric_limits<float>::infinity()},
                                         BadCentreCase{"XMinusInfinity", -std::numeric_limits<float>::infinity(), 0}),
                         [](const auto& info) { return std::string{info.param.name}; });

}  // namespace
