#pragma once
// The hero's spear: a few throws per wave, straight ahead along the ground, one every two seconds at
// most. Lives on a child object of the hero, where thrown spears start.
#include <memory>

#include "engine/core/Engine.hpp"

namespace engine {
class Animator;
class Template;
}  // namespace engine

namespace game {

class GAMEController;
class PlayerControl;

class Spear final : public engine::Behaviour {
public:
    std::shared_ptr<engine::Template> bullet;  // an Arrow with isSpear set, tagged "Arrow"
    float bulletSpeed = 10;
    float fireRate = 2;
    float destroy = 1.2f;
    double lastShot = 0;  // game time of the last throw: the first one waits for fireRate of game time
    PlayerControl* playerCtrl = nullptr;
    engine::Animator* anim = nullptr;
    GAMEController* gameController = nullptr;

    void OnCreate() override;
    void OnUpdate() override;
    void ThrowSpear();
    ENGINE_CALLS()
};

}  // namespace game
