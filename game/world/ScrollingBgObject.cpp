#include "game/world/ScrollingBgObject.hpp"

#include "engine/physics/Colliders.hpp"
#include "game/world/SceneryCamera.hpp"

namespace game {

void ScrollingBgObject::OnStart() {
    if (!cameraTransform) cameraTransform = MainCameraOf(GetScene());
    CameraX(cameraTransform, lastCameraX);
}

void ScrollingBgObject::OnAfterUpdate() {
    float cameraX = 0;
    if (!scrolling || !CameraX(cameraTransform, cameraX)) return;
    engine::Vec3 p = Object().Position();
    p.x += (cameraX - lastCameraX) * paralaxSpeed;
    Object().SetPosition(p);
    lastCameraX = cameraX;
}

void ScrollingBgObject::OnTriggerEnter(engine::Collider& other) {
    if (other.Tag() == "Player") scrolling = true;
}

// Only the hero's leaving ends the drift: soldiers, enemies and arrows crossing the zone would
// otherwise stop it while he still stands inside.
void ScrollingBgObject::OnTriggerExit(engine::Collider& other) {
    if (other.Tag() == "Player") scrolling = false;
}

}  // namespace game
