#pragma once
// What the barracks, archery range and ballista factory share: the building pattern, plus a Train
// action read after the Build action in the same after-update pass, which works at every built level.
#include <memory>
#include <string>

#include "engine/core/Template.hpp"
#include "game/buildings/Building.hpp"

namespace engine {
struct SpriteFrame;
}

namespace game {

class FarmerController;
class Soldier;

class TrainingBuilding : public Building {
public:
    int trainCost = 2;
    engine::AudioSource* aud1 = nullptr;  // the training sound

    void OnAfterUpdate() override;

protected:
    virtual void Train() = 0;                  // the hero pressed Train here and may train
    virtual int RowTrainCost(int row) const = 0;
    virtual std::string Name() const = 0;      // "Barracks"
    std::string SignName() const override { return Name() + " "; }
    std::string MaxedName() const override { return Name(); }
    std::string SignLine2() const override;
    std::pair<std::string, std::string> MaxedSign() const override;
    bool ServesWhenMaxed() const override { return true; }
    // A unit of `recipe` at (the building's x, y), with full bonused health, registered by the caller.
    Soldier* CreateUnit(const engine::Template& recipe, float y);
    // Pays the training and takes the first free villager off the registry for its errand; null
    // (with "No villagers" and the refusal sound, nothing paid) when there is none.
    FarmerController* TakeVillager();
    void PlayTrainSound();
};

}  // namespace game
