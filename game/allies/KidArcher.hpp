#pragma once
// A kid archer at the emperor's side (the emperor shows one more per purchase, up to three). It never
// moves and cannot be attacked: it throws rocks at the enemies that come within its range, aimed at
// the enemy's x at a fixed height, whatever the enemy's size.
#include <memory>

#include "engine/core/Engine.hpp"
#include "game/allies/ArrowTemplate.hpp"

namespace engine {
class Animator;
class AudioSource;
class CircleCollider;
class Collider;
}  // namespace engine

namespace game {

class EnemyController;

class KidArcher final : public engine::Behaviour {
public:
    static constexpr float AIM_HEIGHT = 1.62f;
    static constexpr float ROCK_SPEED = 10;
    static constexpr double ROCK_LIFETIME = 10;

    engine::GameObject* arrowObj = nullptr;  // the launch point
    std::shared_ptr<ArrowTemplate> rock;
    float range = 7;
    engine::CircleCollider* mCollider = nullptr;
    engine::Handle<EnemyController> fightEnemy;
    engine::AudioSource* aud1 = nullptr;
    engine::Animator* anim = nullptr;
    float shootTime = 0.12f;  // from the throwing frame to the rock leaving the hand, seconds

    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    void ShootArrow();
    void CreateArrowAndShoot();
    void RestoreRange();
    ENGINE_CALLS()

private:
    void StopThrowing(double restoreAfter);
    bool m_facesLeft = false;
};

}  // namespace game
