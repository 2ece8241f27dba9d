// The level controller's kingdom bonuses that buildings raise when an upgrade completes. Loading a
// save restores the stored values instead, so none of these runs on a restore.
#include "game/allies/ArcherController.hpp"
#include "game/allies/Soldier.hpp"
#include "game/level/GAMEController.hpp"

namespace game {

void GAMEController::SetMoreSoldierHP(float bonus) {
    moreSoldiersHP += bonus;
    // Everyone in play is healed to the new full value: foot soldiers, archers and ballistas, gladiators.
    for (const UnitRegistry<Soldier>* registry : {&infantries, &archers, &gladiators})
        for (Soldier* unit : *registry) unit->health = unit->maxHealth = moreSoldiersHP * unit->baseHealth;
}

// Archers set their arrows' damage with their own; everyone else takes the factor directly.
void GAMEController::SetMoreSoldierAttack(float bonus) {
    moreSoldiersAttack += bonus;
    for (const UnitRegistry<Soldier>* registry : {&infantries, &archers, &gladiators})
        for (Soldier* unit : *registry) {
            if (auto* archer = dynamic_cast<ArcherController*>(unit)) archer->SetBonusAttack(moreSoldiersAttack);
            else unit->damage = moreSoldiersAttack * unit->baseDamage;
        }
}

void GAMEController::SetMoreSoldierDefense(float bonus) {
    moreSoldiersDef += bonus;
    for (const UnitRegistry<Soldier>* registry : {&infantries, &archers, &gladiators})
        for (Soldier* unit : *registry) {
            if (auto* archer = dynamic_cast<ArcherController*>(unit)) archer->SetBonusDefense(moreSoldiersDef);
            else unit->defense = moreSoldiersDef * unit->baseDefense;
        }
}

void GAMEController::SetMoreSpears(int bonus) {
    spears += bonus;
    spearsWithBonus += bonus;
    TrowSpear();  // the spear counter and its button
}

void GAMEController::SetMoreWaveCoins(int bonus) {
    moreCoinsNextWave += bonus;
    GainCoins(bonus, true);
    SetText(incomeText, "+" + std::to_string(moreCoinsNextWave));
}

}  // namespace game
