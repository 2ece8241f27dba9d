/*
 * Raises the smithy through three levels and hands a newly built level's attack bonus to the level
 * controller. Building handles price, waiting time and sign, then calls ApplyLevel, which leads to
 * SetBlacksmith. OnStart uses the same method to bring back a saved level.
 */
#include "game/buildings/BlacksmithController.hpp"

#include "engine/core/Log.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "game/buildings/BuildingsSign.hpp"
#include "game/level/GAMEController.hpp"

namespace game {

const engine::CallTable& BlacksmithController::Calls() {
    static const auto table = engine::MakeCalls<BlacksmithController>(Building::Calls(), {});
    return table;
}

BlacksmithController::BlacksmithController() {
    //        level cost attack buildTime upgrading srpiteNum
    bsmiths = {{0, 0, 0.0f, 5, false, 0},
               {1, 8, 0.1f, 5, false, 1},
               {2, 10, 0.1f, 6, false, 2},
               {3, 12, 0.15f, 7, false, 3}};
    bsmith = bsmiths[0];
    cost = bsmith.cost;
    buildTime = bsmith.buildTime;
}

void BlacksmithController::OnCreate() {
    Building::OnCreate();
    SetSignText();
    if (smoke && level < 3) smoke->SetActive(false);
}

void BlacksmithController::OnStart() {
    // A saved level equal to the present one is skipped, and so is 0, the row the constructor
    // already chose.
    if (gameController && gameController->blacksmithLvl > 0 && gameController->blacksmithLvl != level)
        SetBlacksmith(gameController->blacksmithLvl, true);
}

void BlacksmithController::SetBlacksmith(int lvl, bool startGame) {
    // Rejecting other levels before any field changes keeps level, row and picture in step.
    if (lvl < 0 || lvl > TopLevel()) {
        engine::LogWarning("blacksmith: no level " + std::to_string(lvl) + "; level kept at " + std::to_string(level));
        return;
    }
    level = lvl;
    bsmith = bsmiths[size_t(lvl)];
    cost = bsmith.cost;
    soldiersAttackBonus = bsmith.soldiersAttackBonus;
    // Set on every call, so the smoke matches the level whether it was built or restored.
    if (smoke) smoke->SetActive(lvl == 3);
    if (gameController) gameController->blacksmithLvl = lvl;  // what the save writes
    if (!startGame) {
        // Hands over this row's share, not a total: 0.1 at level 1, 0.1 at level 2 and 0.15 at
        // level 3.
        if (gameController) gameController->SetMoreSoldierAttack(soldiersAttackBonus);
        PlaySound(3);
    }
    if (spriteRenderer && bsmith.srpiteNum < int(bSmithSprites.size()))
        spriteRenderer->sprite = bSmithSprites[size_t(bsmith.srpiteNum)];
    if (shadows) shadows->ShowShadow(lvl);
    FinishApply(lvl, bsmith.buildTime, startGame);
}

}  // namespace game
