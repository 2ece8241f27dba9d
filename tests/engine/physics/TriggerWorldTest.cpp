#include "engine/physics/TriggerWorld.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.hpp"
#include "tests/engine/physics/TriggerScenario.hpp"
#include "tests/engine/physics/TriggerShapes.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using engine::ColliderShape;
using engine::ContactPair;
using engine::ShapeKind;
using engine::TriggerWorld;
using Pairs = std::vector<ContactPair>;
using engine::LayerBit;
using trigger_shapes::Box;
using trigger_shapes::Circle;
using trigger_shapes::Dice;
using trigger_shapes::AllPairs;
using trigger_shapes::OnLayer;
using trigger_shapes::PairChanges;
using trigger_shapes::PairSet;

struct PairCase {
    const char* name;
    ColliderShape first, second;
    bool overlap;
};

class TriggerPairTest : public testing::TestWithParam<PairCase> {};

// Each case in both insertion orders, so neither side of the sweep or of the test is favoured.
TEST_P(TriggerPairTest, ReportsABeginExactlyWhenTheShapesOverlap) {
    const PairCase& c = GetParam();
    for (const bool swapped : {false, true}) {
        TriggerWorld world;
        const uint32_t a = world.Add(swapped ? c.second : c.first);
        const uint32_t b = world.Add(swapped ? c.first : c.second);
        Pairs begun, ended;
        world.Step(begun, ended);
        const Pairs expected = c.overlap ? Pairs{{std::min(a, b), std::max(a, b)}} : Pairs{};
        EXPECT_EQ(begun, expected) << (swapped ? "second added first" : "first added first");
        EXPECT_TRUE(ended.empty());
        EXPECT_EQ(world.Overlapping(a, b), c.overlap);
        EXPECT_EQ(world.PairCount(), c.overlap ? 1u : 0u);
    }
}

ColliderShape Disabled(ColliderShape s) {
    s.enabled = false;
    return s;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TriggerPairTest,
    testing::Values(
        PairCase{"CirclesTouching", Circle(0, 0, 1), Circle(2, 0, 1), false},
        PairCase{"CirclesOverlapping", Circle(0, 0, 1), Circle(1.99f, 0, 1), true},
        PairCase{"CirclesTouchingDiagonally", Circle(0, 0, 2), Circle(3, 4, 3), false},
        PairCase{"CirclesOverlappingDiagonally", Circle(0, 0, 2), Circle(2.99f, 4, 3), true},
        PairCase{"CirclesApartInYOnly", Circle(0, 0, 1), Circle(0, 2.5f, 1), false},
        // float arithmetic rounds ra + rb down to the distance; double keeps them apart
        PairCase{"CirclesCloserThanFloatCanTell", Circle(0, 0, 0.367781907f), Circle(1.61786604f, 0, 1.25008416f),
                 true},
        PairCase{"CircleCentreInsideBox", Circle(0.1f, 0.2f, 0.01f), Box(0, 0, 1, 1), true},
        PairCase{"CircleTouchingBoxSide", Circle(2, 0.5f, 1), Box(0, 0, 1, 1), false},
        PairCase{"CircleOverlappingBoxSide", Circle(1.99f, 0.5f, 1), Box(0, 0, 1, 1), true},
        PairCase{"CircleTouchingBoxTop", Circle(0.5f, 3, 2), Box(0, 0, 1, 1), false},
        PairCase{"CircleOffBoxCorner", Circle(1.8f, 1.8f, 1), Box(0, 0, 1, 1), false},
        PairCase{"CircleOverBoxCorner", Circle(1.6f, 1.6f, 1), Box(0, 0, 1, 1), true},
        PairCase{"PointBoxInsideCircle", Box(0.5f, 0, 0, 0), Circle(0, 0, 1), true},
        PairCase{"BoxesTouching", Box(0, 0, 0.5f, 1), Box(1, 0, 0.5f, 1), false},
        PairCase{"BoxesOverlapping", Box(0, 0, 0.5f, 1), Box(0.9f, 1.9f, 0.5f, 1), true},
        PairCase{"BoxesApartInY", Box(0, 0, 0.5f, 1), Box(0.2f, 2, 0.5f, 1), false},
        // a centre of -0 on an edge at +0: clamping ties, and either zero gives the same distance
        PairCase{"CircleAtMinusZeroOnBoxEdge", Circle(-0.0f, 0, 0.5f), Box(0.5f, 0, 0.5f, 1), true},
        PairCase{"BoxAtMinusZeroTouchingBox", Box(-0.0f, 0, 0.5f, 1), Box(1, -0.0f, 0.5f, 1), false},
        PairCase{"ZeroRadiusInsideBox", Circle(0, 0, 0), Box(0, 0, 1, 1), false},
        PairCase{"ZeroRadiusAtCircleCentre", Circle(0, 0, 0), Circle(0, 0, 5), false},
        PairCase{"TwoSolids", Box(0, 0, 1, 1, false), Circle(0, 0, 1, false), false},
        PairCase{"SolidAndTrigger", Box(0, 0, 1, 1, false), Circle(0, 0, 1, true), true},
        PairCase{"DisabledBox", Disabled(Box(0, 0, 1, 1)), Circle(0, 0, 1), false},
        PairCase{"NotANumber", Circle(std::numeric_limits<float>::quiet_NaN(), 0, 1), Circle(0, 0, 1), false}),
    [](const auto& info) { return std::string{info.param.name}; });

