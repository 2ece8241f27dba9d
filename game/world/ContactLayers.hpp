#pragma once
// Which colliders of the level meet which. A pair of colliders costs the physics only when some
// behaviour listens to it: the crowds of units at the posts, of raiders at a wall and the coins on the
// ground overlap each other by the thousand, and nobody hears those contacts. Each kind of collider
// below is on a layer of its own, and the table in ContactLayers.cpp says, with the reason, which
// layers meet. Everything else (the hero, buildings, walls, floors, towers, bosses and their
// specials, the arrow rain, the coin band...) stays on layer 0, which meets every layer, so a new
// kind of collider hears everything until it is given a layer here.
#include <cstdint>

namespace engine {
class Collider;
}

namespace game {

enum class ContactLayer : uint8_t {
    Everything = 0,
    UnitRange,   // a foot soldier's, archer's or ballista's range circle (untagged, on the unit)
    UnitBox,     // a unit's "BoxSoldier" box
    EnemyReach,  // a raider's reach circle (untagged, on the raider)
    EnemyBody,   // a raider's body box, tagged with its kind ("Enemy", "ArcherEnemy")
    Coin,        // a dropped coin (untagged)
    Projectile,  // a unit's, tower's or the hero's arrow, bolt, rock or spear ("Arrow")
    Count
};

// The layers `layer` meets, a bit per layer; symmetric, and layer 0 is in every row.
uint16_t MeetsOf(ContactLayer layer);
// Puts the collider on `layer`, meeting what the table says.
void PutOnLayer(engine::Collider& collider, ContactLayer layer);

}  // namespace game
