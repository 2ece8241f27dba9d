#pragma once
// A house slot: two levels. A built house gives the village one villager at once and then, every
// third wave, one more (two at level 2) while the village has room for them. Houses 1 to 3 stand on
// the left, 4 to 6 on the right; a villager repairs the walls of its house's side.
#include <memory>
#include <vector>

#include "game/buildings/Building.hpp"

namespace engine {
struct SpriteFrame;
}

namespace game {

class FarmerController;

// One row of the house's level table.
struct House {
    int level;
    int cost;
    float buildTime;
    bool upgrading;
    int srpiteNum;
    House(int level_, int cost_, float buildTime_, bool upgrading_, int srpiteNum_)
        : level(level_), cost(cost_), buildTime(buildTime_), upgrading(upgrading_), srpiteNum(srpiteNum_) {}
};

class HouseController final : public Building {
public:
    static constexpr int WAVES_BETWEEN_BIRTHS = 3;
    static constexpr int VILLAGE_ROOM = 7;  // a house adds a villager while at most this many are free

    std::vector<House> houses;
    House house{0, 0, 5, false, 0};
    std::vector<const engine::SpriteFrame*> housesSprites;     // per srpiteNum; [0] the unbuilt slot
    std::vector<std::shared_ptr<engine::Template>> villagers;  // the three looks of this house's villagers
    int houseNum = 1;
    int farmerBorn = 0;  // the wave from which the house may give its next villager

    HouseController();
    void OnCreate() override;

    // Applies `lvl`; `farmerWave` is -1 after construction, else the saved farmerBorn.
    void SetHouse(int lvl, int farmerWave, bool startGame);
    // One villager at the house if it is built; `setBornWave` moves the next birth three waves on.
    // Born between waves and not while restoring (`isStartGame` false), it goes to mend the first
    // damaged wall of its side. Returns the villager, or null.
    FarmerController* CreateVillager(bool setBornWave, bool isStartGame);
    // One villager of this house at `x` if it is built: registered, with no errand, no birth wave moved.
    FarmerController* CreateVillager(float x);
    bool IsLeftSide() const { return houseNum <= 3; }
    ENGINE_CALLS()

protected:
    std::string SignName() const override { return "House "; }
    std::string MaxedName() const override { return "House"; }
    int RowCost(int row) const override { return houses[size_t(row)].cost; }
    int TopLevel() const override { return 2; }
    void ApplyLevel(int newLevel) override { SetHouse(newLevel, -1, false); }

private:
    FarmerController* MakeVillager(float x);
    int WaveNow() const;
    int FreeVillagers() const;
};

}  // namespace game
