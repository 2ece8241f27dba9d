#pragma once
// Ties colliders and bodies of the scene to the trigger pass. After each fixed step it reads every
// live collider's world shape, runs the pass and delivers exits, then enters, in (id, id) order, to
// the behaviours of both objects and of the objects owning their bodies. A collider that is disabled,
// hidden or removed ends its contacts at once with exit calls (its own side hears them only while its
// object stays active), so no contact outlives either side.
#include <vector>

#include "engine/core/Vec2.hpp"
#include "engine/physics/TriggerWorld.hpp"

namespace engine {

class Collider;
class Rigidbody;

class PhysicsWorld {
public:
    Vec2 gravity{0, -9.81f};

    void AddCollider(Collider& c);
    void RemoveCollider(Collider& c);
    void AddBody(Rigidbody& b);
    void RemoveBody(Rigidbody& b);

    void MoveBodies(double dt);
    void DeliverContacts();
    void SetSilent(bool silent) { m_silent = silent; }

    bool Touching(const Collider& a, const Collider& b) const;
    size_t ColliderCount() const { return m_live; }

private:
    void Deliver(Collider& to, Collider& other, bool enter);
    std::vector<Collider*>& PartnersOf(uint32_t id) { return m_partners[id]; }

    TriggerWorld m_world;
    std::vector<Collider*> m_byId;                  // by physics id
    std::vector<std::vector<Collider*>> m_partners; // by physics id: contacts delivered and not ended
    std::vector<Rigidbody*> m_bodies;
    std::vector<ContactPair> m_begun, m_ended;
    size_t m_live = 0;
    // The last step's length and gravity, and how often they changed (see Rigidbody::StillAtRest).
    float m_stepDt = 0;
    Vec2 m_stepGravity;
    uint64_t m_stepKey = 0;
    bool m_silent = false;
};

}  // namespace engine
