#pragma once
// The base of every fighting unit of the kingdom. This is the part enemies meet: hit points, defence
// and the blow they take; movement, posts and sectors build on it.
#include "engine/core/Engine.hpp"

namespace game {

class Soldier : public engine::Behaviour {
public:
    int typeId = 1;
    float health = 10;
    float defense = 0;
    float damage = 1;
    int level = 1;
    int action = 0;  // 0 wandering, 1 walking to a post, 2 guarding, 3 fighting
    int sector = 0;

    // A blow of `dmg`, lessened by the defence (never below nothing). At 0 the unit dies.
    virtual void TakeDamage(float dmg);
    virtual void KillSoldier();
    ENGINE_CALLS()
};

}  // namespace game
