/*
 * Throws rocks from a fixed spot at one enemy at a time. An enemy entering the range becomes the
 * target and starts the attack animation. ShootArrow checks the target and, after shootTime,
 * CreateArrowAndShoot checks it again and launches the rock. When the target is dead or gone,
 * StopThrowing closes the range and RestoreRange opens it later, so that enemies still inside can
 * enter anew.
 */
#include "game/allies/KidArcher.hpp"

#include <cmath>

#include "engine/audio/AudioSource.hpp"
#include "engine/gfx/Animator.hpp"
#include "engine/physics/Colliders.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/allies/Arrow.hpp"
#include "game/enemies/EnemyController.hpp"
#include "game/world/Facing.hpp"

namespace game {

const engine::CallTable& KidArcher::Calls() {
    static const auto table = engine::MakeCalls<KidArcher>({
        {"ShootArrow", &KidArcher::ShootArrow},
        {"CreateArrowAndShoot", &KidArcher::CreateArrowAndShoot},
        {"RestoreRange", &KidArcher::RestoreRange},
    });
    return table;
}

void KidArcher::OnCreate() {
    if (!aud1) aud1 = TryGet<engine::AudioSource>();
    if (!anim) anim = TryGet<engine::Animator>();
    if (!mCollider) mCollider = TryGet<engine::CircleCollider>();
    if (mCollider) mCollider->radius = range;
    // The starting side is read from the sign of the x scale, so the flag handed to FaceTowards
    // matches how the object was placed.
    m_facesLeft = Object().LocalScale().x < 0;
}

void KidArcher::OnTriggerEnter(engine::Collider& other) {
    if (other.Tag() != "Enemy" || fightEnemy.Get()) return;
    EnemyController* enemy = other.Object().GetInParents<EnemyController>();
    if (!enemy) return;
    fightEnemy = enemy->Object().HandleOf(*enemy);
    FaceTowards(Object(), m_facesLeft, enemy->Object().Position().x);
    if (anim) anim->SetBool("attack", true);
}

void KidArcher::OnTriggerExit(engine::Collider& other) {
    if (other.Tag() == "Enemy") fightEnemy = {};
}

void KidArcher::StopThrowing(double restoreAfter) {
    if (mCollider) mCollider->radius = 0;
    if (anim) anim->SetBool("attack", false);
    fightEnemy = {};
    CallLater("RestoreRange", restoreAfter);
}

void KidArcher::ShootArrow() {
    const EnemyController* enemy = fightEnemy.Get();
    if (enemy && enemy->health > 0) {
        CallLater("CreateArrowAndShoot", shootTime);
        return;
    }
    // A target that is dead but still present keeps the range shut for 2 seconds, a missing one
    // for 1.
    StopThrowing(enemy ? 2.0 : 1.0);
}

void KidArcher::CreateArrowAndShoot() {
    const EnemyController* enemy = fightEnemy.Get();
    if (!enemy || enemy->health <= 0) {
        StopThrowing(2.0);
        return;
    }
    if (!rock) return;
    const engine::Vec3 from = arrowObj ? arrowObj->Position() : Object().Position();
    const float dx = enemy->Object().Position().x - from.x, dy = AIM_HEIGHT - from.y;
    const float len = std::sqrt(dx * dx + dy * dy);
    // A launch point exactly on the aim point gives no direction, and the division below would be
    // by zero.
    if (len <= 0) return;
    engine::GameObject& copy = GetScene().Instantiate(*rock, from, Object().Rotation());
    if (Arrow* shot = copy.TryGet<Arrow>()) {
        shot->flip = dx > 0;
        shot->isRock = true;
        shot->source = KillSource::KidArcher;
        shot->lifetime = ROCK_LIFETIME;
    }
    // A dx of 3 and a dy of -4 give len 5 and a velocity of (6, -8), so the rock leaves at
    // ROCK_SPEED whether the enemy is near or far.
    if (auto* body = copy.TryGet<engine::Rigidbody>()) body->velocity = {dx / len * ROCK_SPEED, dy / len * ROCK_SPEED};
    if (aud1) aud1->Play();
}

void KidArcher::RestoreRange() {
    if (mCollider) mCollider->radius = range;
}

}  // namespace game
