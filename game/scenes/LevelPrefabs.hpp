#pragma once
// The level's building blocks: the hero, wall slots, the backdrop, and the templates of things made
// during play (spear, coin, construction scaffold).
#include <memory>

#include "engine/core/Engine.hpp"
#include "engine/core/Template.hpp"
#include "game/scenes/LevelLayout.hpp"

namespace game {

class GAMEController;
class WallController;

engine::GameObject& BuildCamera(engine::Scene& scene);
void BuildBackdrop(engine::Scene& scene, engine::GameObject& camera, bool winter);
engine::GameObject& BuildHero(engine::Scene& scene, float x);
WallController& BuildWallSlot(engine::Scene& scene, int index, const layout::WallSlot& slot, GAMEController& gc,
                              std::shared_ptr<engine::Template> scaffold);

std::shared_ptr<engine::Template> SpearTemplate();
std::shared_ptr<engine::Template> CoinTemplate();
std::shared_ptr<engine::Template> ScaffoldTemplate();

// A sprite renderer with a looping animation of the art (the scaffold, smoke, coins).
void AddLoopingAnimation(engine::GameObject& object, const char* clip, int order);

}  // namespace game
