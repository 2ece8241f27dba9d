#include "game/allies/FarmerController.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/gfx/Animator.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/buildings/ArcheryController.hpp"
#include "game/buildings/BarracksController.hpp"
#include "game/buildings/ObjectHealth.hpp"
#include "game/buildings/WallController.hpp"
#include "game/level/GAMEController.hpp"
#include "game/world/Facing.hpp"

namespace game {

const engine::CallTable& FarmerController::Calls() {
    static const auto table = engine::MakeCalls<FarmerController>({
        {"Repair", &FarmerController::Repair},
        {"StopRepearing", &FarmerController::StopRepearing},
        {"ResetDestionation", &FarmerController::ResetDestionation},
        {"FlipControl", &FarmerController::FlipControl},
    });
    return table;
}

void FarmerController::OnCreate() {
    if (!gameController) gameController = GetScene().FindObjectOfType<GAMEController>();
    if (!barracks) barracks = GetScene().FindObjectOfType<BarracksController>();
    if (!archery) archery = GetScene().FindObjectOfType<ArcheryController>();
    if (!anim) anim = TryGet<engine::Animator>();
    if (!rb) rb = TryGet<engine::Rigidbody>();
    if (!sp) sp = TryGet<engine::SpriteRenderer>();
    housePosition = Object().Position();
    localScale = Object().LocalScale();
    ResetDestionation();
}

void FarmerController::OnRemove() {
    // A listed villager never goes away (one on an errand has left the list first); should one be
    // removed all the same, it leaves the list here, with a warning.
    if (gameController && gameController->RemoveVillager(this))
        engine::LogWarning("villager of house " + std::to_string(fromHouse) + " removed while still listed; taken off");
}

void FarmerController::SetRepairAnim(bool on) {
    if (anim) anim->SetBool("repair", on);
}

void FarmerController::FlipControl(float x) {
    // The side of the wall the villager works from follows the way it faces.
    const bool right = FaceTowards(Object(), flipLeft, x);
    randomNum = right ? GetRandom().Range(-1.0f, -0.6f) : GetRandom().Range(0.6f, 1.0f);
}

void FarmerController::ResetDestionation() {
    const float x = GetRandom().Range(housePosition.x - WANDER_RANGE, housePosition.x + WANDER_RANGE);
    destination = {x, WALK_Y, 0};
    FlipControl(x);
}

bool FarmerController::StepTowards(engine::Vec3 target, float unitsPerSecond) {
    const engine::Vec3 at = Object().Position();
    // MoveTowards lands exactly on the target, so arrival is an exact match of x.
    const engine::Vec2 next = engine::MoveTowards(engine::Vec2{at.x, at.y}, engine::Vec2{target.x, target.y},
                                                  unitsPerSecond * float(GetTime().FixedStep()));
    Object().SetPosition(engine::Vec3{next, at.z});
    return next.x == target.x;
}

void FarmerController::OnFixedStep() {
    // Several fixed steps may run in one frame before the removal is carried out.
    if (Object().RemovalPending()) return;
    switch (goTrain) {
    case WANDERING:
        if (StepTowards(destination, speed)) ResetDestionation();
        break;
    case TO_BARRACKS:
    case TO_ARCHERY:
        if (StepTowards(goTrain == TO_BARRACKS ? baracksPos : archerysPos, ERRAND_SPEED * speed)) Arrive();
        break;
    case TO_WALL: {
        if (!objHealth) break;
        const bool there = StepTowards(wallVector, ERRAND_SPEED * speed);
        if (objHealth->isWallDamaged()) {
            if (there) {
                repairing = true;
                goTrain = REPAIRING;
                SetRepairAnim(true);
            }
        } else {
            // Mended by others while this one was on its way.
            StopRepearing();
            objHealth->repearVillagersCnt = 0;
        }
        break;
    }
    default:  // repairing: the animation's strokes do the work
        break;
    }
}

void FarmerController::Arrive() {
    const bool soldier = goTrain == TO_BARRACKS;
    GetScene().Remove(Object());
    BarracksController* b = barracks ? barracks : (gameController ? gameController->barracks : nullptr);
    ArcheryController* a = archery ? archery : (gameController ? gameController->archery : nullptr);
    if (soldier) {
        if (b) b->TrainSoldier();
        else engine::LogWarning("villager: arrived to train a soldier, but the level has no barracks");
    } else {
        if (a) a->TrainArcher();
        else engine::LogWarning("villager: arrived to train an archer, but the level has no archery range");
    }
}

void FarmerController::StartErrand(int errand, engine::Vec3 target, engine::Vec3& store) {
    SetRepairAnim(false);
    FlipControl(target.x);
    if (anim) anim->speed = 1.5f;
    store = target;
    // Only a villager at work on a wall is counted there; the count never goes below nobody.
    const bool atWall = goTrain == TO_WALL || goTrain == REPAIRING;
    if (objHealth && atWall && objHealth->repearVillagersCnt > 0) objHealth->repearVillagersCnt -= 1;
    repairing = false;
    goTrain = errand;
}

void FarmerController::GoTrainSoldier(engine::Vec3 barrackPos) { StartErrand(TO_BARRACKS, barrackPos, baracksPos); }

void FarmerController::GoTrainArcher(engine::Vec3 archeryPos) { StartErrand(TO_ARCHERY, archeryPos, archerysPos); }

void FarmerController::GoRepairWall(WallController* wall) {
    if (!wall || OnTrainingErrand() || !wall->objHealth) return;
    objHealth = wall->objHealth;
    objHealth->repearVillagersCnt += 1;
    const float wallX = wall->Object().Position().x;
    FlipControl(wallX);
    if (anim) anim->speed = 1.5f;
    // On the side it came from, half a unit per wall level times 0.6 to 1 from the wall's middle.
    wallVector = {wallX + randomNum * float(wall->level) * 0.5f, WALK_Y, 0};
    goTrain = TO_WALL;
}

void FarmerController::Repair() {
    // Strokes count only at the wall; a stroke that lands as the villager leaves does nothing.
    if (!objHealth || goTrain != REPAIRING) return;
    if (!objHealth->SetRepair()) StopRepearing();
}

void FarmerController::StopRepearing() {
    if (OnTrainingErrand()) return;  // the unit has been paid for: the walk to the building goes on
    SetRepairAnim(false);
    repairing = false;
    goTrain = WANDERING;
    ResetDestionation();
}

}  // namespace game
