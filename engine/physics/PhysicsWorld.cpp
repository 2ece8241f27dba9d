#include "engine/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.hpp"
#include "engine/physics/Colliders.hpp"
#include "engine/physics/Rigidbody.hpp"

namespace engine {

void PhysicsWorld::AddCollider(Collider& c) {
    if (c.physicsId != UINT32_MAX) return;
    const uint32_t id = m_world.Add(c.TakeShape());
    if (id >= m_byId.size()) {
        m_byId.resize(id + 1, nullptr);
        m_partners.resize(id + 1);
    }
    m_byId[id] = &c;
    m_partners[id].clear();
    c.physicsId = id;
    ++m_live;
}

void PhysicsWorld::RemoveCollider(Collider& c) {
    const uint32_t id = c.physicsId;
    if (id == UINT32_MAX || id >= m_byId.size() || m_byId[id] != &c) return;
    m_world.Remove(id);  // the pass reports its pairs as ended next step; they are already delivered here
    m_byId[id] = nullptr;
    c.physicsId = UINT32_MAX;
    c.ForgetShape();
    --m_live;
    // Taken out while the exits are delivered (their handlers may remove more colliders), then
    // given back empty: the next collider with this id (arrows come and go all the time) starts
    // with room for its contacts instead of growing a list of its own.
    std::vector<Collider*> partners;
    partners.swap(m_partners[id]);
    // Our own side hears the exits only while our object stays active (a collider switched off).
    const bool selfHears = c.Object().ActiveInHierarchy() && !c.Object().RemovalPending();
    for (Collider* p : partners) {
        auto& theirs = m_partners[p->physicsId];
        theirs.erase(std::remove(theirs.begin(), theirs.end(), &c), theirs.end());
    }
    if (!m_silent) {
        for (Collider* p : partners) {
            if (p->physicsId == UINT32_MAX) continue;
            Deliver(*p, c, false);
            if (selfHears) Deliver(c, *p, false);
        }
    }
    partners.clear();
    if (m_partners[id].capacity() == 0) m_partners[id].swap(partners);  // the id is not handed out before the next step
}

void PhysicsWorld::AddBody(Rigidbody& b) {
    if (std::find(m_bodies.begin(), m_bodies.end(), &b) == m_bodies.end()) m_bodies.push_back(&b);
}

void PhysicsWorld::RemoveBody(Rigidbody& b) { m_bodies.erase(std::remove(m_bodies.begin(), m_bodies.end(), &b), m_bodies.end()); }

void PhysicsWorld::MoveBodies(double dt) {
    // By index: a body never leaves during integration, but keep to the pattern of the other loops.
    const float step = float(dt);
    if (std::memcmp(&step, &m_stepDt, sizeof step) != 0 || std::memcmp(&gravity, &m_stepGravity, sizeof gravity) != 0) {
        m_stepDt = step;
        m_stepGravity = gravity;
        ++m_stepKey;
    }
    // A body at rest whose step would change nothing is not stepped.
    for (size_t i = 0; i < m_bodies.size(); ++i)
        if (!m_bodies[i]->StillAtRest(m_stepKey)) m_bodies[i]->Integrate(step, gravity, m_stepKey);
}

void PhysicsWorld::DeliverContacts() {
    // A shape that still holds is the one the pass has: setting it again would change nothing.
    for (uint32_t id = 0; id < m_byId.size(); ++id)
        if (Collider* c = m_byId[id]; c && !c->ShapeHolds()) m_world.Set(id, c->TakeShape());
    m_begun.clear();
    m_ended.clear();
    m_world.Step(m_begun, m_ended);
    auto live = [this](uint32_t id) { return id < m_byId.size() ? m_byId[id] : nullptr; };
    // Exits first, so that a pair that ends and another that begins read in the order they happened.
    for (const ContactPair& p : m_ended) {
        Collider* a = live(p.a);
        Collider* b = live(p.b);
        if (!a || !b) continue;  // ended already, when one side went away
        auto& pa = m_partners[p.a];
        auto it = std::find(pa.begin(), pa.end(), b);
        if (it == pa.end()) continue;
        pa.erase(it);
        auto& pb = m_partners[p.b];
        pb.erase(std::remove(pb.begin(), pb.end(), a), pb.end());
        if (m_silent) continue;
        Deliver(*a, *b, false);
        if (live(p.a) == a && live(p.b) == b) Deliver(*b, *a, false);
    }
    for (const ContactPair& p : m_begun) {
        Collider* a = live(p.a);
        Collider* b = live(p.b);
        if (!a || !b) continue;
        m_partners[p.a].push_back(b);
        m_partners[p.b].push_back(a);
        if (m_silent) continue;
        Deliver(*a, *b, true);
        if (live(p.a) == a && live(p.b) == b) Deliver(*b, *a, true);
    }
}

void PhysicsWorld::Deliver(Collider& to, Collider& other, bool enter) {
    GameObject& own = to.Object();
    GameObject& bodyObject = to.BodyObject();
    GameObject* targets[2] = {&own, &bodyObject == &own ? nullptr : &bodyObject};
    const uint8_t hook = enter ? HOOK_TRIGGER_ENTER : HOOK_TRIGGER_EXIT;
    for (GameObject* o : targets) {
        if (!o || !o->ActiveInHierarchy()) continue;
        const auto& components = o->Components();
        for (size_t i = 0; i < components.size(); ++i) {
            Behaviour& b = *components[i];
            if (!b.HasHook(hook) || !b.IsActiveAndEnabled()) continue;  // the call would do nothing
            if (enter) b.OnTriggerEnter(other);
            else b.OnTriggerExit(other);
        }
    }
}

bool PhysicsWorld::Touching(const Collider& a, const Collider& b) const {
    if (a.physicsId == UINT32_MAX || a.physicsId >= m_partners.size()) return false;
    const auto& pa = m_partners[a.physicsId];
    return std::find(pa.begin(), pa.end(), &b) != pa.end();
}

}  // namespace engine
