#pragma once
// Private to engine/physics: the broad and narrow phase behind TriggerWorld.
#include <bit>
#include <cstddef>
#include <cstring>
#include <cstdint>
#include <vector>

#include "engine/physics/TriggerWorld.hpp"

namespace engine::physics_detail {

// The overlaps of one Step, grouped by owner: of each pair, the collider that comes first in the
// sweep order. Every active collider owns a run (maybe empty) of partner ids, in sweep order.
struct PairLists {
    // The owners' runs back to back; only [0, total) is meaningful. Run reads up to one id count past
    // `total` of the lists it is given as `before` (PadForReading makes sure it may).
    std::vector<uint32_t> partners;
    std::vector<uint64_t> offset;    // by id: where the id's run starts
    std::vector<uint32_t> count;     // by id: run length, 0 for an id that owns nothing
    std::vector<uint32_t> owners;    // the active ids, in sweep order
    size_t total = 0;

    void Reset(size_t idCount);
    void PadForReading(size_t idCount) {
        if (partners.size() < total + idCount + 1) partners.resize(total + idCount + 1);
    }
};

// All five values finite: no exponent field all ones (an infinity or a NaN). With the sign bit
// cleared, adding one to the exponent field carries into the sign bit exactly when it is all ones;
// x and y, and the two half extents, lie side by side and are looked at two at a time.
inline bool Finite(const ColliderShape& s) {
    static_assert(offsetof(ColliderShape, y) == offsetof(ColliderShape, x) + 4 &&
                  offsetof(ColliderShape, halfHeight) == offsetof(ColliderShape, halfWidth) + 4);
    constexpr uint64_t EXPONENTS = 0x7f8000007f800000ull, ONES = 0x0080000000800000ull, CARRIES = 0x8000000080000000ull;
    const auto* bytes = reinterpret_cast<const unsigned char*>(&s);
    uint64_t position, halves;
    std::memcpy(&position, bytes + offsetof(ColliderShape, x), sizeof position);
    std::memcpy(&halves, bytes + offsetof(ColliderShape, halfWidth), sizeof halves);
    const uint64_t radius = std::bit_cast<uint32_t>(s.radius);
    const uint64_t carries = ((position & EXPONENTS) + ONES) | ((halves & EXPONENTS) + ONES) | ((radius & EXPONENTS) + ONES);
    return (carries & CARRIES) == 0;
}

// Enabled, finite and sized: a shape that can overlap something. On the bits, without branches
// (kinds alternate): for a finite float, f > 0 is a positive int32, and f >= 0 (-0 included) is an
// unsigned value up to that of -0.
inline bool CanOverlap(const ColliderShape& s) {
    constexpr uint32_t MINUS_ZERO = 0x80000000u;
    const uint32_t circle = s.kind == ShapeKind::Circle;
    const uint32_t radiusPositive = std::bit_cast<int32_t>(s.radius) > 0;
    const uint32_t halvesNotNegative = uint32_t(std::bit_cast<uint32_t>(s.halfWidth) <= MINUS_ZERO) &
                                       uint32_t(std::bit_cast<uint32_t>(s.halfHeight) <= MINUS_ZERO);
    const uint32_t sized = (circle & radiusPositive) | ((circle ^ 1u) & halvesNotNegative);
    const uint32_t layered = s.layer < LAYER_COUNT;
    return (uint32_t(s.enabled) & uint32_t(Finite(s)) & sized & layered) != 0;
}

// Sees each owner's run that changed right after the sweep wrote it, while it is still in cache.
class RunVisitor {
public:
    virtual void OnRun(uint32_t owner, const uint32_t* partners, uint32_t count) = 0;

protected:
    ~RunVisitor() = default;
};

// Keeps the active colliders in sweep order from Step to Step, with what the pair test reads of each
// in one cache line, and redoes only what the changed colliders need.
class TriggerSweep {
public:
    // changed: every id whose shape or activity changed since the last Run (each once): ids that
    // left `active` leave the order, new ones are merged in, moved ones are refreshed and re-sorted.
    // An id whose `recheck` is Edited was changed in place: its `active` is worked out here
    // (CanOverlap), in the pass that refreshes its entry. One whose `recheck` is Moved had only its
    // centre changed: its entry is moved. Then tests every pair of active colliders whose x ranges
    // meet and fills `out` with the overlaps, showing each owner's run to `visitor` as it is done,
    // unless it is the same as the owner's run in `before` (the previous Step's lists).
    // shapes, recheck and active are indexed by id.
    void Run(const std::vector<ColliderShape>& shapes, const std::vector<ChangeMark>& recheck,
             std::vector<uint8_t>& active, const std::vector<uint32_t>& changed, const PairLists& before,
             PairLists& out, RunVisitor& visitor);

