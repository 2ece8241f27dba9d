#pragma once
// Collider components: trigger (or solid) boxes and circles, with an offset in the object's space.
// A collider takes part in contacts while it is enabled and its object active; it belongs to the body
// on its object or on the nearest ancestor (the "object owning the body"), which gets its contacts too.
// Shapes follow the object's world scale (absolute value; a negative x scale mirrors the offset).
// A collider is on a contact layer and meets the layers set in `meets` (see ColliderShape): a pair is
// made only when each side meets the other's layer, so contacts no behaviour listens to cost nothing.
// By default it is on layer 0 and meets every layer. A change takes effect at the next fixed step,
// ending or beginning contacts as a move would.
#include <cstdint>
#include <cstring>

#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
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
    // Kept by the physics world: the world shape it was given last still holds (the object and its
    // parents did not move, and offset, size, trigger flag and layers are as they were), so it need
    // not be read again. TakeShape reads it and remembers it; a shape with a non-finite value is never
    // remembered, so it is read (and warned about) every step, as before.
    bool ShapeHolds() const {
        return m_shapeKept &&
               ((InputWord(0) ^ m_kept[0]) | (InputWord(1) ^ m_kept[1]) | (InputWord(2) ^ m_kept[2])) == 0 &&
               Object().TransformUnchangedSince(m_keptAt);
    }
    ColliderShape TakeShape();
    void ForgetShape() { m_shapeKept = false; }

    void OnEnable() override;
    void OnDisable() override;
    void OnParentsChanged() override { m_bodyVersion = 0; }

    // Kept by the physics world.
    uint32_t physicsId = UINT32_MAX;

protected:
    explicit Collider(ShapeKind kind) : m_kind(kind) {}

private:
    // What a shape is read from besides the transforms, as bits: 0 the offset, 1 the extent (a box's
    // size, a circle's radius), 2 the trigger flag and the layers.
    inline uint64_t InputWord(int i) const;
    ShapeKind m_kind;
    bool m_shapeKept = false;
    uint64_t m_kept[3] = {};
    uint64_t m_keptAt = 0;  // the transform clock when it was taken
    // The last lookup of AttachedBody and the hierarchy version it was made at (0: none yet).
    mutable Rigidbody* m_body = nullptr;
    mutable uint64_t m_bodyVersion = 0;
};

class BoxCollider final : public Collider {
public:
    BoxCollider() : Collider(ShapeKind::Box) {}
    Vec2 size{1, 1};  // full width and height in the object's space
    ColliderShape WorldShape() const override;
};

class CircleCollider final : public Collider {
public:
    CircleCollider() : Collider(ShapeKind::Circle) {}
    float radius = 0.5f;  // 0 overlaps nothing; growing again reports what is inside as new contacts
    ColliderShape WorldShape() const override;
};

inline uint64_t Collider::InputWord(int i) const {
    const auto bits = [](float f) { uint32_t u; std::memcpy(&u, &f, 4); return uint64_t(u); };
    switch (i) {
    case 0: return bits(offset.x) | bits(offset.y) << 32;
    case 1:
        if (m_kind == ShapeKind::Box) {
            const Vec2 size = static_cast<const BoxCollider*>(this)->size;
            return bits(size.x) | bits(size.y) << 32;
        }
        return bits(static_cast<const CircleCollider*>(this)->radius);
    default: return uint64_t(isTrigger) | uint64_t(layer) << 8 | uint64_t(meets) << 16;
    }
}

}  // namespace engine
