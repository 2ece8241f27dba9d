#pragma once
// The winter level's heavy snowfall. The level controller starts it when a snow boss arrives and
// stops it when that boss dies: the sky greys and thick flakes fall in three layers; after the stop
// they thin out and the object hides itself 11 s later. A new snowfall starts from the beginning.
#include <vector>

#include "engine/core/Engine.hpp"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace game {

class SnowWind;

class SnowController final : public engine::Behaviour {
public:
    static constexpr double FADE_SECONDS = 11;

    engine::GameObject* darken = nullptr;  // the greyed sky (own child); its child "Dim" pales the village
    engine::Animator* anim = nullptr;      // "stop"; taken at creation
    float startSnowSec = 6;                // not read
    bool isHeavySnow = true;               // not read
    engine::Handle<SnowWind> snowWind;     // not read
    std::vector<engine::ParticleSystem*> flakes;  // own children, far to near
    std::vector<float> flakeRates;                // particles a second of each layer at full strength

    void OnCreate() override;

    void StartSnow();
    void StopSnow();
    void DeactivateRain();  // hides the snowfall (the name is the design's)

    bool Snowing() const;  // from the start until the stop
    void Pose(float snow);      // the animation's poses: strength 0..1
    void PoseFade(float t);     // t 0..1 through the fade, from the strength at the stop
    float Strength() const { return m_snow; }
    ENGINE_CALLS()

private:
    engine::Animator* Anim();
    float m_snow = 0, m_fadeFrom = 0;
    bool m_stopped = true;
};

}  // namespace game
