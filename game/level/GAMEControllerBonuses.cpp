// The level controller's kingdom bonuses and powers. Buildings raise some of them once, when an
// upgrade completes; the fortune wheel raises all of them. Each change applies at once to every
// unit, tower and wall concerned and shows on the bonus panel. Loading a save restores the stored
// values instead (RestoreBonuses), so none of the raising operations runs on a restore.
#include "engine/core/Log.hpp"
#include "engine/gfx/Ui.hpp"
#include "game/allies/ArcherController.hpp"
#include "game/allies/Soldier.hpp"
#include "game/bonus/BonusMenu.hpp"
#include "game/buildings/ArcherTowerController.hpp"
#include "game/buildings/ObjectHealth.hpp"
#include "game/buildings/WallController.hpp"
#include "game/frontend/TutorialsController.hpp"
#include "game/hero/PlayerControl.hpp"
#include "game/level/GAMEController.hpp"

namespace game {

namespace {
// Panel slots.
constexpr int LIGHT_EAGLES = 0, LIGHT_WARRIOR = 1, LIGHT_ARROW_RAIN = 2, LIGHT_ATTACK = 3, LIGHT_HP = 4,
              LIGHT_DEFENSE = 5, LIGHT_TOWER = 6, LIGHT_WALL = 7, LIGHT_REPAIR = 8, LIGHT_SPEED = 9,
              LIGHT_WAVE_TIME = 10, LIGHT_DOG = 11;
constexpr int COVER_ATTACK = 0, COVER_HP = 1, COVER_DEFENSE = 2, COVER_TOWER = 3, COVER_WALL = 4, COVER_REPAIR = 5,
              COVER_SPEED = 6, COVER_WAVE_TIME = 7, COVER_DOG = 8;
constexpr float REPAIR_STEP = 0.25f, REPAIR_STROKE = 10;
constexpr int WAVE_TIME_STEP = 10;
constexpr float WARRIOR_STEP = 0.1f, DOG_STEP = 0.15f;
constexpr double TUTORIAL_DELAY = 4.2;
constexpr int SUMMONED_WARRIOR_LEVEL = 5;

std::string HeroSpeedText(float steps) { return NumberText(steps * 10) + "%"; }
std::string WaveTimeText(int seconds) { return "+ " + std::to_string(seconds) + "s"; }
std::string DogText(int level) { return "lvl." + std::to_string(level); }

void Won(BonusMenu* menu, int light, int cover) {
    if (!menu) return;
    menu->ShowLight(light);
    if (cover >= 0) menu->ShowCover(cover);
}
}  // namespace

void GAMEController::SetMoreSoldierHP(float bonus) {
    moreSoldiersHP += bonus;
    Won(bonusMenu, LIGHT_HP, COVER_HP);
    if (bonusMenu) BonusMenu::SetText(bonusMenu->moreSoldiersHPText, BonusPercent(moreSoldiersHP));
    // Everyone in play is healed to the new full value: foot soldiers, archers and ballistas, gladiators.
    for (const UnitRegistry<Soldier>* registry : {&infantries, &archers, &gladiators})
        for (Soldier* unit : *registry) unit->health = unit->maxHealth = moreSoldiersHP * unit->baseHealth;
}

void GAMEController::SetMoreSoldierAttack(float bonus) {
    moreSoldiersAttack += bonus;
    Won(bonusMenu, LIGHT_ATTACK, COVER_ATTACK);
    if (bonusMenu) BonusMenu::SetText(bonusMenu->moreSoldiersAttackText, BonusPercent(moreSoldiersAttack));
    for (const UnitRegistry<Soldier>* registry : {&infantries, &archers, &gladiators})
        for (Soldier* unit : *registry) {
            // Archers hand the new damage to their next arrow too.
            if (auto* archer = dynamic_cast<ArcherController*>(unit)) archer->SetBonusAttack(moreSoldiersAttack);
            else unit->damage = moreSoldiersAttack * unit->baseDamage;
        }
}

void GAMEController::SetMoreSoldierDefense(float bonus) {
    moreSoldiersDef += bonus;
    Won(bonusMenu, LIGHT_DEFENSE, COVER_DEFENSE);
    if (bonusMenu) BonusMenu::SetText(bonusMenu->moreSoldiersDefenseText, BonusPercent(moreSoldiersDef));
    for (const UnitRegistry<Soldier>* registry : {&infantries, &archers, &gladiators})
        for (Soldier* unit : *registry) {
            if (auto* archer = dynamic_cast<ArcherController*>(unit)) archer->SetBonusDefense(moreSoldiersDef);
            else unit->defense = moreSoldiersDef * unit->baseDefense;
        }
}

void GAMEController::SetMoreTowerAttack(float bonus) {
    moreTowerDamage += bonus;
    Won(bonusMenu, LIGHT_TOWER, COVER_TOWER);
    if (bonusMenu) BonusMenu::SetText(bonusMenu->moreTowerDamageText, BonusPercent(moreTowerDamage));
    for (ArcherTowerController* tower : towers)
        if (tower) tower->SetBonusDamage(moreTowerDamage);
}

void GAMEController::SetMoreWallHP(float bonus) {
    // Only the first win lights the slot; every win strengthens the walls (the wins compound there,
    // while the panel's factor grows by steps).
    if (moreWallHP <= 1) Won(bonusMenu, LIGHT_WALL, COVER_WALL);
    moreWallHP += bonus;
    if (bonusMenu) BonusMenu::SetText(bonusMenu->moreWallHPText, BonusPercent(moreWallHP));
    for (WallController* wall : walls)
        if (wall) wall->SetWallHP(1 + bonus);
}

void GAMEController::SetMoreRepairPoints() {
    moreRepairPoints += REPAIR_STEP;
    Won(bonusMenu, LIGHT_REPAIR, COVER_REPAIR);
    if (bonusMenu) BonusMenu::SetText(bonusMenu->moreRepairPointsText, "+" + BonusPercent(moreRepairPoints));
    for (WallController* wall : walls)
        if (wall && wall->objHealth) wall->objHealth->repairSp = moreRepairPoints * REPAIR_STROKE;
}

void GAMEController::SetMoreHeroSpeed() {
    morePlayerSpeed += 1;
    Won(bonusMenu, LIGHT_SPEED, COVER_SPEED);
    if (bonusMenu) BonusMenu::SetText(bonusMenu->moreHeroSpeedText, HeroSpeedText(morePlayerSpeed));
    if (player) player->SetPlayerBonuses();
}

void GAMEController::SetMoreWaveTime() {
    moreWaveTime += WAVE_TIME_STEP;
    Won(bonusMenu, LIGHT_WAVE_TIME, COVER_WAVE_TIME);
    if (bonusMenu) BonusMenu::SetText(bonusMenu->moreWaveTimeText, WaveTimeText(moreWaveTime));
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

void GAMEController::UnlockDog() {
    ++dogUnlocked;
    // The first level brings the dog itself (it walks in and is revived at each wave start); later
    // levels strengthen it by 15 % a level over its base.
    if (dogUnlocked == 1) Won(bonusMenu, LIGHT_DOG, COVER_DOG);
    if (bonusMenu) BonusMenu::SetText(bonusMenu->moreDogText, DogText(dogUnlocked));
    engine::LogInfo("bonuses: the dog is now level " + std::to_string(dogUnlocked) + " (strength x" +
                    NumberText(1 + DOG_STEP * float(dogUnlocked - 1)) + ")");
}

// A power won is usable from the first wave that runs: its button shows it ready.
void GAMEController::UnlockArrowRain() {
    arrowRainActiveWave = 0;  // usable in the first wave that is running
    ++arrowRainUnlocked;
    if (bonusMenu) bonusMenu->ShowLight(LIGHT_ARROW_RAIN);
    UnlockArrowRainButton();
    if (arrowRainUnlocked == 1) CallLater("ShowTutorialArrowRain", TUTORIAL_DELAY);
}

void GAMEController::UnlockViking() {
    vikingActiveWave = 0;
    ++vikingsUnlocked;
    if (bonusMenu) bonusMenu->ShowLight(LIGHT_WARRIOR);
    UnlockVikingButton();
    // Summoned warriors in play grow with the new level.
    const float k = WARRIOR_STEP * float(vikingsUnlocked - 1);
    for (Soldier* unit : infantries) {
        if (unit->level != SUMMONED_WARRIOR_LEVEL) continue;
        unit->health = unit->maxHealth = unit->baseHealth * (moreSoldiersHP + k);
        unit->defense = unit->baseDefense * (moreSoldiersDef + k);
        unit->damage = unit->baseDamage * (moreSoldiersAttack + k);
    }
    if (vikingsUnlocked == 1) CallLater("ShowTutorialSummonWarrior", TUTORIAL_DELAY);
}

void GAMEController::UnlockEagles() {
    eaglesActiveWave = 0;
    ++eaglesUnlocked;
    if (bonusMenu) bonusMenu->ShowLight(LIGHT_EAGLES);
    UnlockEaglesButton();
    if (eaglesUnlocked == 1) CallLater("ShowTutorialWrathOfGods", TUTORIAL_DELAY);
}

void GAMEController::WheelNoLuck() { ++skullCnt; }


void GAMEController::ShowTutorialArrowRain() { ShowTutorialPanel(*this, 7); }
void GAMEController::ShowTutorialSummonWarrior() { ShowTutorialPanel(*this, 8); }
void GAMEController::ShowTutorialWrathOfGods() { ShowTutorialPanel(*this, 9); }

void GAMEController::RestoreBonuses() {
    if (BonusMenu* m = bonusMenu) {
        const auto percent = [m](engine::ScreenText* text, float value, int cover, const char* prefix) {
            if (value > 1) m->ShowCover(cover);
            BonusMenu::SetText(text, value > 1 ? prefix + BonusPercent(value) : "");
        };
        percent(m->moreSoldiersAttackText, moreSoldiersAttack, COVER_ATTACK, "");
        percent(m->moreSoldiersHPText, moreSoldiersHP, COVER_HP, "");
        percent(m->moreSoldiersDefenseText, moreSoldiersDef, COVER_DEFENSE, "");
        percent(m->moreTowerDamageText, moreTowerDamage, COVER_TOWER, "");
        percent(m->moreWallHPText, moreWallHP, COVER_WALL, "");
        percent(m->moreRepairPointsText, moreRepairPoints, COVER_REPAIR, "+");
        if (morePlayerSpeed > 0) m->ShowCover(COVER_SPEED);
        BonusMenu::SetText(m->moreHeroSpeedText, morePlayerSpeed > 0 ? HeroSpeedText(morePlayerSpeed) : "");
        // The wave-time text at its start value keeps what the panel has.
        if (moreWaveTime > 1) {
            m->ShowCover(COVER_WAVE_TIME);
            BonusMenu::SetText(m->moreWaveTimeText, WaveTimeText(moreWaveTime));
        }
        if (dogUnlocked >= 1) m->ShowCover(COVER_DOG);
        BonusMenu::SetText(m->moreDogText, dogUnlocked >= 1 ? DogText(dogUnlocked) : "");
    }
    if (morePlayerSpeed > 0 && player) player->SetPlayerBonuses();
}

}  // namespace game
