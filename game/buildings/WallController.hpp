#pragma once
// A wall slot: five levels from a palisade to a fortified stone wall. Enemies stop at a standing wall
// and strike its ObjectHealth until it falls; villagers repair it stroke by stroke.
#include <vector>

#include "game/buildings/Building.hpp"

namespace engine {
class BoxCollider;
class SpriteRenderer;
struct SpriteFrame;
}  // namespace engine

namespace game {

class ObjectHealth;

// One row of the wall's level table.
struct Wall {
    int level;
    int cost;
    int health;
    float buildTime;
    bool upgrading;
    int srpiteNum;
    Wall(int level_, int cost_, int health_, float buildTime_, bool upgrading_, int srpiteNum_)
        : level(level_), cost(cost_), health(health_), buildTime(buildTime_), upgrading(upgrading_), srpiteNum(srpiteNum_) {}
};

class WallController final : public Building {
public:
    std::vector<Wall> walls;
    Wall wall{0, 0, 0, 5, false, 5};
    float health = 0;  // full hit points of the current level, bonus included
    bool damaged = false;
    ObjectHealth* objHealth = nullptr;
    engine::BoxCollider* wallBoxCollider = nullptr;
    std::vector<const engine::SpriteFrame*> wallSprites;  // per srpiteNum; [5] the unbuilt slot
    std::vector<const engine::SpriteFrame*> damage1Sprites, damage2Sprites, damage3Sprites;  // per level - 1
    engine::GameObject* damageSmoke = nullptr;
    // The health bar's holder (its trough and the fill with the ObjectHealth), kept `barGap` units over
    // the wall's picture; its pictures show while the wall is damaged or the hero stands in its box.
    engine::GameObject* barHolder = nullptr;
    std::vector<engine::SpriteRenderer*> barParts;
    float barGap = 0.2f;
    float pixelsPerUnit = 32;  // of the wall's pictures

    WallController();
    void OnCreate() override;
    void OnUpdate() override;

    void SetWall(int lvl, float hp, bool startGame);
    // A wall-strength win of `bonusHP` - 1: full and current hit points grow by that factor.
    void SetWallHP(float bonusHP);
    // What the walls' hit points are multiplied by at the kingdom's `moreWallHP`: the wins of
    // STRENGTH_STEP compound (1.1 x 1.1 at 1.2), whether a wall stood through them or was built or
    // restored after them.
    static float Strength(float moreWallHP);
    static constexpr float STRENGTH_STEP = 0.1f;
    void WallDamaged();
    void ChangeSprite(const engine::SpriteFrame* sprite, float damage);
    void ChangeSprite(const engine::SpriteFrame* sprite);
    void DisableColAndHBar();
    void EnableColAndHBar();
    void HideSmokeObj();
    ENGINE_CALLS()

protected:
    std::string SignName() const override { return "WALL "; }
    std::string MaxedName() const override { return "Wall"; }
    int RowCost(int row) const override { return walls[size_t(row)].cost; }
    int TopLevel() const override { return 5; }
    void ApplyLevel(int newLevel) override { SetWall(newLevel, -1, false); }
    // The state of a built wall above the price: "Fallen", "Being repaired".
    std::pair<std::string, std::string> SignLines() const override;

private:
    std::string StateLine() const;
    void PlaceBar(const engine::SpriteFrame* sprite);
    std::string m_shownState;  // the state line the sign was last given
};

}  // namespace game
