#pragma once
// The woodcutter: one level. Finished, it pays its gold at once and every wave after, and the hero
// gets one more spear now and in every later wave.
#include <vector>

#include "game/buildings/Building.hpp"

namespace engine {
struct SpriteFrame;
}

namespace game {

struct Woodcutter {
    int level = 0;
    int cost = 0;
    int goldEarn = 0;
    int spearGain = 0;
    float buildTime = 0;
    bool upgrading = false;
    int srpiteNum = 0;
    Woodcutter() = default;
    Woodcutter(int level, int cost, int goldEarn, int spearGain, float buildTime, bool upgrading,
               int srpiteNum)
        : level(level),
          cost(cost),
          goldEarn(goldEarn),
          spearGain(spearGain),
          buildTime(buildTime),
          upgrading(upgrading),
          srpiteNum(srpiteNum) {}
};

class WoodcutterController final : public Building {
public:
    int goldEarn = 2;
    int spearGain = 0;
    Woodcutter wCutter;
    std::vector<Woodcutter> wCutters;
    std::vector<const engine::SpriteFrame*> wCutterSprites;  // by `srpiteNum`; [0] the unbuilt plot

    WoodcutterController();
    void OnCreate() override;

    void SetWoodcuttery(int lvl, bool startGame);
    void WoodcutteryWave() {}  // the income is paid by the level controller with the rest
    ENGINE_CALLS()

protected:
    std::string SignName() const override { return "Woodcutter "; }
    std::string MaxedName() const override { return "Woodcutter"; }
    int RowCost(int row) const override { return wCutters[size_t(row)].cost; }
    int TopLevel() const override { return 1; }
    void ApplyLevel(int newLevel) override { SetWoodcuttery(newLevel, false); }
};

}  // namespace game
