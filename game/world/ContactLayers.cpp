#include "game/world/ContactLayers.hpp"

#include <array>

#include "engine/physics/Colliders.hpp"

namespace game {

namespace {

using L = ContactLayer;
constexpr size_t LAYERS = size_t(L::Count);
static_assert(LAYERS <= engine::LAYER_COUNT);

struct Meeting {
    L a, b;
};

// The pairs of named layers somebody listens to. A contact is heard by the behaviours of both
// colliders' objects and of the objects owning their bodies; every hook of the game answers by the
// other side's tag, and these are the only pairs of named layers where some hook's tag is met:
constexpr Meeting MEETINGS[] = {
    // Foot soldiers, archers and ballistas take aim at what their range meets, by the enemy tags.
    {L::UnitRange, L::EnemyBody},
    // Raiders stop and strike at a "BoxSoldier" their reach meets.
    {L::UnitBox, L::EnemyReach},
    // A foot soldier's box belongs to the soldier's body: he hears the raiders' bodies it meets.
    {L::UnitBox, L::EnemyBody},
    // A raider's body is hit by the "Arrow"s it meets.
    {L::EnemyBody, L::Projectile},
};
// Left out, heard by nobody: units among units (their hooks answer only the enemy tags), raiders
// among raiders (their reach answers the soldiers', the dog's and the buildings' boxes and the
// emperor, their body the floors, arrows and the arrow rain), coins with anything named here (a coin
// answers the hero and the coin band only), projectiles with the units, the raiders' reach and each
// other (an arrow listens to nothing).

constexpr std::array<uint16_t, LAYERS> Table() {
    std::array<uint16_t, LAYERS> meets{};
    for (size_t i = 0; i < LAYERS; ++i) meets[i] = engine::LayerBit(0);
    meets[0] = engine::ALL_LAYERS;
    for (const Meeting& m : MEETINGS) {
        meets[size_t(m.a)] |= engine::LayerBit(uint8_t(m.b));
        meets[size_t(m.b)] |= engine::LayerBit(uint8_t(m.a));
    }
    return meets;
}
constexpr std::array<uint16_t, LAYERS> MEETS = Table();

constexpr bool Symmetric() {
    for (size_t i = 0; i < LAYERS; ++i)
        for (size_t j = 0; j < LAYERS; ++j)
            if (((MEETS[i] >> j) & 1) != ((MEETS[j] >> i) & 1)) return false;
    return true;
}
static_assert(Symmetric(), "a pair is made only when both sides meet each other's layer");

}  // namespace

uint16_t MeetsOf(ContactLayer layer) {
    const size_t i = size_t(layer);
    return i < LAYERS ? MEETS[i] : engine::ALL_LAYERS;
}

void PutOnLayer(engine::Collider& collider, ContactLayer layer) {
    const size_t i = size_t(layer);
    if (i >= LAYERS) return;
    collider.layer = uint8_t(i);
    collider.meets = MEETS[i];
}

}  // namespace game
