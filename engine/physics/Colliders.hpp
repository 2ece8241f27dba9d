#pragma once
// Collider components: trigger (or solid) boxes and circles, with an offset in the object's space.
// A collider takes part in contacts while it is enabled and its object active; it belongs to the body
// on its object or on the nearest ancestor (the "object owning the body"), which gets its contacts too.
// Shapes follow the object's world scale (absolute value; a negative x scale mirrors the offset).
// A collider is on a contact layer and meets the layers set in `meets` (see ColliderShape): a pair is
// made only when each side meets the other's layer, so contacts no behaviour listens to cost nothing.
// By default it is on layer 0 and meets every layer. A change takes effect at the next fixed step,
// ending or beginning contacts as a move would.
#include "engine/core/Behaviour.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/physics/TriggerWorld.hpp"

namespace engine {

class Rigidbody;

class Collider : public Behaviour {
public:
    bool isTrigger = true;
    Vec2 offset;
    uint8_t layer = 0;  // below LAYER_COUNT
    uint16_t meets = ALL_LAYERS;

    const std::string& Tag() const;
    GameObject& OwnerObject() const { return Object(); }
    Rigidbody* AttachedBody() const;
    GameObject& BodyObject() const;  // the object owning the body, or our own object without one
    virtual ColliderShape WorldShape() const = 0;
    Vec2 WorldCenter() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnParentsChanged() override { m_bodyVersion = 0; }

    // Kept by the physics world.
    uint32_t physicsId = UINT32_MAX;

private:
    // The last lookup of AttachedBody and the hierarchy version it was made at (0: none yet).
    mutable Rigidbody* m_body = nullptr;
    mutable uint64_t m_bodyVersion = 0;
};

class BoxCollider final : public Collider {
public:
    Vec2 size{1, 1};  // full width and height in the object's space
    ColliderShape WorldShape() const override;
};

class CircleCollider final : public Collider {
public:
    float radius = 0.5f;  // 0 overlaps nothing; growing again reports what is inside as new contacts
    ColliderShape WorldShape() const override;
};

}  // namespace engine