    // Whether the last Run dropped a collider from the order (one that was active the Run before).
    bool SomeLeft() const { return m_someLeft; }

private:
    // One active collider in sweep order, everything the pair test reads in one cache line.
    struct Entry {
        double minX, maxX;  // conservative x range: never narrower than what the exact test accepts
        double x, y, hx, hy, r;  // circles have hx = hy = 0, boxes r = 0
        uint32_t id;
        uint16_t meets;     // the layers it meets, a bit per layer
        uint8_t layer : 4;  // below LAYER_COUNT: CanOverlap keeps the others out of the order
        uint8_t isBox : 1, isTrigger : 1;
        uint8_t fresh : 1;    // its shape was set since the last Run, or it is new in the order
        uint8_t touched : 1;  // its run of the last Run may hold a collider that changed since
    };
    static_assert(sizeof(Entry) == 64, "one cache line per entry");
    static_assert(LAYER_COUNT <= 16, "a layer takes four bits of an entry");
    static constexpr uint32_t NOT_IN_ORDER = UINT32_MAX;

    static void Fill(Entry& e, uint32_t id, const ColliderShape& s);
    static void MoveEntry(Entry& e, const ColliderShape& s);  // its centre only, from s
    void UpdateOrder(const std::vector<ColliderShape>& shapes, const std::vector<ChangeMark>& recheck,
                     std::vector<uint8_t>& active, const std::vector<uint32_t>& changed);
    void MarkTouched(const std::vector<uint32_t>& changed);
    void Renumber(size_t from);  // m_pos of the entries from `from` on
    void Sweep(const PairLists& before, PairLists& out, RunVisitor& visitor);
    // Sweep when every entry changed: each owner tested against its whole window.
    void SweepEveryOwner(const PairLists& before, PairLists& out, RunVisitor& visitor);

    std::vector<Entry> m_entries;   // the active colliders sorted by minX (no sentinel between Runs)
    std::vector<uint32_t> m_pos;    // by id: index into m_entries, NOT_IN_ORDER when not active
    std::vector<Entry> m_newcomers, m_merged;
    std::vector<uint32_t> m_boxOwners, m_circleOwners;  // positions in m_entries, by kind
    std::vector<uint32_t> m_emptied;  // ids of owners left with no pairs (an empty window)
    std::vector<uint32_t> m_freshPos;  // positions of the changed entries, ascending
    std::vector<uint32_t> m_lanes;     // positions by layer, each layer's ascending (see SweepLanes)
    std::vector<uint8_t> m_quiet;      // by position: an owner whose old run holds as it stands
    size_t m_freshCount = 0;           // entries changed for this Run (at least; all after a full sort)
    double m_maxWidth = 0;             // the widest x range of the last Run's order
    size_t m_lastPairCount = 0;        // the overlaps the last Run found
    const std::vector<uint32_t>* m_changed = nullptr;  // this Run's changed ids, during the Run
    std::vector<uint8_t> m_isChangedId;  // by id: 1 for this Run's changed ids (refreshed, new or gone)
    bool m_marked = false;             // `touched` was worked out for this Run
    bool m_someLeft = false;
};

}  // namespace engine::physics_detail
