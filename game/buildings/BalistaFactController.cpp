/*
 * Runs a factory that is built once and then turns gold into ballistas, two at most. Building
 * leads the construction to SetBalistaFact, and as the top level is 1, that one step already marks
 * the factory maxed. From then on Train checks coins and count, TrainBalista pays, creates the
 * unit and gives it a place, and MaxedSign picks the sign from the current count.
 */
#include "game/buildings/BalistaFactController.hpp"

#include "engine/gfx/SpriteRenderer.hpp"
#include "game/allies/Soldier.hpp"
#include "game/buildings/BuildingsSign.hpp"
#include "game/level/GAMEController.hpp"

namespace game {

const engine::CallTable& BalistaFactController::Calls() {
    static const auto table =
        engine::MakeCalls<BalistaFactController>(Building::Calls(), {{"TrainBalista", &BalistaFactController::TrainBalista}});
    return table;
}

BalistaFactController::BalistaFactController() {
    trainCost = 6;
    // Row 1 reads: type 8, level 1, 15 gold to build, 6 to train, build time 7, picture 1.
    balistaFacts = {{8, 0, 0, 0, 7, false, 0}, {8, 1, 15, 6, 7, false, 1}};
    buildTime = balistaFacts[0].buildTime;
}

void BalistaFactController::OnCreate() {
    Building::OnCreate();
    SetSignText();
}

std::pair<std::string, std::string> BalistaFactController::MaxedSign() const {
    if (gameController && gameController->balistasCnt >= 2) return {Name(), "  MAXED \nMax 2 Balistas"};
    return TrainingBuilding::MaxedSign();
}

void BalistaFactController::SetBalistaFact(int lvl, bool startGame) {
    if (lvl < 0 || lvl >= int(balistaFacts.size())) return;
    cFact = balistaFacts[size_t(lvl)];
    level = cFact.level;
    cost = cFact.cost;
    srpiteNum = cFact.srpiteNum;
    if (spriteRenderer && srpiteNum < int(cFactsSprites.size())) spriteRenderer->sprite = cFactsSprites[size_t(srpiteNum)];
    if (shadows) shadows->ShowShadow(lvl);
    FinishApply(lvl, cFact.buildTime, startGame);
}

void BalistaFactController::Train() {
    // Exactly 6 coins are enough, as 6 - 6 is 0. Too few coins and a full field get the same
    // refusal sound.
    if (gameController->coins - float(trainCost) >= 0 && gameController->balistasCnt <= 1) {
        gameController->PlayBuildingUpgrade();
        TrainBalista();
    } else {
        gameController->PlayNoMoneySound();
    }
}

void BalistaFactController::TrainBalista() {
    if (!gameController || !balista) return;
    gameController->PayCoins(trainCost);
    Soldier* unit = CreateUnit(*balista, 1.72f);
    PlayTrainSound();
    if (!unit) return;
    gameController->AddArcher2(unit);
    if (gameController->balistasCnt < 2) {
        unit->balistaPos = 1;
    } else {
        unit->balistaPos = 1;
        // The second ballista takes the place the first one left free: if the other stands at 1
        // this one gets 2, if at 2 it gets 1. Archers of level 3 count as ballistas here, and the
        // new unit is skipped so that it isn't compared with itself.
        for (Soldier* other : gameController->archers)
            if (other && other != unit && other->level == 3) {
                unit->balistaPos = other->balistaPos == 1 ? 2 : 1;
                break;
            }
    }
    if (gameController->balistasCnt > 1 && bSign) bSign->SetTitle(Name(), "  MAXED \nMax 2 Balistas");
}

void BalistaFactController::RefreshSign() {
    if (!playerInside || !maxed || !bSign) return;
    // Asks for the lines again, so the text follows balistasCnt both up and down.
    const auto lines = MaxedSign();
    bSign->SetTitle(lines.first, lines.second);
}

}  // namespace game
