#pragma once
// A background layer with parallax over one stretch of the camera's way: it follows `paralaxSpeed`
// of the camera's movement while the camera's x is in [MIN_CAMERA_X, MAX_CAMERA_X) and stays put in
// the world elsewhere.
#include "engine/core/Engine.hpp"

namespace game {

class ParallaxBG final : public engine::Behaviour {
public:
    static constexpr float MIN_CAMERA_X = 8.3f;
    static constexpr float MAX_CAMERA_X = 32.3f;

    engine::Handle<engine::GameObject> cameraTransform;  // the main camera; found before the first update when empty
    float viewZone = 15;
    float paralaxSpeed = 0.5f;
    float lastCameraX = 0;

    void OnStart() override;
    void OnAfterUpdate() override;  // after the camera has moved this frame
};

}  // namespace game
