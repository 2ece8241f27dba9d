#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/physics/TriggerWorld.hpp"

namespace {

using engine::ColliderShape;
using engine::ContactPair;
using engine::LayerBit;
using engine::ShapeKind;
using engine::TriggerWorld;
using Pairs = std::vector<ContactPair>;

ColliderShape Circle(float x, float y, float r) {
    ColliderShape s;
    s.kind = ShapeKind::Circle;
    s.x = x;
    s.y = y;
    s.radius = r;
    return s;
}

ColliderShape Box(float x, float y, float hw, float hh) {
    ColliderShape s;
    s.kind = ShapeKind::Box;
    s.x = x;
    s.y = y;
    s.halfWidth = hw;
    s.halfHeight = hh;
    return s;
}

ColliderShape OnLayer(ColliderShape s, uint8_t layer, uint16_t meets, bool trigger = true) {
    s.layer = layer;
    s.meets = meets;
    s.isTrigger = trigger;
    return s;
}

struct LayerCase {
    const char* name;
    ColliderShape first, second;  // always overlapping in space
    bool meet;
};

class TriggerLayerPairTest : public testing::TestWithParam<LayerCase> {};

// Both insertion orders, so that either side may own the pair in the sweep and come first by id.
TEST_P(TriggerLayerPairTest, MakesThePairOnlyWhenBothSidesMeetTheOthersLayer) {
    const LayerCase& c = GetParam();
    for (const bool swapped : {false, true}) {
        TriggerWorld world;
        const uint32_t a = world.Add(swapped ? c.second : c.first);
        const uint32_t b = world.Add(swapped ? c.first : c.second);
        Pairs begun, ended;
        world.Step(begun, ended);
        const Pairs expected = c.meet ? Pairs{{std::min(a, b), std::max(a, b)}} : Pairs{};
        EXPECT_EQ(begun, expected) << (swapped ? "second added first" : "first added first");
        EXPECT_EQ(world.Overlapping(a, b), c.meet);
        EXPECT_EQ(world.PairCount(), c.meet ? 1u : 0u);
    }
}

constexpr uint16_t ALL = engine::ALL_LAYERS;
const ColliderShape RANGE = Circle(0, 0, 1);
const ColliderShape BODY = Box(0.8f, 0, 0.5f, 1);

INSTANTIATE_TEST_SUITE_P(
    Layers, TriggerLayerPairTest,
    testing::Values(
        LayerCase{"DefaultsMeet", RANGE, BODY, true},
        LayerCase{"NamedLayerMeetsTheDefault", OnLayer(RANGE, 1, LayerBit(0)), BODY, true},
        LayerCase{"SameLayerLeftOut", OnLayer(RANGE, 1, LayerBit(0)), OnLayer(BODY, 1, LayerBit(0)), false},
        LayerCase{"SameLayerMeetingItself", OnLayer(RANGE, 3, LayerBit(3)), OnLayer(BODY, 3, LayerBit(3)), true},
        LayerCase{"BothAgree", OnLayer(RANGE, 1, LayerBit(0) | LayerBit(2)), OnLayer(BODY, 2, LayerBit(0) | LayerBit(1)),
                  true},
        LayerCase{"OnlyTheFirstMeetsTheOther", OnLayer(RANGE, 1, LayerBit(2)), OnLayer(BODY, 2, LayerBit(0)), false},
        LayerCase{"OnlyTheSecondMeetsTheOther", OnLayer(RANGE, 1, LayerBit(0)), OnLayer(BODY, 2, LayerBit(1)), false},
        LayerCase{"NamedLayerLeavingOutTheDefault", OnLayer(RANGE, 5, LayerBit(5)), BODY, false},
        LayerCase{"MeetsNothing", OnLayer(RANGE, 0, 0), BODY, false},
        LayerCase{"LastLayer", OnLayer(RANGE, 15, LayerBit(0)), OnLayer(BODY, 0, LayerBit(15)), true},
        LayerCase{"AgreeingButBothSolid", OnLayer(RANGE, 1, LayerBit(2), false), OnLayer(BODY, 2, LayerBit(1), false),
                  false},
        LayerCase{"AgreeingWithOneSolid", OnLayer(RANGE, 1, LayerBit(2), false), OnLayer(BODY, 2, LayerBit(1)), true},
        LayerCase{"SolidLeftOut", OnLayer(RANGE, 1, LayerBit(0), false), OnLayer(BODY, 1, ALL), false}),
    [](const auto& info) { return std::string{info.param.name}; });

TEST(TriggerLayerTest, ALayerPastTheLastIsLoggedAndOverlapsNothing) {
    std::vector<std::string> warnings;
    engine::SetLogSink([&](engine::LogLevel level, std::string_view line) {
        if (level == engine::LogLevel::Warning) warnings.emplace_back(line);
    });
    TriggerWorld world;
    const uint32_t bad = world.Add(OnLayer(RANGE, engine::LAYER_COUNT, ALL));
    world.Add(BODY);
    Pairs begun, ended;
    world.Step(begun, ended);
    engine::SetLogSink(nullptr);
    EXPECT_TRUE(begun.empty());
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("collider " + std::to_string(bad)), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[0].find("layer 16"), std::string::npos) << warnings[0];
}

