#pragma once
// The blacksmith: three levels, each completed one raising the soldiers' attack factor (0.1, 0.1,
// then 0.15). The forge's smoke rises once the stone forge-house of the top level stands.
#include <vector>

#include "game/buildings/Building.hpp"

namespace engine {
struct SpriteFrame;
}

namespace game {

struct Blacksmith {
    int level = 0;
    int typeId = 8;
    int cost = 0;
    float soldiersAttackBonus = 0;
    float buildTime = 0;
    bool upgrading = false;
    int srpiteNum = 0;
    Blacksmith() = default;
    Blacksmith(int level, int cost, float soldiersAttackBonus, float buildTime, bool upgrading, int srpiteNum)
        : level(level),
          cost(cost),
          soldiersAttackBonus(soldiersAttackBonus),
          buildTime(buildTime),
          upgrading(upgrading),
          srpiteNum(srpiteNum) {}
};

class BlacksmithController final : public Building {
public:
    float soldiersAttackBonus = 1;  // the current row's bonus once a level is set
    Blacksmith bsmith;
    std::vector<Blacksmith> bsmiths;
    std::vector<const engine::SpriteFrame*> bSmithSprites;  // by `srpiteNum`; [0] the unbuilt plot
    engine::GameObject* smoke = nullptr;                     // the forge's smoke; hidden below level 3

    BlacksmithController();
    void OnCreate() override;
    // A restored game: the level the save left on the level controller, set as a restore.
    void OnStart() override;

    // Applies level `lvl`; with `startGame` false (a construction just ended) the attack factor
    // grows by the row's bonus, on a restore (true) the saved factor stands as it is.
    void SetBlacksmith(int lvl, bool startGame);
    ENGINE_CALLS()

protected:
    std::string SignName() const override { return "Blacksmith "; }
    std::string MaxedName() const override { return "Blacksmith"; }
    int RowCost(int row) const override { return bsmiths[size_t(row)].cost; }
    int TopLevel() const override { return 3; }
    void ApplyLevel(int newLevel) override { SetBlacksmith(newLevel, false); }
};

}  // namespace game
