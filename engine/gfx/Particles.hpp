#pragma once
// A particle emitter: rain, snow, blood, smoke, dust, falling arrows, birds. It simulates in its
// update (game time, so a paused game freezes it), headless exactly as with a window, and draws
// with the sprites, sorted by `order` like a SpriteRenderer.
//
// Determinism: at creation the emitter takes one number from the engine's generator (mixed with
// `seed`) to seed a generator of its own, so a run with the same seed places the same particles,
// and however much it emits, the game's own random numbers stay the same.
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/gfx/Atlas.hpp"

namespace engine {

struct Particle {
    Vec2 position;   // world units; relative to the emitter in local simulation
    Vec2 velocity;   // units per second
    float age = 0, lifetime = 1;
    float rotation = 0;  // degrees
    float startSize = 1;
};

class ParticleSystem : public Behaviour {
public:
    struct Burst {
        float time = 0;  // seconds after the start of each cycle
        int count = 10;
    };

    float emissionRate = 10;         // particles per second; 0 stops emitting, the living ones go on
    std::vector<Burst> bursts;       // extra particles at set times of each cycle
    float duration = 5;              // length of one cycle of bursts, seconds
    bool looping = true;             // bursts repeat every cycle
    float lifetimeMin = 1, lifetimeMax = 1;  // seconds
    float speedMin = 1, speedMax = 1;        // units per second
    float direction = 90;            // degrees, 0 = +x, 90 = up
    float spread = 0;                // full angle of the cone around `direction`, degrees
    Vec2 emitArea{0, 0};             // half extents of the box particles start in (rain over a width)
    Vec2 gravity{0, 0};              // units per second squared
    float startSizeMin = 0.1f, startSizeMax = 0.1f;  // square side in world units; a sprite's scale factor
    float endSizeFactor = 1;         // size at the end of life, relative to the start size
    Color startColor{1, 1, 1, 1}, endColor{1, 1, 1, 0};  // mixed over each particle's life
    const SpriteFrame* sprite = nullptr;  // null: a filled square
    bool alignToVelocity = false;    // turns sprites along their motion (arrows)
    bool mirrorByVelocity = false;   // mirrors sprites that move left (birds drawn facing right)
    bool worldSpace = true;          // false: particles follow the emitter as it moves
    int maxParticles = 1000;
    int order = 0;                   // drawing order among sprites
    unsigned seed = 0;

    void OnCreate() override;
    void OnUpdate() override;

    // Advances the simulation by `seconds` (the update calls this with the frame's game time).
    void Simulate(float seconds);
    // Emits `count` particles now (bounded by maxParticles).
    void Emit(int count);
    // Stopped, nothing is emitted and the living particles go on; a stopped system with no particles
    // left sleeps out of the frame's update pass until Play or Emit.
    void Play();
    void Stop() { m_playing = false; }
    bool Playing() const { return m_playing; }
    void Clear() { m_particles.clear(); }

    const std::vector<Particle>& Particles() const { return m_particles; }
    size_t ParticleCount() const { return m_particles.size(); }
    long long EmittedTotal() const { return m_emitted; }
    // A particle's size and colour at its age.
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;
    // A particle's position in the world (local particles move with the emitter).
    Vec2 WorldPosition(const Particle& p) const;

private:
    Random m_random;
    bool m_playing = true;
    std::vector<Particle> m_particles;
    float m_emitDebt = 0;
    float m_cycleTime = 0;
    long long m_emitted = 0;
};

}  // namespace engine
