#pragma once
// The barracks: raises the foot soldiers' level cap, and turns a free villager and two gold into a
// foot soldier when the villager has walked here.
#include <vector>

#include "game/buildings/TrainingBuilding.hpp"

namespace game {

struct Barracks {
    int level, cost, trainCost;
    float buildTime;
    bool upgrading;
    int srpiteNum;
};

class BarracksController final : public TrainingBuilding {
public:
    engine::Vec3 barrackPos;
    Barracks barrack{0, 0, 0, 6, false, 0};
    std::vector<Barracks> barracks;
    std::vector<const engine::SpriteFrame*> barracksSprites;
    std::shared_ptr<engine::Template> soldiersPrefab;
    engine::Handle<FarmerController> villager;  // the last one sent here; gone once it has arrived

    BarracksController();
    void OnCreate() override;
    void SetBarracks(int lvl, bool startGame);
    void CallSoldier();
    void TrainSoldier();
    ENGINE_CALLS()

protected:
    std::string Name() const override { return "Barracks"; }
    int RowCost(int row) const override { return barracks[size_t(row)].cost; }
    int RowTrainCost(int row) const override { return barracks[size_t(row)].trainCost; }
    int TopLevel() const override { return 3; }
    void ApplyLevel(int newLevel) override;
    void Train() override;
};

}  // namespace game
