#pragma once
// The shooting point of an archer tower, a child of it. Its trigger circle (radius: the tower's
// range) lists the enemies that come inside, in order of entry; every fixed step, once the tower's
// rate allows, it shoots a copy of its arrow template at the first of them.
#include <memory>
#include <vector>

#include "engine/core/Engine.hpp"
#include "engine/core/Template.hpp"

namespace engine {
class CircleCollider;
class Collider;
}  // namespace engine

namespace game {

class ArcherTowerController;
class EnemyController;

// The tuning of a tower arrow's template. `damage` is replaced by the tower's at launch, so an arrow
// in flight keeps the damage it left with; `lifetime` removes one that hit nothing.
struct TowerArrowValues {
    float damage = 6;
    float speed = 13;  // world units a second
    int pierce = 0;    // stops at the first enemy
    double lifetime = 3;
};
using TowerArrowTemplate = engine::Recipe<TowerArrowValues>;

class Gun final : public engine::Behaviour {
public:
    static constexpr float AIM_Y = 1.62f;  // the height aimed at: an enemy's chest

    std::vector<std::shared_ptr<TowerArrowTemplate>> arrows;  // the first one is shot
    ArcherTowerController* tower = nullptr;                   // found on a parent at creation
    engine::CircleCollider* circle = nullptr;                 // own, found at creation
    double lastShot = 0;
    // Inside the range, in order of entry, each once. Weak: an enemy removed while listed is
    // dropped (with a log line) instead of being aimed at.
    std::vector<engine::Handle<EnemyController>> enemiesInside;

    void OnCreate() override;
    void OnFixedStep() override;
    void OnTriggerEnter(engine::Collider& other) override;
    void OnTriggerExit(engine::Collider& other) override;

    bool Lists(const EnemyController* enemy) const;
    // The arrow shot, or null when there is no template.
    engine::GameObject* Shoot(const EnemyController& target);

private:
    void DropGone();
};

}  // namespace game
