#pragma once
#include "engine/core/Engine.hpp"

namespace engine {
class AudioSource;
class Collider;
class Rigidbody;
}  // namespace engine

namespace game {

class GAMEController;

// A coin dropped by a dead enemy: the hero's touch sends it flying to the gold counter, where the
// "CoinGainObject" box credits it.
class CoinController final : public engine::Behaviour {
public:
    static constexpr int VALUE = 5;

    GAMEController* gamecontroller = nullptr;
    engine::Rigidbody* rb = nullptr;
    engine::AudioSource* aud = nullptr;
    bool gained = false;

    void OnCreate() override;
    void OnFixedStep() override;
    void OnTriggerEnter(engine::Collider& other) override;

private:
    bool m_credited = false;
};

}  // namespace game
