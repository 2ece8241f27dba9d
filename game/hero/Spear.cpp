/*
 * Turns a key press into a thrown spear in two steps, so the throw can match the attack animation.
 * OnUpdate checks the key, the pause, the waiting time and the remaining spears, then starts the
 * animation and schedules ThrowSpear by name. ThrowSpear, half a second later, spends the spear,
 * launches a copy of the template and ends the animation. The spear count itself belongs to the
 * level controller.
 */
#include "game/hero/Spear.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Template.hpp"
#include "engine/gfx/Animator.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/hero/PlayerControl.hpp"
#include "game/hero/PlayerControls.hpp"
#include "game/level/GAMEController.hpp"

namespace game {

const engine::CallTable& Spear::Calls() {
    // CallLater finds the method by this text, so the name here and the one in OnUpdate must stay
    // equal.
    static const auto table = engine::MakeCalls<Spear>({{"ThrowSpear", &Spear::ThrowSpear}});
    return table;
}

void Spear::OnCreate() {
    playerCtrl = Object().Root().TryGet<PlayerControl>();
    anim = Object().Root().TryGet<engine::Animator>();
    if (!gameController) gameController = GetScene().FindObjectOfType<GAMEController>();
}

void Spear::OnUpdate() {
    if (!playerCtrl || !playerCtrl->pControls || !gameController) return;
    if (!playerCtrl->pControls->ThrowSpear.WentDown() || playerCtrl->paused) return;
    const double now = GetTime().GameTime();
    // With fireRate 2, a throw accepted at game time 10 blocks the next until after 12. That
    // exceeds the half-second release delay, so the count is already lowered when it is next
    // tested.
    if (now > lastShot + fireRate && gameController->spears > 0) {
        if (anim) anim->SetBool("attack", true);
        lastShot = now;
        CallLater("ThrowSpear", 0.5);
    }
}

void Spear::ThrowSpear() {
    if (playerCtrl) playerCtrl->PlayThrowSpearSound();
    if (gameController) {
        gameController->spears -= 1;
        gameController->TrowSpear();
    }
    if (bullet) {
        engine::GameObject& copy = GetScene().Instantiate(*bullet, Object().Position(), 0);
        auto* body = copy.TryGet<engine::Rigidbody>();
        // Facing is read at the release, half a second after the key.
        if (playerCtrl && playerCtrl->facingRight) {
            // The template's picture points left; mirrored, it points the way he throws.
            copy.SetLocalScale({-Object().LocalScale().x, copy.LocalScale().y});
            if (body) body->velocity = {bulletSpeed, 0};
        } else if (body) {
            // A throw to the left keeps the template's own scale.
            body->velocity = {-bulletSpeed, 0};
        }
        GetScene().Remove(copy, destroy);
    }
    if (anim) anim->SetBool("attack", false);
}

}  // namespace game
