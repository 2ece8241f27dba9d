/*
 * Applies a house's level and decides when villagers are born. SetHouse copies the level's row,
 * sets or keeps the birth wave, adds the villagers that are due, then updates the picture and ends
 * with FinishApply. Both CreateVillager forms get their villager from MakeVillager, which stamps
 * it with the house number, and register it with the level controller if there is one.
 */
#include "game/buildings/HouseController.hpp"

#include "engine/core/Log.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "game/allies/FarmerController.hpp"
#include "game/buildings/BuildingsSign.hpp"
#include "game/level/GAMEController.hpp"
#include "game/waves/WaveController.hpp"

namespace game {

const engine::CallTable& HouseController::Calls() {
    static const auto table = engine::MakeCalls<HouseController>(Building::Calls(), {});
    return table;
}

HouseController::HouseController() {
    houses = {House(0, 0, 5, false, 0), House(1, 9, 5, false, 1), House(2, 11, 5, false, 2)};
}

void HouseController::OnCreate() {
    Building::OnCreate();
    SetSignText();
}

int HouseController::WaveNow() const {
    // With no level controller or wave controller the wave counts as 0.
    return gameController && gameController->waveC ? gameController->waveC->waveId : 0;
}

int HouseController::FreeVillagers() const { return gameController ? int(gameController->villagers.size()) : 0; }

void HouseController::SetHouse(int lvl, int farmerWave, bool startGame) {
    if (lvl < 0 || lvl >= int(houses.size())) {
        engine::LogWarning("house " + std::to_string(houseNum) + ": no level " + std::to_string(lvl));
        return;
    }
    level = lvl;
    house = houses[size_t(lvl)];
    cost = house.cost;
    srpiteNum = house.srpiteNum;
    // With -1 at level 1 farmerBorn keeps its value, by default 0, so the first villager is due at
    // once.
    if (farmerWave != -1) {
        farmerBorn = farmerWave;
    } else if (lvl == 2) {
        CreateVillager(true, true);  // the upgrade's own villager; the next comes three waves on
    }
    // The level 2 birth above has already moved farmerBorn on: at wave 5 it becomes 8, so this
    // test fails and the upgrade brings one villager, not three.
    if (!startGame && WaveNow() >= farmerBorn && FreeVillagers() <= VILLAGE_ROOM) {
        // With 6 free villagers a due level 2 house adds two; with 7 it adds only the one below.
        if (lvl == 2 && FreeVillagers() <= VILLAGE_ROOM - 1) CreateVillager(false, false);
        if (lvl >= 1) CreateVillager(true, false);
    }
    if (spriteRenderer && srpiteNum < int(housesSprites.size())) spriteRenderer->sprite = housesSprites[size_t(srpiteNum)];
    if (shadows) shadows->ShowShadow(lvl);
    FinishApply(lvl, house.buildTime, startGame);
}

FarmerController* HouseController::MakeVillager(float x) {
    if (villagers.empty()) {
        engine::LogWarning("house " + std::to_string(houseNum) + ": no villager templates; no villager born");
        return nullptr;
    }
    const auto& recipe = villagers[size_t(GetRandom().Range(0, int(villagers.size())))];
    if (!recipe) return nullptr;
    engine::GameObject& o =
        GetScene().Instantiate(*recipe, {x, FarmerController::BORN_Y, Object().Position().z}, Object().Rotation());
    FarmerController* villager = o.TryGet<FarmerController>();
    if (!villager) {
        engine::LogWarning("house " + std::to_string(houseNum) + ": villager template without a villager");
        // The copy is already in the scene, so it is taken out again rather than left behind as a
        // stray.
        GetScene().Remove(o);
        return nullptr;
    }
    villager->fromHouse = houseNum;
    return villager;
}

FarmerController* HouseController::CreateVillager(bool setBornWave, bool isStartGame) {
    if (level <= 0) return nullptr;
    FarmerController* villager = MakeVillager(Object().Position().x);
    if (!villager) return nullptr;
    // Moved only once a villager exists, so a failed birth leaves the house still due. Born at
    // wave 4, the next is due at wave 7.
    if (setBornWave) farmerBorn = WaveNow() + WAVES_BETWEEN_BIRTHS;
    if (gameController) gameController->AddVillager(villager);
    if (gameController && gameController->betweenWaves && !isStartGame && villager->goTrain == 0) {
        WallController* wall =
            IsLeftSide() ? gameController->CheckIfLefWalsDamaged() : gameController->CheckIfRightWalsDamaged();
        villager->GoRepairWall(wall);
    }
    return villager;
}

FarmerController* HouseController::CreateVillager(float x) {
    if (level <= 0) return nullptr;
    FarmerController* villager = MakeVillager(x);
    if (villager && gameController) gameController->AddVillager(villager);
    return villager;
}

}  // namespace game
