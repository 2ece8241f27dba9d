#pragma once
// The ten bosses' templates and which of them the level meets on its boss waves.
#include <memory>
#include <vector>

#include "engine/core/Template.hpp"

namespace game {

enum class BossKind { Warrior, Bandit, Cyclop, DeathKnight, Golem, Minotaur, Tree, Archer, Warlock, Necromancer };
constexpr int BOSS_KINDS = 10;

// The boss behind each of a level's six boss ids. The summer village meets five different bosses on
// waves 10 to 50 (ids 0 to 4); the game goes on in winter from wave 60, where ids 5, 0, 1, 2 and 3
// come on waves 60 to 100: the five others, the four snow bosses among them. The id a season never
// uses (5 in summer, 4 in winter) still names a boss, so that no id spawns nothing.
BossKind SeasonBoss(bool winter, int bossId);
// The six templates of a season, by boss id.
std::vector<std::shared_ptr<engine::Template>> SeasonBossTemplates(bool winter);
// One boss's template (made once, shared).
const std::shared_ptr<engine::Template>& BossTemplate(BossKind kind);
const char* BossArtName(BossKind kind);

}  // namespace game
