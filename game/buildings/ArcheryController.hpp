#pragma once
// The archery range: raises the archers' cap and level, and turns a free villager and three gold
// into an archer when the villager has walked here, up to the range's number of archers.
#include <vector>

#include "game/buildings/TrainingBuilding.hpp"

namespace game {

struct Archery {
    int level, cost, trainCost;
    float buildTime;
    bool upgrading;
    int srpiteNum;
    int maxArchers;
};

class ArcheryController final : public TrainingBuilding {
public:
    engine::Vec3 archeryPos;
    Archery archery{0, 0, 0, 7, false, 0, 0};
    std::vector<Archery> archerys;
    std::vector<const engine::SpriteFrame*> archerySprites;
    int maxArchers = 0;
    std::shared_ptr<engine::Template> archer;
    engine::Handle<FarmerController> villager;  // the last one sent here; gone once it has arrived

    ArcheryController();
    void OnCreate() override;
    void SetArchery(int lvl, bool startGame);
    void CallArcher();
    bool maxArchersNotReached() const;
    void TrainArcher();
    ENGINE_CALLS()

protected:
    std::string Name() const override { return "Archery Range"; }
    int RowCost(int row) const override { return archerys[size_t(row)].cost; }
    int RowTrainCost(int row) const override { return archerys[size_t(row)].trainCost; }
    int TopLevel() const override { return 3; }
    void ApplyLevel(int newLevel) override;
    void Train() override;
};

}  // namespace game
