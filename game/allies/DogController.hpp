#pragma once
// The hero's dog, as enemies see it: hit points and whether it is down.
#include "engine/core/Engine.hpp"

namespace game {

class DogController : public engine::Behaviour {
public:
    float health = 30;
    bool dead = false;
    virtual void TakeDamage(float damage) {
        if (dead) return;
        health -= damage;
        if (health <= 0) {
            health = 0;
            dead = true;
        }
    }
};

}  // namespace game
