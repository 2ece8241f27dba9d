/*
 * Runs a companion that roams around the hero, charges an enemy met by its trigger and bites it
 * until one of them falls. The fixed step moves it according to `action`, while the frame update
 * only watches the level controller for the unlock and for bonus changes. A trigger contact starts
 * the charge, arrival starts the bite, and a kill or lost target leads back to roaming through
 * delayed calls. Those calls go by name, so several can be pending at once, and each change of
 * state has to cancel or outlast the ones already waiting.
 */
#include "game/allies/DogController.hpp"

#include <cmath>

#include "engine/audio/AudioSource.hpp"
#include "engine/gfx/Animator.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "engine/physics/Colliders.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/enemies/EnemyController.hpp"
#include "game/hero/PlayerControl.hpp"
#include "game/level/GAMEController.hpp"
#include "game/world/Facing.hpp"

namespace game {

// CallLater and CancelCall find methods by these strings, so a renamed method needs its entry and
// every string that uses it changed together.
const engine::CallTable& DogController::Calls() {
    static const auto table = engine::MakeCalls<DogController>({
        {"ResetDestionation", &DogController::ResetDestionation},
        {"ResetDestionation2", &DogController::ResetDestionation2},
        {"Attacking", &DogController::Attacking},
        {"MakeDamage", &DogController::MakeDamage},
        {"CheckAndAttack", &DogController::CheckAndAttack},
        {"RestoreRange", &DogController::RestoreRange},
        {"ReturnColor", &DogController::ReturnColor},
        {"KillDog", &DogController::KillDog},
        {"ReviveDog", &DogController::ReviveDog},
    });
    return table;
}

void DogController::SetAnim(const char* name, bool value) {
    if (anim) anim->SetBool(name, value);
}

// References that are already set are kept. The controller is looked up first because the hero is
// taken from it, and the circle is fetched before the radar is switched off.
void DogController::OnCreate() {
    if (!gameController) gameController = GetScene().FindObjectOfType<GAMEController>();
    if (!rb) rb = TryGet<engine::Rigidbody>();
    if (!anim) anim = TryGet<engine::Animator>();
    if (!aud1) aud1 = TryGet<engine::AudioSource>();
    if (!sp) sp = TryGet<engine::SpriteRenderer>();
    if (!playerPos && gameController) playerPos = gameController->player;
    if (radar && !mCollider) mCollider = radar->TryGet<engine::CircleCollider>();
    if (mCollider) mCollider->radius = range;
    localScale = Object().LocalScale();
    if (gameController) gameController->dog = Object().HandleOf(*this);
    SetAnim("walk", true);
    // Off the field until the kingdom has a dog.
    if (sp) sp->SetVisible(false);
    if (radar) radar->SetActive(false);
    if (boxDog) boxDog->SetActive(false);
}

void DogController::OnUpdate() {
    if (!gameController || gameController->dogUnlocked <= 0) return;
    if (!m_shown) Show();
    // Runs once per level change, because SetBonuses records the level it was given.
    if (gameController->dogUnlocked != m_bonusLevel) SetBonuses(gameController->dogUnlocked);
}

void DogController::Show() {
    m_shown = true;
    const float heroX = playerPos ? playerPos->Object().Position().x : Object().Position().x;
    Object().SetPosition(engine::Vec3{heroX - 1.5f, GROUND_Y, Object().Position().z});
    if (sp) sp->SetVisible(true);
    if (radar) radar->SetActive(true);
    if (boxDog) boxDog->SetActive(true);
    SetAnim("walk", true);
    ResetDestionation();
}

// Level 1 keeps the plain values and each further level adds 15 percent of the base: level 3 gives
// a factor of 1.3, so a base damage of 8 becomes 10.4. Working from the base values keeps repeated
// upgrades from compounding.
void DogController::SetBonuses(int lvl) {
    m_bonusLevel = lvl;
    if (lvl < 2) return;
    const float f = 1 + 0.15f * float(lvl - 1);
    damage = f * baseDamage;
    health = f * baseHealth;
}

void DogController::FlipControl(float x) { FaceTowards(Object(), flipLeft, x); }

void DogController::ResetDestionation() {
    SetAnim("idle1", false);
    SetAnim("idle2", false);
    moving = true;
    const float heroX = playerPos ? playerPos->Object().Position().x : Object().Position().x;
    destination = {GetRandom().Range(heroX - 7, heroX + 7), GROUND_Y, 0};
    // With the run animation on, a charge is under way: action, speed and facing stay as they are,
    // so a delayed call cannot break it off. Whoever ends a charge must clear "run" first.
    if (anim && anim->GetBool("run")) return;
    action = 0;
    SetAnim("walk", true);
    speed = speedS;
    FlipControl(destination.x);
}

// The wake-up from an idle pause, which must not pull the dog out of a bite or back from death.
void DogController::ResetDestionation2() {
    if (action == 2 || dead) return;
    ResetDestionation();
}

void DogController::MoveTowards(float x) {
    if (!rb) return;
    const engine::Vec2 at = rb->Position();
    rb->MovePosition(engine::MoveTowards(at, {x, GROUND_Y}, speed * float(GetTime().FixedStep())));
}

void DogController::OnFixedStep() {
    if (!m_shown || dead) return;
    const float x = Object().Position().x;
    if (action == 0 && moving) {
        // Left far behind, it runs after the hero rather than amble to a point he has long passed.
        const float heroX = playerPos ? playerPos->Object().Position().x : x;
        // The second test stops a new draw on every step. With the hero at 30, the dog at 15 and
        // its destination at 12, the gaps are 15 and 18, so a point from 27 to 33 is drawn; that
        // lies within 7 of the hero and holds until he walks on.
        if (std::abs(heroX - x) > CATCH_UP_DISTANCE && std::abs(heroX - destination.x) > 7) {
            destination.x = GetRandom().Range(heroX - 3, heroX + 3);
            speed = CHARGE_SPEED;
            FlipControl(destination.x);
        }
        // Exact equality works because the step towards a point ends on it instead of
        // overshooting.
        if (x == destination.x) {
            moving = false;
            speed = 0;
            SetAnim("walk", false);
            randomSec = GetRandom().Range(3.0f, 8.0f);
            // The length of the pause picks the picture: 6 seconds shows "idle2", 4 seconds
            // "idle1".
            SetAnim(randomSec > 5 ? "idle2" : "idle1", true);
            CallLater("ResetDestionation2", randomSec);
            return;
        }
        MoveTowards(destination.x);
        return;
    }
    if (action == 1) {
        const EnemyController* enemy = fightEnemy.Get();
        if (!enemy || enemy->health <= 0) {
            LetGo();
            return;
        }
        // Recomputed each step, so the dog follows a moving enemy and stops beside it, not on top
        // of it.
        const float target = enemy->Object().Position().x + fightOffset;
        if (x == target) {
            Attacking();
            return;
        }
        MoveTowards(target);
    }
}

void DogController::OnTriggerEnter(engine::Collider& other) {
    // One target at a time: while the handle still resolves, further enemies are ignored.
    if (!m_shown || dead || !IsEnemyTag(other.Tag()) || fightEnemy.Get()) return;
    EnemyController* enemy = other.Object().GetInParents<EnemyController>();
    if (!enemy) return;
    fightEnemy = enemy->Object().HandleOf(*enemy);
    if (enemy->health <= 0) return;
    const float ex = enemy->Object().Position().x;
    // The dog stays on the side it came from: at 25 with the enemy at 20, it stops at 20.75.
    fightOffset = Object().Position().x > ex ? 0.75f : -0.75f;
    FlipControl(ex);
    RunToEnemy(ex);
}

void DogController::RunToEnemy(float x) {
    if (dead) return;
    // An idle wake-up may still be waiting, and its own guard covers only biting and death, not
    // charging.
    CancelCall("ResetDestionation2");
    action = 1;
    moving = false;
    speed = CHARGE_SPEED;
    SetAnim("idle1", false);
    SetAnim("idle2", false);
    SetAnim("walk", false);
    SetAnim("run", true);
    if (aud1 && !sounds.empty()) aud1->PlayOneShot(sounds[0]);
    destination = {x, GROUND_Y, 0};
}

void DogController::Attacking() {
    action = 2;
    moving = false;
    speed = 0;
    SetAnim("walk", false);
    SetAnim("run", false);
    SetAnim("attack", true);
    if (const EnemyController* enemy = fightEnemy.Get()) FlipControl(enemy->Object().Position().x);
}

void DogController::MakeDamage() {
    if (dead) return;
    EnemyController* enemy = fightEnemy.Get();
    if (enemy && enemy->health > 0) {
        speed = 0;
        // A bite that leaves health lands 0.2 seconds later: 20 against 8 leaves 12. One that
        // would leave exactly zero already counts as the kill.
        if (enemy->health - damage > 0) {
            CallLater("CheckAndAttack", 0.2);
            return;
        }
        // The killing bite: straight to the enemy's death, none of its damage path's effects.
        if (mCollider) mCollider->radius = 0;
        if (enemy->health > 0) {
            SetAnim("attack", false);
            enemy->KillEnemyBy(KillSource::Dog);
        }
        // Must come before the handle is cleared, since it reads the target from there.
        CheckAndAttack();
        fightEnemy = {};
        CallLater("RestoreRange", 1.5);
        // Until this call `action` stays 2, so the dog stands still. The scent circle reopens half
        // a second earlier.
        CallLater("ResetDestionation", 2.0);
        return;
    }
    // Its target fell by another hand: it lets go and, after a moment, roams by the hero again.
    fightEnemy = {};
    SetAnim("attack", false);
    if (mCollider) mCollider->radius = 0;
    CallLater("RestoreRange", 1.0);
    CallLater("ResetDestionation", 2.0);
}

void DogController::CheckAndAttack() {
    if (dead) return;
    if (aud1 && sounds.size() > 1) aud1->PlayOneShot(sounds[1]);
    if (EnemyController* enemy = fightEnemy.Get()) enemy->TakeDamage(damage, KillSource::Dog);
}

// "run" goes off before ResetDestionation, which would otherwise return early and leave the dog
// charging nobody.
void DogController::LetGo() {
    // The target died or went before the dog reached it: it stops running and roams again.
    fightEnemy = {};
    SetAnim("run", false);
    SetAnim("attack", false);
    ResetDestionation();
}

void DogController::RestoreRange() {
    if (mCollider) mCollider->radius = range;
}

// A blow that brings health to zero or below kills; health is then set to exactly 0, and later
// blows are ignored.
void DogController::TakeDamage(float d) {
    if (health <= 0 || dead) return;
    if (health - d > 0) {
        health -= d;
        return;
    }
    health = 0;
    speed = 0;
    KillDog();
}

// Only the visible and audible reaction: a reddish tint for 0.13 seconds and the hurt sound if the
// source is free. Health is changed in TakeDamage.
void DogController::Hitted(float d) {
    if (d <= 0 || dead) return;
    if (aud1 && !aud1->IsPlaying() && sounds.size() > 3) aud1->PlayOneShot(sounds[3]);
    if (sp) sp->color = {1, 0.62f, 0.62f, 1};
    CallLater("ReturnColor", 0.13);
}

void DogController::ReturnColor() {
    if (sp) sp->color = {1, 1, 1, 1};
}

void DogController::KillDog() {
    dead = true;
    action = 10;
    speed = 0;
    fightEnemy = {};
    // A roaming call left waiting would set `action` back to 0 and start the walk animation on a
    // dead dog.
    CancelCall("ResetDestionation");
    CancelCall("ResetDestionation2");
    CancelCall("CheckAndAttack");
    SetAnim("walk", false);
    SetAnim("attack", false);
    SetAnim("run", false);
    SetAnim("idle1", false);
    SetAnim("idle2", false);
    if (aud1 && sounds.size() > 2) aud1->PlayOneShot(sounds[2]);
    SetAnim("die", true);
    if (mCollider) mCollider->radius = 0;  // its nose is shut until it is back
}

void DogController::ReviveDog() {
    if (!m_shown) return;
    SetAnim("die", false);
    // Roaming without `moving` makes the fixed step do nothing, so the dog stands for 0.8 seconds
    // until ResetDestionation gives it a destination and speed.
    moving = false;
    action = 0;
    speed = 0;
    health = mHealth;
    if (aud1 && !sounds.empty()) aud1->PlayOneShot(sounds[0]);
    dead = false;
    RestoreRange();
    CallLater("ResetDestionation", 0.8);
}

}  // namespace game
