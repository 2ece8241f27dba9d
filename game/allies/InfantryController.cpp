/*
 * Runs a melee fight from first contact to the return to guard. An enemy collider entering the
 * range stops the unit and stores the target; Attacking then starts the attack animation,
 * MakeDamage decides whether the next blow will kill, and CheckAndAttack deals it. After a kill or
 * a lost target the range is closed, StopHit puts the unit on guard and RestoreRange opens the
 * range again. Delayed steps are chained by name through CallLater, so their delays fix their
 * order. Bonuses, hit reactions, sounds and the upgrade arrow are handled here too.
 */
#include "game/allies/InfantryController.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/gfx/Animator.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "engine/physics/Colliders.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/enemies/EnemyController.hpp"
#include "game/level/GAMEController.hpp"
#include "game/world/RandomSound.hpp"

namespace game {

const engine::CallTable& InfantryController::Calls() {
    static const auto table = engine::MakeCalls<InfantryController>(
        Soldier::Calls(), {
                              {"Attacking", &InfantryController::Attacking},
                              {"MakeDamage", &InfantryController::MakeDamage},
                              {"CheckAndAttack", &InfantryController::CheckAndAttack},
                              {"Victory", &InfantryController::Victory},
                              {"StopHit", &InfantryController::StopHit},
                              {"RestoreRange", &InfantryController::RestoreRange},
                              {"ReturnAnim", &InfantryController::ReturnAnim},
                              {"RemoveArrows", &InfantryController::RemoveArrows},
                              {"DieSound", &InfantryController::DieSound},
                              {"PlayAppearSound", &InfantryController::PlayAppearSound},
                              {"SetVikingCnt", &InfantryController::SetVikingCnt},
                              {"UnFreeze", &InfantryController::UnFreeze},
                              {"SetSoldierBonuses", &InfantryController::SetSoldierBonuses},
                          });
    return table;
}

void InfantryController::OnCreate() {
    if (!gameController) gameController = GetScene().FindObjectOfType<GAMEController>();
    rb = TryGet<engine::Rigidbody>();
    anim = TryGet<engine::Animator>();
    sp = spr = TryGet<engine::SpriteRenderer>();
    mCollider = TryGet<engine::CircleCollider>();
    if (mCollider) mCollider->radius = range;
    aud = TryGet<engine::AudioSource>();
    SetSoldierBonuses();
}

void InfantryController::OnStart() { BeginWalking(); }

void InfantryController::SetSoldierBonuses() {
    if (!gameController) return;
    // These three are rebuilt from the base values, so the kingdom's bonuses do not pile up in
    // them when this runs again. Current health is touched only at level 5.
    maxHealth = baseHealth * gameController->moreSoldiersHP;
    damage = baseDamage * gameController->moreSoldiersAttack;
    defense = baseDefense * gameController->moreSoldiersDef;
    if (level == 5 && gameController->vikingsUnlocked > 0) {
        // A vikingsUnlocked of 1 gives a factor of 1, and 3 gives 1 + 0.1 * 2 = 1.2.
        const float f = 1 + 0.1f * float(gameController->vikingsUnlocked - 1);
        health *= f;
        maxHealth *= f;
        damage *= f;
        defense *= f;
    }
}

// Each setter multiplies the base value, so a new call replaces the last one. SetBonusHP also
// refills health to the new maximum.
void InfantryController::SetBonusHP(float m) { health = maxHealth = baseHealth * m; }
void InfantryController::SetBonusAttack(float m) { damage = baseDamage * m; }
void InfantryController::SetBonusDefense(float m) { defense = baseDefense * m; }

void InfantryController::PlayRandom(const std::vector<const engine::AudioClip*>& clips, bool skipLast) {
    PlayOneOf(aud, clips, GetRandom(), skipLast);
}

void InfantryController::OnTriggerEnter(engine::Collider& other) {
    // A target already fallen (its body lies there for a moment) no longer holds the unit.
    const EnemyController* current = fightEnemy.Get();
    if (!IsEnemyTag(other.Tag()) || (current && current->health > 0)) return;
    EnemyController* enemy = other.Object().GetInParents<EnemyController>();
    if (!enemy) return;
    fightEnemy = enemy->Object().HandleOf(*enemy);
    if (enemy->health > 0) FlipControl(enemy->Object().Position().x);
    // The action does not change until Attacking runs, so zero speed is what holds a walking unit
    // in place during the delay.
    speed = 0;
    SetAnimBool("walking", false);
    // The random delay lets units that meet the same enemy together start their attacks at
    // different moments, less than a second apart.
    beforeAttack = GetRandom().Range(0.0f, 0.95f);
    CallLater("Attacking", beforeAttack);
}

void InfantryController::Attacking() {
    // Action 3 makes Soldier::OnFixedStep return early and Hitted skip its flinch.
    action = 3;
    speed = 0;
    SetAnimBool("walking", false);
    SetAnimBool("attacking", true);
}

void InfantryController::MakeDamage() {
    EnemyController* enemy = fightEnemy.Get();
    if (enemy && enemy->health > 0) {
        // With damage 4, an enemy at 10 would have 6 left, so the blow lands after hitRate. One at
        // 4 would have 0 left and takes the killing path below.
        if (enemy->health - damage > 0) {
            CallLater("CheckAndAttack", hitRate);
            return;
        }
        // Zero radius now and full radius in RestoreRange let an enemy already standing inside
        // enter again; otherwise the unit would not notice it.
        if (mCollider) mCollider->radius = 0;
        if (enemy->health > 0) Victory();
        CheckAndAttack();  // a blow that kills lands at once
        // CheckAndAttack reads this handle, so it is cleared only after the blow.
        fightEnemy = {};
        // StopHit has to run before RestoreRange: it sets action 2, which would halt a gladiator
        // already marching on to its end.
        CallLater("StopHit", 0.3);
        CallLater("RestoreRange", 2.0);
        return;
    }
    if (mCollider) mCollider->radius = 0;
    StopHit();
    CallLater("RestoreRange", 1.0);
}

namespace {
// Who a melee blow is credited to: foot soldiers, the summoned warrior (a level-5 foot soldier),
// gladiators, and the units of the archery range and the ballista factory that fight in melee.
KillSource KillSourceOf(const Soldier& s) {
    // Tested first, so a gladiator's level does not matter. For type 2, level 2 gives Archer and
    // level 3 gives Ballista.
    if (s.typeId == 7) return KillSource::Gladiator;
    if (s.typeId == 2) return s.level >= 3 ? KillSource::Ballista : KillSource::Archer;
    return s.level >= 5 ? KillSource::Warrior : KillSource::Infantry;
}
}  // namespace

void InfantryController::CheckAndAttack() {
    PlayRandom(fightSounds);
    // A delayed blow may find its target gone; then only the sound is played.
    if (EnemyController* enemy = fightEnemy.Get()) enemy->TakeDamage(damage, KillSourceOf(*this));
}

void InfantryController::Victory() { PlayRandom(victorySounds); }

void InfantryController::StopHit() {
    SetAnimBool("attacking", false);
    action = 2;  // guards where it stands until called again
}

void InfantryController::RestoreRange() {
    if (mCollider) mCollider->radius = range;
}

void InfantryController::ReturnAnim() { SetAnimBool("hrt", false); }

void InfantryController::CallSoldier(engine::Vec3 defPos) {
    PlayRandom(callSounds);
    Soldier::CallSoldier(defPos);
}

void InfantryController::Hitted(float d) {
    if (d <= 0) return;
    if (aud && !aud->IsPlaying()) PlayRandom(hurtSounds, true);
    if (action <= 2) {
        SetAnimBool("hrt", true);
        CallLater("ReturnAnim", 0.13);
    }
}

void InfantryController::Hitted2(float d) {
    if (d <= 0) return;
    if (aud && !aud->IsPlaying()) PlayRandom(hurtSounds, true);
    if (action <= 2) {
        SetAnimBool("hrt", true);
        CallLater("ReturnAnim", 0.1);
    }
    TakeDamage(d);
}

void InfantryController::TakeDamage(float d) { Soldier::TakeDamage(d); }
void InfantryController::TakeDamage2(float d) { Soldier::TakeDamage2(d); }

void InfantryController::RemoveArrows() {
    for (engine::GameObject* child : Object().Children()) child->SetActive(false);
}

void InfantryController::Freeze() {
    if (anim) anim->speed = 0;
    CallLater("UnFreeze", 4.0);
}

void InfantryController::UnFreeze() {
    if (anim) anim->speed = 1;
}

bool InfantryController::CanBeUpgraded() const {
    if (!gameController) return false;
    if (typeId != 1 || level >= 4) return false;
    // With the barracks at 2 only level 1 qualifies. At 3, levels 1 to 3 do, and at 4 the same
    // three, since level 4 is refused above.
    return level < gameController->barracksLvl || (level == 3 && gameController->barracksLvl == 3);
}

void InfantryController::Highlight() {
    if (upgradeArrow && CanBeUpgraded()) upgradeArrow->SetActive(true);
}

void InfantryController::ReturnColor() {
    // Hidden without asking CanBeUpgraded, so the arrow also goes away when the unit stopped
    // qualifying while it was shown.
    if (upgradeArrow) upgradeArrow->SetActive(false);
}

void InfantryController::DieSound() {
    if (aud && !dieSounds.empty()) aud->PlayOneShot(dieSounds[0]);
}

void InfantryController::PlayAppearSound() {
    if (aud && appearSound) aud->PlayOneShot(appearSound);
}

void InfantryController::SetVikingCnt() {
    // Once per warrior, whatever calls it: the death animation may pass its frame more than once.
    if (m_vikingCounted || !gameController) return;
    m_vikingCounted = true;
    gameController->vikingsCount -= 1;
}

}  // namespace game
