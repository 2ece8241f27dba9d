/*
 * Applies the mill's level from its table and keeps the sails in step with the building. SetMill
 * copies the row, passes the hit point bonus on for a newly finished level, updates the picture,
 * and ends with FinishApply and ShowFan. OnUpdate only takes the sails down; ShowFan is what puts
 * them up.
 */
#include "game/buildings/MillController.hpp"

#include "engine/core/Log.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "game/buildings/BuildingsSign.hpp"
#include "game/level/GAMEController.hpp"

namespace game {

const engine::CallTable& MillController::Calls() {
    static const auto table = engine::MakeCalls<MillController>(Building::Calls(), {});
    return table;
}

MillController::MillController() {
    //      level cost hpBonus buildTime upgrading srpiteNum
    mills = {{0, 0, 0.0f, 6, false, 0},
             {1, 8, 0.1f, 6, false, 1},
             {2, 10, 0.1f, 7, false, 2},
             {3, 12, 0.1f, 8, false, 3}};
    mill = mills[0];
    cost = mill.cost;
    buildTime = mill.buildTime;
}

void MillController::OnCreate() {
    Building::OnCreate();
    SetSignText();
    ShowFan();
}

// The sails come down when the scaffold goes up, and turn again once the new level stands.
void MillController::OnUpdate() {
    if (fan && upgrading && fan->ActiveSelf()) fan->SetActive(false);
}

void MillController::ShowFan() {
    if (!fan) return;
    if (level > 0 && !upgrading) {
        // Only the height changes; x and z stay. A level without an entry in fanHeights puts the
        // hub at 0.
        const float hub = level < int(fanHeights.size()) ? fanHeights[size_t(level)] : 0;
        const engine::Vec3 p = fan->LocalPosition();
        fan->SetLocalPosition({p.x, hub, p.z});
        fan->SetActive(true);
    } else {
        fan->SetActive(false);
    }
}

void MillController::SetMill(int lvl, bool startGame) {
    if (lvl < 0 || lvl > TopLevel()) {
        engine::LogWarning("mill: no level " + std::to_string(lvl) + "; level kept at " +
                           std::to_string(level));
        return;
    }
    level = lvl;
    mill = mills[size_t(lvl)];
    cost = mill.cost;
    bonusHP = mill.hpBonus;
    // A restore sets bonusHP but neither passes it on nor plays the sound. Each finished level
    // passes its own row's 0.1, not a running sum.
    if (!startGame) {
        if (gameController) gameController->SetMoreSoldierHP(bonusHP);
        PlaySound(3);
    }
    if (spriteRenderer && mill.srpiteNum < int(millSprites.size()))
        spriteRenderer->sprite = millSprites[size_t(mill.srpiteNum)];
    if (shadows) shadows->ShowShadow(lvl);
    FinishApply(lvl, mill.buildTime, startGame);
    // Comes last because it reads both level and upgrading, the latter as FinishApply leaves it.
    ShowFan();
}

}  // namespace game
