#pragma once
// Scene objects: a name, a tag, active or hidden, a transform with parent and children, components.
// Objects are owned by their scene; create them with Scene::CreateObject or Scene::Instantiate and
// remove them with Scene::Remove (deferred to the end of the frame).
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Handle.hpp"
#include "engine/core/Vec2.hpp"

namespace engine {

namespace detail {
// A component as T, or null. For a final class the cast succeeds exactly when the component is of
// that very class, which its type tells without walking the class hierarchy.
template <class T>
T* CastTo(Behaviour* b) {
    if constexpr (std::is_final_v<T> && std::is_base_of_v<Behaviour, T>) {
        return typeid(*b) == typeid(T) ? static_cast<T*>(b) : nullptr;
    } else {
        return dynamic_cast<T*>(b);
    }
}
}  // namespace detail

class Scene;

namespace detail {
// A component asked for with Get<T> is missing: a programmer error, reported and aborted on.
[[noreturn]] void MissingComponent(const char* mangledType, const std::string& objectName);
}  // namespace detail

class GameObject {
public:
    ~GameObject();
    GameObject(const GameObject&) = delete;
    GameObject& operator=(const GameObject&) = delete;

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    const std::string& Tag() const { return m_tag; }
    void SetTag(std::string tag) { m_tag = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return m_tag == tag; }
    uint64_t Id() const { return m_id; }  // creation order, unique for the run

    // Hiding an object hides its children: their behaviours are disabled and their routines stop.
    bool ActiveSelf() const { return m_activeSelf; }
    bool ActiveInHierarchy() const { return m_activeInHierarchy; }
    void SetActive(bool active);
    bool RemovalPending() const { return m_removeAt >= 0; }

    // Transform. Rotation is in degrees about the depth axis; a negative x scale mirrors.
    Vec3 LocalPosition() const { return m_localPosition; }
    void SetLocalPosition(Vec3 p) { Store(m_localPosition, p); }
    float LocalRotation() const { return m_localRotation; }
    void SetLocalRotation(float degrees) { Store(m_localRotation, degrees); }
    Vec2 LocalScale() const { return m_localScale; }
    void SetLocalScale(Vec2 s) { Store(m_localScale, s); }
    Vec3 Position() const { return m_parent ? ChildPosition() : m_localPosition; }
    void SetPosition(Vec3 world);
    void SetPosition(Vec2 world) { SetPosition(Vec3{world, Position().z}); }
    float Rotation() const;
    void SetRotation(float worldDegrees);
    Vec2 WorldScale() const { return m_parent ? ChildWorldScale() : m_localScale; }
    Vec2 TransformPoint(Vec2 local) const;  // a point in this object's space to world space
    Vec2 InverseTransformPoint(Vec2 world) const;
    // The transform clock ticks whenever any object's local transform takes a different value (to the
    // bit) or its parent changes; the object keeps the tick of its own last change. What was worked
    // out from an object's world transform (a collider's world shape, a resting body) still holds
    // while neither the object nor any of its parents changed after the tick it was worked out at.
    static uint64_t TransformClock() { return s_transformClock; }
    bool TransformUnchangedSince(uint64_t tick) const {
        for (const GameObject* o = this; o; o = o->m_parent)
            if (o->m_transformStamp > tick) return false;
        return true;
    }

    GameObject* Parent() const { return m_parent; }
    // Re-parents; keepWorld keeps the world position, otherwise the local one is kept.
    void SetParent(GameObject* parent, bool keepWorld = true);
    const std::vector<GameObject*>& Children() const { return m_children; }
    GameObject* FindChild(std::string_view path) const;  // "A/B": a child A with a child B
    GameObject& Child(std::string_view path) const;        // asserts that it exists
    GameObject& Root();

