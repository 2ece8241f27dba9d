#pragma once
// The tuning values of a projectile template (an archer's arrow, a ballista's bolt). Whoever holds
// the template may change them; a copy carries the values of the moment it is made, so a projectile
// in flight keeps the damage of its launch.
#include "engine/core/Template.hpp"

namespace game {

struct ArrowValues {
    const char* name = "arrow";  // the picture "weapon/<name>" and the template's name
    float damage = 0;
    float speed = 10;       // world units per second, given by the shooter at launch
    int pierceEnemies = 0;  // <= 0 stops at the first enemy; 1000 + n pierces n enemies
    double lifetime = 7;    // seconds before a projectile that hit nothing goes
    float length = 0.6f;    // of its hit box, in world units
    const char* hitSound = "hit_wood";
};

using ArrowTemplate = engine::Recipe<ArrowValues>;

}  // namespace game
