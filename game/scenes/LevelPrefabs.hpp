#pragma once
// The level's building blocks: the hero, wall slots, the backdrop, and the templates of things made
// during play (spear, coin, construction scaffold).
#include <memory>
#include <string>

#include "engine/core/Engine.hpp"
#include "engine/core/Template.hpp"
#include "game/scenes/LevelLayout.hpp"

namespace engine {
class AudioSource;
class BoxCollider;
class SpriteRenderer;
}  // namespace engine

namespace game {

class Building;
class BuildingShadow;
class BuildingsSign;
class GAMEController;
class WallController;

engine::GameObject& BuildCamera(engine::Scene& scene);
// The sky and the endless landscape strips (ScenerySetup.cpp); the menu pages show it too.
void BuildBackdrop(engine::Scene& scene, engine::GameObject& camera, bool winter);
engine::GameObject& BuildHero(engine::Scene& scene, float x);
WallController& BuildWallSlot(engine::Scene& scene, int index, const layout::WallSlot& slot, GAMEController& gc,
                              std::shared_ptr<engine::Template> scaffold);

// The pieces every building slot has: a trigger box that meets the hero, a picture, shadows per level
// and a sign with two lines. The building behaviour is added by the caller and wired to them.
struct BuildingParts {
    engine::GameObject* object = nullptr;
    engine::BoxCollider* box = nullptr;
    engine::SpriteRenderer* sprite = nullptr;
    engine::AudioSource* audio = nullptr;
    BuildingShadow* shadows = nullptr;
    BuildingsSign* sign = nullptr;
};
// A sign over a building: a title line and a second line below it.
BuildingsSign& BuildSign(engine::Scene& scene, engine::GameObject& building, float height);
BuildingParts BuildBuildingParts(engine::Scene& scene, const std::string& name, float x, float width, float signHeight,
                                 int levels, const char* shadowSize);
// Wires the common fields of a building behaviour to its parts.
void WireBuilding(Building& building, const BuildingParts& parts, GAMEController& gc,
                  std::shared_ptr<engine::Template> scaffold);

std::shared_ptr<engine::Template> SpearTemplate();
std::shared_ptr<engine::Template> CoinTemplate();
std::shared_ptr<engine::Template> ScaffoldTemplate();

// A sprite renderer with a looping animation of the art (the scaffold, smoke, coins).
void AddLoopingAnimation(engine::GameObject& object, const char* clip, int order);

}  // namespace game
