#pragma once
// An archer tower: five levels from a timber watchtower to a stone tower with a spire. It needs no
// crew: its Gun child shoots at the enemies inside its range, harder, faster and further with each
// level, from a shooting point that climbs the growing tower. From level 3 on one of three storey
// objects crowns it.
#include <vector>

#include "game/buildings/Building.hpp"

namespace engine {
struct SpriteFrame;
}

namespace game {

class Gun;

// One row of the tower's level table.
struct ArcherTower {
    int level;
    int cost;
    int arrowType;
    int damage;      // one arrow, before the kingdom's tower-damage factor
    float fireRate;  // seconds between two shots, at least
    float range;     // world units: the radius of the gun's circle
    float buildTime;
    bool upgrading;
    int srpiteNum;
    float gunX, gunY;  // the gun's place relative to the tower, world units
    ArcherTower(int level_, int cost_, int arrowType_, int damage_, float fireRate_, float range_,
                float buildTime_, bool upgrading_, int srpiteNum_, float gunX_, float gunY_)
        : level(level_),
          cost(cost_),
          arrowType(arrowType_),
          damage(damage_),
          fireRate(fireRate_),
          range(range_),
          buildTime(buildTime_),
          upgrading(upgrading_),
          srpiteNum(srpiteNum_),
          gunX(gunX_),
          gunY(gunY_) {}
};

// The empty marker of a storey object.
class TowerFloor final : public engine::Behaviour {};

class ArcherTowerController final : public Building {
public:
    int arrowType = 0;
    float damage = 5;  // the current row's damage times the kingdom's factor
    float fireRate = 3;
    float range = 8;
    float gunX = 0, gunY = 0;
    ArcherTower tower{0, 0, 0, 0, 3, 8, 5, false, 0, 0, 0};
    std::vector<ArcherTower> towers;
    std::vector<const engine::SpriteFrame*> towerSprites;  // per srpiteNum; [0] the unbuilt slot
    Gun* gun = nullptr;                                    // a child, found at creation
    std::vector<engine::GameObject*> towerFloors;          // three storeys, for levels 3, 4 and 5; children

    ArcherTowerController();
    void OnCreate() override;
    void OnUpdate() override;  // the storey takes the tint of the tower below it

    // Applies `lvl` (0 to 5): stats with the kingdom's factor, picture, shadow, gun place and range,
    // storey, sign; the "built" sound unless a save is being restored (`startGame`).
    void SetTower(int lvl, bool startGame);
    // The tower-damage upgrade: damage = the current row's damage times `bonusDamage`.
    void SetBonusDamage(float bonusDamage);
    // Hides the three storeys, then shows storey `index`.
    void ShowTowerFloor(int index);
    ENGINE_CALLS()

protected:
    std::string SignName() const override { return "Defense Tower "; }
    std::string MaxedName() const override { return "Defense Tower"; }
    int RowCost(int row) const override { return towers[size_t(row)].cost; }
    int TopLevel() const override { return 5; }
    void ApplyLevel(int newLevel) override { SetTower(newLevel, false); }
};

}  // namespace game
