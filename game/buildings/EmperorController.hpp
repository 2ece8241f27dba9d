#pragma once
// The emperor in the middle of the village: his life is the kingdom's. Enemies that get past the
// walls strike him; the hero can buy kid archers to stand at his side (up to three).
#include <string>
#include <vector>

#include "engine/core/Engine.hpp"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class Collider;
class SpriteRenderer;
}  // namespace engine

namespace game {

class BuildingsSign;
class GAMEController;

class EmperorController final : public engine::Behaviour {
public:
    GAMEController* gameController = nullptr;
    int upgradeCost = 5;
    std::vector<engine::GameObject*> kids;
    bool maxed = false;
    bool playerInside = false;
    BuildingsSign* bSign = nullptr;
    std::string signTitle, signText2;
    engine::Animator* anim = nullptr;
    engine::GameObject* healthObj = nullptr;  // the kingdom's life bar; unset: the level controller's, at creation
    engine::Animator* hAnim = nullptr;
    engine::AudioSource* aud1 = nullptr;
    std::vector<const engine::AudioClip*> sounds, Kidsounds;
    engine::SpriteRenderer* spriteRenderer = nullptr;

    void OnCreate() override;
    void OnStart() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;
    void OnAfterUpdate() override;

    void MakeEmperorDamage(float damage);
    void Freeze();
    void UnFreeze();
    void ReturnState();
    void SetSignText();
    ENGINE_CALLS()
};

}  // namespace game
