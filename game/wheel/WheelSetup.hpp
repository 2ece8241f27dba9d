#pragma once
namespace engine { class Scene; }
namespace game {
class GAMEController;
// The fortune-wheel panel (hidden until the wave controller shows it), handed to the level
// controller and the wave controller.
void BuildWheel(engine::Scene& scene, GAMEController& gc);
}  // namespace game
