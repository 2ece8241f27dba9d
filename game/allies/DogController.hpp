#pragma once
// The hero's dog, won on the fortune wheel: it roams near the hero, charges enemies that come within
// its scent range, bites them, can be killed, and is revived at the start of every wave. Hidden
// until the kingdom has it (the level controller's `dogUnlocked`, which is also its bonus level).
//
// Two triggers: the scent circle on the child `radar` (heard here, as the body's owner) and the
// "BoxDog" box on a child with a body of its own, through which enemies find the dog.
#include <vector>

#include "engine/core/Engine.hpp"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class CircleCollider;
class Collider;
class Rigidbody;
class SpriteRenderer;
}  // namespace engine

namespace game {

class EnemyController;
class GAMEController;
class PlayerControl;

class DogController : public engine::Behaviour {
public:
    static constexpr float GROUND_Y = 0.765f;
    static constexpr float CHARGE_SPEED = 3.5f;
    // Left further behind than this (the hero walked on), it runs to catch up instead of ambling.
    static constexpr float CATCH_UP_DISTANCE = 9.0f;

    float speedS = 1.2f;
    float speed = 1.2f;
    float damage = 8;
    float health = 85;
    float mHealth = 85;
    float baseDamage = 8;
    float baseHealth = 85;
    bool moving = true;
    engine::Rigidbody* rb = nullptr;
    engine::Animator* anim = nullptr;
    engine::SpriteRenderer* sp = nullptr;
    engine::Vec3 destination;
    engine::Vec2 localScale{1, 1};
    float range = 10;
    engine::CircleCollider* mCollider = nullptr;
    bool flipLeft = false;  // the picture faces left now (it is drawn facing right)
    float randomSec = 0;
    engine::Handle<EnemyController> fightEnemy;
    PlayerControl* playerPos = nullptr;
    engine::GameObject* radar = nullptr;
    int action = 0;  // 0 roaming, 1 charging, 2 biting, 10 dead
    bool dead = false;
    engine::AudioSource* aud1 = nullptr;
    std::vector<const engine::AudioClip*> sounds;  // [0] bark, [1] bite, [2] death, [3] hurt
    float fightOffset = 0.75f;
    engine::GameObject* boxDog = nullptr;  // the "BoxDog" trigger, shown with the dog
    GAMEController* gameController = nullptr;

    void OnCreate() override;
    void OnUpdate() override;
    void OnFixedStep() override;
    void OnTriggerEnter(engine::Collider& other) override;

    void ResetDestionation();
    void ResetDestionation2();
    void FlipControl(float x);
    void RunToEnemy(float x);
    void Attacking();
    void MakeDamage();
    void CheckAndAttack();
    void RestoreRange();
    virtual void TakeDamage(float damage);
    void Hitted(float damage);
    void ReturnColor();
    void KillDog();
    void ReviveDog();
    void SetBonuses(int lvl);
    ENGINE_CALLS()

    // On the field: the kingdom has the dog.
    bool Shown() const { return m_shown; }
    int BonusLevel() const { return m_bonusLevel; }

private:
    void Show();
    void SetAnim(const char* name, bool value);
    void MoveTowards(float x);
    void LetGo();  // the target is gone: back to roaming by the hero
    bool m_shown = false;
    int m_bonusLevel = 0;  // the bonus level last applied
};

}  // namespace game
