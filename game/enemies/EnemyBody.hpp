#pragma once
// The body box of an enemy, on a child object of its own: what units and towers find the enemy by
// (tagged "Enemy" or "ArcherEnemy") and what projectiles, the arrow rain and the floors meet. The
// enemy's reach circle is a separate collider that grows and shrinks with its fights; the body box
// never changes, so an enemy can be hit and engaged at every moment of its life, and a projectile
// that crosses both colliders is answered here only, once.
//
// The child carries a kinematic body of its own so that the engine hands its contacts to this
// component alone and not also to the enemy's object (which hears its reach circle).
#include "engine/core/Engine.hpp"

namespace engine {
class Collider;
}

namespace game {

class EnemyController;

class EnemyBody final : public engine::Behaviour {
public:
    EnemyController* enemy = nullptr;  // on the parent object, found at creation; lives as long as we do

    void OnCreate() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
