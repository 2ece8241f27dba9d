#pragma once
// A far layer of the backdrop (mountains, hills, trees) that follows the camera by a fraction of its
// movement: 0 stays with the camera, 1 is fixed to the world. Its tiles are children.
#include "engine/core/Engine.hpp"

namespace game {

class ParallaxLayer final : public engine::Behaviour {
public:
    engine::GameObject* cameraObject = nullptr;
    float factor = 0.5f;  // how much of the world's motion the layer shows
    float baseX = 0;

    void OnAfterUpdate() override;
};

}  // namespace game
