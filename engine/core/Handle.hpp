#pragma once
// Weak handles to objects that may be removed. A handle names a slot and the generation it held;
// once the object is gone the slot's generation moves on, so Get() says "gone" (nullptr) even after
// the slot has been reused by another object.
#include <cstdint>
#include <vector>

namespace engine {

class GameObject;

class ObjectSlots {
public:
    struct Ref { uint32_t slot = 0, generation = 0; };
    static Ref Acquire(GameObject* object);
    static void Release(Ref ref);
    static GameObject* Resolve(Ref ref);

private:
    struct Slot { GameObject* object = nullptr; uint32_t generation = 1; };
    static std::vector<Slot>& Slots();
    static std::vector<uint32_t>& FreeList();
};

// T is GameObject or a component type. A component lives exactly as long as its object.
template <class T>
class Handle {
public:
    Handle() = default;
    Handle(ObjectSlots::Ref ref, T* target) : m_ref(ref), m_target(target) {}
    T* Get() const { return m_target && ObjectSlots::Resolve(m_ref) ? m_target : nullptr; }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool Gone() const { return Get() == nullptr; }
    bool operator==(const Handle& o) const { return m_target == o.m_target && m_ref.slot == o.m_ref.slot && m_ref.generation == o.m_ref.generation; }

private:
    ObjectSlots::Ref m_ref;
    T* m_target = nullptr;
};

}  // namespace engine
