#pragma once
// A late game to save and restore: wave 90, every building at its top level, 30 units of every
// kind (foot soldiers of four levels, the summoned warrior, archers, ballistas at both posts,
// gladiators), 8 villagers, every bonus and power raised. Units stand guard, as between waves.
#include "game/allies/Soldier.hpp"
#include "game/buildings/ArcherTowerController.hpp"
#include "game/buildings/ArcheryController.hpp"
#include "game/buildings/BalistaFactController.hpp"
#include "game/buildings/BarracksController.hpp"
#include "game/buildings/HealerHouseController.hpp"
#include "game/buildings/HouseController.hpp"
#include "game/buildings/MillController.hpp"
#include "game/buildings/ObjectHealth.hpp"
#include "game/buildings/StoneMineController.hpp"
#include "game/buildings/WallController.hpp"
#include "game/buildings/WoodcutterController.hpp"
#include "game/level/GAMEController.hpp"
#include "game/waves/WaveController.hpp"

namespace test {

// A gladiator as the arena would make one (the arena's own template comes with the arena): a foot
// soldier's template, listed as a gladiator.
inline void AddStandInGladiator(game::GAMEController& gc, float x, float hp) {
    engine::GameObject& o = gc.GetScene().Instantiate(*gc.soldierTypes[0], {x, 1.43f, 0}, {});
    game::Soldier* s = o.TryGet<game::Soldier>();
    s->typeId = 7;
    s->health = hp;
    s->SetPreviousAction(2);
    gc.AddGladiator(s);
}

inline void BuildLateKingdom(game::GAMEController& gc) {
    gc.waveC->waveId = 90;
    gc.waveC->playMusicInd = 3;
    gc.waveC->playMusicWaves = 2;
    gc.waveReached = 91;
    gc.coins = 1234.5f;
    gc.health = 640;
    gc.difficulty = 3;
    gc.moreSoldiersHP = 1.3f, gc.moreSoldiersAttack = 1.2f, gc.moreSoldiersDef = 1.1f;
    gc.moreTowerDamage = 1.25f, gc.moreWallHP = 1.15f, gc.moreRepairPoints = 1.4f;
    gc.morePlayerSpeed = 0.3f;
    gc.moreWaveTime = 10;
    gc.spearsWithBonus = 4;
    gc.moreCoinsNextWave = 19;
    gc.dogUnlocked = 3, gc.arrowRainUnlocked = 3, gc.vikingsUnlocked = 2, gc.eaglesUnlocked = 1;
    gc.arrowRainActiveWave = 88, gc.vikingActiveWave = 91, gc.eaglesActiveWave = 89;
    gc.vikingsCount = 1;
    gc.skullCnt = 9;
    gc.kidArchers = 3;
    gc.blacksmithLvl = 3, gc.armoryLvl = 3, gc.arenaLvl = 3;
    for (size_t i = 0; i < gc.walls.size(); ++i) {
        gc.walls[i]->SetWall(5, -1, true);
        gc.walls[i]->objHealth->health -= 37.25f * float(i);  // a few blows taken
    }
    for (game::ArcherTowerController* t : gc.towers) t->SetTower(5, true);
    gc.stoneMine->SetStoneMine(1, true);
    gc.woodcutter->SetWoodcuttery(1, true);
    gc.mill->SetMill(3, true);
    for (size_t i = 0; i < gc.houses.size(); ++i) gc.houses[i]->SetHouse(2, 91 + int(i % 3), true);
    for (int i = 0; i < 8; ++i) gc.houses[size_t(i % 6)]->CreateVillager(false, true);
    gc.barracks->SetBarracks(3, true);
    gc.archery->SetArchery(3, true);
    gc.catapultFact->SetBalistaFact(1, true);
    gc.healerHouse->SetHealerHouse(3, true);
    // 30 units: 13 foot soldiers (levels 1 to 4) and the warrior, 12 archers, 2 ballistas, 2 gladiators.
    for (int i = 0; i < 13; ++i) {
        game::Soldier* s = gc.SetSoldier(i % 4, 40.0f + 1.5f * float(i), 0, 2, 0);
        s->health -= 0.5f * float(i);
    }
    gc.SetSoldier(4, 60.25f, 0, 2, 0);
    for (int i = 0; i < 12; ++i) gc.SetArcher(i % 2, 45.0f + 2.25f * float(i), 0, 2, 0);
    for (int pos = 1; pos <= 2; ++pos) {
        game::Soldier* b = gc.SetArcher(2, pos == 1 ? 38.1f : 105.9f, 0, 2, 0);
        b->balistaPos = pos;
    }
    AddStandInGladiator(gc, 70.5f, 88.0f);
    AddStandInGladiator(gc, 74.75f, 61.5f);
}

}  // namespace test
