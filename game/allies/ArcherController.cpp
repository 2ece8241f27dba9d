/*
 * Runs a ranged soldier, either a foot archer or a ballista, that goes to its post, stops when an
 * enemy enters its circle collider, and shoots until the target is gone. The field action carries
 * the state between methods: 1 is on the way, 2 is guarding, 3 is shooting. The trigger callbacks
 * set and clear fightEnemy, and ShootArrow reads it at each draw to choose between another shot
 * and a return to guard. Delays go through CallLater, which names its method by a string, so a
 * delayed step must check again that the unit is still alive.
 */
#include "game/allies/ArcherController.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/gfx/Animator.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "engine/physics/Colliders.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/allies/Arrow.hpp"
#include "game/enemies/EnemyController.hpp"
#include "game/level/GAMEController.hpp"
#include "game/world/RandomSound.hpp"

namespace game {

// The names here are the strings that CallLater and CancelCall use below, so a renamed method
// needs its string changed in both places. The table is built once, on the first call, on top of
// Soldier's own.
const engine::CallTable& ArcherController::Calls() {
    static const auto table = engine::MakeCalls<ArcherController>(
        Soldier::Calls(), {
                              {"Attacking", &ArcherController::Attacking},
                              {"ShootArrow", &ArcherController::ShootArrow},
                              {"CreateArrowAndShoot", &ArcherController::CreateArrowAndShoot},
                              {"RestoreRange", &ArcherController::RestoreRange},
                              {"ReturnAnim", &ArcherController::ReturnAnim},
                              {"RemoveArrows", &ArcherController::RemoveArrows},
                              {"DieSound", &ArcherController::DieSound},
                              {"PlayRotateSound", &ArcherController::PlayRotateSound},
                              {"PlayBalistaReload", &ArcherController::PlayBalistaReload},
                              {"SetSoldierBonuses", &ArcherController::SetSoldierBonuses},
                              {"ReturnColor", &ArcherController::ReturnColor},
                              {"Highlight", &ArcherController::Highlight},
                              {"Freeze", &ArcherController::Freeze},
                              {"UnFreeze", &ArcherController::UnFreeze},
                              {"StopRotateWheels", &ArcherController::StopRotateWheels},
                          });
    return table;
}

void ArcherController::OnCreate() {
    if (!gameController) gameController = GetScene().FindObjectOfType<GAMEController>();
    rb = TryGet<engine::Rigidbody>();
    anim = TryGet<engine::Animator>();
    if (!sp) sp = TryGet<engine::SpriteRenderer>();
    spr = sp;
    if (!audio) audio = TryGet<engine::AudioSource>();
    mCollider = TryGet<engine::CircleCollider>();
    if (mCollider) mCollider->radius = range;
    // Our own copy of the projectile: its damage follows this unit's, whatever other units do.
    if (arrow) arrow = std::make_shared<ArrowTemplate>(*arrow);
    // Must come after the arrow is copied: it writes the damage into arrow->values, which would
    // otherwise change the template shared with other units.
    SetSoldierBonuses();
}

void ArcherController::OnStart() {
    BeginWalking();
    if (!IsBallista()) return;
    wheel1T = wheel1;
    wheel2T = wheel2;
    // One continued from a save guarding at its post goes on guarding there; any other rolls to it.
    if (action == 2 && Object().Position().x == PostX()) {
        SetDefendingPosition(PostX());
        return;
    }
    GoToDestionation(PostX());
}

// Works from the base values each time, so repeated calls do not compound: a baseDamage of 10 with
// moreSoldiersAttack at 1.2 gives 12 however often this runs. Current health is left alone,
// whereas SetBonusHP also refills it.
void ArcherController::SetSoldierBonuses() {
    if (!gameController) return;
    maxHealth = baseHealth * gameController->moreSoldiersHP;
    damage = baseDamage * gameController->moreSoldiersAttack;
    defense = baseDefense * gameController->moreSoldiersDef;
    if (arrow) arrow->values.damage = damage;
}

void ArcherController::SetBonusHP(float m) { health = maxHealth = baseHealth * m; }
void ArcherController::SetBonusDefense(float m) { defense = baseDefense * m; }
void ArcherController::SetBonusAttack(float m) {
    damage = baseDamage * m;
    if (arrow) arrow->values.damage = damage;  // the next arrow carries it; those in flight keep theirs
}

void ArcherController::PlayRandom(const std::vector<const engine::AudioClip*>& clips, bool skipLast) {
    PlayOneOf(audio, clips, GetRandom(), skipLast);
}

void ArcherController::GoToDestionation(float x) {
    destination = {x, Object().Position().y, 0};
    FlipControl(x);
    SetAnimBool("walking", true);
    action = 1;
    speed = rSpeed;
}

void ArcherController::RotateWheels() {
    // 35 units of angle a second, scaled to the fixed step: with a step of 0.02 s each call turns
    // the wheels by 0.7.
    const float turn = 7.0f * 5.0f * float(GetTime().FixedStep());
    for (engine::GameObject* w : {wheel1T, wheel2T})
        if (w) w->SetLocalRotation(w->LocalRotation() - turn);
}

void ArcherController::PlayRotateSound() {
    if (aud2 && !aud2->IsClipPlaying()) aud2->Play();
}

void ArcherController::StopRotateWheels() {
    if (aud2 && aud2->IsClipPlaying()) aud2->Stop();
}

void ArcherController::OnTriggerEnter(engine::Collider& other) {
    // The first enemy in keeps the unit's attention; later ones are ignored until fightEnemy is
    // cleared.
    if (!IsEnemyTag(other.Tag()) || fightEnemy.Get()) return;
    EnemyController* enemy = other.Object().TryGet<EnemyController>();
    // The collider may sit on a child of the enemy, so the parents are searched too.
    if (!enemy) enemy = other.Object().GetInParents<EnemyController>();
    if (!enemy) return;
    fightEnemy = enemy->Object().HandleOf(*enemy);
    FlipControl(enemy->Object().Position().x);
    Attacking();
}

void ArcherController::OnTriggerExit(engine::Collider& other) {
    if (!IsEnemyTag(other.Tag())) return;
    // A fallen enemy's body is hidden as it falls: that is no leaving. An archer notices the death
    // at its next draw, and a ballista shoots on at the spot while the body lies there.
    const EnemyController* leaving = other.Object().GetInParents<EnemyController>();
    if (leaving && leaving->health <= 0) return;
    fightEnemy = {};  // whichever enemy left
}

// Only halts the unit and sets the animation flags; the shot itself comes from ShootArrow. The
// speed stays 0 until GoToDestionation sets it back to rSpeed.
void ArcherController::Attacking() {
    StopRotateWheels();
    action = 3;
    speed = 0;
    SetAnimBool("walking", false);
    SetAnimBool("attacking", true);
}

// Decides what follows a draw. With a living target, or a fallen one for a ballista, an arrow
// leaves 0.29 s later. An archer whose target is dead guards for 2 s with its circle closed. With
// no target at all, an archer guards where it stands and a ballista rolls back to its post, and
// the circle reopens after 1 s.
void ArcherController::ShootArrow() {
    if (health <= 0) return;
    const EnemyController* enemy = fightEnemy.Get();
    if (enemy && (enemy->health > 0 || IsBallista())) {
        CallLater("CreateArrowAndShoot", 0.29);
        return;
    }
    if (enemy) {
        // The target fell by another hand: guard here and look again in a while.
        if (mCollider) mCollider->radius = 0;
        SetAnimBool("attacking", false);
        action = 2;
        // OnTriggerExit keeps the target when a dead enemy leaves, so it has to be dropped here,
        // or OnTriggerEnter would turn away every newcomer.
        fightEnemy = {};
        CallLater("RestoreRange", 2.0);
        return;
    }
    if (IsBallista()) CallLater("CreateArrowAndShoot", 0.29);  // one last bolt where the enemy was
    if (mCollider) mCollider->radius = 0;
    SetAnimBool("attacking", false);
    if (IsBallista()) {
        GoToDestionation(PostX());
        PlayRotateSound();
    } else {
        action = 2;
    }
    CallLater("RestoreRange", 1.0);
}

// Reads range when it runs, so a range changed during the wait takes effect here.
void ArcherController::RestoreRange() {
    if (mCollider) mCollider->radius = range;
}

void ArcherController::CreateArrowAndShoot() {
    // Checked again because the unit may have died in the 0.29 s since ShootArrow.
    if (health <= 0) return;
    if (audio && shootArrow) audio->PlayOneShot(shootArrow);
    if (!arrow) return;
    const engine::Vec3 from = arrowObj ? arrowObj->Position() : Object().Position();
    // Starts 0.2 to the left of arrowObj, at its height but at the unit's own depth: an arrowObj
    // at x 5.0 gives 4.8.
    const engine::Vec3 at{from.x - 0.2f, from.y, Object().Position().z};
    const bool toTheRight = !flipLeft;
    engine::GameObject& copy = GetScene().Instantiate(*arrow, at, toTheRight ? 0 : Object().Rotation());
    Arrow* shot = copy.TryGet<Arrow>();
    if (toTheRight) {
        // Turned about the vertical axis: the picture, drawn pointing left, now points right.
        const engine::Vec2 s = copy.LocalScale();
        copy.SetLocalScale({-s.x, s.y});
    }
    if (shot) {
        shot->flip = toTheRight;
        shot->source = IsBallista() ? KillSource::Ballista : KillSource::Archer;
    }
    // Level flight, with the sign giving the side: an arrowSpeed of 8 becomes 8 to the right or -8
    // to the left.
    if (auto* body = copy.TryGet<engine::Rigidbody>())
        body->velocity = {toTheRight ? float(arrowSpeed) : -float(arrowSpeed), 0};
}

void ArcherController::CallSoldier(engine::Vec3 defPos) {
    PlayRandom(callSounds);
    Soldier::CallSoldier(defPos);
}

// Only the cry of pain, and not over a sound already playing; health is taken in Hitted2.
void ArcherController::Hitted(float d) {
    if (d <= 0) return;
    if (audio && !audio->IsPlaying()) PlayRandom(hurtSounds, true);
}

void ArcherController::Hitted2(float d) {
    if (d <= 0) return;
    if (audio && !audio->IsPlaying()) PlayRandom(hurtSounds, true);
    // The flinch shows only while walking or guarding, so it does not break into the shooting
    // animation; ReturnAnim ends it after 0.13 s.
    if (action <= 2) {
        SetAnimBool("hrt", true);
        CallLater("ReturnAnim", 0.13);
    }
    TakeDamage(d);
}

void ArcherController::ReturnAnim() { SetAnimBool("hrt", false); }

void ArcherController::TakeDamage(float d) { Soldier::TakeDamage(d); }
void ArcherController::TakeDamage2(float d) { Soldier::TakeDamage2(d); }

void ArcherController::Die() {
    CancelCall("CreateArrowAndShoot");  // a fallen archer looses nothing more
    StopRotateWheels();
    fightEnemy = {};
    Soldier::Die();  // off the registry (a ballista no longer counts), children hidden
}

// Switches off every direct child, whatever it is, without destroying any.
void ArcherController::RemoveArrows() {
    for (engine::GameObject* child : Object().Children()) child->SetActive(false);
}

// Stops the animator alone, for 4 s; action, speed and calls already pending stay as they are.
void ArcherController::Freeze() {
    if (anim) anim->speed = 0;
    CallLater("UnFreeze", 4.0);
}

void ArcherController::UnFreeze() {
    if (anim) anim->speed = 1;
}

// Needs a unit still at level 1 and archRangeLvl at exactly 3.
bool ArcherController::CanBeUpgraded() const {
    return gameController && level == 1 && gameController->archRangeLvl == 3;
}

void ArcherController::Highlight() {
    if (upgradeArrow && CanBeUpgraded()) upgradeArrow->SetActive(true);
}

void ArcherController::ReturnColor() {
    // Hidden without asking CanBeUpgraded, so the marker also goes away when the upgrade has
    // ceased to be possible since Highlight.
    if (upgradeArrow) upgradeArrow->SetActive(false);
}

void ArcherController::DieSound() {
    if (audio && !dieSounds.empty()) audio->PlayOneShot(dieSounds[0]);
}

// Shares the dieSounds list with DieSound: entry 0 is played there and entry 1 here, so the order
// of the list matters.
void ArcherController::PlayBalistaReload() {
    if (audio && dieSounds.size() > 1) audio->PlayOneShot(dieSounds[1]);
}

}  // namespace game
