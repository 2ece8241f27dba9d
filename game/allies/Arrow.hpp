#pragma once
// The kingdom's projectile: archers' arrows, ballista bolts, tower arrows, the kid archers' rocks and
// the hero's spear. It flies with the velocity its shooter gives it; an enemy that meets it reads its
// damage and piercing rule and tells it what to do.
#include "engine/core/Engine.hpp"
#include "game/level/KillCounts.hpp"

namespace engine {
class Animator;
class AudioSource;
class Rigidbody;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Arrow final : public engine::Behaviour {
public:
    static constexpr double LIFETIME = 7.0;     // a projectile that hits nothing goes after this
    static constexpr double STUCK_TIME = 2.5;   // one that sticks goes this long after the hit

    engine::Rigidbody* rb = nullptr;
    float damage = 0;
    int pierceEnemies = 0;  // <= 0 stops at the first enemy; > 1000 pierces (1000 + hits left)
    bool hasHitAnimation = false;
    bool isRock = false;
    engine::Animator* anim = nullptr;
    engine::AudioSource* aud1 = nullptr;
    bool flip = false;  // launched to the right (a mirrored copy)
    int hitCnt = 0;
    bool isSpear = false;
    KillSource source = KillSource::Other;  // who shot it, for the kills tally (the spear is always the hero's)
    engine::SpriteRenderer* sr = nullptr;
    double lifetime = LIFETIME;  // seconds of flight before a projectile that hit nothing goes

    void OnCreate() override;
    void OnStart() override;

    void SetDamage(float d) { damage = d; }
    void SetPierce(int n) { pierceEnemies = n; }
    void Destroy();
    void DestroyWithDelay();
    void PlayHitAnimation();
    void PlayPierceSound();
    void PlayHitSound();
    ENGINE_CALLS()

private:
    double m_stuckRemovalDue = -1;  // game time of the removal the last stick asked for
};

}  // namespace game
