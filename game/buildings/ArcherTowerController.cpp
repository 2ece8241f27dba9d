/*
 * Applies one row of a fixed level table to the tower and to the Gun among its children. SetTower
 * is the centre: it copies the row into the public fields, moves the gun, resizes its circle,
 * changes picture and storey and, for a built tower, ends in FinishApply. The shooting itself is
 * not done here.
 */
#include "game/buildings/ArcherTowerController.hpp"

#include "engine/core/Log.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "engine/physics/Colliders.hpp"
#include "game/buildings/BuildingsSign.hpp"
#include "game/buildings/Gun.hpp"
#include "game/level/GAMEController.hpp"

namespace game {

const engine::CallTable& ArcherTowerController::Calls() {
    static const auto table = engine::MakeCalls<ArcherTowerController>(
        Building::Calls(), {
                               {"SetBonusDamage", &ArcherTowerController::SetBonusDamage},
                               {"ShowTowerFloor", &ArcherTowerController::ShowTowerFloor},
                           });
    return table;
}

ArcherTowerController::ArcherTowerController() {
    // SetTower and RowCost index this table by level, so row n must stay level n. Row 0 is the
    // unbuilt slot, with no cost and no damage.
    towers = {
        ArcherTower(0, 0, 0, 0, 3, 8, 5, false, 0, 0, 0),
        ArcherTower(1, 8, 0, 6, 3, 8, 5, false, 1, -0.48f, 3.14f),
        ArcherTower(2, 9, 0, 8, 2.8f, 8.5f, 6, false, 2, 0, 2.4f),
        ArcherTower(3, 10, 0, 10, 2.6f, 8.8f, 7, false, 3, 0.09f, 3.09f),
        ArcherTower(4, 12, 0, 12, 2.5f, 9.2f, 8, false, 4, 0.06f, 3.51f),
        ArcherTower(5, 15, 0, 15, 2.5f, 9.5f, 9, false, 5, -0.03f, 4.3f),
    };
}

void ArcherTowerController::OnCreate() {
    Building::OnCreate();
    if (!gun) gun = Object().GetInChildren<Gun>(true);
    cost = towers[size_t(level)].cost;
    SetSignText();
}

void ArcherTowerController::OnUpdate() {
    if (!spriteRenderer) return;
    for (engine::GameObject* floor : towerFloors)
        if (floor && floor->ActiveSelf())
            if (auto* sr = floor->TryGet<engine::SpriteRenderer>()) sr->color = spriteRenderer->color;
}

void ArcherTowerController::SetTower(int lvl, bool startGame) {
    // Refused before anything is changed, so the tower keeps its present level and figures.
    if (lvl < 0 || lvl > TopLevel()) {
        engine::LogWarning("archer tower: no level " + std::to_string(lvl));
        return;
    }
    tower = towers[size_t(lvl)];
    level = lvl;
    arrowType = tower.arrowType;
    fireRate = tower.fireRate;
    range = tower.range;
    const float bonus = gameController ? gameController->moreTowerDamage : 1.0f;
    // At level 3 the row's damage is 10, so a factor of 1.5 gives 15. Without a game controller
    // the factor is 1.
    damage = bonus * float(tower.damage);
    cost = tower.cost;
    srpiteNum = tower.srpiteNum;
    if (shadows) shadows->ShowShadow(lvl);
    gunX = tower.gunX;
    gunY = tower.gunY;
    if (gun) {
        gun->Object().SetLocalPosition({gunX, gunY, 0});
        if (gun->circle) gun->circle->radius = tower.range;
    }
    if (spriteRenderer && srpiteNum < int(towerSprites.size()))
        spriteRenderer->sprite = towerSprites[size_t(srpiteNum)];
    // The storeys are counted from 0: level 3 shows storey 0, level 5 storey 2.
    if (lvl >= 3) ShowTowerFloor(lvl - 3);
    if (lvl == 0) {
        // An unbuilt slot changes no sign: only the construction's end is applied.
        upgrading = false;
        buildTime = tower.buildTime;
        // FinishApply is not reached on this path, so the construction animation is removed here
        // and its handle emptied.
        if (engine::GameObject* anim = upgAnim.Get()) GetScene().Remove(*anim);
        upgAnim = {};
        return;
    }
    FinishApply(lvl, tower.buildTime, startGame);
}

// Starts from the row's damage and not from the current one, so repeated calls do not pile up: row
// 10 with 1.2 and later 1.5 gives 15, not 18.
void ArcherTowerController::SetBonusDamage(float bonusDamage) { damage = float(tower.damage) * bonusDamage; }

void ArcherTowerController::ShowTowerFloor(int index) {
    for (engine::GameObject* floor : towerFloors)
        if (floor) floor->SetActive(false);
    // An index outside the list is no error: all storeys simply stay hidden.
    if (index >= 0 && index < int(towerFloors.size()) && towerFloors[size_t(index)])
        towerFloors[size_t(index)]->SetActive(true);
}

}  // namespace game
