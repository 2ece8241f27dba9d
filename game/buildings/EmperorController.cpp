/*
 * Lets the hero buy up to three young archers beside the emperor, and shows the emperor being hurt
 * or frozen. The trigger box sets playerInside and the sign, and OnAfterUpdate sells an archer on
 * Build. The number bought lives in the level controller's kidArchers, from which OnStart shows
 * the figures again. Damage and freezing change the look at once and leave a delayed call to undo
 * it.
 */
#include "game/buildings/EmperorController.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/gfx/Animator.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "engine/physics/Colliders.hpp"
#include "game/buildings/BuildingsSign.hpp"
#include "game/hero/PlayerControl.hpp"
#include "game/level/GAMEController.hpp"

namespace game {

const engine::CallTable& EmperorController::Calls() {
    static const auto table = engine::MakeCalls<EmperorController>({
        {"UnFreeze", &EmperorController::UnFreeze},
        {"ReturnState", &EmperorController::ReturnState},
        {"Freeze", &EmperorController::Freeze},
        {"MakeEmperorDamage", &EmperorController::MakeEmperorDamage},
        {"SetSignText", &EmperorController::SetSignText},
    });
    return table;
}

void EmperorController::OnCreate() {
    if (!gameController) gameController = GetScene().FindObjectOfType<GAMEController>();
    if (!anim) anim = TryGet<engine::Animator>();
    // The life bar belongs to the head-up display, which the scene builds after the emperor: it is
    // taken from the level controller here, once the whole scene stands, not copied while building.
    if (!healthObj && gameController) healthObj = gameController->lifeSpr;
    // Needs healthObj, so it has to follow the lookup above.
    if (!hAnim && healthObj) hAnim = healthObj->TryGet<engine::Animator>();
    if (!aud1) aud1 = TryGet<engine::AudioSource>();
    if (!spriteRenderer) spriteRenderer = TryGet<engine::SpriteRenderer>();
    SetSignText();
}

void EmperorController::OnStart() {
    const int present = gameController ? gameController->kidArchers : 0;
    // Shows the first `present` figures: with 2 archers these are kids[0] and kids[1]. The second
    // bound guards against a count larger than the list.
    for (int i = 0; i < present && i < int(kids.size()); ++i)
        if (kids[size_t(i)]) kids[size_t(i)]->SetActive(true);
    if (present > 2) maxed = true;
}

void EmperorController::SetSignText() {
    signTitle = "Emperor ";
    signText2 = "Upgrade <sprite=0>" + std::to_string(upgradeCost) + "\n\n";
}

void EmperorController::OnTriggerEnter(engine::Collider& other) {
    if (other.Tag() != "Player") return;
    // Leaving playerInside false here means Build does nothing once all archers are bought.
    if (maxed) {
        if (bSign) bSign->SetTitle("Emperor", "  MAXED");
        return;
    }
    playerInside = true;
    if (bSign) bSign->SetTitle(signTitle, signText2);
}

void EmperorController::OnTriggerExit(engine::Collider& other) {
    if (other.Tag() != "Player") return;
    if (bSign) bSign->SetTitle("", "");
    playerInside = false;
}

void EmperorController::OnAfterUpdate() {
    if (!gameController) return;
    PlayerControl* hero = gameController->player;
    if (!hero || !hero->pControls || !hero->pControls->Build.WentDown()) return;
    if (!playerInside || maxed || hero->paused) return;
    // The price may use up the last coin: coins equal to upgradeCost leave 0 and pass.
    if (gameController->coins - float(upgradeCost) < 0) {
        gameController->SignError(gameController->NOT_ENOUGH_MONEY);
        gameController->PlayNoMoneySound();
        return;
    }
    gameController->PlayBuildingUpgrade();
    gameController->kidArchers += 1;
    // The count is one ahead of the index: the first purchase makes kidArchers 1 and shows
    // kids[0]. The third makes it 3, which sets maxed.
    const int shown = gameController->kidArchers - 1;
    if (shown >= 0 && shown < int(kids.size()) && kids[size_t(shown)]) kids[size_t(shown)]->SetActive(true);
    if (gameController->kidArchers > 2) maxed = true;
    gameController->PayCoins(upgradeCost);
    if (aud1 && !Kidsounds.empty()) aud1->PlayOneShot(Kidsounds[0]);
}

void EmperorController::MakeEmperorDamage(float damage) {
    if (hAnim) hAnim->Play("TakeDamageEffect");
    if (gameController) gameController->SetHealth(damage);
    if (anim) anim->SetBool("hurt", true);
    // Clears "hurt" after 0.09, so the hurt state is a short flash.
    CallLater("ReturnState", 0.09);
    if (aud1 && !sounds.empty()) aud1->PlayOneShot(sounds[size_t(GetRandom().Range(0, int(sounds.size())))]);
}

// Changes only the colour: a blue tint for 3 seconds, then UnFreeze sets a light grey of 0.85, not
// full white.
void EmperorController::Freeze() {
    if (spriteRenderer) spriteRenderer->color = {0.476f, 0.97f, 1, 1};
    CallLater("UnFreeze", 3.0);
}

void EmperorController::UnFreeze() {
    if (spriteRenderer) spriteRenderer->color = {0.85f, 0.85f, 0.85f, 1};
}

void EmperorController::ReturnState() {
    if (anim) anim->SetBool("hurt", false);
}

}  // namespace game