// A layer changed while the two overlap ends the pair at the next Step, as a disabled collider's
// does, and changing it back begins the pair again; by Set and by Edit alike, and the other side too.
TEST(TriggerLayerTest, ChangingALayerWhileOverlappingEndsAndBeginsThePair) {
    TriggerWorld world;
    const uint32_t range = world.Add(OnLayer(RANGE, 1, LayerBit(0) | LayerBit(2)));
    const uint32_t body = world.Add(OnLayer(BODY, 2, LayerBit(0) | LayerBit(1)));
    const Pairs pair{{range, body}};
    struct Change {
        const char* what;
        void (*act)(TriggerWorld&, uint32_t range, uint32_t body);
        Pairs begun, ended;
    };
    const Change script[] = {
        {"first step", [](TriggerWorld&, uint32_t, uint32_t) {}, pair, {}},
        {"range moved to a layer the body leaves out",
         [](TriggerWorld& w, uint32_t r, uint32_t) { w.Set(r, OnLayer(RANGE, 3, ALL)); }, {}, pair},
        {"still apart by layer", [](TriggerWorld&, uint32_t, uint32_t) {}, {}, {}},
        {"range back on its layer",
         [](TriggerWorld& w, uint32_t r, uint32_t) { w.Set(r, OnLayer(RANGE, 1, LayerBit(0) | LayerBit(2))); }, pair,
         {}},
        {"body stops meeting the range's layer", [](TriggerWorld& w, uint32_t, uint32_t b) { w.Edit(b).meets = LayerBit(0); },
         {}, pair},
        {"body meets it again",
         [](TriggerWorld& w, uint32_t, uint32_t b) { w.Edit(b).meets = LayerBit(0) | LayerBit(1); }, pair, {}},
        {"both change layer together, still agreeing",
         [](TriggerWorld& w, uint32_t r, uint32_t b) {
             w.Edit(r) = OnLayer(RANGE, 4, LayerBit(5));
             w.Edit(b) = OnLayer(BODY, 5, LayerBit(4));
         },
         {}, {}},
    };
    for (const Change& c : script) {
        c.act(world, range, body);
        Pairs begun, ended;
        world.Step(begun, ended);
        EXPECT_EQ(begun, c.begun) << c.what;
        EXPECT_EQ(ended, c.ended) << c.what;
    }
}

// Random strips of colliders on a few layers, checked step by step against all pairs tested directly.
// The layers and what they meet come from a small symmetric table, as a game declares them, with now
// and then a collider put on another layer, a lopsided `meets`, or a move; most stand still in most
// steps, so that the settled owners of a crowd, whose partners changed layer, are checked too.
struct LayerRandomCase {
    const char* name;
    uint32_t seed;
    double stillChance;  // of a collider not changing in a step
};
class TriggerLayerRandomTest : public testing::TestWithParam<LayerRandomCase> {};

bool ReferenceOverlap(const ColliderShape& a, const ColliderShape& b) {
    if (!a.enabled || !b.enabled || (!a.isTrigger && !b.isTrigger)) return false;
    if (a.layer >= engine::LAYER_COUNT || b.layer >= engine::LAYER_COUNT) return false;
    if (!((a.meets >> b.layer) & 1u) || !((b.meets >> a.layer) & 1u)) return false;
    if (a.kind == ShapeKind::Circle && a.radius <= 0) return false;
    if (b.kind == ShapeKind::Circle && b.radius <= 0) return false;
    const double ax = a.x, ay = a.y, bx = b.x, by = b.y;
    if (a.kind == ShapeKind::Box && b.kind == ShapeKind::Box)
        return std::abs(ax - bx) < double{a.halfWidth} + b.halfWidth &&
               std::abs(ay - by) < double{a.halfHeight} + b.halfHeight;
    if (a.kind == ShapeKind::Circle && b.kind == ShapeKind::Circle) {
        const double dx = ax - bx, dy = ay - by, r = double{a.radius} + b.radius;
        return dx * dx + dy * dy < r * r;
    }
    const ColliderShape& c = a.kind == ShapeKind::Circle ? a : b;
    const ColliderShape& box = a.kind == ShapeKind::Circle ? b : a;
    const double qx = std::clamp(double{c.x}, double{box.x} - box.halfWidth, double{box.x} + box.halfWidth);
    const double qy = std::clamp(double{c.y}, double{box.y} - box.halfHeight, double{box.y} + box.halfHeight);
    const double dx = c.x - qx, dy = c.y - qy, r = c.radius;
    return dx * dx + dy * dy < r * r;
}

