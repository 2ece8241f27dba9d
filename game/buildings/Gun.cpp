#include "game/buildings/Gun.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.hpp"
#include "engine/physics/Colliders.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "game/allies/Arrow.hpp"
#include "game/buildings/ArcherTowerController.hpp"
#include "game/enemies/EnemyController.hpp"

namespace game {

void Gun::OnCreate() {
    if (!tower) tower = Object().GetInParents<ArcherTowerController>();
    if (!circle) circle = TryGet<engine::CircleCollider>();
}

bool Gun::Lists(const EnemyController* enemy) const {
    if (!enemy) return false;
    return std::any_of(enemiesInside.begin(), enemiesInside.end(),
                       [enemy](const engine::Handle<EnemyController>& h) { return h.Get() == enemy; });
}

void Gun::OnTriggerEnter(engine::Collider& other) {
    if (!IsEnemyTag(other.Tag())) return;
    EnemyController* enemy = other.Object().GetInParents<EnemyController>();
    // The body box and the enemy's other colliders may all come in: the enemy is listed once.
    if (!enemy || Lists(enemy)) return;
    enemiesInside.push_back(enemy->Object().HandleOf(*enemy));
}

void Gun::OnTriggerExit(engine::Collider& other) {
    if (!IsEnemyTag(other.Tag())) return;
    EnemyController* enemy = other.Object().GetInParents<EnemyController>();
    if (!enemy) return;
    enemiesInside.erase(
        std::remove_if(enemiesInside.begin(), enemiesInside.end(),
                       [enemy](const engine::Handle<EnemyController>& h) { return h.Get() == enemy; }),
        enemiesInside.end());
}

// An enemy leaves through its exit call, also when it is removed; one that went without it would
// block the tower for good, so it is dropped here.
void Gun::DropGone() {
    const auto gone =
        std::remove_if(enemiesInside.begin(), enemiesInside.end(),
                       [](const engine::Handle<EnemyController>& h) { return h.Get() == nullptr; });
    if (gone == enemiesInside.end()) return;
    engine::LogWarning("tower gun: dropped an enemy that was removed while still in range");
    enemiesInside.erase(gone, enemiesInside.end());
}

void Gun::OnFixedStep() {
    if (enemiesInside.empty() || !tower || tower->level <= 0 || tower->upgrading) return;
    const double now = GetTime().GameTime();
    if (!(now > lastShot + double(tower->fireRate))) return;
    EnemyController* target = enemiesInside.front().Get();
    if (!target) {
        DropGone();  // holds fire this step
        return;
    }
    if (!target->Alive()) return;  // falling: it leaves the range with its body box
    if (Shoot(*target)) lastShot = now;
}

engine::GameObject* Gun::Shoot(const EnemyController& target) {
    if (arrows.empty() || !arrows.front()) {
        engine::LogWarning("tower gun: no arrow template; no shot");
        return nullptr;
    }
    const TowerArrowTemplate& recipe = *arrows.front();
    const engine::Vec3 from = Object().Position();
    const engine::Vec2 aim{target.Object().Position().x, AIM_Y};
    engine::Vec2 dir{aim.x - from.x, aim.y - from.y};
    const float len = std::sqrt(dir.x * dir.x + dir.y * dir.y);
    dir = len > 0 ? engine::Vec2{dir.x / len, dir.y / len} : engine::Vec2{-1, 0};
    // The arrow is drawn pointing left: turned half round more than its heading.
    const float angle = std::atan2(dir.y, dir.x) * 180.0f / 3.14159265f - 180.0f;
    engine::GameObject& shot = GetScene().Instantiate(recipe, from, angle);
    if (Arrow* arrow = shot.TryGet<Arrow>()) {
        arrow->damage = tower->damage;
        arrow->source = KillSource::Tower;
        arrow->pierceEnemies = recipe.values.pierce;
        arrow->flip = dir.x > 0;
        if (arrow->rb) arrow->rb->velocity = {dir.x * recipe.values.speed, dir.y * recipe.values.speed};
        arrow->CallLater("Destroy", recipe.values.lifetime);
    }
    tower->PlaySound(0);
    return &shot;
}

}  // namespace game
