/*
 * Moves a unit, takes its damage and removes it when it dies. The action field steers OnFixedStep:
 * 0 wanders from one random point to the next, 1 walks to a given destination and then guards, 2
 * guards, and other values leave the step idle. Fatal damage goes to Die, which passes to
 * KillSoldier and, after a delay, RemoveSoldier. The unit leaves the level controller's lists
 * through LeaveRegistries, which several of these paths call and where a repeated call does
 * nothing.
 */
#include "game/allies/Soldier.hpp"

#include "engine/core/Log.hpp"
#include "engine/gfx/Animator.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/level/GAMEController.hpp"
#include "game/world/Facing.hpp"

namespace game {

const engine::CallTable& Soldier::Calls() {
    // A pointer to a virtual method still calls the override of the actual unit, so those rows
    // serve the derived classes too.
    static const auto table = engine::MakeCalls<Soldier>({
        {"KillSoldier", &Soldier::KillSoldier},
        {"SetPreviousSpeed", &Soldier::SetPreviousSpeed},
        {"ResetDestionation", &Soldier::ResetDestionation},
        {"RemoveSoldier", &Soldier::RemoveSoldier},
        {"Attacking", &Soldier::Attacking},
        {"MakeDamage", &Soldier::MakeDamage},
        {"ReturnColor", &Soldier::ReturnColor},
        {"Highlight", &Soldier::Highlight},
        {"Freeze", &Soldier::Freeze},
        {"UnFreeze", &Soldier::UnFreeze},
        {"StopRotateWheels", &Soldier::StopRotateWheels},
    });
    return table;
}

void Soldier::SetAnimBool(const char* name, bool value) {
    if (anim) anim->SetBool(name, value);
}

void Soldier::FlipControl(float x) { FaceTowards(Object(), flipLeft, x); }

void Soldier::ResetDestionation() {
    destination = {GetRandom().Range(44.0f, 92.0f), Object().Position().y, 0};
    FlipControl(destination.x);
}

void Soldier::GoToDestionation2(float destX) {
    destination = {destX, Object().Position().y, 0};
    FlipControl(destX);
}

void Soldier::BeginWalking() {
    if (action == 2) return;
    SetAnimBool("walking", true);
    // An x of 0 stands for no destination yet; one set earlier is kept.
    if (destination.x == 0) ResetDestionation();
}

void Soldier::OnFixedStep() {
    if (action == 2) {
        if (level == 3) StopRotateWheels();
        return;
    }
    if (action != 0 && action != 1) return;  // fighting (3), or being replaced by its upgrade (-1)
    const float x = Object().Position().x;
    if (action == 1) {
        if (level == 3) RotateWheels();
        if (x == destination.x) {
            if (typeId != 7) {
                // Bands before the emperor: nobody stands in front of him.
                float moved = destination.x;
                const float d = destination.x;
                if (typeId == 2) {
                    if (d > 68.9f && d < 71.75f) moved = GetRandom().Range(67.4f, 68.9f);
                    else if (d > 71.75f && d < 74.7f) moved = GetRandom().Range(74.7f, 76.2f);
                } else if (typeId == 1) {
                    // A destination of 70 is redrawn between 66.4 and 67.4. The unit walks there
                    // and arrives a second time, now outside the band, so it takes up its guard.
                    if (d > 68.9f && d < 71.75f) moved = GetRandom().Range(66.4f, 67.4f);
                    else if (d > 71.75f && d < 74.7f) moved = GetRandom().Range(76.2f, 77.2f);
                } else {
                    return;
                }
                if (moved != d) {
                    destination.x = moved;
                    FlipControl(moved);
                    return;
                }
            }
            // Ends the 2.3-fold pace that CallSoldier sets.
            speed = rSpeed;
            SetAnimBool("walking", false);
            SetDefendingPosition(destination.x);
            return;
        }
    } else if (action == 0 && x == destination.x) {
        ResetDestionation();
        return;
    }
    if (!rb) return;
    // MoveTowards lands exactly on the target, so arrival is an exact match.
    const engine::Vec2 at = rb->Position();
    rb->MovePosition(engine::MoveTowards(at, {destination.x, at.y}, speed * float(GetTime().FixedStep())));
}

void Soldier::SetDefendingPosition(float posX) {
    action = 2;
    if (posX <= MIDDLE_X) {
        sector = 1;
        // The values -500 and 500 lie far outside the positions used here, so the unit faces away
        // from the middle wherever it stands.
        FlipControl(-500);
    } else {
        sector = 2;
        FlipControl(500);
    }
}

float Soldier::PostOutsideWalls(float x, engine::Random& random) {
    if (x < 71.5f) {
        // A post inside a wall moves to the side nearer the middle: -45 becomes a point from -44
        // to -43.5, and 180 one from 179 to 179.5.
        if (x >= -45.55f && x <= -44.03f) return random.Range(-44.0f, -43.5f);
        if (x >= 28.66f && x <= 30.31f) return random.Range(30.5f, 31.0f);
    } else {
        if (x >= 101.995f && x <= 103.462f) return random.Range(101.5f, 102.0f);
        if (x >= 179.49f && x <= 180.93f) return random.Range(179.0f, 179.5f);
    }
    return x;
}

void Soldier::CallSoldier(engine::Vec3 defPos) {
    destination = defPos;
    speed = rSpeed * 2.3f;
    destination.x = PostOutsideWalls(defPos.x, GetRandom());
    action = 1;
    if (anim) anim->speed = 1.5f;
    SetAnimBool("walking", true);
    FlipControl(destination.x);
}

void Soldier::SetPreviousAction(int act) {
    action = act;
    // The new action holds at once, but the normal speed returns only a second later.
    CallLater("SetPreviousSpeed", 1.0);
}

void Soldier::SetPreviousSpeed() { speed = rSpeed; }

void Soldier::TakeDamage(float dmg) {
    if (health <= 0) return;
    // With health 10 and defense 2, a blow of 5 leaves 7, a blow of 1 takes nothing and a blow of
    // 12 kills.
    if (health - dmg + defense > 0) {
        // A defence above the blow makes it harmless; it never heals.
        health -= std::max(0.0f, dmg - defense);
        return;
    }
    Die();
}

void Soldier::TakeDamage2(float dmg) {
    if (health <= 0) return;
    // Defense plays no part here: at health 10 a blow of 5 leaves 5 whatever the armour.
    if (health - dmg > 0) {
        health -= dmg;
        return;
    }
    Die();
}

void Soldier::Die() {
    // Zero health makes further damage calls return at once while the body waits to be removed.
    health = 0;
    damage = 0;
    speed = 0;
    LeaveRegistries();  // at once: the counters drop and no search finds the dying unit
    for (engine::GameObject* child : Object().Children()) child->SetActive(false);
    KillSoldier();
}

void Soldier::KillSoldier() {
    health = 0;
    LeaveRegistries();  // also when the death comes by name, not through Die
    SetAnimBool("hurt", true);
    CallLater("RemoveSoldier", 1.3);
}

bool Soldier::LeaveRegistries() {
    GAMEController* gc = m_listedBy.Get();
    // Cleared before RemoveUnit, so a later call finds no controller and returns false. That lets
    // Die and KillSoldier both call this, and keeps OnRemove from warning after an ordinary death.
    m_listedBy = {};
    return gc && gc->RemoveUnit(this);
}

void Soldier::OnRemove() {
    if (LeaveRegistries())
        engine::LogWarning("unit " + Object().Name() + " (level " + std::to_string(level) +
                           ") removed while still listed; taken off its registry");
}

void Soldier::RemoveSoldier() { GetScene().Remove(Object()); }

}  // namespace game
