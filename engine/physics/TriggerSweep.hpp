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

// Sees each owner's run right after the sweep wrote it, while it is still in cache.
class RunVisitor {
public:
    virtual void OnRun(uint32_t owner, const uint32_t* partners, uint32_t count) = 0;

protected:
    ~RunVisitor() = default;
};

class TriggerSweep {
public:
    // Tests every pair of active colliders whose x ranges meet and fills `out` with the overlaps, showing
    // each owner's run to `visitor` as it is done. shapes and active are indexed by id; activeCount is
    // the number of ids marked active.
    void Run(const std::vector<ColliderShape>& shapes, const std::vector<uint8_t>& active, size_t activeCount,
             PairLists& out, RunVisitor& visitor);

private:
    // One active collider in sweep order, everything the pair test reads in one cache line.
    struct Entry {
        double minX, maxX;  // conservative x range: never narrower than what the exact test accepts
        double x, y, hx, hy, r;  // circles have hx = hy = 0, boxes r = 0
        uint32_t id;
        uint8_t isBox, isTrigger;
    };

    void UpdateOrder(const std::vector<ColliderShape>& shapes, const std::vector<uint8_t>& active,
                     size_t activeCount);
    void Gather(const std::vector<ColliderShape>& shapes);
    void Sweep(PairLists& out, RunVisitor& visitor) const;

    std::vector<uint32_t> m_order;    // active ids sorted by m_minX
    std::vector<double> m_minX;       // by id
    std::vector<uint8_t> m_inOrder;   // by id
    std::vector<uint32_t> m_newcomers, m_merged;
    std::vector<Entry> m_entries;     // m_order's colliders plus an end sentinel
};

}  // namespace engine::physics_detail
