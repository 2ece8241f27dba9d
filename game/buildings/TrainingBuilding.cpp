/*
 * Adds a paid Train action and unit creation on top of the common building behaviour. After the
 * base class has had its update, a fresh Train press passes through the checks here and then goes
 * to the subclass's Train(). The protected helpers are the pieces such a Train() can draw on: they
 * take a villager against payment, spawn a soldier with its bonuses and play the sound. The sign
 * texts quote the prices from the subclass's rows.
 */
#include "game/buildings/TrainingBuilding.hpp"

#include "engine/audio/AudioSource.hpp"
#include "game/allies/ArcherController.hpp"
#include "game/allies/InfantryController.hpp"
#include "game/hero/PlayerControl.hpp"
#include "game/level/GAMEController.hpp"

namespace game {

void TrainingBuilding::OnAfterUpdate() {
    Building::OnAfterUpdate();  // Build first; both may act in one frame
    PlayerControl* hero = Hero();
    if (!hero || !hero->pControls || !hero->pControls->Train.WentDown()) return;
    // Level 0 is the unbuilt plot, so there is nothing to train at until the first build is
    // finished.
    if (!playerInside || level <= 0 || upgrading || hero->paused) return;
    Train();
}

std::string TrainingBuilding::SignLine2() const {
    std::string line = "Upgrade <sprite=0>" + std::to_string(RowCost(level + 1));
    // An unbuilt plot gets blank lines in place of a training price.
    if (level == 0) return line + "\n\n";
    return line + "\nTrain <sprite=0>" + std::to_string(RowTrainCost(level + 1));
}

std::pair<std::string, std::string> TrainingBuilding::MaxedSign() const {
    // At the top there is no next row, so the price is read from the current level and not from
    // level + 1.
    return {Name(), "  MAXED \nTrain <sprite=0>" + std::to_string(RowTrainCost(level))};
}

Soldier* TrainingBuilding::CreateUnit(const engine::Template& recipe, float y) {
    const float x = Object().Position().x;
    engine::GameObject& o = GetScene().Instantiate(recipe, {x, y, 0}, Object().Rotation());
    Soldier* unit = o.TryGet<Soldier>();
    if (!unit) return nullptr;
    // Computed from baseHealth and not from the current health, so the factor is applied once: a
    // base of 20 at 1.2 gives 24. Without a controller the factor is 1.
    unit->health = unit->baseHealth * (gameController ? gameController->moreSoldiersHP : 1.0f);
    if (auto* infantry = dynamic_cast<InfantryController*>(unit)) infantry->SetSoldierBonuses();
    if (auto* archer = dynamic_cast<ArcherController*>(unit)) archer->SetSoldierBonuses();
    return unit;
}

FarmerController* TrainingBuilding::TakeVillager() {
    if (!gameController) return nullptr;
    if (gameController->villagers.empty()) {
        gameController->SignError(gameController->NO_VILLAGERS);
        gameController->PlayNoMoneySound2();
        return nullptr;
    }
    gameController->PayCoins(trainCost);
    // Read the front villager before removing it; afterwards the front would be another one or
    // none.
    FarmerController* villager = gameController->villagers.front();
    gameController->RemoveVillager(villager);
    gameController->PlayBuildingUpgrade();
    return villager;
}

void TrainingBuilding::PlayTrainSound() {
    if (aud1) aud1->Play();
}

}  // namespace game
