#include "game/world/ParallaxBG.hpp"

#include "game/world/SceneryCamera.hpp"

namespace game {

// The camera's x at the start is the first reference: a camera that starts inside the range must not
// drag the layer by its whole distance from 0 on the first frame.
void ParallaxBG::OnStart() {
    if (!cameraTransform) cameraTransform = MainCameraOf(GetScene());
    CameraX(cameraTransform, lastCameraX);
}

void ParallaxBG::OnAfterUpdate() {
    float cameraX = 0;
    if (!CameraX(cameraTransform, cameraX)) return;
    const float dx = cameraX - lastCameraX;
    lastCameraX = cameraX;
    if (cameraX < MIN_CAMERA_X || cameraX >= MAX_CAMERA_X) return;
    engine::Vec3 p = Object().Position();
    p.x += dx * paralaxSpeed;
    Object().SetPosition(p);
}

}  // namespace game
