#pragma once
// The armory: three levels, each completed one raising the soldiers' defence factor by 0.1. Its
// forge's smoke rises from the first level on, from the chimney of the level that stands.
#include <vector>

#include "game/buildings/Building.hpp"

namespace engine {
struct SpriteFrame;
}

namespace game {

struct Armory {
    int level = 0;
    int typeId = 8;
    int cost = 0;
    float soldiersDef = 0;
    float buildTime = 0;
    bool upgrading = false;
    int srpiteNum = 0;
    float smokeX = 0, smokeY = 0;  // world position of the smoke at this level
    Armory() = default;
    Armory(int level, int cost, float soldiersDef, float buildTime, bool upgrading, int srpiteNum, float smokeX,
           float smokeY)
        : level(level),
          cost(cost),
          soldiersDef(soldiersDef),
          buildTime(buildTime),
          upgrading(upgrading),
          srpiteNum(srpiteNum),
          smokeX(smokeX),
          smokeY(smokeY) {}
};

class ArmoryController final : public Building {
public:
    float soldiersDefenseBonus = 0;  // the current row's `soldiersDef`
    Armory armory;
    std::vector<Armory> armories;
    std::vector<const engine::SpriteFrame*> armorySprites;  // by `srpiteNum`; [0] the unbuilt plot
    engine::GameObject* smoke = nullptr;                     // hidden until the first level stands

    ArmoryController();
    void OnCreate() override;
    // A restored game: the level the save left on the level controller, set as a restore.
    void OnStart() override;

    // Applies level `lvl`; with `startGame` false the defence factor grows by the row's bonus.
    void SetArmory(int lvl, bool startGame);
    ENGINE_CALLS()

protected:
    std::string SignName() const override { return "Armory "; }
    std::string MaxedName() const override { return "Armory"; }
    int RowCost(int row) const override { return armories[size_t(row)].cost; }
    int TopLevel() const override { return 3; }
    void ApplyLevel(int newLevel) override { SetArmory(newLevel, false); }
};

}  // namespace game
