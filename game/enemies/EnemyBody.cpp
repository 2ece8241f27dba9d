/*
 * Forwards the trigger contacts of an enemy's body box to the EnemyController above it, and drops
 * them while that controller is missing, inactive or disabled.
 */
#include "game/enemies/EnemyBody.hpp"

#include "engine/physics/Colliders.hpp"
#include "game/enemies/EnemyController.hpp"

namespace game {

void EnemyBody::OnCreate() {
    if (!enemy) enemy = Object().GetInParents<EnemyController>();
}

void EnemyBody::OnTriggerEnter(engine::Collider& other) {
    if (enemy && enemy->IsActiveAndEnabled()) enemy->BodyEnter(other);
}

void EnemyBody::OnTriggerExit(engine::Collider& other) {
    if (enemy && enemy->IsActiveAndEnabled()) enemy->BodyExit(other);
}

}  // namespace game
