/*
 * Works out world transforms from stored local ones by recursing up the parent chain, resolves
 * child paths, and connects an object to its components and its handle slot. World values are
 * computed on every read, so moving a parent moves its descendants without an update pass.
 * Position and rotation setters convert back into the parent's space and write through Store,
 * which ticks the transform clock only for a changed value. Activation and re-parenting are handed
 * to the scene.
 */
#include "engine/core/GameObject.hpp"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"

namespace engine {

namespace detail {
void MissingComponent(const char* mangledType, const std::string& objectName) {
    std::fprintf(stderr, "object \"%s\" has no component %s\n", objectName.c_str(),
                 DemangledClassName(mangledType).c_str());
    std::abort();
}
}  // namespace detail

namespace {
constexpr float DEG_TO_RAD = 3.14159265358979f / 180.0f;
Vec2 Rotate(Vec2 p, float degrees) {
    if (degrees == 0) return p;
    const float c = std::cos(degrees * DEG_TO_RAD), s = std::sin(degrees * DEG_TO_RAD);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}
}  // namespace

GameObject::GameObject(Scene& scene, std::string name, uint64_t id)
    : m_scene(&scene), m_name(std::move(name)), m_id(id), m_ref(ObjectSlots::Acquire(this)) {}

GameObject::~GameObject() {
    // Components go first, while the slot still resolves: a handle to this object used in a
    // component's destructor still finds it.
    m_components.clear();
    ObjectSlots::Release(m_ref);
}

void GameObject::SetActive(bool active) { m_scene->SetActive(*this, active); }
void GameObject::SetParent(GameObject* parent, bool keepWorld) {
    // Read before the parent changes, since Position() afterwards would go through the new one.
    // Only the position is restored here, not rotation or scale.
    const Vec3 world = Position();
    m_scene->SetParent(*this, parent);
    if (keepWorld) SetPosition(world);
}

Vec2 GameObject::TransformPoint(Vec2 p) const {
    // Scale, rotate, then translate: with scale (2, 1), rotation 90 and position (10, 0), the
    // point (1, 0) becomes (2, 0), (0, 2) and finally (10, 2).
    const Vec2 scaled{p.x * m_localScale.x, p.y * m_localScale.y};
    const Vec2 q = m_localPosition.XY() + Rotate(scaled, m_localRotation);
    return m_parent ? m_parent->TransformPoint(q) : q;
}

Vec2 GameObject::InverseTransformPoint(Vec2 world) const {
    // Undoes TransformPoint in reverse, outermost parent first. An axis scaled to 0 has no inverse
    // and yields 0 instead of a division by zero.
    const Vec2 inParent = m_parent ? m_parent->InverseTransformPoint(world) : world;
    const Vec2 r = Rotate(inParent - m_localPosition.XY(), -m_localRotation);
    return {m_localScale.x != 0 ? r.x / m_localScale.x : 0, m_localScale.y != 0 ? r.y / m_localScale.y : 0};
}

Vec3 GameObject::ChildPosition() const {
    return Vec3{m_parent->TransformPoint(m_localPosition.XY()), m_parent->Position().z + m_localPosition.z};
}

void GameObject::SetPosition(Vec3 world) {
    if (!m_parent) {
        Store(m_localPosition, world);
        return;
    }
    Store(m_localPosition, Vec3{m_parent->InverseTransformPoint(world.XY()), world.z - m_parent->Position().z});
}

float GameObject::Rotation() const {
    if (!m_parent) return m_localRotation;
    const Vec2 s = m_parent->WorldScale();
    // One negative axis reverses the direction of turning: under a parent at 30 degrees with scale
    // (-1, 1), a local 10 reads as 20. SetRotation(20) undoes it: 20 - 30 = -10, negated to 10.
    const bool mirrored = s.x * s.y < 0;
    return m_parent->Rotation() + (mirrored ? -m_localRotation : m_localRotation);
}

void GameObject::SetRotation(float worldDegrees) {
    if (!m_parent) {
        Store(m_localRotation, worldDegrees);
        return;
    }
    const Vec2 s = m_parent->WorldScale();
    const float local = worldDegrees - m_parent->Rotation();
    Store(m_localRotation, s.x * s.y < 0 ? -local : local);
}

Vec2 GameObject::ChildWorldScale() const {
    const Vec2 p = m_parent->WorldScale();
    return {p.x * m_localScale.x, p.y * m_localScale.y};
}

GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* at = this;
    while (!path.empty()) {
        const size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        // A child awaiting removal is taken only when no other has the name, so a replacement is
        // found at once. An empty path yields this object itself.
        for (auto* c : at->m_children)
            if (c->m_name == part && !c->RemovalPending()) { next = c; break; }
        if (!next)
            for (auto* c : at->m_children)
                if (c->m_name == part) { next = c; break; }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(at);
}

GameObject& GameObject::Child(std::string_view path) const {
    GameObject* c = FindChild(path);
    if (!c) {
        std::fprintf(stderr, "object \"%s\" has no child \"%.*s\"\n", m_name.c_str(), int(path.size()), path.data());
        std::abort();
    }
    return *c;
}

GameObject& GameObject::Root() {
    GameObject* o = this;
    while (o->m_parent) o = o->m_parent;
    return *o;
}

void GameObject::Attach(std::unique_ptr<Behaviour> component) {
    // Stays valid after the move below: the vector takes the pointer, the component keeps its
    // address.
    Behaviour& b = *component;
    b.m_object = this;
    b.m_engine = &m_scene->GetEngine();
    ++s_hierarchyVersion;
    m_components.push_back(std::move(component));
    m_scene->RegisterComponent(b);
}

bool GameObject::SendCall(std::string_view name, const CallArg& arg) {
    bool found = false;
    // By index: the call may add components.
    for (size_t i = 0; i < m_components.size(); ++i) {
        // Refers to the component, not the vector's element, so it survives a reallocation during
        // the call.
        Behaviour& b = *m_components[i];
        const CallTable::Fn* fn = b.CallsOf().Find(name);  // looked up once: Invoke would find it again
        if (!fn) continue;
        found = true;
        b.Invoke(name, *fn, arg);
    }
    if (!found) {
        std::string classes;
        for (auto& c : m_components) classes += (classes.empty() ? "" : ", ") + c->ClassName();
        LogError("call by name: object \"" + m_name + "\" (" + classes + ") has no operation \"" +
                 std::string(name) + "\"");
    }
    return found;
}

}  // namespace engine
