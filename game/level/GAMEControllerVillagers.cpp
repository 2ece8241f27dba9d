// The level controller's villagers: the free-villager registry, the births at each wave's end, and
// the dispatch of villagers to the damaged walls of their side between waves.
#include <algorithm>
#include <string>

#include "engine/gfx/Ui.hpp"
#include "game/allies/FarmerController.hpp"
#include "game/buildings/HouseController.hpp"
#include "game/buildings/WallController.hpp"
#include "game/level/GAMEController.hpp"
#include "game/waves/WaveController.hpp"

namespace game {

namespace {
bool BuiltAndDamaged(const WallController* wall) { return wall && wall->level > 0 && wall->damaged; }

// Walls of the left side checked from the middle outwards: 1 then 0; of the right side 2 then 3.
constexpr size_t LEFT_ORDER[] = {1, 0};
constexpr size_t RIGHT_ORDER[] = {2, 3};
}  // namespace

void GAMEController::AddVillager(FarmerController* villager) {
    if (m_closing) return;
    if (villager) villagers.Add(*villager);
    SetText(farmersText, std::to_string(villagers.size()));
}

bool GAMEController::RemoveVillager(FarmerController* villager) {
    if (m_closing) return false;
    const bool listed = villagers.Remove(villager);
    SetText(farmersText, std::to_string(villagers.size()));
    return listed;
}

void GAMEController::CreateVillagers() {
    const int wave = waveC ? waveC->waveId : 0;
    // The count is read afresh for every test: villagers born at earlier houses take up room.
    for (HouseController* house : houses) {
        if (!house || wave < house->farmerBorn || villagers.size() > size_t(HouseController::VILLAGE_ROOM)) continue;
        if (house->level == 2 && villagers.size() <= size_t(HouseController::VILLAGE_ROOM - 1))
            house->CreateVillager(false, true);
        house->CreateVillager(true, true);
    }
}

bool GAMEController::CheckifAnyWallDamaged() {
    damagedWallsLeft.clear();
    damagedWallsRight.clear();
    for (size_t i : LEFT_ORDER)
        if (i < walls.size() && BuiltAndDamaged(walls[i])) {
            damagedWallsLeft.push_back(walls[i]);
            wallDamaged = true;
        }
    if (!damagedWallsLeft.empty()) CallVillagersToRepair1(damagedWallsLeft);
    for (size_t i : RIGHT_ORDER)
        if (i < walls.size() && BuiltAndDamaged(walls[i])) {
            damagedWallsRight.push_back(walls[i]);
            wallDamaged = true;
        }
    if (!damagedWallsRight.empty()) CallVillagersToRepair2(damagedWallsRight);
    return true;
}

void GAMEController::CallVillagersToRepair1(const std::vector<WallController*>& list) {
    if (list.empty()) return;
    // A copy: sending a villager off never changes the registry, but the list is the caller's.
    for (FarmerController* v : villagers.Living())
        if (v->fromHouse <= 3) v->GoRepairWall(list[size_t(GetRandom().Range(0, int(list.size())))]);
}

void GAMEController::CallVillagersToRepair2(const std::vector<WallController*>& list) {
    if (list.empty()) return;
    for (FarmerController* v : villagers.Living())
        if (v->fromHouse > 3) v->GoRepairWall(list[size_t(GetRandom().Range(0, int(list.size())))]);
}

WallController* GAMEController::CheckIfLefWalsDamaged() const {
    for (size_t i : LEFT_ORDER)
        if (i < walls.size() && BuiltAndDamaged(walls[i])) return walls[i];
    return nullptr;
}

WallController* GAMEController::CheckIfRightWalsDamaged() const {
    for (size_t i : RIGHT_ORDER)
        if (i < walls.size() && BuiltAndDamaged(walls[i])) return walls[i];
    return nullptr;
}

void GAMEController::StopFarmersRepairing() {
    for (FarmerController* v : villagers.Living()) v->StopRepearing();
}

}  // namespace game
