/*
 * Runs a moving scene of circle and box sensors through Box2D and reports the mean time per step
 * with the contacts begun and ended. Each step switches a batch of circles off or on, moves every
 * collider by the scene's own arithmetic, copies the position to its body and steps the world,
 * whose listener counts the contacts. Warm-up steps run first and are left out of the figures.
 */
#include "bench/peers/Box2dTriggers.hpp"

#include <algorithm>
#include <chrono>
#include <vector>

#include <box2d/box2d.h>

#include "tests/engine/physics/TriggerScenario.hpp"

namespace box2d_peer {

namespace {

// Running totals that are never reset; Run subtracts a snapshot to leave out the warm-up.
class Counter : public b2ContactListener {
public:
    void BeginContact(b2Contact*) override { ++begun; }
    void EndContact(b2Contact*) override { ++ended; }
    long long begun = 0, ended = 0;
};

// The scene's colliders as Box2D bodies; positions and radii come from a trigger_scenario::Scene,
// which keeps moving by its own float arithmetic (its TriggerWorld is not stepped).
class Box2dScene {
public:
    explicit Box2dScene(int n) : m_scene(n), m_world(b2Vec2(0.0f, 0.0f)) {
        m_world.SetContactListener(&m_counter);
        for (int i = 0; i < n; ++i) {
            b2BodyDef body;
            body.type = b2_dynamicBody;  // two kinematic bodies never meet in Box2D
            body.position.Set(m_scene.x[i], m_scene.y[i]);
            body.gravityScale = 0.0f;
            body.awake = true;
            body.allowSleep = false;
            b2Body* b = m_world.CreateBody(&body);
            b2FixtureDef fixture;
            fixture.isSensor = true;
            fixture.density = 1.0f;
            b2CircleShape circle;
            b2PolygonShape box;
            // Even indices are circles and odd ones boxes, which SetBatch relies on. CreateFixture
            // clones the shape, so these locals may go out of scope.
            if (i % 2 == 0) {
                circle.m_radius = m_scene.radius[i];
                fixture.shape = &circle;
            } else {
                box.SetAsBox(trigger_scenario::BOX_HALF_WIDTH, trigger_scenario::BOX_HALF_HEIGHT);
                fixture.shape = &box;
            }
            m_fixtures.push_back(b->CreateFixture(&fixture));
            m_bodies.push_back(b);
        }
    }

    void Step(int s) {
        if (s % trigger_scenario::RADIUS_PERIOD == 0) {
            // With 200 colliders c is 100 and m is 1: batch 1 switches off fixture 0, batch 2
            // restores it and switches off fixture 2. Restoring comes first so that a circle in
            // both batches ends up off.
            const int b = s / trigger_scenario::RADIUS_PERIOD, c = static_cast<int>(m_bodies.size()) / 2;
            const int m = std::max(1, c / 100);
            if (b >= 2) SetBatch(b - 1, m, c, true);
            SetBatch(b, m, c, false);
        }
        const int n = static_cast<int>(m_bodies.size());
        for (int i = 0; i < n; ++i) {
            float moved = m_scene.x[i] + trigger_scenario::STEP_SECONDS * m_scene.v[i];
            // Reflects at the bounds: 196 becomes 194 and -56 becomes -54, with the velocity
            // reversed.
            if (moved > 195.0f) {
                moved = 390.0f - moved;
                m_scene.v[i] = -m_scene.v[i];
            } else if (moved < -55.0f) {
                moved = -110.0f - moved;
                m_scene.v[i] = -m_scene.v[i];
            }
            m_scene.x[i] = moved;
            m_bodies[i]->SetTransform(b2Vec2(moved, m_scene.y[i]), 0.0f);
        }
        // The bodies have no velocity or gravity, so this step only updates contacts and fires the
        // listener.
        m_world.Step(trigger_scenario::STEP_SECONDS, 8, 3);
    }

    Counter& Counts() { return m_counter; }

private:
    void SetBatch(int batch, int m, int c, bool original) {
        for (int t = 0; t < m; ++t) {
            // Wraps around the c circles, so c must not be zero; doubling j gives the even index.
            const int j = ((batch - 1) * m + t) % c;
            b2Filter filter = m_fixtures[2 * j]->GetFilterData();
            filter.maskBits = original ? 0xFFFF : 0;
            // Setting the filter makes Box2D recheck existing contacts, so a mask of 0 ends them
            // at the next world step.
            m_fixtures[2 * j]->SetFilterData(filter);
        }
    }

    trigger_scenario::Scene m_scene;
    b2World m_world;
    Counter m_counter;
    // Both vectors share the scene's indices, and m_world owns what they point to.
    std::vector<b2Body*> m_bodies;
    std::vector<b2Fixture*> m_fixtures;
};

}  // namespace

bool Run(int n, Result& out) {
    Box2dScene scene{n};
    for (int s = 1; s <= trigger_scenario::WARMUP_STEPS; ++s) scene.Step(s);
    const long long begunBefore = scene.Counts().begun, endedBefore = scene.Counts().ended;
    const int last = trigger_scenario::WARMUP_STEPS + trigger_scenario::MEASURED_STEPS;
    const auto start = std::chrono::steady_clock::now();
    // Step numbers carry on from the warm-up, keeping the batch sequence unbroken.
    for (int s = trigger_scenario::WARMUP_STEPS + 1; s <= last; ++s) scene.Step(s);
    out.microsPerStep = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count() /
                        trigger_scenario::MEASURED_STEPS;
    out.begun = scene.Counts().begun - begunBefore;
    out.ended = scene.Counts().ended - endedBefore;
    out.skin = b2_polygonRadius;
    return true;
}

}  // namespace box2d_peer
