/*
 * Runs an enemy from creation to removal. The fixed step walks it towards the emperor while `hit`
 * is 0; contacts of the reach circle set `hit` to the kind of opponent, and MakeDamage branches on
 * that value to strike, go on or end the fight through delayed calls. Damage from floors, arrows
 * and other sources comes together in Wound, and a killing blow leads on to KillEnemy. `m_blow`
 * holds the source during a blow, so it must be set before the damage is dealt.
 */
#include "game/enemies/EnemyController.hpp"

#include "engine/audio/AudioSource.hpp"
#include "engine/gfx/Animator.hpp"
#include "engine/gfx/Particles.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "engine/physics/Colliders.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/allies/Arrow.hpp"
#include "game/allies/DogController.hpp"
#include "game/allies/Soldier.hpp"
#include "game/buildings/EmperorController.hpp"
#include "game/buildings/ObjectHealth.hpp"
#include "game/level/DifficultyController.hpp"
#include "game/level/GAMEController.hpp"
#include "game/waves/WaveController.hpp"
#include "game/world/Facing.hpp"
#include "game/world/RandomSound.hpp"

namespace game {

// CallLater finds methods by these names, so a renamed entry must be changed at its callers too.
const engine::CallTable& EnemyController::Calls() {
    static const auto table = engine::MakeCalls<EnemyController>({
        {"MakeDamage", &EnemyController::MakeDamage},
        {"DropCoin", &EnemyController::DropCoin},
        {"CheckAndAttack", &EnemyController::CheckAndAttack},
        {"CheckAndAttack2", &EnemyController::CheckAndAttack2},
        {"MakeDamageEmperor", &EnemyController::MakeDamageEmperor},
        {"StopHit", &EnemyController::StopHit},
        {"RestoreRange", &EnemyController::RestoreRange},
        {"ReturnColor2", &EnemyController::ReturnColor2},
        {"RemoveEnemy", &EnemyController::RemoveEnemy},
        {"HealEnemy", &EnemyController::HealEnemy},
        {"KillEnemy", &EnemyController::KillEnemy},
    });
    return table;
}

void EnemyController::OnCreate() {
    gameController = GetScene().FindObjectOfType<GAMEController>();
    waveC = GetScene().FindObjectOfType<WaveController>();
    anim = TryGet<engine::Animator>();
    SetAnim("moving", true);
    rb = TryGet<engine::Rigidbody>();
    sp = TryGet<engine::SpriteRenderer>();
    greenBlood = TryGet<engine::ParticleSystem>();
    aud = TryGet<engine::AudioSource>();
    mCollider = TryGet<engine::CircleCollider>();
    const int difficulty = gameController ? gameController->difficulty : 0;
    // Health and its cap grow by the same factor, so an enemy that starts full stays full and
    // HealEnemy can bring it back to the scaled value. The fields are multiplied in place, so
    // running this twice would scale them twice.
    health *= DifficultyController::HealthFactor(difficulty);
    maxHealth *= DifficultyController::HealthFactor(difficulty);
    damage *= DifficultyController::DamageFactor(difficulty);
    emperorPos = {EMPEROR_X, Object().Position().y, 0};
    // The undisturbed walking speed. Slowdowns and fights change `speed`, and ReturnColor2 and
    // StopHitting rebuild it from this copy.
    mspeed = speed;
    if (mCollider) mCollider->radius = range;
    FlipControl(EMPEROR_X);
}

void EnemyController::OnStart() {
    const engine::Vec3 p = Object().Position();
    Object().SetPosition(engine::Vec3{p.x, YPos, p.z});
    // The goal has the same height as the position set above, so the walk is a level line along x.
    empPos = {EMPEROR_X, YPos};
}

void EnemyController::SetAnim(const char* name, bool value) {
    if (anim) anim->SetBool(name, value);
}

void EnemyController::PlayRandom(const std::vector<const engine::AudioClip*>& clips) {
    PlayOneOf(aud, clips, GetRandom());
}

void EnemyController::SetTint(engine::Color c) {
    if (sp) sp->color = c;
}

void EnemyController::FlipControl(float x) { FaceTowards(Object(), flipLeft, x); }

void EnemyController::OnFixedStep() {
    if (hit == 0 && rb) {
        // Distance for one step: at speed 1 and a fixed step of 0.02 s the enemy moves 0.02 units.
        // A speed of 0 holds it in place even when `hit` is 0, which the end of a fight relies on.
        const float step = speed * float(GetTime().FixedStep());
        rb->MovePosition(engine::MoveTowards(rb->Position(), empPos, step));
    }
    const double now = GetTime().GameTime();
    // Poison comes first and shares the clock with fire: on both floors only poison ticks.
    if (poisoned && now > lastShot + 1.1) {
        // The damage comes before the clock is reset, but both happen in this pass, so the fire
        // test below fails until another 1.1 s have gone by. The clock is not reset on entering a
        // floor, so the first tick can come at once.
        TakeDamage(GetRandom().Range(1.3f, 1.5f), KillSource::Other);
        lastShot = now;
    }
    if (onfire && now > lastShot + 1.1) {
        TakeDamage(GetRandom().Range(1.1f, 2.0f), KillSource::Other);
        lastShot = now;
    }
}

// Decides whom the enemy fights. A held soldier keeps out other soldiers and the dog, but a held
// dog does not keep out a soldier, who then takes over the fight by setting `hit` to 2.
void EnemyController::OnTriggerEnter(engine::Collider& other) {
    const std::string& tag = other.Tag();
    if (tag == "BoxSoldier" && !fightSoldier.Get()) {
        if (Soldier* s = other.Object().GetInParents<Soldier>()) {
            // A soldier already down is still held, so that no other is engaged until it is gone.
            fightSoldier = s->Object().HandleOf(*s);
            if (s->health > 0) {
                FlipControl(s->Object().Position().x);
                speed = 0;
                SetAnim("moving", false);
                SetAnim("hit", true);
                hit = 2;
            }
        }
    }
    if (tag == "BoxDog" && !fightSoldier.Get()) {
        if (DogController* d = other.Object().GetInParents<DogController>()) {
            fightDog = d->Object().HandleOf(*d);
            if (!d->dead && d->health > 0) {
                FlipControl(d->Object().Position().x);
                speed = 0;
                SetAnim("moving", false);
                SetAnim("hit", true);
                hit = 4;
            }
        }
    }
    if (tag == "BuildingFrontBox") {
        objHealth = other.Object().GetInChildren<ObjectHealth>(true);
        // A wall with no hit points left does not stop the enemy.
        if (objHealth && objHealth->health > 0) {
            speed = 0;
            SetAnim("moving", false);
            SetAnim("hit", true);
            hit = 1;
        }
    }
    // Speed is left alone here; the enemy stops because the fixed step moves it only while `hit`
    // is 0.
    if (tag == "Emperor") {
        emperor = other.Object().GetInParents<EmperorController>();
        SetAnim("moving", false);
        SetAnim("hit", true);
        hit = 3;
    }
}

void EnemyController::OnTriggerExit(engine::Collider& other) {
    if (other.Tag() == "BuildingFront") hit = 0;
}

// The body box does not change with the fights: the floors are entered and left once each, and
// a projectile that crosses the reach circle too is answered here only.
void EnemyController::BodyEnter(engine::Collider& other) {
    const std::string& tag = other.Tag();
    if (tag == "FireFloor") ColorOrange();
    if (tag == "IceFloor") ColorBlue();
    if (tag == "PoisonFloor") ColorGreen();
    if (tag == "Arrow") ArrowHit(other);
    if (tag == "ArrowRainDamage" && health > 0) {
        const int level = gameController ? gameController->arrowRainUnlocked : 0;
        // The bounds rise with the unlocked level: 7 and 12 at level 0, 9 and 14 at level 2.
        randomRainDamage = GetRandom().Range(level + 7, level + 12);
        TakeDamage(float(randomRainDamage), KillSource::ArrowRain);
    }
}

void EnemyController::BodyExit(engine::Collider& other) {
    const std::string& tag = other.Tag();
    if (tag == "IceFloor" || tag == "PoisonFloor" || tag == "FireFloor") {
        poisoned = onfire = freezed = false;
        ReturnColor();
    }
}

// `pierceEnemies` selects the behaviour: at 0 or less the arrow sticks and is spent, above 1000 it
// wounds and flies on.
void EnemyController::ArrowHit(engine::Collider& arrowCollider) {
    Arrow* arrow = arrowCollider.Object().GetInParents<Arrow>();
    if (!arrow) return;
    const float dmg = arrow->damage;
    // A spear is credited to the hero whatever source it carries.
    const KillSource source = arrow->isSpear ? KillSource::Hero : arrow->source;
    if (arrow->pierceEnemies <= 0) {
        Hitted(dmg);
        // A dead enemy does not catch the arrow, which keeps its flight and its damage.
        if (!Alive()) return;
        engine::GameObject& a = arrow->Object();
        // Physics must let go of the arrow before it becomes a child, or its own velocity would
        // pull it off the enemy.
        if (arrow->rb) {
            arrow->rb->SetKinematic(true);
            arrow->rb->velocity = {};
        }
        if (arrow->hasHitAnimation) arrow->PlayHitAnimation();
        // It sticks: pushed in a little along its flight and carried by the enemy from now on.
        const float along = arrow->flip ? 0.25f : -0.25f;
        const engine::Vec3 p = a.Position();
        a.SetPosition(engine::Vec3{p.x + along, p.y, p.z});
        a.SetParent(&Object(), true);
        // The arrow is already a child at this point, so if this blow kills, RemoveArrows hides it
        // with the others. The source is set by hand because the two overloads below do not take
        // one; being virtual, they let a subclass treat spears differently.
        m_blow = source;
        if (arrow->isSpear) TakeDamage(dmg, true);
        else TakeDamage(dmg);
        m_blow = KillSource::Other;
        // A spent arrow must not wound again while it waits to be destroyed.
        arrow->damage = 0;
        arrow->DestroyWithDelay();
    } else if (arrow->pierceEnemies > 1000) {
        Hitted(dmg);
        if (arrow->hasHitAnimation) arrow->PlayHitAnimation();
        // Counts down towards 1000: an arrow starting at 1003 wounds at 1003, 1002 and 1001, and
        // then no longer passes the test above.
        arrow->pierceEnemies -= 1;
        TakeDamage(dmg, source);
    }
}

// The flinch without the wound: a sound and a short slowdown, while health is taken elsewhere.
// Quick hits compound, from 1 to 0.4 to 0.16, but ReturnColor2 restores the speed from `mspeed`,
// so no error builds up.
void EnemyController::Hitted(float admg) {
    if (admg <= 0) return;
    if (aud && !aud->IsPlaying()) PlayRandom(hurtSounds);
    speed *= 0.4f;
    CallLater("ReturnColor2", 0.3);
}

void EnemyController::ReturnColor2() {
    // Speed 0 means the enemy is held by a fight or dead, and a late recovery from a flinch must
    // not set it walking.
    if (speed != 0) {
        if (freezed) {
            speed = mspeed * 0.7f;
            SetTint({0.3289f, 0.7459f, 0.9056f, 1});
        } else {
            speed = mspeed;
        }
    }
    // On a floor the tint stays, since it shows the effect still at work.
    if (!freezed && !poisoned && !onfire) SetTint({1, 1, 1, 1});
}

void EnemyController::ColorOrange() {
    SetTint({0.756f, 0.584f, 0.29f, 1});
    onfire = true;
}
void EnemyController::ColorBlue() {
    SetTint({0.3289f, 0.7459f, 0.9056f, 1});
    freezed = true;
    speed *= 0.7f;
}
void EnemyController::ColorGreen() {
    SetTint({0.4198f, 0.6037f, 0.2705f, 1});
    poisoned = true;
}
void EnemyController::ReturnColor() { SetTint({1, 1, 1, 1}); }

bool EnemyController::Wound(float dmg, int bloodBurst) {
    if (health <= 0) return false;  // a dead enemy takes nothing, so it dies and counts off once
    // The comparison is strict, so a blow equal to the remaining health kills: 12 - 8 leaves 4,
    // while 12 - 12 is a death.
    if (health - dmg > 0) {
        health -= dmg;
        return false;
    }
    health = 0;
    // Blows already queued by CallLater read `damage` when they land, so they now deal 0.
    damage = 0;
    speed = 0;
    if (greenBlood) {
        greenBlood->Emit(bloodBurst);
        greenBlood->Play();
    }
    return true;
}

// Wound returns true for the killing blow alone, so everything after it runs on the death and not
// on later hits.
void EnemyController::TakeDamage(float dmg) {
    if (!Wound(dmg, 24)) return;
    RemoveArrows();
    KillEnemy();
}

void EnemyController::TakeDamage(float dmg, bool /*isSpear*/) { TakeDamage(dmg); }

void EnemyController::TakeDamage(float dmg, KillSource source) {
    m_blow = source;
    TakeDamage(dmg);
    // Reset at once, or a later blow without a source would be credited to this one.
    m_blow = KillSource::Other;
}

void EnemyController::HealEnemy(float healHP) {
    // Healing cannot revive the dead and stops at the cap: 18 + 5 with a maximum of 20 gives 20.
    if (health > 0) health = std::min(health + healHP, maxHealth);
}

// Switches off every child, so the body box, which sits on a child, goes too and the corpse can no
// longer be found or hit through it.
void EnemyController::RemoveArrows() {
    // Whatever hangs on the enemy (stuck arrows and spears) goes with it.
    for (engine::GameObject* child : Object().Children()) child->SetActive(false);
}

void EnemyController::KillEnemy() {
    if (m_killed) return;  // a second death would count the enemy off again and end the wave early
    m_killed = true;
    // Needed for callers that come here directly without Wound, so that Alive() is false from now
    // on.
    health = 0;
    // The one place an enemy dies: the tally credits whoever struck the killing blow.
    if (gameController) gameController->kills.Count(m_blow);
    PlayRandom(dieSounds);
    SetAnim("hurt", true);
    // The delay leaves the death animation and sound time to play; the object stays in the scene
    // until then.
    CallLater("RemoveEnemy", 1.3);
    if (waveC) waveC->Invoke("DestroyEnemy");  // the wave counts this enemy as gone
}

// On an enemy already killed this changes nothing, as KillEnemy returns before the tally.
void EnemyController::KillEnemyBy(KillSource source) {
    m_blow = source;
    KillEnemy();
    m_blow = KillSource::Other;
}

void EnemyController::RemoveEnemy() { GetScene().Remove(Object()); }

void EnemyController::DropCoin() {
    if (!coin) return;
    const engine::Vec3 p = Object().Position();
    GetScene().Instantiate(*coin, engine::Vec3{p.x, p.y + 0.22f, p.z}, Object().Rotation());
}

void EnemyController::MakeDamage() {
    if (!Alive()) return;  // a blow event that comes with the fall is not a blow
    if (hit == 1) {
        // A false answer from the wall ends the attack, and the enemy turns back to its walk.
        if (!objHealth || !objHealth->SetHealth(damage)) {
            hit = 0;
            StopHitting();
        }
    } else if (hit == 2) {
        Soldier* s = fightSoldier.Get();
        // Forecasts the blow with the soldier's defense counted in. Health 10, damage 4 and
        // defense 1 leave 7, so an ordinary blow follows after hitRate; health 3 would leave 0,
        // which takes the killing branch below.
        if (s && s->health > 0 && s->health - damage + s->defense > 0) {
            CallLater("CheckAndAttack", hitRate);
        } else if (s && s->health > 0) {
            // With radius 0 the circle meets nobody during the pause; RestoreRange widens it
            // again, so whoever stands near is met afresh.
            if (mCollider) mCollider->radius = 0;
            Victory();
            CheckAndAttack();  // the killing blow lands now
            // Cleared after the blow, because CheckAndAttack finds its target through this handle.
            fightSoldier = {};
            EndFight(2.0);
        } else {
            // The soldier is gone or was felled by someone else, so there is no blow or victory
            // sound, and the pause is shorter.
            if (mCollider) mCollider->radius = 0;
            EndFight(1.7);
        }
    } else if (hit == 4) {
        DogController* d = fightDog.Get();
        // The same forecast as for a soldier, but without defense: a dog with health 2 facing
        // damage 2 takes the killing branch.
        if (d && !d->dead && d->health > 0 && d->health - damage > 0) {
            CallLater("CheckAndAttack2", hitRate);
        } else if (d && !d->dead && d->health > 0) {
            if (mCollider) mCollider->radius = 0;
            Victory();
            CheckAndAttack2();
            fightDog = {};
            EndFight(2.0);
        } else {
            if (mCollider) mCollider->radius = 0;
            EndFight(1.7);
        }
    } else {
        // Also reached when `hit` is 0; the delayed call then does nothing unless an emperor has
        // been met.
        CallLater("MakeDamageEmperor", hitRate);
    }
}

// Ends a fight in two stages. After 0.3 s StopHit clears `hit`, but speed is still 0, so the enemy
// stands until RestoreRange sends it on. The delay must therefore be longer than 0.3 s.
void EnemyController::EndFight(double restoreDelay) {
    CallLater("StopHit", 0.3);
    CallLater("RestoreRange", restoreDelay);
}

void EnemyController::CheckAndAttack() {
    PlayRandom(fightSounds);
    // The target is looked up again when the blow lands, since it may have vanished during the
    // delay.
    if (Soldier* s = fightSoldier.Get()) s->TakeDamage(damage);
}

void EnemyController::CheckAndAttack2() {
    // The dog's own blow sound is entry 12; a shorter list falls back to any fight sound.
    if (aud && fightSounds.size() > 12) aud->PlayOneShot(fightSounds[12]);
    else PlayRandom(fightSounds);
    if (DogController* d = fightDog.Get()) d->TakeDamage(damage);
}

void EnemyController::MakeDamageEmperor() {
    if (emperor) emperor->MakeEmperorDamage(damage);
}

void EnemyController::Victory() { PlayRandom(victorySounds); }

void EnemyController::StopHit() {
    SetAnim("hit", false);
    hit = 0;
}

void EnemyController::StopHitting() {
    // An enemy can die between EndFight and its delayed RestoreRange; without this check the
    // corpse would start walking.
    if (!Alive()) return;
    FlipControl(EMPEROR_X);
    speed = mspeed;
    SetAnim("moving", true);
    SetAnim("hit", false);
}

void EnemyController::RestoreRange() {
    StopHitting();
    if (mCollider) mCollider->radius = range;
}

}  // namespace game
