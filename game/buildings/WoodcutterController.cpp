/*
 * Applies the woodcutter's level table to the building. The constructor loads row 0, and
 * SetWoodcuttery later copies the row of the new level into the live fields, updates the picture
 * and shadow, and hands over to FinishApply.
 */
#include "game/buildings/WoodcutterController.hpp"

#include "engine/core/Log.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "game/buildings/BuildingsSign.hpp"
#include "game/level/GAMEController.hpp"

namespace game {

const engine::CallTable& WoodcutterController::Calls() {
    static const auto table = engine::MakeCalls<WoodcutterController>(
        Building::Calls(), {{"WoodcutteryWave", &WoodcutterController::WoodcutteryWave}});
    return table;
}

WoodcutterController::WoodcutterController() {
    //          level cost goldEarn spearGain buildTime upgrading srpiteNum
    wCutters = {{0, 0, 0, 0, 5, false, 0}, {1, 10, 2, 1, 5, false, 1}};
    wCutter = wCutters[0];
    cost = wCutter.cost;
    buildTime = wCutter.buildTime;
}

void WoodcutterController::OnCreate() {
    Building::OnCreate();
    SetSignText();
}

void WoodcutterController::SetWoodcuttery(int lvl, bool startGame) {
    // TopLevel() is 1, the last index of wCutters, so this check also guards the indexing below. A
    // longer table needs a higher TopLevel().
    if (lvl < 0 || lvl > TopLevel()) {
        engine::LogWarning("woodcutter: no level " + std::to_string(lvl) + "; level kept at " +
                           std::to_string(level));
        return;
    }
    level = lvl;
    wCutter = wCutters[size_t(lvl)];
    cost = wCutter.cost;
    goldEarn = wCutter.goldEarn;
    spearGain = wCutter.spearGain;
    // With startGame set, the spear and coin gains and the sound are skipped, and just the state
    // is set up. Otherwise level 1 passes on 1 spear and 2 coins.
    if (!startGame) {
        if (gameController) {
            gameController->SetMoreSpears(spearGain);
            gameController->SetMoreWaveCoins(goldEarn);
        }
        PlaySound(3);
    }
    // If the list has no picture for this row, the present one stays.
    if (spriteRenderer && wCutter.srpiteNum < int(wCutterSprites.size()))
        spriteRenderer->sprite = wCutterSprites[size_t(wCutter.srpiteNum)];
    if (shadows) shadows->ShowShadow(lvl);
    FinishApply(lvl, wCutter.buildTime, startGame);
}

}  // namespace game
