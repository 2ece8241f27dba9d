#include "game/allies/Soldier.hpp"

#include <algorithm>

namespace game {

const engine::CallTable& Soldier::Calls() {
    static const auto table = engine::MakeCalls<Soldier>({{"KillSoldier", &Soldier::KillSoldier}});
    return table;
}

void Soldier::TakeDamage(float dmg) {
    if (health <= 0) return;
    health -= std::max(0.0f, dmg - defense);
    if (health <= 0) KillSoldier();
}

void Soldier::KillSoldier() {
    health = 0;
    GetScene().Remove(Object(), 1.3);
}

}  // namespace game
