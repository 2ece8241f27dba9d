/*
 * Checks particle emitters: how many particles they emit, how long these live, how they move, and
 * when an emitter stops taking part in updates. Emitter puts a particle system with a fixed
 * lifetime into a test scene. Most tests then let the engine run frames, which emits and ages
 * particles by game time; others call Emit and Simulate directly to control the exact step. The
 * results must repeat for a given seed and leave the game's own random numbers alone.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/gfx/Particles.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

// The lifetime of 5 s outlasts most of the tests, so counts change by emission alone unless a test
// shortens it. The system belongs to the scene in t, so the reference must not outlive it.
engine::ParticleSystem& Emitter(test::TestEngine& t, float rate) {
    auto& ps = t.Scene().CreateObject("Emitter").Add<engine::ParticleSystem>();
    ps.emissionRate = rate;
    ps.lifetimeMin = ps.lifetimeMax = 5;
    return ps;
}

TEST(ParticlesTest, RateZeroEmitsNothing) {
    test::TestEngine t;
    auto& ps = Emitter(t, 0);
    t.RunSeconds(2);
    EXPECT_EQ(ps.EmittedTotal(), 0);
}

struct RateCase {
    const char* name;
    float rate;
    double seconds;
    long long expected;
};
class RateTest : public testing::TestWithParam<RateCase> {};

TEST_P(RateTest, EmitsRateTimesSeconds) {
    test::TestEngine t;
    auto& ps = Emitter(t, GetParam().rate);
    t.RunSeconds(GetParam().seconds);
    // One particle either way is allowed for where the last frame falls. SlowRate still needs
    // fractions carried from frame to frame: at 0.5 a second a single frame earns far less than
    // one particle, and dropping the rest each time would emit none.
    EXPECT_NEAR(static_cast<double>(ps.EmittedTotal()), static_cast<double>(GetParam().expected), 1.0);
}

INSTANTIATE_TEST_SUITE_P(Rates, RateTest,
                         testing::Values(RateCase{"TenForOneSecond", 10, 1, 10}, RateCase{"SlowRate", 0.5f, 4, 2},
                                         RateCase{"FastRate", 300, 0.5, 150}),
                         [](const auto& i) { return std::string{i.param.name}; });

TEST(ParticlesTest, PausedGameEmitsNothing) {
    test::TestEngine t;
    auto& ps = Emitter(t, 50);
    t.engine.GetTime().SetScale(0);
    t.RunSeconds(1);
    // At time scale 0 frames still run, but no game time passes for the rate to work on.
    EXPECT_EQ(ps.EmittedTotal(), 0);
}

TEST(ParticlesTest, LifetimeEndsParticlesAndStoppingLetsTheLivingOnesFinish) {
    test::TestEngine t;
    auto& ps = Emitter(t, 20);
    ps.lifetimeMin = ps.lifetimeMax = 0.5f;
    t.RunSeconds(1);
    const size_t alive = ps.ParticleCount();
    EXPECT_GT(alive, 5u);
    // 20 a second living half a second settle at about 10.
    EXPECT_LT(alive, 12u);  // only the last half second's are left
    // A rate of 0 ends only the emission. After 0.2 s the youngest still live; after 0.6 s in all,
    // every one has passed its 0.5 s.
    ps.emissionRate = 0;
    t.RunSeconds(0.2);
    EXPECT_GT(ps.ParticleCount(), 0u);
    t.RunSeconds(0.4);
    EXPECT_EQ(ps.ParticleCount(), 0u);
}

TEST(ParticlesTest, BurstsAndTheCapBoundTheCount) {
    test::TestEngine t;
    auto& ps = Emitter(t, 0);
    // Bursts repeat with each cycle of the duration: 30 at 0.1 s and again at 1.1 s. The first 30
    // are still alive then, so the cap of 40 leaves room for 10.
    ps.bursts = {{0.1f, 30}};
    ps.duration = 1;
    ps.maxParticles = 40;
    t.RunSeconds(0.5);
    EXPECT_EQ(ps.ParticleCount(), 30u);
    t.RunSeconds(1);  // the next cycle's burst is cut to the room left
    EXPECT_EQ(ps.ParticleCount(), 40u);
}

TEST(ParticlesTest, GravityAndSpeedMoveParticles) {
    test::TestEngine t;
    auto& ps = Emitter(t, 0);
    ps.speedMin = ps.speedMax = 2;
    // Direction 0 points along +x, so 2 units a second for 0.5 s give x = 1.
    ps.direction = 0;
    ps.gravity = {0, -10};
    ps.Emit(1);
    ps.Simulate(0.5f);
    const engine::Particle& p = ps.Particles().at(0);
    EXPECT_NEAR(p.position.x, 1, 1e-4f);
    // Velocity changes before position: -10 * 0.5 = -5, then -5 * 0.5 = -2.5. Moving first would
    // leave y at 0 after this single step.
    EXPECT_LT(p.position.y, -2);  // fell
    EXPECT_NEAR(ps.ColorOf(p).a, 0.9f, 1e-4f);  // a tenth of its 5 s life towards transparent
}

// Short-lived particles emitted between long-lived ones: when they die, the others stay in the order
// they were emitted and go on exactly as if alone (speed, gravity, turning along their motion).
TEST(ParticlesTest, DeathsAmongTheLivingKeepTheOthersInOrderAndOnTheirPaths) {
    test::TestEngine t;
    auto& ps = Emitter(t, 0);
    ps.speedMin = 1, ps.speedMax = 3;
    ps.spread = 120;
    ps.gravity = {0.5f, -4};
    ps.alignToVelocity = true;
    for (int batch = 0; batch < 4; ++batch) {
        const bool brief = batch % 2 == 0;
        // Batches 0 and 2 die in the third step, when their age reaches 0.06; batches 1 and 3
        // outlive the test.
        ps.lifetimeMin = ps.lifetimeMax = brief ? 0.05f : 5.0f;
        ps.startSizeMin = ps.startSizeMax = 0.1f * static_cast<float>(batch + 1);  // tells the batches apart
        ps.Emit(3);
    }
    // Copies taken before the first step, so the loop below can move them independently of the
    // system.
    std::vector<engine::Particle> expected;
    for (const engine::Particle& p : ps.Particles())
        if (p.lifetime > 1) expected.push_back(p);
    ASSERT_EQ(expected.size(), 6u);
    const float dt = 0.02f;
    for (int step = 0; step < 10; ++step) {
        ps.Simulate(dt);
        for (engine::Particle& p : expected) {
            p.age += dt;
            // The order matches Simulate: velocity, then position, then rotation from the new
            // velocity. Swapping the first two would shift each step by gravity * dt * dt and fail
            // the close comparisons.
            p.velocity += ps.gravity * dt;
            p.position += p.velocity * dt;
            p.rotation = std::atan2(p.velocity.y, p.velocity.x) * 180.0f / 3.14159265358979f;
        }
    }
    ASSERT_EQ(ps.ParticleCount(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        // Comparing by index is what checks the order: filling a dead particle's slot with the
        // last one would keep the count but fail here.
        const engine::Particle& p = ps.Particles()[i];
        EXPECT_FLOAT_EQ(p.startSize, expected[i].startSize) << i;
        EXPECT_FLOAT_EQ(p.age, expected[i].age) << i;
        EXPECT_FLOAT_EQ(p.position.x, expected[i].position.x) << i;
        EXPECT_FLOAT_EQ(p.position.y, expected[i].position.y) << i;
        EXPECT_NEAR(p.rotation, expected[i].rotation, 1e-3f) << i;
    }
}

TEST(ParticlesTest, LocalParticlesFollowTheEmitter) {
    test::TestEngine t;
    auto& ps = Emitter(t, 0);
    ps.speedMin = ps.speedMax = 0;
    ps.worldSpace = false;
    ps.Emit(1);
    // Moved after emission and with no step in between: a local particle's place is worked out
    // from the emitter's position at the time of the call.
    ps.Object().SetPosition(engine::Vec3{5, 1, 0});
    EXPECT_FLOAT_EQ(ps.WorldPosition(ps.Particles()[0]).x, 5);
}

// Spread and a speed range make the positions depend on random numbers; with fixed values, equal
// runs would prove nothing.
std::vector<float> RunEmitter(uint64_t seed) {
    test::TestEngine t(seed);
    auto& ps = Emitter(t, 30);
    ps.spread = 90;
    ps.speedMin = 1, ps.speedMax = 3;
    t.RunSeconds(1);
    std::vector<float> xs;
    for (const auto& p : ps.Particles()) xs.push_back(p.position.x);
    return xs;
}

TEST(ParticlesTest, SameSceneGivesTheSameParticles) {
    const auto a = RunEmitter(3), b = RunEmitter(3);
    ASSERT_FALSE(a.empty());
    EXPECT_EQ(a, b);
}

TEST(ParticlesTest, EmittingDoesNotDrawFromTheGamesGenerator) {
    test::TestEngine quiet, busy;
    Emitter(quiet, 0);
    Emitter(busy, 100);
    quiet.RunSeconds(1);
    busy.RunSeconds(1);
    // Both engines start from the same default seed, and only one emits. If particles drew from
    // the shared generator, a visual effect would change the game's later random results.
    EXPECT_EQ(quiet.engine.GetRandom().Next(), busy.engine.GetRandom().Next());
}

// A stopped emitter with no particles left sleeps out of the update pass; Emit and Play wake it, and
// its particles then age and move as an emitter's that never slept.
struct ParticleWakeCase {
    const char* name;
    bool byPlay;  // Play with a rate rather than Emit while stopped
};
class ParticlesWake : public testing::TestWithParam<ParticleWakeCase> {};

TEST_P(ParticlesWake, SleepsWhenStoppedAndEmptyAndWakesToAge) {
    test::TestEngine t;
    auto& ps = Emitter(t, 0);
    ps.Stop();
    ps.speedMin = ps.speedMax = 1;
    ps.direction = 0;
    t.RunFrames(2);
    EXPECT_TRUE(ps.HookAsleep(engine::HOOK_UPDATE));
    if (GetParam().byPlay) {
        // Frames last 0.02 s here, so this is two particles a frame.
        ps.emissionRate = 100;  // some in each frame
        ps.Play();
    } else {
        ps.Emit(1);
    }
    // Waking takes effect at once, before any frame has run.
    EXPECT_FALSE(ps.HookAsleep(engine::HOOK_UPDATE));
    t.RunFrames(5);
    ASSERT_GE(ps.ParticleCount(), 1u);
    // An emitted particle exists before the five frames and ages in all of them: 5 * 0.02 = 0.1.
    // With Play the first one appears during the first frame and ages in the other four: 0.08. At
    // speed 1 along +x the position equals the age.
    EXPECT_NEAR(ps.Particles()[0].age, GetParam().byPlay ? 0.08f : 0.1f, 1e-4f);
    EXPECT_NEAR(ps.Particles()[0].position.x, GetParam().byPlay ? 0.08f : 0.1f, 1e-4f);
    // Stopping alone must not put it to sleep, or the living particles would never age and vanish.
    // It sleeps again once the last is gone.
    ps.Stop();
    t.RunSeconds(6);  // their lifetime of 5 s runs out
    EXPECT_EQ(ps.ParticleCount(), 0u);
    EXPECT_TRUE(ps.HookAsleep(engine::HOOK_UPDATE));
}

INSTANTIATE_TEST_SUITE_P(Wakes, ParticlesWake,
                         testing::Values(ParticleWakeCase{"ByEmit", false}, ParticleWakeCase{"ByPlay", true}),
                         [](const auto& i) { return std::string{i.param.name}; });

TEST(ParticlesTest, AsleepEmitterIsRemovedCleanly) {
    test::TestEngine t;
    auto& ps = Emitter(t, 0);
    ps.Stop();
    t.RunFrames(2);
    ASSERT_TRUE(ps.HookAsleep(engine::HOOK_UPDATE));
    // A second emitter that stays in the scene shows that the update pass still reaches the others
    // after the removal.
    auto& other = Emitter(t, 50);
    // Taken before the removal, because ps itself must not be used afterwards; the handle then
    // reports null.
    const auto handle = ps.Object().HandleOf(ps);
    ps.Emit(3);  // woken, waiting for the next pass
    t.Scene().Remove(ps.Object());
    t.RunFrames(3);
    EXPECT_EQ(handle.Get(), nullptr);
    EXPECT_GT(other.EmittedTotal(), 0);
}

}  // namespace