// Contact layers: a pair only when each side meets the other's layer (a range circle and a body box
// that overlap in space in every case).
const ColliderShape RANGE = Circle(0, 0, 1);
const ColliderShape BODY = Box(0.8f, 0, 0.5f, 1);
constexpr uint16_t ALL = engine::ALL_LAYERS;

INSTANTIATE_TEST_SUITE_P(
    Layers, TriggerPairTest,
    testing::Values(
        PairCase{"DefaultsMeet", RANGE, BODY, true},
        PairCase{"NamedLayerMeetsTheDefault", OnLayer(RANGE, 1, LayerBit(0)), BODY, true},
        PairCase{"SameLayerLeftOut", OnLayer(RANGE, 1, LayerBit(0)), OnLayer(BODY, 1, LayerBit(0)), false},
        PairCase{"SameLayerMeetingItself", OnLayer(RANGE, 3, LayerBit(3)), OnLayer(BODY, 3, LayerBit(3)), true},
        PairCase{"BothAgree", OnLayer(RANGE, 1, LayerBit(0) | LayerBit(2)), OnLayer(BODY, 2, LayerBit(0) | LayerBit(1)),
                 true},
        PairCase{"OnlyTheFirstMeetsTheOther", OnLayer(RANGE, 1, LayerBit(2)), OnLayer(BODY, 2, LayerBit(0)), false},
        PairCase{"OnlyTheSecondMeetsTheOther", OnLayer(RANGE, 1, LayerBit(0)), OnLayer(BODY, 2, LayerBit(1)), false},
        PairCase{"NamedLayerLeavingOutTheDefault", OnLayer(RANGE, 5, LayerBit(5)), BODY, false},
        PairCase{"MeetsNothing", OnLayer(RANGE, 0, 0), BODY, false},
        PairCase{"LastLayer", OnLayer(RANGE, 15, LayerBit(0)), OnLayer(BODY, 0, LayerBit(15)), true},
        PairCase{"AgreeingButBothSolid", OnLayer(RANGE, 1, LayerBit(2), false), OnLayer(BODY, 2, LayerBit(1), false),
                 false},
        PairCase{"AgreeingWithOneSolid", OnLayer(RANGE, 1, LayerBit(2), false), OnLayer(BODY, 2, LayerBit(1)), true},
        PairCase{"SolidLeftOut", OnLayer(RANGE, 1, LayerBit(0), false), OnLayer(BODY, 1, ALL), false}),
    [](const auto& info) { return std::string{info.param.name}; });

// One circle and one box that overlap; each step of the script changes something and names the events.
class TriggerLifecycleTest : public testing::Test {
protected:
    TriggerWorld world;
    uint32_t circle = world.Add(Circle(0, 0, 1));
    uint32_t box = world.Add(Box(1.5f, 0, 1, 1));