    template <class T, class... Args>
    T& Add(Args&&... args) {
        static_assert(std::is_base_of_v<Behaviour, T>);
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T& ref = *owned;
        static_cast<Behaviour&>(ref).m_hooks = detail::HooksOf<T>();
        Attach(std::move(owned));
        return ref;
    }
    template <class T> T* TryGet() const {
        for (auto& c : m_components)
            if (auto* t = detail::CastTo<T>(c.get())) return t;
        return nullptr;
    }
    template <class T> T& Get() const;
    template <class T> std::vector<T*> GetAll() const {
        std::vector<T*> out;
        for (auto& c : m_components)
            if (auto* t = detail::CastTo<T>(c.get())) out.push_back(t);
        return out;
    }
    // This object first, then its descendants depth first; includeHidden also searches hidden ones.
    template <class T> T* GetInChildren(bool includeHidden = false) const;
    template <class T> T* GetInParents() const;
    const std::vector<std::unique_ptr<Behaviour>>& Components() const { return m_components; }

    // Calls the operation on every behaviour of this object that has it (animation events do this).
    // Logs an error naming the object's classes when none has it.
    bool SendCall(std::string_view name, const CallArg& arg = {});

    Scene& GetScene() const { return *m_scene; }
    Handle<GameObject> GetHandle() { return {m_ref, this}; }
    template <class T> Handle<T> HandleOf(T& component) { return {m_ref, &component}; }
    ObjectSlots::Ref Ref() const { return m_ref; }

    // Changes whenever any object anywhere gains a component: what a component looked up among its
    // parents (a collider's body) still holds while it stays the same and no OnParentsChanged came.
    static uint64_t HierarchyVersion() { return s_hierarchyVersion; }

private:
    friend class Scene;
    GameObject(Scene& scene, std::string name, uint64_t id);
    static inline uint64_t s_hierarchyVersion = 1;
    static inline uint64_t s_transformClock = 1;
    void TransformChanged() { m_transformStamp = ++s_transformClock; }
    // The same value again, to the bit, is no change: a resting body sets its place every step.
    template <class V> void Store(V& field, const V& value) {
        if (std::memcmp(&field, &value, sizeof(V)) == 0) return;
        field = value;
        TransformChanged();
    }
    void Attach(std::unique_ptr<Behaviour> component);
    Vec3 ChildPosition() const;   // through the parents; a root's is its local one
    Vec2 ChildWorldScale() const;

    Scene* m_scene;
    std::string m_name, m_tag = "Untagged";
    uint64_t m_id;
    ObjectSlots::Ref m_ref;
    bool m_activeSelf = true, m_activeInHierarchy = false;
    bool m_surviveSceneChange = false;
    double m_removeAt = -1;  // game time at which removal is due; -1 = not asked
    Vec3 m_localPosition;
    float m_localRotation = 0;
    Vec2 m_localScale{1, 1};
    GameObject* m_parent = nullptr;
    uint64_t m_transformStamp = ++s_transformClock;  // the tick of the last change (see TransformClock)
    std::vector<GameObject*> m_children;
    std::vector<std::unique_ptr<Behaviour>> m_components;
};

template <class T>
T& GameObject::Get() const {
    T* t = TryGet<T>();
    if (!t) detail::MissingComponent(typeid(T).name(), m_name);
    return *t;
}

template <class T>
T* GameObject::GetInChildren(bool includeHidden) const {
    if (!includeHidden && !m_activeInHierarchy) return nullptr;
    if (auto* t = TryGet<T>()) return t;
    for (auto* c : m_children)
        if (auto* t = c->GetInChildren<T>(includeHidden)) return t;
    return nullptr;
}

template <class T>
T* GameObject::GetInParents() const {
    for (const GameObject* o = this; o; o = o->m_parent)
        if (auto* t = o->TryGet<T>()) return t;
    return nullptr;
}

template <class T> T* Behaviour::TryGet() const { return m_object->TryGet<T>(); }
template <class T> T& Behaviour::Get() const { return m_object->Get<T>(); }

}  // namespace engine
