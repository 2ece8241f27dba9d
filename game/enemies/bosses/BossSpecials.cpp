/*
 * Boss attacks work in two halves here. Spawners move themselves to an x position and instantiate
 * a template with a starting velocity; the spawned object then handles its own contacts, damage,
 * landing and removal through triggers and delayed calls. The other effects stay in place: the
 * magic effect pulses an animator number, the heal area keeps a list of enemies through enter and
 * exit triggers and heals it on request, and the health bar reads its boss again on each update.
 */
#include "game/enemies/bosses/BossSpecials.hpp"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.hpp"
#include "engine/gfx/Animator.hpp"
#include "engine/gfx/Particles.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "engine/physics/Colliders.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/allies/DogController.hpp"
#include "game/allies/Soldier.hpp"
#include "game/buildings/EmperorController.hpp"
#include "game/buildings/ObjectHealth.hpp"
#include "game/enemies/EnemyController.hpp"

namespace game {

// --- The damaging object -----------------------------------------------------------------------

const engine::CallTable& BossDamageObject2::Calls() {
    // CallLater names its targets by these strings, so an entry, its method and the CallLater uses
    // have to be renamed together.
    static const auto table = engine::MakeCalls<BossDamageObject2>({
        {"PlayAppearSound", &BossDamageObject2::PlayAppearSound},
        {"HitTrue", &BossDamageObject2::HitTrue},
        {"HitGround", &BossDamageObject2::HitGround},
        {"Destroy", &BossDamageObject2::Destroy},
        {"DestroyWithDelay", &BossDamageObject2::DestroyWithDelay},
    });
    return table;
}

// A body or trail assigned beforehand is kept, while the animator, audio source and sprite
// renderer are always looked up again on this object.
void BossDamageObject2::OnCreate() {
    if (!rb) rb = TryGet<engine::Rigidbody>();
    anim = TryGet<engine::Animator>();
    aud1 = TryGet<engine::AudioSource>();
    sr = TryGet<engine::SpriteRenderer>();
    if (!particle) particle = TryGet<engine::ParticleSystem>();
}

// Unless notDestoyOnStart is set, the object removes itself 2.3 s after starting, whether or not
// it has hit something. The start sound needs a second entry in sounds.
void BossDamageObject2::OnStart() {
    if (!notDestoyOnStart) CallLater("Destroy", 2.3);
    if (isRock && aud1 && sounds.size() > 1) aud1->PlayOneShot(sounds[1]);
}

// Landing by height, for levels where a falling object meets no "ground" box. Only a descending
// object without a parent counts, so an arrow stuck to its target does not land as the target
// moves. m_landed is shared with the "ground" branch of OnTriggerEnter, so whichever notices first
// schedules HitGround and the other does nothing.
void BossDamageObject2::OnFixedStep() {
    if (m_landed || !rb || rb->velocity.y >= 0 || Object().Parent()) return;
    if (Object().Position().y > groundY) return;
    m_landed = true;
    CallLater("HitGround", 0.02);
}

void BossDamageObject2::PlayAppearSound() {
    if (aud1 && !sounds.empty()) aud1->PlayOneShot(sounds[0]);
}

void BossDamageObject2::HitTrue() {
    if (anim) anim->SetBool("hit", true);
}

void BossDamageObject2::HitGround() {
    if (rb) rb->velocity = {};
    if (particle) particle->Stop();
    HitTrue();
    PlayAppearSound();
}

void BossDamageObject2::Destroy() { GetScene().Remove(Object()); }

void BossDamageObject2::DestroyWithDelay() { CallLater("Destroy", 2.5); }

void BossDamageObject2::Turn() {
    // The object is drawn the way it flies, its impact too: it keeps its facing when it strikes
    // (the turn is only counted, so that a unit turns it once).
}

// Freezes the body in place and, given a target, makes the object its child so that it travels
// along. Without a body it returns first, so a child area is never moved away from its parent.
void BossDamageObject2::Stop(engine::GameObject* stickTo) {
    if (!rb) return;
    rb->SetKinematic(true);
    if (stickTo) Object().SetParent(stickTo, true);
    rb->velocity = {};
}

// The tag of the box that was met picks the branch, and the unit itself is then searched for up
// the box's parents, or for a wall among its children. Rocks are not stopped by a hit and keep
// their damage, so one rock can hurt several targets on its way down. Other objects have their
// damage set to 0 after the first contact unless notDestoyOnStart is set.
void BossDamageObject2::OnTriggerEnter(engine::Collider& other) {
    const std::string& tag = other.Tag();
    bool contact = false;
    if (tag == "BuildingFrontBox") {
        contact = true;
        objHealth = other.Object().GetInChildren<ObjectHealth>(true);
        if (objHealth && objHealth->health > 0) {
            if (!objHealth->SetHealth(damage)) {
                GetScene().Remove(Object());
            }
            if (isRock) {
                // A rock goes on falling through what it hits, and its hit animation starts 0.3 s
                // later instead of at first touch.
                CallLater("HitTrue", 0.3);
            } else {
                // No target is passed, so the object stops at the wall without becoming its child.
                Stop(nullptr);
                if (flip) Turn();
                HitTrue();
            }
        }
    }
    if (tag == "BoxSoldier") {
        contact = true;
        if (isRock) {
            CallLater("HitTrue", 0.3);
        } else {
            // Parenting to the soldier's box also switches off the height check in OnFixedStep.
            Stop(&other.Object());
            if (flip && flipCnt == 0) {
                flipCnt = 1;
                Turn();
            }
            HitTrue();
        }
        if (Soldier* s = other.Object().GetInParents<Soldier>()) {
            s->Hitted(damage);
            if (isRock) s->TakeDamage2(damage);  // a falling rock ignores the defence
            else s->TakeDamage(damage);
            if (isIce) s->Freeze();
        }
    }
    if (tag == "BoxDog") {
        contact = true;
        if (isRock) {
            CallLater("HitTrue", 0.3);
        } else {
            // Unlike with a soldier, Stop is not called, so the object flies on past the dog.
            // flipCnt is shared with the soldier branch, which limits the turn to one across both.
            if (flip && flipCnt == 0) {
                flipCnt = 1;
                Turn();
            }
            HitTrue();
        }
        if (DogController* d = other.Object().GetInParents<DogController>()) d->TakeDamage(damage);
    }
    if (tag == "Emperor") {
        contact = true;
        if (isRock) {
            CallLater("HitTrue", 0.3);
        } else {
            Stop(&other.Object());
            if (flip) Turn();
            HitTrue();
        }
        emperor = other.Object().GetInParents<EmperorController>();
        if (emperor) {
            if (isIce) emperor->Freeze();  // frozen before the kingdom feels the blow
            emperor->MakeEmperorDamage(damage);
        }
    }
    // A flying object hurts only the first target it meets.
    if (contact && !isRock && !notDestoyOnStart) damage = 0;
    // Ground does not count as a contact, so landing leaves the damage as it was.
    if (tag == "ground" && !m_landed) {
        m_landed = true;
        CallLater("HitGround", 0.02);
    }
}

// --- The archer's volley -----------------------------------------------------------------------

const engine::CallTable& TrippleArrow::Calls() {
    static const auto table = engine::MakeCalls<TrippleArrow>({
        {"SetXPositionAndEnable", &TrippleArrow::SetXPositionAndEnable},
    });
    return table;
}

namespace {
// The velocity is set only when the copy has both a BossDamageObject2 and a body; otherwise the
// copy is still created but gets no push. A negative vy points down.
void Drop(engine::Scene& scene, const engine::Template& recipe, engine::Vec3 at, float vx, float vy) {
    engine::GameObject& o = scene.Instantiate(recipe, at, 0);
    if (auto* shot = o.TryGet<BossDamageObject2>())
        if (shot->rb) shot->rb->velocity = {vx, vy};
}
}  // namespace

// Only x changes; the spawner's own height is the height the arrows fall from. With x = 40 the
// arrows start together at 40 and, undisturbed, are at 37, 40 and 43 after one second.
void TrippleArrow::SetXPositionAndEnable(float x) {
    const engine::Vec3 p = Object().Position();
    Object().SetPosition(engine::Vec3{x, p.y, p.z});
    Object().SetActive(true);
    if (!tArrow) return;
    // The fall speed is drawn separately for each arrow, so the three need not land together.
    for (const float vx : {-3.0f, 0.0f, 3.0f}) Drop(GetScene(), *tArrow, Object().Position(), vx, float(GetRandom().Range(-14, -9)));
}

// --- The golem's rock fall ---------------------------------------------------------------------

const engine::CallTable& SnowRocksController::Calls() {
    static const auto table = engine::MakeCalls<SnowRocksController>({
        {"StartSnowRocksFalling", &SnowRocksController::StartSnowRocksFalling},
        {"SetXPositionAndEnable", &SnowRocksController::SetXPositionAndEnable},
    });
    return table;
}

// Each pass moves this object to a new absolute x before dropping a rock, so it ends up where the
// last rock began. A count of 0 drops nothing.
void SnowRocksController::StartSnowRocksFalling() {
    for (int i = 0; i < count; ++i) SetXPositionAndEnable(float(GetRandom().Range(-55, 195)));
}

// Every rock drifts left at 3 units a second, so one dropped at x = 100 that falls for 2 s comes
// down near 94.
void SnowRocksController::SetXPositionAndEnable(float x) {
    const engine::Vec3 p = Object().Position();
    Object().SetPosition(engine::Vec3{x, p.y, p.z});
    Object().SetActive(true);
    if (tArrow) Drop(GetScene(), *tArrow, Object().Position(), -3, float(GetRandom().Range(-14, -9)));
}

// --- The warlock's magic -----------------------------------------------------------------------

const engine::CallTable& WarlockMagics::Calls() {
    static const auto table = engine::MakeCalls<WarlockMagics>({
        {"ReturnMagicState", &WarlockMagics::ReturnMagicState},
    });
    return table;
}

void WarlockMagics::OnCreate() {
    if (!anim2) anim2 = TryGet<engine::Animator>();
    if (!aud2) aud2 = TryGet<engine::AudioSource>();
}

// The magic id and the animator number differ: id 1 moves the effect to posX1 and shows number 3,
// while any other id ignores posX1, stays put and shows number 1.
void WarlockMagics::CastMagic(int magicId, float posX1) {
    if (!Object().ActiveSelf()) Object().SetActive(true);
    if (magicId == 1) {
        if (aud2 && magicSounds.size() > 1) aud2->PlayOneShot(magicSounds[1]);
        const engine::Vec3 p = Object().Position();
        Object().SetPosition(engine::Vec3{posX1, p.y, p.z});
        if (anim2) anim2->SetInteger("MagicNum", 3);
    } else {
        if (aud2 && !magicSounds.empty()) aud2->PlayOneShot(magicSounds[0]);
        if (anim2) anim2->SetInteger("MagicNum", 1);
    }
    // The number is a pulse: it returns to 0 after 0.35 s, while the object itself stays active.
    CallLater("ReturnMagicState", 0.35);
}

void WarlockMagics::ReturnMagicState() {
    if (anim2) anim2->SetInteger("MagicNum", 0);
}

// --- The tree's heal area ----------------------------------------------------------------------

const engine::CallTable& HealAreaController::Calls() {
    static const auto table = engine::MakeCalls<HealAreaController>({
        {"HealEnemiesInRange", &HealAreaController::HealEnemiesInRange},
    });
    return table;
}

namespace {
// The heal area meets an enemy by its body box: "BoxEnemy", or the box units find it by.
bool EnemyBox(const std::string& tag) { return tag == "BoxEnemy" || IsEnemyTag(tag); }
}  // namespace

// The collider takes its radius from healRadius, whatever it was set to before. The tree is listed
// by hand, so its healing does not depend on its own body causing a trigger.
void HealAreaController::OnStart() {
    if (!cColl) cColl = TryGet<engine::CircleCollider>();
    if (cColl) cColl->radius = healRadius;
    if (EnemyController* tree = Object().GetInParents<EnemyController>())
        if (!Lists(tree)) enemiesInRange.push_back(tree->Object().HandleOf(*tree));
}

// Handles are compared by the enemy they currently resolve to. Pass a non-null enemy: null would
// match any entry whose enemy has been removed.
bool HealAreaController::Lists(const EnemyController* e) const {
    return std::any_of(enemiesInRange.begin(), enemiesInRange.end(),
                       [e](const engine::Handle<EnemyController>& h) { return h.Get() == e; });
}

// An enemy already dead on entering is not listed. One that dies while listed stays in the list
// and is merely skipped when healing.
void HealAreaController::OnTriggerEnter(engine::Collider& other) {
    if (!EnemyBox(other.Tag())) return;
    EnemyController* e = other.Object().GetInParents<EnemyController>();
    tempEnemy = e ? e->Object().HandleOf(*e) : engine::Handle<EnemyController>{};
    // The body of an enemy already listed (the tree's own) does not list it again.
    if (e && e->health > 0 && !Lists(e)) enemiesInRange.push_back(tempEnemy);
}

void HealAreaController::OnTriggerExit(engine::Collider& other) {
    if (!EnemyBox(other.Tag())) return;
    EnemyController* e = other.Object().GetInParents<EnemyController>();
    if (!e) return;
    // The tree never leaves its own area.
    if (e == Object().GetInParents<EnemyController>()) return;
    enemiesInRange.erase(std::remove_if(enemiesInRange.begin(), enemiesInRange.end(),
                                        [e](const engine::Handle<EnemyController>& h) { return h.Get() == e; }),
                         enemiesInRange.end());
}

void HealAreaController::HealEnemiesInRange() {
    // Entries whose enemy has been removed are dropped; the dead are not raised.
    enemiesInRange.erase(std::remove_if(enemiesInRange.begin(), enemiesInRange.end(),
                                        [](const engine::Handle<EnemyController>& h) { return !h.Get(); }),
                         enemiesInRange.end());
    for (const auto& h : enemiesInRange) {
        EnemyController* e = h.Get();
        // Healing stops at the maximum: with 40 points and a maximum of 200, health 100 becomes
        // 140 and 180 becomes 200.
        if (e && e->health > 0) e->health = std::min(e->health + healPoints, e->maxHealth);
    }
}

// --- Marker and bar ----------------------------------------------------------------------------

const engine::CallTable& FireFloorEnemy::Calls() {
    static const auto table = engine::MakeCalls<FireFloorEnemy>({});
    return table;
}

const engine::CallTable& BossHealthBar::Calls() {
    static const auto table = engine::MakeCalls<BossHealthBar>({});
    return table;
}

// The boss is looked up only here, so the bar must already be under it at this point; otherwise
// OnUpdate does nothing.
void BossHealthBar::OnCreate() { m_boss = Object().GetInParents<EnemyController>(); }

void BossHealthBar::OnUpdate() {
    if (!m_boss) return;
    // Hidden while the boss lies dead (the warlock rises again, and its bar with it).
    const bool alive = m_boss->health > 0;
    // Only the holder is hidden, because this same update has to show it again once health rises
    // above 0.
    if (holder && holder->ActiveSelf() != alive) holder->SetActive(alive);
    if (!alive) return;
    // Upright whichever way the boss faces: undo the parent's mirroring.
    const float parentX = Object().Parent() ? Object().Parent()->LocalScale().x : 1;
    const engine::Vec2 s = Object().LocalScale();
    // The sign is built from the absolute value, so repeating this each update cannot flip the bar
    // back and forth. A parent at -1 gives the bar -1, and the two cancel.
    Object().SetLocalScale({parentX < 0 ? -std::abs(s.x) : std::abs(s.x), s.y});
    if (fill) {
        // A maximum of 0 gives an empty bar instead of a division by zero. With fullScale 2,
        // health 30 of 120 is a share of 0.25 and an x scale of 0.5.
        const float share = m_boss->maxHealth > 0 ? std::clamp(m_boss->health / m_boss->maxHealth, 0.0f, 1.0f) : 0;
        fill->SetLocalScale({fullScale * share, fill->LocalScale().y});
    }
}

}  // namespace game
