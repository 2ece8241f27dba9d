#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <random>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Log.hpp"
#include "engine/physics/TriggerWorld.hpp"
#include "tests/engine/physics/TriggerShapes.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using engine::ColliderShape;
using engine::ContactPair;
using engine::LayerBit;
using engine::ShapeKind;
using engine::TriggerWorld;
using Pairs = std::vector<ContactPair>;
using trigger_shapes::Box;
using trigger_shapes::Circle;
using trigger_shapes::Dice;
using trigger_shapes::OnLayer;
using trigger_shapes::AllPairs;
using trigger_shapes::PairChanges;
using trigger_shapes::PairSet;

constexpr uint16_t ALL = engine::ALL_LAYERS;
const ColliderShape RANGE = Circle(0, 0, 1);
const ColliderShape BODY = Box(0.8f, 0, 0.5f, 1);

TEST(TriggerLayerTest, ALayerPastTheLastIsLoggedAndOverlapsNothing) {
    test::LogCapture log;
    const std::vector<std::string>& warnings = log.warnings;
    TriggerWorld world;
    const uint32_t bad = world.Add(OnLayer(RANGE, engine::LAYER_COUNT, ALL));
    world.Add(BODY);
    Pairs begun, ended;
    world.Step(begun, ended);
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

TEST_P(TriggerLayerRandomTest, MatchesAllPairsTestedDirectly) {
    Dice dice{GetParam().seed};
    // Layer 0 meets all; 1 and 2 meet 0 and each other; 3 meets 0 and itself; 4 meets 0 only.
    const uint16_t table[5] = {engine::ALL_LAYERS, uint16_t(LayerBit(0) | LayerBit(2)),
                               uint16_t(LayerBit(0) | LayerBit(1)), uint16_t(LayerBit(0) | LayerBit(3)),
                               LayerBit(0)};
    const auto relayer = [&](ColliderShape& s) {
        s.layer = uint8_t(dice.rng() % 5);
        s.meets = dice.Chance(0.1) ? uint16_t(dice.rng() & 0x1f) : table[s.layer];
    };
    const auto randomShape = [&] {
        ColliderShape s = dice.Chance(0.5) ? Circle(dice.Position(0, 30), dice.Position(0, 3), dice.Position(0.1f, 2.5f))
                                      : Box(dice.Position(0, 30), dice.Position(0, 3), dice.Position(0, 1.5f), dice.Position(0, 1.5f));
        s.isTrigger = dice.Chance(0.85);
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
    PairSet before;
    for (int step = 0; step < 300; ++step) {
        for (uint32_t id : live) {
            ColliderShape& s = shapes[id];
            if (dice.Chance(GetParam().stillChance)) continue;
            if (dice.Chance(0.3)) relayer(s);
            else s.x += dice.Chance(0.5) ? dice.Uniform(-0.3f, 0.3f) : 0.25f * static_cast<float>(dice.rng() % 3 - 1.0);
            if (dice.Chance(0.5)) world.Set(id, s);
            else world.Edit(id) = s;
        }
        if (dice.Chance(0.2) && !live.empty()) {
            const size_t k = dice.rng() % live.size();
            world.Remove(live[k]);
            live.erase(live.begin() + static_cast<long>(k));
        }
        if (dice.Chance(0.2)) add();

        PairSet now = AllPairs(live, shapes);
        Pairs wantBegun, wantEnded;
        PairChanges(before, now, wantBegun, wantEnded);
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

// Crowds as the village has them: units at a post and raiders in a clump, all within a few widths of
// each other, on layers most of which do not meet (ranges meet bodies, boxes meet reaches and bodies,
// bodies meet projectiles, coins meet only layer 0, which meets all). Each step a few of them move,
// change layer or take a lopsided `meets`; every step is checked against all pairs tested directly,
// so an owner that looks only at the layers it meets must still find every pair, whatever stands
// between.
struct CrowdCase {
    const char* name;
    uint32_t seed;
    int count;
    float width;             // of the strip the crowd stands in
    double moveChance;       // of a collider moving in a step
    double relayerChance;    // of a collider put on another layer in a step
    double layerZeroShare;   // of the colliders on layer 0 (meeting everything)
    double lopsidedChance;   // of a `meets` that leaves out a layer the table gives
    bool snapped = false;    // positions on a grid of halves: equal left edges everywhere
    uint8_t onlyLayer = 0;   // when set, the one layer besides layer 0
};
class TriggerLayerCrowdTest : public testing::TestWithParam<CrowdCase> {};

TEST_P(TriggerLayerCrowdTest, EveryStepMatchesAllPairsTestedDirectly) {
    const CrowdCase& crowd = GetParam();
    Dice dice{crowd.seed};
    enum : uint8_t { ANY, RANGE_LAYER, UNIT_BOX, REACH, BODY_LAYER, COIN, PROJECTILE, LAYERS };
    const auto bits = [](std::initializer_list<int> layers) {
        uint16_t m = LayerBit(0);
        for (int l : layers) m |= LayerBit(uint8_t(l));
        return m;
    };
    const uint16_t table[LAYERS] = {ALL,
                                    bits({BODY_LAYER}),
                                    bits({REACH, BODY_LAYER}),
                                    bits({UNIT_BOX}),
                                    bits({RANGE_LAYER, UNIT_BOX, PROJECTILE}),
                                    bits({}),
                                    bits({BODY_LAYER})};
    const auto place = [&](float x) { return crowd.snapped ? std::round(x * 2) / 2 : x; };
    const auto relayer = [&](ColliderShape& s) {
        const uint8_t named = crowd.onlyLayer ? crowd.onlyLayer : uint8_t(1 + dice.rng() % (LAYERS - 1));
        s.layer = dice.Chance(crowd.layerZeroShare) ? uint8_t(ANY) : named;
        s.meets = table[s.layer];
        if (dice.Chance(crowd.lopsidedChance)) s.meets &= uint16_t(~LayerBit(uint8_t(dice.rng() % LAYERS)));
    };
    const auto randomShape = [&] {
        const float x = place(dice.Uniform(0, crowd.width)), y = dice.Uniform(0, 2);
        ColliderShape s = dice.Chance(0.5) ? Circle(x, y, place(dice.Uniform(0.5f, 3)))
                                           : Box(x, y, place(dice.Uniform(0.25f, 1.5f)), dice.Uniform(0.25f, 1));
        relayer(s);
        s.isTrigger = dice.Chance(0.8);
        return s;
    };

    TriggerWorld world;
    std::vector<uint32_t> live;
    std::vector<ColliderShape> shapes;
    for (int i = 0; i < crowd.count; ++i) {
        const ColliderShape s = randomShape();
        const uint32_t id = world.Add(s);
        if (shapes.size() <= id) shapes.resize(id + 1);
        shapes[id] = s;
        live.push_back(id);
    }
    PairSet before;
    for (int step = 0; step < 60; ++step) {
        for (uint32_t id : live) {
            ColliderShape& s = shapes[id];
            const bool moves = dice.Chance(crowd.moveChance), relayers = dice.Chance(crowd.relayerChance);
            if (!moves && !relayers) continue;
            if (moves) s.x = place(std::clamp(s.x + dice.Uniform(-1, 1), 0.0f, crowd.width));
            if (relayers) relayer(s);
            if (relayers || dice.Chance(0.5)) world.Set(id, s);
            else world.Move(id, s.x, s.y);
        }
        const PairSet now = AllPairs(live, shapes);
        Pairs wantBegun, wantEnded, begun, ended;
        PairChanges(before, now, wantBegun, wantEnded);
        world.Step(begun, ended);
        ASSERT_EQ(begun, wantBegun) << "step " << step;
        ASSERT_EQ(ended, wantEnded) << "step " << step;
        ASSERT_EQ(world.PairCount(), now.size()) << "step " << step;
        before = now;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Crowds, TriggerLayerCrowdTest,
    testing::Values(
        // a few units and raiders fight on the spot, no layer 0 among them
        CrowdCase{"FewMoveNoLayerZero", 21, 120, 12, 0.1, 0, 0, 0},
        // with buildings and the hero (layer 0) standing in the crowd
        CrowdCase{"FewMoveWithLayerZero", 22, 120, 12, 0.1, 0, 0.15, 0},
        // a packed clump where most entries of every window are on layers the owner does not meet
        CrowdCase{"PackedClump", 23, 150, 4, 0.15, 0, 0.05, 0},
        // colliders change layer in the crowd, now and then with a lopsided `meets`
        CrowdCase{"LayersChangeInTheCrowd", 24, 120, 12, 0.1, 0.1, 0.1, 0.3},
        // half of the crowd moves each step: many owners are swept afresh
        CrowdCase{"HalfMove", 25, 120, 12, 0.5, 0.05, 0.1, 0.1},
        // equal left edges everywhere, across layers
        CrowdCase{"SnappedCrowd", 26, 120, 8, 0.2, 0.05, 0.1, 0.1, true},
        // only one layer present besides layer 0: every owner meets all that is there
        CrowdCase{"CoinsAndLayerZero", 27, 80, 8, 0.2, 0.1, 0.3, 0, false, 5}),
    [](const auto& info) { return std::string{info.param.name}; });

}  // namespace
