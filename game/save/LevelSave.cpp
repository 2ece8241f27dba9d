/*
 * Turns the running level into a GameData record and reduces records to a hash for comparing
 * states. GatherKingdom reads the level controller, its buildings and its units; StateHash evens
 * out the members that a restore may change, then hashes the bytes from WriteGameData.
 * LiveStateHash chains the two, and HashText prints the result. Two separate functions map a wave
 * number to a checkpoint number from 0 to 3.
 */
#include "game/save/LevelSave.hpp"

#include <cstdio>
#include <vector>

#include "game/allies/FarmerController.hpp"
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
#include "game/save/NrbfGameData.hpp"
#include "game/save/NumberText.hpp"
#include "game/waves/WaveController.hpp"

namespace game {

namespace {

// A missing building counts as level 0, so callers can pass null pointers straight from the
// controller.
template <class B> int LevelOf(const B* building) { return building ? building->level : 0; }

// The four members of each of walls, towers and houses, by slot index.
int* WallLevel(GameData& d, size_t i) {
    int* m[] = {&d.walllvl1, &d.walllvl2, &d.walllvl3, &d.walllvl4};
    // Past the last slot the result is nullptr, and GatherKingdom dereferences it unchecked, so
    // its loop bounds must match these array sizes.
    return i < 4 ? m[i] : nullptr;
}
float* WallHp(GameData& d, size_t i) {
    float* m[] = {&d.wallhp1, &d.wallhp2, &d.wallhp3, &d.wallhp4};
    return i < 4 ? m[i] : nullptr;
}
int* TowerLevel(GameData& d, size_t i) {
    int* m[] = {&d.towerlvl1, &d.towerlvl2, &d.towerlvl3, &d.towerlvl4};
    return i < 4 ? m[i] : nullptr;
}
int* HouseLevel(GameData& d, size_t i) {
    int* m[] = {&d.house1lvl, &d.house2lvl, &d.house3lvl, &d.house4lvl, &d.house5lvl, &d.house6lvl};
    return i < 6 ? m[i] : nullptr;
}
int* HouseWave(GameData& d, size_t i) {
    int* m[] = {&d.house1vilWave, &d.house2vilWave, &d.house3vilWave,
                &d.house4vilWave, &d.house5vilWave, &d.house6vilWave};
    return i < 6 ? m[i] : nullptr;
}

}  // namespace

// Takes the controller by non-const reference because it refreshes gc.farmers on the way. Members
// not assigned here, such as playedTime and lastSaveTime, keep their fresh values, so a caller
// that wants them must fill them in afterwards.
GameData GatherKingdom(GAMEController& gc) {
    GameData d = SerializedData{}.GetSerializedObject();
    if (const WaveController* w = gc.waveC) {
        d.musicWaves = w->playMusicWaves;
        d.musicInd = w->playMusicInd;
        d.wave = w->waveId;
    }
    for (size_t i = 0; i < gc.walls.size() && i < 4; ++i) {
        const WallController* wall = gc.walls[i];
        // An empty slot keeps 0 for level and health; a wall without objHealth still writes its
        // level, with health 0.
        if (!wall) continue;
        *WallLevel(d, i) = wall->level;
        *WallHp(d, i) = wall->objHealth ? wall->objHealth->health : 0;
    }
    for (size_t i = 0; i < gc.towers.size() && i < 4; ++i) *TowerLevel(d, i) = LevelOf(gc.towers[i]);
    d.blacksmithlvl = gc.blacksmithLvl;
    d.armorylvl1 = gc.armoryLvl;
    d.stoneMinelvl = LevelOf(gc.stoneMine);
    d.woodCutterylvl = LevelOf(gc.woodcutter);
    d.farmlvl = LevelOf(gc.mill);
    d.arenalvl = gc.arenaLvl;
    for (size_t i = 0; i < gc.houses.size() && i < 6; ++i) {
        if (!gc.houses[i]) continue;
        *HouseLevel(d, i) = gc.houses[i]->level;
        *HouseWave(d, i) = gc.houses[i]->farmerBorn;
    }
    d.barackslvl = LevelOf(gc.barracks);
    d.archerylvl = LevelOf(gc.archery);
    d.catapultFactlvl = LevelOf(gc.catapultFact);
    d.healerHouselvl = LevelOf(gc.healerHouse);
    // The healer count is taken from the building's level, so it has to follow the line above.
    d.healers = d.healerHouselvl;

    // Villagers: every one in the scene, in find order (also those on their way to train).
    gc.farmers = gc.GetScene().FindObjectsOfType<FarmerController>();
    // Filled in step, so entry i of both lists describes the same villager.
    std::vector<int> houses, errands;
    for (const FarmerController* v : gc.farmers) {
        houses.push_back(v->fromHouse);
        errands.push_back(v->goTrain);
    }
    d.villagers = JoinList(houses);
    d.villagersActions = JoinList(errands);

    // Units from the registries, the dying left out; entry i of each list is the same unit.
    {
        std::vector<int> level, action;
        std::vector<float> x, hp;
        for (const Soldier* s : gc.infantries) {
            // Skipping the unit before the first push keeps all the lists the same length; a test
            // placed between pushes would shift later units against their levels or positions.
            if (s->health <= 0) continue;
            level.push_back(s->level);
            x.push_back(s->Object().Position().x);
            hp.push_back(s->health);
            // Action 1 is written as 2 for soldiers; the archers' actions below are written
            // unchanged.
            action.push_back(s->action == 1 ? 2 : s->action);
        }
        d.soldiersLevel = JoinList(level);
        d.soldiersPosX = JoinList(x);
        d.soldiersHP = JoinList(hp);
        d.soldiersAction = JoinList(action);
    }
    {
        std::vector<float> x, hp;
        for (const Soldier* s : gc.gladiators) {
            if (s->health <= 0) continue;
            x.push_back(s->Object().Position().x);
            hp.push_back(s->health);
        }
        d.gladiatorsPosX = JoinList(x);
        d.gladiatorsHP = JoinList(hp);
    }
    {
        std::vector<int> level, action, post;
        std::vector<float> x, hp;
        for (const Soldier* s : gc.archers) {
            if (s->health <= 0) continue;
            level.push_back(s->level);
            x.push_back(s->Object().Position().x);
            hp.push_back(s->health);
            action.push_back(s->action);
            post.push_back(s->balistaPos);
        }
        d.archersLevel = JoinList(level);
        d.archersPosX = JoinList(x);
        d.archersHP = JoinList(hp);
        d.archersAction = JoinList(action);
        // Testing level is enough, since all five archer lists grow together.
        if (!level.empty()) d.balistaPos = JoinList(post);  // unset when no archer is written
    }

    d.vikingsCnt = gc.vikingsCount;
    d.bonusSoldiersHP = gc.moreSoldiersHP;
    d.bonusSoldiersDamage = gc.moreSoldiersAttack;
    d.bonusSoldiersDefense = gc.moreSoldiersDef;
    d.bonusSpears = gc.spearsWithBonus;
    d.repairPoints = gc.moreRepairPoints;
    d.bonusTowerDamage = gc.moreTowerDamage;
    d.bonusWallHP = gc.moreWallHP;
    d.skillArrowRain = gc.arrowRainUnlocked;
    d.skillViking = gc.vikingsUnlocked;
    d.skillEagles = gc.eaglesUnlocked;
    d.bonusHeroSpeed = gc.morePlayerSpeed;
    d.bonusDog = gc.dogUnlocked;
    d.bonusWaveTime = gc.moreWaveTime;
    d.arrowRainWave = gc.arrowRainActiveWave;
    d.vikingWave = gc.vikingActiveWave;
    d.eaglesWave = gc.eaglesActiveWave;
    d.diffic = gc.difficulty;
    d.life = gc.health;
    d.coins = gc.coins;
    d.bonusCoinsNextWave = gc.moreCoinsNextWave;
    d.waveReached = gc.waveReached;
    d.kids = gc.kidArchers;
    d.skull_cnt = gc.skullCnt;
    return d;
}

// Works on a copy, so the caller's record keeps its times and lists. Records that differ only in
// playedTime, lastSaveTime, the house waves or the recoded actions get the same hash.
std::uint64_t StateHash(const GameData& record) {
    GameData d = record;
    d.playedTime = TimeSpanTicks{0};
    d.lastSaveTime.reset();
    for (size_t i = 0; i < 6; ++i) *HouseWave(d, i) = 0;
    // What a restore makes of the errands: a villager not on its way to train comes back wandering,
    // and a unit that was fighting comes back guarding.
    auto recode = [](OptionalText& list, auto rule) {
        std::string error;
        std::optional<std::vector<int>> values = ParseIntList(list.value_or(""), &error);
        // An unset list stays unset and one that does not parse keeps its text, so both still
        // enter the hash as they are.
        if (!list || !values) return;
        for (int& v : *values) v = rule(v);
        list = JoinList(*values);
    };
    // Errands 1 and 2 survive and the rest become 0: "0,1,2,3" turns into "0,1,2,0".
    recode(d.villagersActions, [](int v) { return v == 1 || v == 2 ? v : 0; });
    recode(d.soldiersAction, [](int v) { return v == 3 ? 2 : v; });
    recode(d.archersAction, [](int v) { return v == 3 ? 2 : v; });
    std::uint64_t hash = 1469598103934665603ull;
    // XOR comes before the multiplication for each byte, and the product wraps modulo 2^64, so
    // byte order matters. Changing either constant or the stream layout changes the hashes, which
    // makes stored ones useless for comparison.
    for (std::uint8_t byte : WriteGameData(d)) {
        hash ^= byte;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Gathers afresh on each call, so it also refreshes gc.farmers.
std::uint64_t LiveStateHash(GAMEController& gc) { return StateHash(GatherKingdom(gc)); }

std::string HashText(std::uint64_t hash) {
    // Sixteen hex digits plus the terminator; leading zeros are kept, so 255 gives
    // "00000000000000ff".
    char buf[17];
    std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(hash));
    return buf;
}

int GameOverCheckpoint(int waveReached) {
    // Catches the first waves and negatives before the last digit is looked at; without it wave 4
    // would give 1 and wave 2 would give 3.
    if (waveReached <= 5) return 0;
    switch (waveReached % 10) {
        case 3: case 4: case 5: return 1;
        case 6: case 7: case 8: return 2;
        // Last digits 9, 0, 1 and 2 land here, so a run of four waves crosses the ten: 19 to 22
        // all give 3, and 23 gives 1.
        default: return 3;
    }
}

int RegularCheckpoint(int waveId) {
    // In C++ the remainder of a negative number is not positive, so 10 is added and the remainder
    // taken again: -7 becomes 3 and gives 2. For waves from 0 up the result is just the last
    // digit, so 0 and 10 give 1, 13 gives 2 and 14 gives 0.
    switch (((waveId % 10) + 10) % 10) {
        case 0: return 1;
        case 3: return 2;
        case 6: return 3;
        default: return 0;
    }
}

}  // namespace game
