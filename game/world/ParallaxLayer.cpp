#include "game/world/ParallaxLayer.hpp"

namespace game {

void ParallaxLayer::OnAfterUpdate() {
    if (!cameraObject) return;
    // Runs after the camera has followed the hero (the camera is created first), so no frame lags.
    const engine::Vec3 p = Object().Position();
    Object().SetPosition(engine::Vec3{baseX + cameraObject->Position().x * (1 - factor), p.y, p.z});
}

}  // namespace game
