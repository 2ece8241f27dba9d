#pragma once
#include <vector>

#include "game/buildings/TrainingBuilding.hpp"

namespace game {

struct BalistaFact {
    int typeId, level, cost, trainCost;
    float buildTime;
    bool upgrading;
    int srpiteNum;
};

// The ballista factory: builds a ballista at once for six gold, two in play at most.
class BalistaFactController final : public TrainingBuilding {
public:
    BalistaFact cFact{8, 0, 0, 0, 7, false, 0};
    std::vector<BalistaFact> balistaFacts;
    std::vector<const engine::SpriteFrame*> cFactsSprites;
    std::shared_ptr<engine::Template> balista;

    BalistaFactController();
    void OnCreate() override;
    void SetBalistaFact(int lvl, bool startGame);
    void TrainBalista();
    // The number of ballistas changed: a hero standing here sees "MAXED" come and go at once.
    void RefreshSign();
    ENGINE_CALLS()

protected:
    std::string Name() const override { return "Balista Factory"; }
    int RowCost(int row) const override { return balistaFacts[size_t(row)].cost; }
    int RowTrainCost(int row) const override { return balistaFacts[size_t(row)].trainCost; }
    int TopLevel() const override { return 1; }
    std::pair<std::string, std::string> MaxedSign() const override;
    void ApplyLevel(int newLevel) override { SetBalistaFact(newLevel, false); }
    void Train() override;
};

}  // namespace game
