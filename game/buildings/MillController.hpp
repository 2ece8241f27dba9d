#pragma once
// The mill: three levels, each completed one raising the soldiers' hit points by a tenth. Its sails
// are an object of their own that turns over the mill; they are taken down while it is rebuilt.
#include <vector>

#include "game/buildings/Building.hpp"

namespace engine {
struct SpriteFrame;
}

namespace game {

struct Mill {
    int level = 0;
    int cost = 0;
    float hpBonus = 0;
    float buildTime = 0;
    bool upgrading = false;
    int srpiteNum = 0;
    Mill() = default;
    Mill(int level, int cost, float hpBonus, float buildTime, bool upgrading, int srpiteNum)
        : level(level),
          cost(cost),
          hpBonus(hpBonus),
          buildTime(buildTime),
          upgrading(upgrading),
          srpiteNum(srpiteNum) {}
};

class MillController final : public Building {
public:
    float bonusHP = 1;
    Mill mill;
    std::vector<Mill> mills;
    std::vector<const engine::SpriteFrame*> millSprites;  // by `srpiteNum`; [0] the unbuilt plot
    engine::GameObject* fan = nullptr;                    // the turning sails
    std::vector<float> fanHeights;                        // the sails' hub above the mill, by level

    MillController();
    void OnCreate() override;
    void OnUpdate() override;

    void SetMill(int lvl, bool startGame);
    ENGINE_CALLS()

protected:
    std::string SignName() const override { return "Mill "; }
    std::string MaxedName() const override { return "Mill"; }
    int RowCost(int row) const override { return mills[size_t(row)].cost; }
    int TopLevel() const override { return 3; }
    void ApplyLevel(int newLevel) override { SetMill(newLevel, false); }

private:
    void ShowFan();
};

}  // namespace game
