/*
 * Runs a scene twice from one seed and compares digests of the outcome, so that anything besides
 * the seed that sways a run shows up. RunDigest places sixty Wanderers, runs 600 frames and hashes
 * where each ended and how many it met. Draws are made both while placing them and during the run,
 * so a changed order of callbacks changes who gets which number.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "engine/physics/Colliders.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

// Wanders to random points along the strip and counts whom it meets: random draws, bodies, contacts,
// delayed calls and routines all feed the digest.
class Wanderer : public engine::Behaviour {
public:
    float target = 0;
    int meetings = 0;
    void OnStart() override {
        PickTarget();
        CallRepeating("PickTarget", GetRandom().Range(0.5f, 2.0f), 1.5);
        StartRoutine(Pulse());
    }
    void OnFixedStep() override {
        auto& body = Get<engine::Rigidbody>();
        // At most 3 units per second, whatever the length of the fixed step.
        body.MovePosition(engine::MoveTowards(body.Position(), {target, 0}, 3.0f * float(GetTime().FixedStep())));
    }
    void OnTriggerEnter(engine::Collider&) override { ++meetings; }
    void PickTarget() { target = GetRandom().Range(-50.0f, 190.0f); }
    engine::Routine Pulse() {
        auto& range = Get<engine::CircleCollider>();
        for (;;) {
            co_await engine::WaitSeconds(GetRandom().Range(0.2f, 0.9f));
            // Switches between 0 and a new size; the size is drawn only when the radius was 0.
            range.radius = range.radius > 0 ? 0 : GetRandom().Range(0.5f, 3.0f);
        }
    }
    ENGINE_CALLS()
};
const engine::CallTable& Wanderer::Calls() {
    static const auto table = engine::MakeCalls<Wanderer>({{"PickTarget", &Wanderer::PickTarget}});
    return table;
}

uint64_t RunDigest(uint64_t seed) {
    test::TestEngine t(seed);
    for (int i = 0; i < 60; ++i) {
        auto& o = t.Scene().CreateObject("W" + std::to_string(i));
        o.SetPosition(engine::Vec3{t.engine.GetRandom().Range(-50.0f, 190.0f), 0, 0});
        o.Add<engine::Rigidbody>().SetKinematic(true);
        o.Add<engine::CircleCollider>().radius = 1;
        o.Add<Wanderer>();
    }
    t.RunFrames(600, 1.0 / 60.0);
    uint64_t h = 1469598103934665603ull;  // FNV-1a over positions and meeting counts
    // Works on raw bytes, so even a difference in a float's last bit counts.
    auto mix = [&h](const void* p, size_t n) {
        auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) h = (h ^ b[i]) * 1099511628211ull;
    };
    // The hash depends on order, so both runs must list the objects alike.
    for (auto* w : t.Scene().FindObjectsOfType<Wanderer>()) {
        const float x = w->Object().Position().x;
        mix(&x, sizeof x);
        mix(&w->meetings, sizeof w->meetings);
    }
    return h;
}

TEST(Determinism, SameSeedGivesTheSameRun) {
    EXPECT_EQ(RunDigest(11), RunDigest(11));
    // Without this, a digest that ignored the seed would pass too.
    EXPECT_NE(RunDigest(11), RunDigest(12));
}

}  // namespace
