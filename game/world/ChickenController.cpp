/*
 * Runs a loop of walking and resting. ResetDestionation draws a target and sets moving,
 * OnFixedStep walks there and on arrival books the next ResetDestionation by name. OnCreate starts
 * the loop, except for a pecking chicken, which gets no target and no call.
 */
#include "game/world/ChickenController.hpp"

#include <cmath>

#include "engine/gfx/Animator.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace game {

const engine::CallTable& ChickenController::Calls() {
    static const auto table =
        engine::MakeCalls<ChickenController>({{"ResetDestionation", &ChickenController::ResetDestionation}});
    return table;
}

void ChickenController::OnCreate() {
    anim = TryGet<engine::Animator>();
    sp = TryGet<engine::SpriteRenderer>();
    if (pecking) {
        moving = false;
        if (anim) {
            anim->SetBool("walk", false);
            anim->speed = dice.Range(0.2f, 0.4f);
        }
        return;
    }
    if (anim) anim->SetBool("walk", true);
    rb = TryGet<engine::Rigidbody>();
    // Taken before ResetDestionation, whose FlipControl builds the new scale from this width.
    localScale = Object().LocalScale();
    ResetDestionation();
}

void ChickenController::ResetDestionation() {
    if (pecking) return;  // a pecking chicken stays where the scene put it, whoever calls this
    if (anim) anim->SetBool("walk", true);
    moving = true;
    speed = speedS;
    destination = engine::Vec3{dice.Range(penLeft, penRight), penY, 0};
    FlipControl();
}

void ChickenController::FlipControl() {
    // Read from the object's present scale, so a chicken already facing the right way is left
    // alone. With a width of 0.8, facing right means x = -0.8; a target at the same x counts as
    // left.
    const bool mirrored = Object().LocalScale().x < 0;
    const float width = std::abs(localScale.x);
    if (destination.x > Object().Position().x) {
        if (!mirrored) Object().SetLocalScale({-width, localScale.y});
        flipLeft = true;
    } else {
        if (mirrored) Object().SetLocalScale({width, localScale.y});
        flipLeft = false;
    }
}

void ChickenController::OnFixedStep() {
    if (!moving) return;
    const engine::Vec2 at = Object().Position().XY();
    const engine::Vec2 to = destination.XY();
    const engine::Vec2 next = engine::MoveTowards(at, to, speed * float(GetTime().FixedStep()));
    if (rb) rb->MovePosition(next);
    else Object().SetPosition(next);
    // The exact comparison relies on the last MoveTowards step landing on the target itself.
    // Clearing moving then keeps later steps from booking more calls.
    if (next.x != to.x || next.y != to.y) return;
    moving = false;
    speed = 0;
    if (anim) anim->SetBool("walk", false);
    randomSec = dice.Range(2.0f, 5.0f);
    CallLater("ResetDestionation", randomSec);
}

}  // namespace game
