#pragma once
// Private to engine/physics: turns two Steps' pair runs into begun and ended lists.
#include <cstdint>
#include <vector>

#include "engine/physics/TriggerSweep.hpp"

namespace engine::physics_detail {

// Both Steps group pairs by sweep owner. For an owner active in both its old run is marked and its
// new run checked against the marks (a few hundred ids, so the marks stay in cache). What is left over
// is "began" or "ended" unless the two colliders swapped places in the sweep, which moves the pair to
// the other owner's run: such a pair is in both leftovers, and the sorted merge cancels it.
class PairDiff final : public RunVisitor {
public:
    // before: the previous Step's pairs, unchanged until Finish.
    void Begin(const PairLists& before, size_t idCount);
    void OnRun(uint32_t owner, const uint32_t* partners, uint32_t count) override;
    // active: by id, this Step's participants; someLeft: whether an owner of `before` is not among
    // them (without, none is looked for). Appends sorted begun and ended pairs.
    void Finish(const std::vector<uint8_t>& active, bool someLeft, std::vector<ContactPair>& begun,
                std::vector<ContactPair>& ended);

private:
    uint32_t NextTag();

    const PairLists* m_before = nullptr;
    std::vector<uint32_t> m_mark;  // by id
    uint32_t m_tag = 0;
    std::vector<uint64_t> m_newKeys, m_oldKeys, m_sortScratch;
};

}  // namespace engine::physics_detail
