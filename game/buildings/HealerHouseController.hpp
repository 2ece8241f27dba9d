#pragma once
// The healer tent: three levels, one healer for each. Its level also sets how much the soldiers are
// healed when the countdown between waves is skipped.
#include <memory>
#include <vector>

#include "game/buildings/Building.hpp"

namespace engine {
struct SpriteFrame;
}

namespace game {

class HealerHouseController final : public Building {
public:
    static constexpr float HEALER_Y = 0.79f;
    static constexpr float BUILD_TIME = 4;  // seconds, every upgrade

    std::vector<int> mills{8, 8, 10, 12};  // mills[L]: the price of level L
    std::vector<const engine::SpriteFrame*> tentSprites;  // per level; [0] the unbuilt slot
    std::shared_ptr<engine::Template> healer;             // the healer unit

    HealerHouseController();
    void OnCreate() override;

    // Applies `lvl`. Restoring a save (`startGame`) brings all `lvl` healers back; a finished upgrade
    // adds one.
    void SetHealerHouse(int lvl, bool startGame);
    // One healer beside the tent, if the tent is built.
    void CreateHealer();
    ENGINE_CALLS()

protected:
    std::string SignName() const override { return "Healer Tent "; }
    std::string MaxedName() const override { return "Healer Tent"; }
    int RowCost(int row) const override { return mills[size_t(row)]; }
    int TopLevel() const override { return 3; }
    void ApplyLevel(int newLevel) override { SetHealerHouse(newLevel, false); }
};

}  // namespace game
