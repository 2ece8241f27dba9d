#pragma once
// The stone mine: one level. Finished, it pays its gold at once and every wave after, and the hero
// gets one more spear now and in every later wave.
#include <vector>

#include "game/buildings/Building.hpp"

namespace engine {
struct SpriteFrame;
}

namespace game {

struct StoneMine {
    int level = 0;
    int cost = 0;
    int goldEarn = 0;
    float buildTime = 0;
    bool upgrading = false;
    int srpiteNum = 0;
    StoneMine() = default;
    StoneMine(int level, int cost, int goldEarn, float buildTime, bool upgrading, int srpiteNum)
        : level(level),
          cost(cost),
          goldEarn(goldEarn),
          buildTime(buildTime),
          upgrading(upgrading),
          srpiteNum(srpiteNum) {}
};

class StoneMineController final : public Building {
public:
    static constexpr int SPEAR_GAIN = 1;  // one more spear a wave; the table has no column for it

    int goldEarn = 3;
    StoneMine sMine;
    std::vector<StoneMine> sMines;
    std::vector<const engine::SpriteFrame*> sMineSprites;  // by `srpiteNum`; [0] the unbuilt plot

    StoneMineController();
    void OnCreate() override;

    void SetStoneMine(int lvl, bool startGame);
    ENGINE_CALLS()

protected:
    std::string SignName() const override { return "Stone Mine "; }
    std::string MaxedName() const override { return "Stone Mine"; }
    int RowCost(int row) const override { return sMines[size_t(row)].cost; }
    int TopLevel() const override { return 1; }
    void ApplyLevel(int newLevel) override { SetStoneMine(newLevel, false); }
};

}  // namespace game
