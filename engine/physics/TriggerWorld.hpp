#pragma once
// The trigger-overlap pass: a standalone set of world-space boxes and circles. Each Step finds every
// overlapping pair (at least one side a trigger) and reports the pairs that began and ended since the
// previous Step. Knows nothing of scene objects; the scene maps collider ids to its own components.
#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Assert.hpp"

namespace engine {

enum class ShapeKind : uint8_t { Box, Circle };

// Contact layers: a collider is on one of LAYER_COUNT layers and meets the layers whose bits are set
// in its `meets`. A pair is made only when each side meets the other's layer; layer 0 meeting every
// layer is the default, so colliders that name no layer meet everything.
constexpr uint8_t LAYER_COUNT = 16;
constexpr uint16_t ALL_LAYERS = 0xffff;
constexpr uint16_t LayerBit(uint8_t layer) { return uint16_t(1u << layer); }

// A collider's world-space shape for the coming Step, in world units. Boxes are axis-aligned.
// Overlap is strict (touching shapes do not overlap) and evaluated in double precision from these
// float values, the same on every machine:
//   circle-circle  dx*dx + dy*dy < (ra + rb)^2
//   circle-box     the circle centre clamped into the box; squared distance to it < r^2
//                  (a centre inside the box overlaps)
//   box-box        |xa - xb| < hwa + hwb and |ya - yb| < hha + hhb
// A circle with radius <= 0, a box with a negative half extent, a disabled shape, a shape with a
// non-finite value and one on a layer past LAYER_COUNT overlap nothing.
struct ColliderShape {
    ShapeKind kind = ShapeKind::Box;
    float x = 0, y = 0;                   // world centre
    float halfWidth = 0, halfHeight = 0;  // boxes
    float radius = 0;                     // circles
    bool isTrigger = true;                // a pair counts only if at least one side is a trigger
    bool enabled = true;
    uint8_t layer = 0;                    // a pair counts only if each side meets the other's layer
    uint16_t meets = ALL_LAYERS;
};

// Collider ids of a pair, a < b.
struct ContactPair {
    uint32_t a = 0, b = 0;
    constexpr bool operator==(const ContactPair&) const = default;
};

namespace physics_detail {
// Whether a collider's shape changed since the last Step: only Moved (its centre, through Move), Set
// through Set, Add or Remove, or Edited in place (the Step checks it again then). Each mark covers the
// ones before it, so two changes in one Step keep the larger. Not a character type, so a store of a
// mark leaves the compiler free to keep the caller's other values in registers.
enum class ChangeMark : uint8_t { None, Moved, Set, Edited };
class TriggerSweep;
class PairDiff;
struct PairLists;
}

class TriggerWorld {
public:
    TriggerWorld();
    ~TriggerWorld();
    TriggerWorld(TriggerWorld&&) noexcept;
    TriggerWorld& operator=(TriggerWorld&&) noexcept;

    // A new collider, taking part from the next Step. The id stays valid until Remove; an id is handed
    // out again only after it was removed and a Step has reported the end of its pairs.
    uint32_t Add(const ColliderShape& shape);
    // Replaces the shape (position, size, kind, flags); takes effect at the next Step. The same shape
    // again costs the next Step nothing: a Step works only on the colliders that changed. The shape is
    // checked here: one with a non-finite value or a layer past LAYER_COUNT is logged (with its id) and
    // overlaps nothing. A layer or `meets` that changes ends the pairs it no longer allows and begins
    // those it now allows at the next Step, as a move would.
    void Set(uint32_t id, const ColliderShape& shape);
    // The stored shape, to change in place; takes effect at the next Step, which reads and checks it
    // again (also when nothing was changed; a non-finite value there overlaps nothing, unlogged).
    // Call it again for a change after that Step: the reference stays good until the next Add, but a
    // Step reads only the shapes set or edited since the one before.
    ColliderShape& Edit(uint32_t id) {
        ENGINE_ASSERT(Contains(id), "Edit on a collider that was removed");
        if (!Contains(id)) return m_scratchShape;
        Changed(id, physics_detail::ChangeMark::Edited);
        return m_shapes[id];
    }
    // Moves the centre to (x, y), the rest of the shape kept; takes effect at the next Step. The
    // cheapest change: the Step only moves the collider's place in its order, as it would for the same
    // shape given to Set. A non-finite x or y is logged (with its id), and the collider overlaps
    // nothing until it is moved or set back to finite values.
    void Move(uint32_t id, float x, float y) {
        ENGINE_ASSERT(Contains(id), "Move of a collider that was removed");
        if (!Contains(id)) return;
        ColliderShape& shape = m_shapes[id];
        shape.x = x;
        shape.y = y;
        // Activity worked out for the rest of the shape holds for a finite centre.
        if (m_active[id] && std::isfinite(x) && std::isfinite(y)) {
            Changed(id, physics_detail::ChangeMark::Moved);
        } else {
            Recheck(id);
        }
    }
    const ColliderShape& Shape(uint32_t id) const;
    bool Contains(uint32_t id) const { return id < m_slots.size() && m_slots[id] == Slot::Live; }
    // The collider leaves; the next Step reports its pairs in `ended` and then frees the id.
    void Remove(uint32_t id);

    // Recomputes the overlaps at the current shapes. Appends the pairs that began and those that ended
    // since the previous Step, each appended run sorted by (a, b) so delivery order is the same every
    // run. Pairs of removed, disabled or shrunk colliders appear in `ended`.
    void Step(std::vector<ContactPair>& begun, std::vector<ContactPair>& ended);

    // The overlaps found by the last Step.
    size_t PairCount() const;
    bool Overlapping(uint32_t a, uint32_t b) const;
    // Appends every pair of the last Step, sorted by (a, b).
    void AppendPairs(std::vector<ContactPair>& out) const;

private:
    enum class Slot : uint8_t { Free, Live, Removed };

    bool Valid(uint32_t id) const { return id < m_slots.size() && m_slots[id] != Slot::Free; }
    void Changed(uint32_t id, physics_detail::ChangeMark change = physics_detail::ChangeMark::Set) {
        physics_detail::ChangeMark& mark = m_isChanged[id];
        if (mark == physics_detail::ChangeMark::None) m_changed.push_back(id);
        mark = std::max(mark, change);
    }
    void Recheck(uint32_t id);  // the shape checked and its activity worked out again, as Set does
    void ClearChangedMarks();
    const uint32_t* PartnersOf(uint32_t owner, uint32_t& count) const;

    std::vector<ColliderShape> m_shapes;  // by id
    std::vector<Slot> m_slots;
    std::vector<uint8_t> m_active;        // by id: live and CanOverlap, worked out when the shape is set
    std::vector<physics_detail::ChangeMark> m_isChanged;  // by id: not None when in m_changed
    std::vector<uint32_t> m_changed;      // ids set, edited, added or removed since the last Step
    std::vector<uint32_t> m_freeIds;      // reusable now
    std::vector<uint32_t> m_removedIds;   // freed after the next Step
    std::unique_ptr<physics_detail::TriggerSweep> m_sweep;
    std::unique_ptr<physics_detail::PairLists> m_pairs, m_next;  // the last Step's; the one being built
    std::unique_ptr<physics_detail::PairDiff> m_diff;
    ColliderShape m_scratchShape;         // what Edit returns for a bad id in release builds
};

}  // namespace engine
