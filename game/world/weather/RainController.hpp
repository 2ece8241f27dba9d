#pragma once
// The summer level's thunderstorm. The level controller starts it when a rain boss arrives and
// stops it when that boss dies. The storm is an animation: the sky darkens and the rain builds up
// over the first 10 s, then lightning strikes near the hero until the storm is stopped; it then
// fades and the object hides itself 11 s after the stop. A new storm always starts from the
// beginning, whatever the last one was doing.
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Random.hpp"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace game {

class PlayerControl;

class RainController final : public engine::Behaviour {
public:
    static constexpr float LIGHTNING_REACH = 5.5f;  // strikes fall this far either side of the hero
    static constexpr double FADE_SECONDS = 11;      // from the stop until the object hides

    engine::GameObject* darken = nullptr;      // the darkened sky (own child); its child "Dim" darkens the village
    engine::GameObject* rainSplash = nullptr;  // splashes on the ground (own child)
    engine::Animator* anim = nullptr;          // "light", "stop"; taken at creation
    engine::AudioSource* aud = nullptr;        // the storm's sound: the rain's loop and the thunder
    float startRainSec = 6;                    // seconds before the downpour; lightning 4 s after it
    engine::Handle<engine::GameObject> lightening1;  // the bolt (a LightCont), a world object; gone: no strikes
    engine::Handle<PlayerControl> player;      // the hero; gone: strikes fall where the last one fell
    // Set by the scene: the rain's two layers (behind and in front of the village) and the sounds.
    std::vector<engine::ParticleSystem*> drops;  // own children
    std::vector<float> dropRates;                // particles a second of each layer at full strength
    const engine::AudioClip* rainLoop = nullptr;
    std::vector<const engine::AudioClip*> thunder;

    void OnCreate() override;

    void StartRain();
    void StopRain();
    // Delayed calls and animation events.
    void StartThunderLight();  // the lightning phase
    void LightXCoords();       // the bolt moves to a random x near the hero, before each flash
    void ShowLight();          // the flash itself
    void Thunder();            // its thunder, a moment later
    void DeactivateRain();

    // What the player sees: rain falling (from the start until the stop).
    bool Raining() const;
    // Called by the animation's poses: strength of the rain and darkness of the sky, 0..1.
    void Pose(float rain, float dark);
    void PoseBuild(float t);  // t 0..1 through the build-up
    void PoseFade(float t);   // t 0..1 through the fade, from what the storm had at the stop
    float Strength() const { return m_rain; }
    float Darkness() const { return m_dark; }
    ENGINE_CALLS()

private:
    engine::Animator* Anim();
    float m_rain = 0, m_dark = 0;
    float m_fadeRain = 0, m_fadeDark = 0;
    bool m_stopped = true;
    size_t m_thunders = 0;
    // The strikes' places: dice of the storm's own, so a storm never changes the battle's rolls.
    engine::Random m_dice{0x57044Du};
};

}  // namespace game
