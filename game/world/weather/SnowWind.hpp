#pragma once
// The wind over the level: a gust every 15 s (the first after 1 s) for as long as the object
// exists. A gust is an animation ("wind" true): streaks blow across the picture and the wind is
// heard; its end calls StopWind. The streaks are drawn with the level's wind material, whose tint
// the level controller raises during heavy snow.
#include <vector>

#include "engine/core/Engine.hpp"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class SpriteRenderer;
}  // namespace engine

namespace game {

class SnowWind final : public engine::Behaviour {
public:
    static constexpr double FIRST_GUST = 1, GUST_PERIOD = 15;

    engine::Animator* anim = nullptr;  // "wind"; taken at creation
    // Set by the scene.
    std::vector<engine::SpriteRenderer*> streaks;  // own children
    engine::AudioSource* aud = nullptr;
    std::vector<const engine::AudioClip*> gustSounds;
    float gustVolume = 0.5f;

    void OnCreate() override;
    void OnStart() override;

    void StartWind();  // by repeating call
    void StopWind();   // by the gust's end
    void PlayGust();   // the gust's sound, by its start
    void Blow(float t);  // the gust's pose: t 0..1 through it

    bool Blowing() const;
    int Gusts() const { return m_gusts; }
    ENGINE_CALLS()

private:
    int m_gusts = 0;
};

}  // namespace game
