/*
 * Keeps the slot table behind weak handles: Acquire reuses a freed slot or appends one, and
 * Release clears it and advances its generation, so Resolve turns down a Ref from before.
 */
#include "engine/core/Handle.hpp"

namespace engine {

// Slot 0 is never handed out, so a default Ref never resolves.
std::vector<ObjectSlots::Slot>& ObjectSlots::Slots() {
    static std::vector<Slot> slots(1);
    return slots;
}
std::vector<uint32_t>& ObjectSlots::FreeList() {
    static std::vector<uint32_t> free;
    return free;
}

ObjectSlots::Ref ObjectSlots::Acquire(GameObject* object) {
    auto& slots = Slots();
    auto& free = FreeList();
    uint32_t index;
    if (!free.empty()) {
        index = free.back();
        free.pop_back();
    } else {
        index = uint32_t(slots.size());
        slots.push_back({});
    }
    slots[index].object = object;
    return {index, slots[index].generation};
}

void ObjectSlots::Release(Ref ref) {
    auto& slots = Slots();
    // A repeated release finds the generation already advanced and does nothing; otherwise the
    // slot would enter the free list twice and be shared by two objects.
    if (ref.slot == 0 || ref.slot >= slots.size() || slots[ref.slot].generation != ref.generation) return;
    slots[ref.slot].object = nullptr;
    ++slots[ref.slot].generation;
    FreeList().push_back(ref.slot);
}

GameObject* ObjectSlots::Resolve(Ref ref) {
    auto& slots = Slots();
    if (ref.slot >= slots.size()) return nullptr;
    const Slot& s = slots[ref.slot];
    return s.generation == ref.generation ? s.object : nullptr;
}

}  // namespace engine
