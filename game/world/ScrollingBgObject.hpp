#pragma once
// A background object that drifts with the camera (parallax) only while the hero stands in its
// trigger zone (a trigger collider on the object). The camera's last x is kept only while it drifts,
// so coming back into the zone catches up, in one frame, the camera's movement since the hero left.
#include "engine/core/Engine.hpp"

namespace game {

class ScrollingBgObject final : public engine::Behaviour {
public:
    engine::Handle<engine::GameObject> cameraTransform;  // the main camera; found before the first update when empty
    float paralaxSpeed = 0.5f;                           // fraction of the camera's movement followed
    float lastCameraX = 0;
    bool scrolling = false;  // true while the hero ("Player") is in the zone

    void OnStart() override;
    void OnAfterUpdate() override;  // after the camera has moved this frame
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
};

}  // namespace game
