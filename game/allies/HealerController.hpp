#pragma once
// A healer from the healer tent. It cannot be attacked and never fights: every 10 seconds, when
// idle, it asks the level controller for a wounded unit, walks to it and, while the unit stands
// still within reach, restores `heal` hit points every `healRate` seconds until the unit is whole,
// dead or gone.
#include <vector>

#include "engine/core/Engine.hpp"
#include "game/allies/Soldier.hpp"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class SpriteRenderer;
}  // namespace engine

namespace game {

class GAMEController;

class HealerController final : public engine::Behaviour {
public:
    static constexpr double SEARCH_PERIOD = 10;  // seconds between looks for work
    static constexpr float HEIGHT_Y = 0.79f;
    static constexpr float REACH_MIN = 0.8f, REACH_MAX = 1.3f;  // a reach is drawn afresh at each test

    engine::SpriteRenderer* sp = nullptr;
    float heal = 0.68f;    // hit points a tick
    float healRate = 1;    // seconds between ticks
    float speed = 1;       // world units a second
    GAMEController* gamecontroller = nullptr;
    engine::Handle<Soldier> soldier;  // the unit being healed; gone or empty when none
    float soldierX = 0;
    engine::Animator* anim = nullptr;  // parameters "walking" and "healing"
    float step = 0;                    // distance walked this frame
    bool startAction = false;          // a heal job is under way
    bool gotoSoldier = false;
    bool healing = false;              // a tick is due to be scheduled
    bool flipLeft = false;
    engine::Vec2 localScale{1, 1};
    bool isCoroutineStarted = false;
    engine::AudioSource* aud1 = nullptr;
    std::vector<const engine::AudioClip*> sounds;  // [0] heal, [1] and [2] job-done voices
    int randomNum = 0;                            // the last job-done voice played

    void OnCreate() override;
    void OnStart() override;
    void OnUpdate() override;

    void SearchAndHealWounded();
    void GoToSoldier();
    void StartHeal();  // one tick, called by name healRate seconds after the last
    void FlipControl(float x);
    void PlayHealSound();  // called by the healing animation
    ENGINE_CALLS()

private:
    engine::Routine WaitAndCheckWounded();
    engine::Routine MyCoroutine();  // a single delayed search; nothing in the level starts it
    void SetAnim(bool walking, bool healingAnim);
    void FinishJob();
    float DistanceTo(const Soldier& unit) const;
};

}  // namespace game
