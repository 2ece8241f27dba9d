#pragma once
// The arena: the game raises it over the first 44 waves (its construction site changes picture at
// fixed waves) and opens it at wave 45 at level 1 for nothing. From then on it sends one gladiator
// per level onto the field at every wave start; the hero raises it to levels 2 and 3 with gold.
#include <memory>
#include <vector>

#include "game/buildings/Building.hpp"

namespace engine {
class Animator;
struct SpriteFrame;
}  // namespace engine

namespace game {

class GladiatorController;

struct Arena {
    int level = 0;
    int typeId = 15;
    int cost = 0;
    float buildTime = 7;
    bool upgrading = false;
    int srpiteNum = 0;
    Arena() = default;
    Arena(int level, int cost, float buildTime, bool upgrading, int srpiteNum)
        : level(level), cost(cost), buildTime(buildTime), upgrading(upgrading), srpiteNum(srpiteNum) {}
};

class ArenaController final : public Building {
public:
    static constexpr int OPENING_WAVE = 45;
    static constexpr int ARENA_TUTORIAL = 10;
    // The construction pictures change as these waves begin: buildSprites[1] at 8, ... [4] at 38.
    static constexpr int STAGE_WAVES[4] = {8, 18, 28, 38};

    Arena arena;
    std::vector<Arena> arenas;
    std::vector<const engine::SpriteFrame*> arenaSprites;  // the open arena by `srpiteNum`
    std::vector<const engine::SpriteFrame*> buildSprites;  // the five construction stages
    engine::GameObject* smoke = nullptr;
    engine::GameObject* arenaRock = nullptr;
    engine::SpriteRenderer* arenaRockSR = nullptr;
    std::vector<std::shared_ptr<engine::Template>> gladPrefabs;  // three looks
    std::vector<engine::GameObject*> gladiatorsFar;              // the figures in the stands
    engine::Animator* anim = nullptr;                            // parameter "createGladiator"
    engine::GameObject* stands = nullptr;                        // the crowd over the stands, while open
    engine::AudioSource* aud1 = nullptr;                         // a gladiator entering the field
    engine::AudioSource* crowd = nullptr;                        // the crowd cheering at the opening
    // Where new gladiators come out: the arena's gate, on the soldiers' walking line.
    engine::Vec3 gatePos{11.34f, 0.78f, 0};
    int tutorialAsked = 0;  // the last tutorial page the arena showed

    ArenaController();
    void OnCreate() override;
    void OnStart() override;
    void OnAfterUpdate() override;

    void SetArena(int lvl, bool startGame);
    void ArenaChangeSprite(const engine::SpriteFrame* spr);
    void CreateGladiators(int waveId);
    void GladiatorsFarByLevel(int lvl);
    void CreateGladiatorOnField();
    // A gladiator from a saved game: made and listed, without sound or bonuses; the caller sets its
    // health and x. Null when the arena has no templates.
    GladiatorController* CreateGladiatorOnStart();
    void HideFarGladiataorsAnim();
    // A gladiator of a saved game at its saved x and hit points.
    void RestoreGladiator(float x, float health);
    // The construction's fixed stages as a wave begins: new pictures at waves 8, 18, 28 and 38, and
    // the opening at wave 45 (level 1, no smoke, the arena's tutorial).
    void ArenaStages(int waveId);
    void ShowTutorial(int id);

    // 0 to 4 while it is being built (the picture shown), -1 once open.
    int Stage() const { return m_stage; }
    bool Open() const { return level > 0; }
    static int StageOfWave(int waveId);
    ENGINE_CALLS()

protected:
    std::string SignName() const override { return "Arena "; }
    std::string MaxedName() const override { return "Arena"; }
    int RowCost(int row) const override { return arenas[size_t(row)].cost; }
    int TopLevel() const override { return 3; }
    void ApplyLevel(int newLevel) override { SetArena(newLevel, false); }
    bool ServesHero() const override { return level > 0 && !maxed; }
    std::pair<std::string, std::string> SignLines() const override;

private:
    int WaveId() const;
    void SetPicture(const engine::SpriteFrame* spr);
    int m_stage = 0;
};

}  // namespace game
