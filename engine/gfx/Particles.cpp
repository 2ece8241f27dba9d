#include "engine/gfx/Particles.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Time.hpp"

namespace engine {

namespace {
constexpr float DEG = 3.14159265358979f / 180.0f;
float Lerp(float a, float b, float t) { return a + (b - a) * t; }
}  // namespace

void ParticleSystem::OnCreate() {
    // One draw from the engine's generator at creation, then a generator of its own: a seeded run
    // gives the same particles, and how much an emitter emits never shifts the game's numbers.
    m_random.Seed(GetRandom().Next() ^ (static_cast<uint64_t>(seed) * 0x9E3779B97F4A7C15ull));
}

void ParticleSystem::OnUpdate() {
    Simulate(static_cast<float>(GetTime().FrameTime()));
    if (!m_playing && m_particles.empty()) SleepHook(HOOK_UPDATE);  // a step would change nothing
}

void ParticleSystem::Play() {
    m_playing = true;
    WakeHook(HOOK_UPDATE);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0) return;
    // Age and move the living ones first, so new particles start this frame at their origin; the
    // ones whose life is over are dropped in the same pass (in order), without moving them first.
    const Vec2 pull = gravity * dt;
    const bool align = alignToVelocity;
    Particle* out = m_particles.data();
    for (Particle& p : m_particles) {
        p.age += dt;
        if (p.age >= p.lifetime) continue;
        p.velocity += pull;
        p.position += p.velocity * dt;
        if (align && (p.velocity.x != 0 || p.velocity.y != 0)) p.rotation = std::atan2(p.velocity.y, p.velocity.x) / DEG;
        if (out != &p) *out = p;
        ++out;
    }
    m_particles.resize(static_cast<size_t>(out - m_particles.data()));

    if (!m_playing) return;
    int due = 0;
    if (emissionRate > 0) {
        m_emitDebt += emissionRate * dt;
        due = static_cast<int>(m_emitDebt);
        m_emitDebt -= static_cast<float>(due);
    } else {
        m_emitDebt = 0;
    }
    const float before = m_cycleTime;
    m_cycleTime += dt;
    for (const Burst& b : bursts)
        if (b.time >= before && b.time < m_cycleTime) due += b.count;
    if (looping && duration > 0 && m_cycleTime >= duration) {
        m_cycleTime -= duration;
        // Bursts at the very start of the next cycle that this step already reached.
        for (const Burst& b : bursts)
            if (b.time < m_cycleTime) due += b.count;
    }
    if (due > 0) Emit(due);
}

void ParticleSystem::Emit(int count) {
    const int room = std::max(0, maxParticles - static_cast<int>(m_particles.size()));
    count = std::min(count, room);
    if (count <= 0) return;
    WakeHook(HOOK_UPDATE);
    const Vec2 origin = worldSpace ? Object().Position().XY() : Vec2{};
    for (int i = 0; i < count; ++i) {
        Particle p;
        p.lifetime = std::max(0.001f, m_random.Range(lifetimeMin, std::max(lifetimeMin, lifetimeMax)));
        const float angle = (direction + m_random.Range(-spread * 0.5f, spread * 0.5f)) * DEG;
        const float speed = m_random.Range(speedMin, std::max(speedMin, speedMax));
        p.velocity = {std::cos(angle) * speed, std::sin(angle) * speed};
        p.position = origin + Vec2{m_random.Range(-emitArea.x, emitArea.x), m_random.Range(-emitArea.y, emitArea.y)};
        p.startSize = m_random.Range(startSizeMin, std::max(startSizeMin, startSizeMax));
        p.rotation = alignToVelocity ? angle / DEG : 0;
        m_particles.push_back(p);
        ++m_emitted;
    }
}

float ParticleSystem::SizeOf(const Particle& p) const {
    return p.startSize * Lerp(1, endSizeFactor, std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

Color ParticleSystem::ColorOf(const Particle& p) const {
    const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    return {Lerp(startColor.r, endColor.r, t), Lerp(startColor.g, endColor.g, t), Lerp(startColor.b, endColor.b, t),
            Lerp(startColor.a, endColor.a, t)};
}

Vec2 ParticleSystem::WorldPosition(const Particle& p) const {
    return worldSpace ? p.position : Object().TransformPoint(p.position);
}

}  // namespace engine
