#pragma once
// Private to engine/physics: the broad and narrow phase behind TriggerWorld.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/physics/TriggerWorld.hpp"

namespace engine::physics_detail {

// The overlaps of one Step, grouped by owner: of each pair, the collider that comes first in the
// sweep order. Every active collider owns a run (maybe empty) of partner ids, in sweep order.
struct PairLists {
    std::vector<uint32_t> partners;  // the owners' runs back to back; only [0, total) is meaningful
    std::vector<uint64_t> offset;    // by id: where the id's run starts
    std::vector<uint32_t> count;     // by id: run length, 0 for an id that owns nothing
    std::vector<uint32_t> owners;    // the active ids, in sweep order
    size_t total = 0;

    void Reset(size_t idCount);
};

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
    // Then tests every pair of active colliders whose x ranges meet and fills `out` with the overlaps,
    // showing each owner's run to `visitor` as it is done, unless it is the same as the owner's run
    // in `before` (the previous Step's lists). shapes and active are indexed by id.
    void Run(const std::vector<ColliderShape>& shapes, const std::vector<uint8_t>& active,
             const std::vector<uint32_t>& changed, const PairLists& before, PairLists& out, RunVisitor& visitor);

private:
    // One active collider in sweep order, everything the pair test reads in one cache line.
    struct Entry {
        double minX, maxX;  // conservative x range: never narrower than what the exact test accepts
        double x, y, hx, hy, r;  // circles have hx = hy = 0, boxes r = 0
        uint32_t id;
        uint8_t isBox, isTrigger;
        uint8_t fresh;    // its shape was set since the last Run, or it is new in the order
        uint8_t touched;  // its run of the last Run may hold a collider that changed since
    };
    static_assert(sizeof(Entry) == 64, "one cache line per entry");
    static constexpr uint32_t NOT_IN_ORDER = UINT32_MAX;

    static void Fill(Entry& e, uint32_t id, const ColliderShape& s);
    void UpdateOrder(const std::vector<ColliderShape>& shapes, const std::vector<uint8_t>& active,
                     const std::vector<uint32_t>& changed);
    void MarkTouched(const std::vector<uint32_t>& changed);
    void Renumber(size_t from);  // m_pos of the entries from `from` on
    void Sweep(const PairLists& before, PairLists& out, RunVisitor& visitor);

    std::vector<Entry> m_entries;   // the active colliders sorted by minX (no sentinel between Runs)
    std::vector<uint32_t> m_pos;    // by id: index into m_entries, NOT_IN_ORDER when not active
    std::vector<Entry> m_newcomers, m_merged;
    std::vector<uint32_t> m_mark;  // by id: an unchanged owner's old partners carry its tag
    std::vector<uint32_t> m_freshPos;  // positions of the changed entries, ascending
    size_t m_freshCount = 0;           // entries changed for this Run (at least; all after a full sort)
    double m_maxWidth = 0;             // the widest x range of the last Run's order
    bool m_marked = false;             // `touched` was worked out for this Run
    uint32_t m_tag = 0;
};

}  // namespace engine::physics_detail