TEST_P(TriggerLayerRandomTest, MatchesAllPairsTestedDirectly) {
    std::mt19937 rng{GetParam().seed};
    const auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>{lo, hi}(rng); };
    const auto chance = [&](double p) { return std::bernoulli_distribution{p}(rng); };
    const auto position = [&](float lo, float hi) {
        const float x = uniform(lo, hi);
        return chance(0.5) ? std::round(x * 4) / 4 : x;
    };
    // Layer 0 meets all; 1 and 2 meet 0 and each other; 3 meets 0 and itself; 4 meets 0 only.
    const uint16_t table[5] = {engine::ALL_LAYERS, uint16_t(LayerBit(0) | LayerBit(2)),
                               uint16_t(LayerBit(0) | LayerBit(1)), uint16_t(LayerBit(0) | LayerBit(3)),
                               LayerBit(0)};
    const auto relayer = [&](ColliderShape& s) {
        s.layer = uint8_t(rng() % 5);
        s.meets = chance(0.1) ? uint16_t(rng() & 0x1f) : table[s.layer];
    };
    const auto randomShape = [&] {
        ColliderShape s = chance(0.5) ? Circle(position(0, 30), position(0, 3), position(0.1f, 2.5f))
                                      : Box(position(0, 30), position(0, 3), position(0, 1.5f), position(0, 1.5f));
        s.isTrigger = chance(0.85);
        relayer(s);
        return s;
    };

    TriggerWorld world;
    std::vector<uint32_t> live;
    std::vector<ColliderShape> shapes;
    const auto add = [&] {
        const ColliderShape s = randomShape();
        const uint32_t id = world.Add(s);
        if (shapes.size() <= id) shapes.resize(id + 1);
        shapes[id] = s;
        live.push_back(id);
    };
    for (int i = 0; i < 80; ++i) add();
    std::set<std::pair<uint32_t, uint32_t>> before;
    for (int step = 0; step < 300; ++step) {
        for (uint32_t id : live) {
            ColliderShape& s = shapes[id];
            if (chance(GetParam().stillChance)) continue;
            if (chance(0.3)) relayer(s);
            else s.x += chance(0.5) ? uniform(-0.3f, 0.3f) : 0.25f * static_cast<float>(rng() % 3 - 1.0);
            if (chance(0.5)) world.Set(id, s);
            else world.Edit(id) = s;
        }
        if (chance(0.2) && !live.empty()) {
            const size_t k = rng() % live.size();
            world.Remove(live[k]);
            live.erase(live.begin() + static_cast<long>(k));
        }
        if (chance(0.2)) add();

        std::set<std::pair<uint32_t, uint32_t>> now;
        for (size_t i = 0; i < live.size(); ++i)
            for (size_t j = i + 1; j < live.size(); ++j) {
                const uint32_t a = std::min(live[i], live[j]), b = std::max(live[i], live[j]);
                if (ReferenceOverlap(shapes[a], shapes[b])) now.insert({a, b});
            }
        Pairs wantBegun, wantEnded;
        for (auto [a, b] : now)
            if (!before.count({a, b})) wantBegun.push_back({a, b});
        for (auto [a, b] : before)
            if (!now.count({a, b})) wantEnded.push_back({a, b});
        Pairs begun, ended;
        world.Step(begun, ended);
        ASSERT_EQ(begun, wantBegun) << "step " << step;
        ASSERT_EQ(ended, wantEnded) << "step " << step;
        ASSERT_EQ(world.PairCount(), now.size()) << "step " << step;
        before = std::move(now);
    }
}

INSTANTIATE_TEST_SUITE_P(Seeds, TriggerLayerRandomTest,
                         testing::Values(LayerRandomCase{"EverythingMoves", 11, 0},
                                         LayerRandomCase{"HalfStill", 12, 0.5},
                                         LayerRandomCase{"CrowdMostlyStill", 13, 0.95},
                                         LayerRandomCase{"CrowdNearlyAllStill", 14, 0.99}),
                         [](const auto& info) { return std::string{info.param.name}; });

}  // namespace
