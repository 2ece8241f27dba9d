/*
 * Applies the stone mine's level and hands out its rewards. SetStoneMine copies the table row,
 * reports the gains to the level controller when construction has just finished, then updates
 * picture and shadow and ends with FinishApply.
 */
#include "game/buildings/StoneMineController.hpp"

#include "engine/core/Log.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "game/buildings/BuildingsSign.hpp"
#include "game/level/GAMEController.hpp"

namespace game {

const engine::CallTable& StoneMineController::Calls() {
    static const auto table = engine::MakeCalls<StoneMineController>(Building::Calls(), {});
    return table;
}

StoneMineController::StoneMineController() {
    //        level cost goldEarn buildTime upgrading srpiteNum
    sMines = {{0, 0, 0, 5, false, 0}, {1, 14, 2, 5, false, 1}};
    sMine = sMines[0];
    cost = sMine.cost;
    buildTime = sMine.buildTime;
}

void StoneMineController::OnCreate() {
    Building::OnCreate();
    SetSignText();
}

void StoneMineController::SetStoneMine(int lvl, bool startGame) {
    // Level 2 is refused here, before any field changes. A higher TopLevel() needs a matching row
    // in sMines.
    if (lvl < 0 || lvl > TopLevel()) {
        engine::LogWarning("stone mine: no level " + std::to_string(lvl) + "; level kept at " +
                           std::to_string(level));
        return;
    }
    level = lvl;
    sMine = sMines[size_t(lvl)];
    cost = sMine.cost;
    goldEarn = sMine.goldEarn;
    // Finishing level 1 reports one spear and 2 gold. A restore only sets goldEarn, without
    // reporting either gain again.
    if (!startGame) {
        if (gameController) {
            gameController->SetMoreSpears(SPEAR_GAIN);
            gameController->SetMoreWaveCoins(goldEarn);
        }
        PlaySound(3);
    }
    // If the list has no picture for this row, the current one stays.
    if (spriteRenderer && sMine.srpiteNum < int(sMineSprites.size()))
        spriteRenderer->sprite = sMineSprites[size_t(sMine.srpiteNum)];
    if (shadows) shadows->ShowShadow(lvl);
    FinishApply(lvl, sMine.buildTime, startGame);
}

}  // namespace game
