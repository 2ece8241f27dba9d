/*
 * Builds the barracks up to level 3 and turns villagers into foot soldiers. Construction arrives
 * through ApplyLevel and SetBarracks, which also records the level on the level controller.
 * Training has two halves: Train and CallSoldier send a villager to barrackPos, and TrainSoldier,
 * callable by name, later creates the unit and lists it as infantry.
 */
#include "game/buildings/BarracksController.hpp"

#include "engine/gfx/SpriteRenderer.hpp"
#include "game/allies/FarmerController.hpp"
#include "game/allies/Soldier.hpp"
#include "game/buildings/BuildingsSign.hpp"
#include "game/level/GAMEController.hpp"
#include "game/frontend/TutorialsController.hpp"

namespace game {

const engine::CallTable& BarracksController::Calls() {
    static const auto table = engine::MakeCalls<BarracksController>(
        Building::Calls(), {{"CallSoldier", &BarracksController::CallSoldier},
                            {"TrainSoldier", &BarracksController::TrainSoldier}});
    return table;
}

BarracksController::BarracksController() {
    trainCost = 2;
    // Row 1 reads: level 1, 6 gold to build, 2 to train, build time 6, not upgrading, picture 1.
    barracks = {{0, 0, 0, 6, false, 0}, {1, 6, 2, 6, false, 1}, {2, 8, 2, 7, false, 2}, {3, 9, 2, 8, false, 3}};
    buildTime = barracks[0].buildTime;
}

void BarracksController::OnCreate() {
    Building::OnCreate();
    // Villagers walk to the building's own x, but at a fixed height of 0.75.
    barrackPos = {Object().Position().x, 0.75f, 0};
    SetSignText();
}

void BarracksController::ApplyLevel(int newLevel) {
    SetBarracks(newLevel, false);
    // Kept out of SetBarracks, so setting a level directly doesn't open the tutorial page.
    if (newLevel == 2 && gameController) ShowTutorialPanel(*gameController, 6);
}

void BarracksController::SetBarracks(int lvl, bool startGame) {
    if (lvl < 0 || lvl >= int(barracks.size())) return;
    barrack = barracks[size_t(lvl)];
    level = barrack.level;
    cost = barrack.cost;
    srpiteNum = barrack.srpiteNum;
    if (spriteRenderer && srpiteNum < int(barracksSprites.size())) spriteRenderer->sprite = barracksSprites[size_t(srpiteNum)];
    if (shadows) shadows->ShowShadow(lvl);
    if (gameController) gameController->barracksLvl = level;
    FinishApply(lvl, barrack.buildTime, startGame);
}

void BarracksController::Train() {
    // Checks the price without taking coins: 2 coins pass, 1 is refused with a message and a
    // sound.
    if (gameController->coins - float(trainCost) < 0) {
        gameController->SignError(gameController->NOT_ENOUGH_MONEY);
        gameController->PlayNoMoneySound();
        return;
    }
    CallSoldier();
}

void BarracksController::CallSoldier() {
    // With no villager to take, nothing happens and the earlier handle stays.
    if (FarmerController* v = TakeVillager()) {
        villager = v->Object().HandleOf(*v);
        v->GoTrainSoldier(barrackPos);
    }
}

void BarracksController::TrainSoldier() {
    if (!soldiersPrefab || !gameController) return;
    Soldier* unit = CreateUnit(*soldiersPrefab, 0.78f);
    PlayTrainSound();
    if (unit) gameController->AddInfantry(unit);
}

}  // namespace game
