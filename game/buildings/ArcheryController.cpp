/*
 * Turns villagers into archers in two steps and applies the level table that caps their number.
 * Train checks gold and room, CallArcher sends a villager off, and TrainArcher creates the unit
 * once he is here. Between the last two he is counted in the game controller's
 * villagerGoToTrainArcher, so those still walking take up room as well.
 */
#include "game/buildings/ArcheryController.hpp"

#include "engine/gfx/SpriteRenderer.hpp"
#include "engine/gfx/Ui.hpp"
#include "game/allies/FarmerController.hpp"
#include "game/allies/Soldier.hpp"
#include "game/buildings/BuildingsSign.hpp"
#include "game/level/GAMEController.hpp"
#include "game/frontend/TutorialsController.hpp"

namespace game {

const engine::CallTable& ArcheryController::Calls() {
    static const auto table = engine::MakeCalls<ArcheryController>(
        Building::Calls(), {{"CallArcher", &ArcheryController::CallArcher},
                            {"TrainArcher", &ArcheryController::TrainArcher}});
    return table;
}

ArcheryController::ArcheryController() {
    trainCost = 3;
    // Indexed by level. The last figure of a row is the cap: 0, 3, 5 and 8 archers.
    archerys = {{0, 0, 0, 7, false, 0, 0}, {1, 7, 3, 7, false, 1, 3}, {2, 12, 3, 9, false, 2, 5}, {3, 15, 3, 9, false, 3, 8}};
    buildTime = archerys[0].buildTime;
}

void ArcheryController::OnCreate() {
    Building::OnCreate();
    archeryPos = {Object().Position().x, 0.75f, 0};
    SetSignText();
}

void ArcheryController::ApplyLevel(int newLevel) {
    SetArchery(newLevel, false);
    // Asked for here and not in SetArchery, so a direct call to SetArchery sets level 3 without
    // opening the panel.
    if (newLevel == 3 && gameController) ShowTutorialPanel(*gameController, 5);
}

void ArcheryController::SetArchery(int lvl, bool startGame) {
    if (lvl < 0 || lvl >= int(archerys.size())) return;
    archery = archerys[size_t(lvl)];
    level = archery.level;
    cost = archery.cost;
    srpiteNum = archery.srpiteNum;
    maxArchers = archery.maxArchers;
    if (spriteRenderer && srpiteNum < int(archerySprites.size())) spriteRenderer->sprite = archerySprites[size_t(srpiteNum)];
    if (shadows) shadows->ShowShadow(lvl);
    if (gameController && level > 0 && gameController->archersText)
        gameController->archersText->SetText(std::to_string(gameController->CountArchersOnly()) + "/" + std::to_string(maxArchers));
    FinishApply(lvl, archery.buildTime, startGame);
    if (gameController) gameController->archRangeLvl = level;
}

bool ArcheryController::maxArchersNotReached() const {
    if (!gameController) return false;
    // At level 2 the cap is 5: three archers and one villager on his way make 4, so one more may
    // go; after him 5 < 5 refuses.
    return gameController->CountArchersOnly() + gameController->villagerGoToTrainArcher < archery.maxArchers;
}

void ArcheryController::Train() {
    // Exactly the price is enough: 3 gold less 3 leaves 0, which passes.
    if (gameController->coins - float(trainCost) >= 0 && maxArchersNotReached()) CallArcher();
    else gameController->PlayNoMoneySound2();  // too little gold and a full range sound alike
}

void ArcheryController::CallArcher() {
    // With no villager to take, nothing is sent and the count stays as it was.
    if (FarmerController* v = TakeVillager()) {
        villager = v->Object().HandleOf(*v);
        v->GoTrainArcher(archeryPos);
        gameController->villagerGoToTrainArcher += 1;
    }
}

void ArcheryController::TrainArcher() {
    if (!gameController) return;
    // Taken off before the template is looked at, so the place is freed even if no unit can be
    // made. The floor of 0 matters because a negative count would let maxArchersNotReached go past
    // the cap.
    gameController->villagerGoToTrainArcher = std::max(0, gameController->villagerGoToTrainArcher - 1);
    if (!archer) return;
    Soldier* unit = CreateUnit(*archer, 0.82f);
    PlayTrainSound();
    if (unit) gameController->AddArcher(unit);
}

}  // namespace game
