/*
 * Marches a gladiator to a random point at one end of the map and sends it there again after each
 * fight. OnStart draws the end once. The inherited fight closes the collider's range and later
 * calls RestoreRange by name, which here also starts the next march. The fight itself, the damage
 * rules and the removal come from InfantryController and Soldier.
 */
#include "game/allies/GladiatorController.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/gfx/Animator.hpp"
#include "engine/physics/Colliders.hpp"
#include "game/level/GAMEController.hpp"

namespace game {

const engine::CallTable& GladiatorController::Calls() {
    // RestoreRange is not virtual, so its row here is what lets the inherited
    // CallLater("RestoreRange") reach the version that marches on.
    static const auto table = engine::MakeCalls<GladiatorController>(
        InfantryController::Calls(), {
                                         {"GoToDestionation1", &GladiatorController::GoToDestionation1},
                                         {"GoToDestionation2", &GladiatorController::GoToDestionation2},
                                         {"RestoreRange", &GladiatorController::RestoreRange},
                                         {"UnFreeze", &GladiatorController::UnFreeze},
                                         {"Freeze", &GladiatorController::Freeze},
                                     });
    return table;
}

void GladiatorController::OnCreate() {
    typeId = 7;
    InfantryController::OnCreate();
}

void GladiatorController::OnStart() {
    // The upper bound is excluded, so this draws 1 or 2. March would take a 0 for the right end.
    directionNum = GetRandom().Range(1, 3);
    March();
}

void GladiatorController::March() {
    if (directionNum == 1) GoToDestionation1();
    else GoToDestionation2();
}

void GladiatorController::GoToDestionation1() {
    // The base version must be named in full, since this class's own GoToDestionation2 without
    // arguments hides it.
    Soldier::GoToDestionation2(GetRandom().Range(LEFT_END_MIN, LEFT_END_MAX));
    SetAnimBool("walking", true);
    action = 1;
    speed = rSpeed;
}

void GladiatorController::GoToDestionation2() {
    Soldier::GoToDestionation2(GetRandom().Range(RIGHT_END_MIN, RIGHT_END_MAX));
    SetAnimBool("walking", true);
    action = 1;
    speed = rSpeed;
}

void GladiatorController::OnFixedStep() {
    // The freeze leaves action and destination alone, so walking goes on from the same state
    // afterwards.
    if (m_frozen) return;
    Soldier::OnFixedStep();
}

void GladiatorController::RestoreRange() {
    // One that fell while its range was shut stays where it lies.
    if (health <= 0) return;
    if (mCollider) mCollider->radius = range;
    March();
}

void GladiatorController::Hitted(float d) {
    if (d <= 0) return;
    if (aud && !aud->IsPlaying() && !hurtSounds.empty())
        aud->PlayOneShot(hurtSounds[size_t(GetRandom().Range(0, int(hurtSounds.size())))]);
    // Action 3 is a fight, and its attack animation is not broken by a flinch.
    if (action <= 2) {
        SetAnimBool("hrt", true);
        CallLater("ReturnAnim", 0.35);
    }
}

void GladiatorController::Hitted2(float d) {
    if (d <= 0) return;
    if (action <= 2) {
        SetAnimBool("hrt", true);
        CallLater("ReturnAnim", 0.13);
    }
    TakeDamage(d);
}

void GladiatorController::TakeDamage(float d) { Soldier::TakeDamage(d); }
void GladiatorController::TakeDamage2(float d) { Soldier::TakeDamage2(d); }

void GladiatorController::Die() {
    if (gameController) gameController->RemoveGladiator(this);
    if (box)
        for (engine::GameObject* child : box->Children()) child->SetActive(false);
    Soldier::Die();
}

void GladiatorController::Freeze() {
    m_frozen = true;
    if (anim) anim->speed = 0;
    CancelCall("UnFreeze");  // a second blast starts the hold again
    CallLater("UnFreeze", FREEZE_TIME);
}

void GladiatorController::UnFreeze() {
    m_frozen = false;
    if (anim) anim->speed = 1;
}

}  // namespace game
