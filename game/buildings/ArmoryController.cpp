/*
 * Takes the armory from the empty plot to level 3 and hands a newly built level's defence bonus to
 * the level controller. The constructor fills the level table and starts on row 0. Building then
 * runs the price check, the construction and the sign, and comes back through ApplyLevel to
 * SetArmory. OnStart takes the same step for a restored game, with startGame true.
 */
#include "game/buildings/ArmoryController.hpp"

#include "engine/core/Log.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "game/buildings/BuildingsSign.hpp"
#include "game/level/GAMEController.hpp"

namespace game {

const engine::CallTable& ArmoryController::Calls() {
    static const auto table = engine::MakeCalls<ArmoryController>(Building::Calls(), {});
    return table;
}

ArmoryController::ArmoryController() {
    //          level cost def buildTime upgrading srpiteNum smokeX smokeY
    armories = {{0, 0, 0.0f, 5, false, 0, 88.92f, 3.1f},
                {1, 8, 0.1f, 5, false, 1, 88.92f, 3.1f},
                {2, 10, 0.1f, 6, false, 2, 88.92f, 5.2f},
                {3, 12, 0.1f, 7, false, 3, 90.1f, 5.2f}};
    armory = armories[0];
    cost = armory.cost;
    buildTime = armory.buildTime;
}

void ArmoryController::OnCreate() {
    Building::OnCreate();
    SetSignText();
    if (smoke && level == 0) smoke->SetActive(false);
}

void ArmoryController::OnStart() {
    // Level 0 needs no restoring, because the constructor already stands on row 0. Passing true
    // skips the bonus and the sounds of a finished construction.
    if (gameController && gameController->armoryLvl > 0 && gameController->armoryLvl != level)
        SetArmory(gameController->armoryLvl, true);
}

void ArmoryController::SetArmory(int lvl, bool startGame) {
    // A level outside 0 to 3 changes nothing, which keeps the table index below in range.
    if (lvl < 0 || lvl > TopLevel()) {
        engine::LogWarning("armory: no level " + std::to_string(lvl) + "; level kept at " + std::to_string(level));
        return;
    }
    level = lvl;
    armory = armories[size_t(lvl)];
    cost = armory.cost;
    if (smoke && lvl > 0) {
        // Only x and y follow the level: going from 1 to 2 lifts the smoke from 3.1 to 5.2, while
        // its z stays.
        const engine::Vec3 at = smoke->Position();
        smoke->SetPosition(engine::Vec3{armory.smokeX, armory.smokeY, at.z});
        smoke->SetActive(true);
    }
    soldiersDefenseBonus = armory.soldiersDef;
    if (gameController) gameController->armoryLvl = lvl;  // what the save writes
    if (!startGame) {
        if (gameController) gameController->SetMoreSoldierDefense(soldiersDefenseBonus);
        PlaySound(3);
    }
    if (spriteRenderer && armory.srpiteNum < int(armorySprites.size()))
        spriteRenderer->sprite = armorySprites[size_t(armory.srpiteNum)];
    if (shadows) shadows->ShowShadow(lvl);
    FinishApply(lvl, armory.buildTime, startGame);
}

}  // namespace game
