/*
 * Walks a healer to a wounded unit and restores its health in timed ticks. A routine looks for
 * work and SearchAndHealWounded stores the unit's handle; from then on OnUpdate drives the job
 * through three flags. gotoSoldier runs GoToSoldier each frame, healing asks for one delayed
 * StartHeal, and startAction keeps the routine from beginning a second job. StartHeal either asks
 * for the next tick, goes back to walking or ends the job through FinishJob.
 */
#include "game/allies/HealerController.hpp"

#include <cmath>

#include "engine/audio/AudioSource.hpp"
#include "engine/gfx/Animator.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/level/GAMEController.hpp"
#include "game/world/Facing.hpp"

namespace game {

const engine::CallTable& HealerController::Calls() {
    static const auto table = engine::MakeCalls<HealerController>({
        {"StartHeal", &HealerController::StartHeal},
        {"PlayHealSound", &HealerController::PlayHealSound},
        {"SearchAndHealWounded", &HealerController::SearchAndHealWounded},
    });
    return table;
}

void HealerController::OnCreate() {
    if (!gamecontroller) gamecontroller = GetScene().FindObjectOfType<GAMEController>();
    if (!sp) sp = TryGet<engine::SpriteRenderer>();
    if (!aud1) aud1 = TryGet<engine::AudioSource>();
    if (!anim) anim = TryGet<engine::Animator>();
    localScale = Object().LocalScale();
}

void HealerController::OnStart() { StartRoutine(WaitAndCheckWounded()); }

engine::Routine HealerController::WaitAndCheckWounded() {
    for (;;) {
        // The wait comes first, so the first look is a full period after the start. A look that
        // falls during a job is skipped, not caught up: a job done 3 seconds after it leaves the
        // healer idle for 7 more.
        co_await engine::WaitSeconds(SEARCH_PERIOD);
        if (!startAction) SearchAndHealWounded();
    }
}

engine::Routine HealerController::MyCoroutine() {
    isCoroutineStarted = true;
    co_await engine::WaitSeconds(8);
    SearchAndHealWounded();
}

void HealerController::SetAnim(bool walking, bool healingAnim) {
    if (!anim) return;
    anim->SetBool("walking", walking);
    anim->SetBool("healing", healingAnim);
}

float HealerController::DistanceTo(const Soldier& unit) const {
    return std::abs(unit.Object().Position().x - Object().Position().x);
}

void HealerController::FlipControl(float x) { FaceTowards(Object(), flipLeft, x); }

void HealerController::SearchAndHealWounded() {
    startAction = true;
    Soldier* wounded = gamecontroller ? gamecontroller->SearchWoundedSoldier() : nullptr;
    if (!wounded) {
        soldier = {};
        startAction = false;
        return;
    }
    soldier = wounded->Object().HandleOf(*wounded);
    FlipControl(wounded->Object().Position().x);
    gotoSoldier = true;
    SetAnim(true, false);
}

void HealerController::OnUpdate() {
    step = speed * float(GetTime().FrameTime());
    if (gotoSoldier) GoToSoldier();
    // Tested after GoToSoldier, so arrival schedules the first tick in the same frame. Clearing
    // the flag keeps later frames from scheduling more while that tick is pending.
    if (healing) {
        // StartHeal sets the flag again while the job goes on: one tick every healRate seconds.
        healing = false;
        CallLater("StartHeal", healRate);
    }
}

void HealerController::GoToSoldier() {
    Soldier* unit = soldier.Get();
    if (!unit) {
        healing = false;
        startAction = false;
        gotoSoldier = false;
        SetAnim(false, false);
        return;
    }
    const engine::Vec3 at = Object().Position();
    const float unitX = unit->Object().Position().x;
    const engine::Vec2 next = engine::MoveTowards(engine::Vec2{at.x, at.y}, engine::Vec2{unitX, HEIGHT_Y}, step);
    Object().SetPosition(engine::Vec3{next, at.z});
    // A unit 1.0 away passes with a draw of 1.2 and fails with 0.9. Walking on brings the distance
    // to a standing unit under REACH_MIN, where the draw no longer matters.
    const float reach = GetRandom().Range(REACH_MIN, REACH_MAX);
    if (DistanceTo(*unit) >= reach) {
        FlipControl(unitX);
        SetAnim(true, false);
        healing = false;
        return;
    }
    if (unit->action == 2 || unit->action == 3) {
        gotoSoldier = false;
        healing = true;
        SetAnim(false, true);
        return;
    }
    FlipControl(unitX);  // within reach, but the unit is on the move: follow without healing
}

void HealerController::StartHeal() {
    Soldier* unit = soldier.Get();
    if (unit && DistanceTo(*unit) < GetRandom().Range(REACH_MIN, REACH_MAX)) {
        healing = true;
        if (unit->health > 0) {
            // With maxHealth 10 and heal 0.68, a unit at 9 goes to 9.68 and the job goes on; the
            // next tick would give 10.36, so health is set to 10 and the job ends. A dead unit
            // skips this and ends the job unhealed.
            const float healed = unit->health + heal;
            if (healed < unit->maxHealth) {
                unit->health = healed;
                return;
            }
            unit->health = unit->maxHealth;
        }
        FinishJob();
        return;
    }
    // Gone, or walked off: follow it again (a gone unit ends the job in GoToSoldier).
    gotoSoldier = true;
    SetAnim(true, false);
    healing = false;
}

void HealerController::FinishJob() {
    healing = false;
    startAction = false;
    SetAnim(false, false);
    // The draw is 1 or 2. With only two clips loaded, a 2 fails the size test and nothing is
    // played.
    randomNum = GetRandom().Range(1, 3);
    if (aud1 && randomNum < int(sounds.size()) && sounds[size_t(randomNum)]) aud1->PlayOneShot(sounds[size_t(randomNum)]);
}

void HealerController::PlayHealSound() {
    if (aud1 && !sounds.empty() && sounds[0]) aud1->PlayOneShot(sounds[0]);
}

}  // namespace game
