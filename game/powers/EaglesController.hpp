#pragma once
// The eagles ("Wrath of Gods"): a flight that sweeps over the field and strikes, one second after
// the call, every enemy that was in the scene at the call, once each; enemies that arrive later
// are spared. One object in the level, hidden while idle and shown again for each call.
#include <vector>

#include "engine/core/Engine.hpp"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace game {

class EnemyController;

class EaglesController final : public engine::Behaviour {
public:
    static constexpr double STRIKE_DELAY = 1.0;  // seconds from the call to the blow
    static constexpr double LAST_BIRDS = 4.0;    // seconds the flight takes to clear after its end

    float startEmission1 = 17;     // eagles per second of each flock while the flight runs
    float startEmissionSmoke = 100;  // clouds per second of each smoke system
    engine::ParticleSystem *ps1 = nullptr, *ps2 = nullptr;  // the eagles (one flock from each side)
    engine::ParticleSystem *ps3 = nullptr, *ps4 = nullptr;  // the smoke they bring
    engine::AudioSource* aud1 = nullptr;
    // Every enemy in the scene at the call, weakly: one that is removed before the blow is skipped.
    std::vector<engine::Handle<EnemyController>> allEnemies;
    float dmg = 0;
    // Where the flight is centred at a call: the camera when there is one (the player's view).
    engine::GameObject* follow = nullptr;

    void OnCreate() override;
    void CallEagles(float damage);
    void SetEmission();  // the end of the flight: called by the object's animation, not by code
    void MakeDamage();
    void HideParticle();
    ENGINE_CALLS()

private:
    void SetRates(float birds, float smoke);
};

}  // namespace game
