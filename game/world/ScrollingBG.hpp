#pragma once
// An endless background strip made of equal tiles (its child objects, in order). Each frame, after the
// camera has moved, the strip follows `paralaxSpeed` of the camera's movement, and the tile farthest
// behind the camera is moved ahead of it, so a tile is always under the camera however far it goes.
// A tile's x is its middle: with tiles at least as wide as the view, the view is always covered.
#include <vector>

#include "engine/core/Engine.hpp"

namespace game {

class ScrollingBG final : public engine::Behaviour {
public:
    float backgroundSize = 20;  // width of one tile in world units
    // The main camera's object; taken before the first update when the scene left it empty.
    engine::Handle<engine::GameObject> cameraTransform;
    std::vector<engine::GameObject*> layers;  // the tiles: our own children, so they live as long as we do
    float viewZone = 15;
    int leftInd = 0;
    int rightInd = 0;
    float paralaxSpeed = 0;  // 0: fixed to the world; 1: fixed to the camera
    float lastCameraX = 0;

    void OnStart() override;
    // In the after-update pass, so the strip moves in the same frame as the camera (created first).
    void OnAfterUpdate() override;
    // The rightmost tile moves to the left of the leftmost one, and the other way round.
    void ScrollLeft();
    void ScrollRight();
};

}  // namespace game
