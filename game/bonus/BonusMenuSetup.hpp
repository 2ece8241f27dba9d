#pragma once
namespace engine { class Scene; }
namespace game {
class GAMEController;
// The bonus panel at the left under the counters, handed to the level controller.
void BuildBonusMenu(engine::Scene& scene, GAMEController& gc);
}  // namespace game