    void ExpectStep(const Pairs& wantBegun, const Pairs& wantEnded, const char* what) {
        Pairs begun, ended;
        world.Step(begun, ended);
        EXPECT_EQ(begun, wantBegun) << what;
        EXPECT_EQ(ended, wantEnded) << what;
    }
};

TEST_F(TriggerLifecycleTest, ShrinkingDisablingAndRemovingEndThePairAndRestoringBeginsIt) {
    const Pairs pair{{circle, box}};
    const std::vector<std::pair<const char*, std::function<void()>>> script = {
        {"first step", [] {}},
        {"nothing changed", [] {}},
        {"radius shrunk to 0", [&] { world.Edit(circle).radius = 0; }},
        {"still 0", [] {}},
        {"radius grown back", [&] { world.Edit(circle).radius = 1; }},
        {"box disabled", [&] { world.Edit(box).enabled = false; }},
        {"box enabled", [&] { world.Edit(box).enabled = true; }},
        {"box moved away", [&] { world.Set(box, Box(2, 0, 1, 1)); }},
        {"box moved back", [&] { world.Set(box, Box(1.9f, 0, 1, 1)); }},
    };
    const std::vector<std::pair<Pairs, Pairs>> events = {
        {pair, {}}, {{}, {}}, {{}, pair}, {{}, {}}, {pair, {}}, {{}, pair}, {pair, {}}, {{}, pair}, {pair, {}},
    };
    ASSERT_EQ(script.size(), events.size());
    for (size_t i = 0; i < script.size(); ++i) {
        script[i].second();
        ExpectStep(events[i].first, events[i].second, script[i].first);
    }
}

TEST_F(TriggerLifecycleTest, RemovedColliderEndsItsPairsUnderItsOldIdBeforeTheIdComesBack) {
    ExpectStep({{circle, box}}, {}, "first step");
    world.Remove(circle);
    const uint32_t addedBeforeStep = world.Add(Circle(5, 0, 1));
    EXPECT_NE(addedBeforeStep, circle);
    ExpectStep({}, {{circle, box}}, "after remove");
    EXPECT_FALSE(world.Overlapping(circle, box));
    EXPECT_EQ(world.PairCount(), 0u);
    const uint32_t reused = world.Add(Circle(1, 0, 1));
    EXPECT_EQ(reused, circle);
    ExpectStep({{std::min(reused, box), std::max(reused, box)}}, {}, "id handed out again");
}

TEST(TriggerOrderTest, BegunAndEndedAreSortedByPairWhateverTheInsertionOrder) {
    TriggerWorld world;
    std::vector<uint32_t> ids;
    // Added right to left with mixed kinds, so sweep order, id order and kind order all differ.
    for (int i = 0; i < 12; ++i) {
        const float x = 6.0f - 0.5f * static_cast<float>(i);
        ids.push_back(world.Add(i % 3 == 0 ? Box(x, 0, 0.6f, 1) : Circle(x, 0.1f * static_cast<float>(i), 0.7f)));
    }
    Pairs begun, ended;
    world.Step(begun, ended);
    ASSERT_GT(begun.size(), 10u);
    const auto byPair = [](ContactPair p, ContactPair q) { return p.a < q.a || (p.a == q.a && p.b < q.b); };
    EXPECT_TRUE(std::is_sorted(begun.begin(), begun.end(), byPair));
    EXPECT_TRUE(std::adjacent_find(begun.begin(), begun.end()) == begun.end());
    for (ContactPair p : begun) EXPECT_LT(p.a, p.b);
    const size_t count = begun.size();
    for (uint32_t id : ids) world.Edit(id).x += 100.0f * static_cast<float>(id);
    begun = {{99, 100}};  // Step appends after what the caller already holds
    world.Step(begun, ended);
    EXPECT_EQ(begun, (Pairs{{99, 100}}));
    EXPECT_EQ(ended.size(), count);
    EXPECT_TRUE(std::is_sorted(ended.begin(), ended.end(), byPair));
}

