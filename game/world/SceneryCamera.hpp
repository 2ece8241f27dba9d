#pragma once
// What the scenery reads of the world: the main camera's x. Kept by a weak handle, so scenery
// outliving its camera (a scene being torn down) stands still instead of reading freed memory.
#include "engine/core/Engine.hpp"
#include "engine/gfx/Camera.hpp"

namespace game {

inline engine::Handle<engine::GameObject> MainCameraOf(engine::Scene& scene) {
    auto* camera = scene.FindObjectOfType<engine::Camera>();
    return camera ? camera->Object().GetHandle() : engine::Handle<engine::GameObject>{};
}

// False (and x untouched) when the camera is gone.
inline bool CameraX(const engine::Handle<engine::GameObject>& camera, float& x) {
    engine::GameObject* object = camera.Get();
    if (!object) return false;
    x = object->Position().x;
    return true;
}

}  // namespace game
