#pragma once
// The arrow rain: a volley that falls over a stretch of the field beside the hero. One object in
// the level, hidden while idle and shown again for each call. The arrows take 0.66 s to reach the
// ground; from then until the volley ends the damage area (a trigger tagged "ArrowRainDamage") is
// shown, and every enemy that enters it is hurt by the enemy's own reaction, once per entry.
#include "engine/core/Engine.hpp"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace game {

class ArrowRain final : public engine::Behaviour {
public:
    static constexpr double GROUND_DELAY = 0.66;  // seconds from the call to the first arrows landing
    static constexpr double LAST_ARROWS = 3.0;    // seconds the last arrows fall after the volley

    float startEmission1 = 30;                  // falling arrows per second while the volley runs
    engine::ParticleSystem* ps1 = nullptr;      // the falling arrows
    engine::ParticleSystem* impacts = nullptr;  // splinters and dust where they land (optional)
    engine::AudioSource* aud1 = nullptr;        // the volley's sound
    engine::GameObject* damageOjb = nullptr;    // the damage area; a child, hidden while idle
    engine::GameObject* trans = nullptr;

    void OnCreate() override;
    // The volley falls at `pos` (the level controller passes (x, 14.5, 0)). A call while a volley
    // still runs starts it again there.
    void CallArrowRain(engine::Vec3 pos);
    void SetEmission();  // the end of the volley: called by the object's animation, not by code
    void ShowDamageObj();
    void HideDamageObj();
    void HideParticle();
    ENGINE_CALLS()
};

}  // namespace game