// Random strips checked step by step against all pairs tested directly: moves, jumps, shrinking,
// disabling, kind changes, adds and removes, with positions on a coarse grid half the time so that
// exact touching is common. In the "Still" cases most colliders stand still most steps (set to the
// same shape again, or not set at all), as units do in a fight, so that the Step's work on the
// changed ones alone is checked against the full answer.
struct RandomCase {
    const char* name;
    uint32_t seed;
    double stillChance;  // of a collider not changing in a step
    double moveChance = 0;  // of a change of position alone going through Move rather than Set
};
class TriggerRandomTest : public testing::TestWithParam<RandomCase> {};

TEST_P(TriggerRandomTest, MatchesAllPairsTestedDirectly) {
    Dice dice{GetParam().seed};
    const auto randomShape = [&] {
        ColliderShape s = dice.Chance(0.5) ? Circle(dice.Position(0, 40), dice.Position(0, 3), dice.Position(0, 3))
                                      : Box(dice.Position(0, 40), dice.Position(0, 3), dice.Position(0, 2), dice.Position(0, 1.5f));
        s.isTrigger = dice.Chance(0.7);
        s.enabled = !dice.Chance(0.1);
        return s;
    };

    TriggerWorld world;
    std::vector<uint32_t> live;
    PairSet before;
    std::vector<ColliderShape> shapes;  // by id, for the reference
    const auto add = [&] {
        const ColliderShape s = randomShape();
        const uint32_t id = world.Add(s);
        if (shapes.size() <= id) shapes.resize(id + 1);
        shapes[id] = s;
        live.push_back(id);
    };
    for (int i = 0; i < 60; ++i) add();

    for (int step = 0; step < 300; ++step) {
        for (uint32_t id : live) {
            ColliderShape& s = shapes[id];
            if (GetParam().stillChance > 0 && dice.Chance(GetParam().stillChance)) {
                if (dice.Chance(0.5)) world.Set(id, s);
                continue;
            }
            bool moveOnly = false;
            if (dice.Chance(0.02)) {
                s = randomShape();
            } else {
                s.x += dice.Chance(0.5) ? dice.Uniform(-0.3f, 0.3f) : 0.25f * static_cast<float>(dice.rng() % 3 - 1.0);
                moveOnly = true;
                if (dice.Chance(0.03)) {
                    s.radius = dice.Chance(0.5) ? 0.0f : dice.Uniform(0.1f, 3.0f);
                    moveOnly = false;
                }
                if (dice.Chance(0.03)) {
                    s.enabled = !s.enabled;
                    moveOnly = false;
                }
            }
            if (moveOnly && GetParam().moveChance > 0 && dice.Chance(GetParam().moveChance)) {
                world.Move(id, s.x, s.y);
            } else {
                world.Set(id, s);
            }
        }
        if (step % 50 == 25) {  // everything jumps at once
            for (uint32_t id : live) world.Edit(id).x = shapes[id].x = dice.Position(0, 40);
        }
        if (dice.Chance(0.3) && !live.empty()) {
            const size_t k = dice.rng() % live.size();
            world.Remove(live[k]);
            live.erase(live.begin() + static_cast<long>(k));
        }
        if (dice.Chance(0.3)) add();

        const PairSet now = AllPairs(live, shapes);
        Pairs wantBegun, wantEnded;
        PairChanges(before, now, wantBegun, wantEnded);
        Pairs begun, ended, all;
        world.Step(begun, ended);
        ASSERT_EQ(begun, wantBegun) << "step " << step;
        ASSERT_EQ(ended, wantEnded) << "step " << step;
        ASSERT_EQ(world.PairCount(), now.size()) << "step " << step;
        world.AppendPairs(all);
        ASSERT_EQ(all.size(), now.size());
        for (size_t i = 0; i < live.size(); ++i) {
            for (size_t j = 0; j < live.size(); ++j) {
                if (i == j) continue;
                const uint32_t a = std::min(live[i], live[j]), b = std::max(live[i], live[j]);
                ASSERT_EQ(world.Overlapping(live[i], live[j]), now.count({a, b}) == 1) << "step " << step;
            }
        }
        before = std::move(now);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, TriggerRandomTest,
                         testing::Values(RandomCase{"Seed1", 1, 0}, RandomCase{"Seed2", 2, 0},
                                         RandomCase{"Seed3", 3, 0}, RandomCase{"Seed4", 4, 0},
                                         RandomCase{"Seed5", 5, 0}, RandomCase{"Seed6", 6, 0},
                                         RandomCase{"Seed7", 7, 0}, RandomCase{"Seed8", 8, 0},
                                         RandomCase{"StillSeed11", 11, 0.9}, RandomCase{"StillSeed12", 12, 0.9},
                                         RandomCase{"StillSeed13", 13, 0.97}, RandomCase{"StillSeed14", 14, 0.97},
                                         RandomCase{"AlmostAllStillSeed15", 15, 0.995},
                                         RandomCase{"AlmostAllStillSeed16", 16, 0.995},
                                         RandomCase{"MovedSeed21", 21, 0, 0.8},
                                         RandomCase{"StillMovedSeed22", 22, 0.9, 0.8},
                                         RandomCase{"AlmostAllStillMovedSeed23", 23, 0.995, 1}),
                         [](const auto& i) { return std::string{i.param.name}; });


// A shape with a non-finite value is caught when it is set: one warning naming the collider, and it
// overlaps nothing from the next Step on (its pairs end); set finite again, its pairs begin again.
struct NonFiniteCase {
    const char* name;
    ColliderShape bad;  // overlaps the circle at (0, 0) but for the non-finite value
};
class TriggerNonFiniteTest : public testing::TestWithParam<NonFiniteCase> {};

TEST_P(TriggerNonFiniteTest, IsLoggedWhenSetAndOverlapsNothing) {
    test::LogCapture log;
    const std::vector<std::string>& warnings = log.warnings;
    TriggerWorld world;
    const uint32_t circle = world.Add(Circle(0, 0, 1));
    const ColliderShape good = Box(0.5f, 0, 0.5f, 0.5f);
    const uint32_t other = world.Add(good);
    const Pairs pair{{circle, other}};
    Pairs begun, ended;
    world.Step(begun, ended);
    ASSERT_EQ(begun, pair);

    world.Set(other, GetParam().bad);
    ASSERT_EQ(warnings.size(), 1u) << "logged by Set, before any Step";
    EXPECT_NE(warnings[0].find("trigger collider " + std::to_string(other)), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("non-finite"), std::string::npos) << warnings[0];
    begun.clear();
    world.Step(begun, ended);
    EXPECT_TRUE(begun.empty());
    EXPECT_EQ(ended, pair);
    EXPECT_FALSE(world.Overlapping(circle, other));
    world.Step(begun, ended);  // still refused, and not logged again while it is not set again
    EXPECT_EQ(world.PairCount(), 0u);
    EXPECT_EQ(warnings.size(), 1u);

    ended.clear();
    world.Set(other, good);
    world.Step(begun, ended);
    EXPECT_EQ(begun, pair);
    EXPECT_TRUE(ended.empty());
}

ColliderShape With(ColliderShape s, float ColliderShape::*field, float value) {
    s.*field = value;
    return s;
}

constexpr float NOT_A_NUMBER = std::numeric_limits<float>::quiet_NaN();
constexpr float INFINITE = std::numeric_limits<float>::infinity();

INSTANTIATE_TEST_SUITE_P(
    Values, TriggerNonFiniteTest,
    testing::Values(
        NonFiniteCase{"BoxXNotANumber", With(Box(0.5f, 0, 0.5f, 0.5f), &ColliderShape::x, NOT_A_NUMBER)},
        NonFiniteCase{"BoxYInfinite", With(Box(0.5f, 0, 0.5f, 0.5f), &ColliderShape::y, INFINITE)},
        NonFiniteCase{"BoxHalfWidthInfinite", With(Box(0.5f, 0, 0.5f, 0.5f), &ColliderShape::halfWidth, INFINITE)},
        NonFiniteCase{"BoxHalfHeightMinusInfinity",
                      With(Box(0.5f, 0, 0.5f, 0.5f), &ColliderShape::halfHeight, -INFINITE)},
        // a value the box's test never reads still makes the shape unusable
        NonFiniteCase{"BoxRadiusNotANumber", With(Box(0.5f, 0, 0.5f, 0.5f), &ColliderShape::radius, NOT_A_NUMBER)},
        NonFiniteCase{"CircleRadiusInfinite", With(Circle(0.5f, 0, 1), &ColliderShape::radius, INFINITE)},
        NonFiniteCase{"CircleXMinusInfinity", With(Circle(0.5f, 0, 1), &ColliderShape::x, -INFINITE)},
        NonFiniteCase{"CircleHalfWidthNotANumber",
                      With(Circle(0.5f, 0, 1), &ColliderShape::halfWidth, NOT_A_NUMBER)}),
    [](const auto& info) { return std::string{info.param.name}; });

// A shape changed in place through Edit is checked by the next Step instead: it overlaps nothing
// while a value is non-finite, and overlaps again once mended the same way.
TEST(TriggerEditTest, ANonFiniteValueWrittenThroughEditOverlapsNothingUntilMended) {
    TriggerWorld world;
    const uint32_t circle = world.Add(Circle(0, 0, 1));
    const uint32_t box = world.Add(Box(0.5f, 0, 0.5f, 0.5f));
    const Pairs pair{{circle, box}};
    Pairs begun, ended;
    world.Step(begun, ended);
    ASSERT_EQ(begun, pair);
    begun.clear();
    world.Edit(box).y = NOT_A_NUMBER;
    world.Step(begun, ended);
    EXPECT_EQ(ended, pair);
    world.Edit(box).y = 0.25f;
    world.Step(begun, ended);
    EXPECT_EQ(begun, pair);
    // Set, then changed through Edit before the Step: the edit is what counts.
    ended.clear();
    world.Set(box, Box(0.5f, 0.1f, 0.5f, 0.5f));
    world.Edit(box).halfWidth = INFINITE;
    world.Step(begun, ended);
    EXPECT_EQ(ended, pair);
}

// Every collider moves in every step, in a pattern that changes the sweep order in its own way, and
// each step is checked against all pairs tested directly: the kept order must give what a full sort
// would. Circles and boxes mixed, some of them solid; positions on a quarter grid, so that equal left
// edges and exact touching are common.
struct MovePattern {
    const char* name;
    int count;
    std::function<float(float x, int id, int step)> move;  // the new x of a collider
    bool someSolid = true;  // every fifth collider solid; without, every pair needs only to overlap
    bool byMove = false;    // the new x given through Move rather than written through Edit
};
class TriggerMovePatternTest : public testing::TestWithParam<MovePattern> {};

TEST_P(TriggerMovePatternTest, EveryStepMatchesAllPairsTestedDirectly) {
    const MovePattern& pattern = GetParam();
    std::mt19937 rng{7};
    TriggerWorld world;
    std::vector<uint32_t> ids;
    std::vector<ColliderShape> shapes;
    for (int i = 0; i < pattern.count; ++i) {
        const float x = static_cast<float>(rng() % 160) * 0.25f, y = static_cast<float>(rng() % 8) * 0.25f;
        ColliderShape s = i % 2 == 0 ? Circle(x, y, 0.25f * static_cast<float>(1 + rng() % 8))
                                     : Box(x, y, 0.25f * static_cast<float>(rng() % 4), 0.5f);
        s.isTrigger = !pattern.someSolid || i % 5 != 0;
        const uint32_t id = world.Add(s);
        if (shapes.size() <= id) shapes.resize(id + 1);
        shapes[id] = s;
        ids.push_back(id);
    }
    PairSet before;
    for (int step = 0; step < 40; ++step) {
        if (step > 0) {
            for (const uint32_t id : ids) {
                shapes[id].x = pattern.move(shapes[id].x, static_cast<int>(id), step);
                if (pattern.byMove) {
                    world.Move(id, shapes[id].x, shapes[id].y);
                } else {
                    world.Edit(id).x = shapes[id].x;
                }
            }
        }
        Pairs begun, ended, wantBegun, wantEnded;
        world.Step(begun, ended);
        const PairSet now = AllPairs(ids, shapes);
        PairChanges(before, now, wantBegun, wantEnded);
        ASSERT_EQ(begun, wantBegun) << "step " << step;
        ASSERT_EQ(ended, wantEnded) << "step " << step;
        ASSERT_EQ(world.PairCount(), now.size()) << "step " << step;
        before = now;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Patterns, TriggerMovePatternTest,
    testing::Values(
        // the order stays as it is
        MovePattern{"AllDriftRight", 60, [](float x, int, int) { return x + 0.25f; }},
        // neighbours overtake each other a few places a step
        MovePattern{"AlternateDirections", 60, [](float x, int id, int) { return x + (id % 3 == 0 ? 0.5f : -0.25f); }},
        MovePattern{"AlternateDirectionsAllTriggers", 60,
                    [](float x, int id, int) { return x + (id % 3 == 0 ? 0.5f : -0.25f); }, false},
        MovePattern{"AlternateDirectionsByMove", 60,
                    [](float x, int id, int) { return x + (id % 3 == 0 ? 0.5f : -0.25f); }, true, true},
        // the whole order turns round at once: past the insertion sort's budget for a long strip
        MovePattern{"MirroredSmall", 60, [](float x, int, int) { return 40.0f - x; }},
        MovePattern{"MirroredLarge", 600, [](float x, int, int) { return 40.0f - x; }},
        MovePattern{"MirroredLargeByMove", 600, [](float x, int, int) { return 40.0f - x; }, true, true},
        // everything lands on a few places: equal left edges everywhere
        MovePattern{"SnappedToFourPlaces", 60,
                    [](float, int id, int step) { return static_cast<float>((id + step) % 4) * 2.0f; }},
        // one collider crosses the whole strip while the others shuffle on the spot
        MovePattern{"OneTraveller", 80,
                    [](float x, int id, int step) {
                        return id == 3 ? static_cast<float>(step % 20) * 2.0f : x + (step % 2 == 0 ? 0.25f : -0.25f);
                    }},
        // teleports to fresh random places every step
        MovePattern{"Scattered", 120,
                    [](float, int id, int step) {
                        return static_cast<float>((id * 7919 + step * 104729) % 160) * 0.25f;
                    }}),
    [](const auto& info) { return std::string{info.param.name}; });

// The stress scene at its smallest size, counted the same as the benchmark does.
TEST(TriggerScenarioTest, TwoHundredCollidersGiveTheReferenceCounts) {
    trigger_scenario::Scene scene{200};
    Pairs begun, ended;
    long long windowBegun = 0, windowEnded = 0, allBegun = 0, allEnded = 0;
    const int last = trigger_scenario::WARMUP_STEPS + trigger_scenario::MEASURED_STEPS;
    for (int s = 1; s <= last; ++s) {
        begun.clear();
        ended.clear();
        scene.Step(s, begun, ended);
        allBegun += static_cast<long long>(begun.size());
        allEnded += static_cast<long long>(ended.size());
        if (s > trigger_scenario::WARMUP_STEPS) {
            windowBegun += static_cast<long long>(begun.size());
            windowEnded += static_cast<long long>(ended.size());
        }
    }
    EXPECT_EQ(windowBegun, 3619);
    EXPECT_EQ(windowEnded, 3608);
    EXPECT_EQ(scene.world.PairCount(), 502u);
    EXPECT_EQ(allBegun - allEnded, 502);
}

TEST(TriggerScenarioTest, DrawsMatchTheCheckValues) {
    const trigger_scenario::Scene scene{4};
    EXPECT_EQ(scene.x, (std::vector<float>{-21.7300835f, 71.7200546f, 52.8646431f, 40.0588455f}));
    EXPECT_EQ(scene.y, (std::vector<float>{0.512041569f, 0.842586339f, 1.1994648f, 1.91285288f}));
    EXPECT_EQ(scene.v, (std::vector<float>{-2.66320181f, -2.64143443f, 2.57265353f, 2.64411378f}));
    EXPECT_EQ(scene.radius[0], 1.30387151f);
    EXPECT_EQ(scene.radius[2], 1.35236919f);
}

}  // namespace
