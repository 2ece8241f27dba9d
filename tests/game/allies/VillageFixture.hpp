#pragma once
// The real level with shortcuts to its houses, walls and villagers.
#include <set>

#include "game/allies/FarmerController.hpp"
#include "game/buildings/HealerHouseController.hpp"
#include "game/buildings/HouseController.hpp"
#include "game/buildings/ObjectHealth.hpp"
#include "game/buildings/WallController.hpp"
#include "game/waves/WaveController.hpp"
#include "tests/support/LevelFixture.hpp"

namespace test {

class VillageFixture : public LevelFixture {
public:
    explicit VillageFixture(uint64_t seed = 5) : LevelFixture(seed) {
        Frames(1);  // every behaviour started, as in a running game
    }
    game::HouseController& House(int num) { return *Level().houses[size_t(num - 1)]; }
    game::HealerHouseController& Tent() { return *Level().healerHouse; }
    void SetWave(int wave) { Level().waveC->waveId = wave; }

    // A built house whose next regular birth waits until `farmerBorn`.
    game::HouseController& BuiltHouse(int num, int lvl, int farmerBorn = 1000) {
        game::HouseController& h = House(num);
        h.SetHouse(lvl, farmerBorn, true);
        return h;
    }
    // A villager of house `num` (built at level 1 if it is not), registered, wandering.
    game::FarmerController& Villager(int num) {
        game::HouseController& h = House(num);
        if (h.level == 0) h.SetHouse(1, 1000, true);
        return *h.CreateVillager(false, true);
    }
    // A wall built to `lvl` (repair strokes of 10) and struck for `damage` hit points.
    game::WallController& DamagedWall(int index, int lvl, float damage) {
        game::WallController& w = Wall(index);
        w.SetWall(lvl, -1, false);
        w.objHealth->SetHealth(damage);
        return w;
    }
    float X(const engine::Behaviour& b) const { return b.Object().Position().x; }
};

}  // namespace test
