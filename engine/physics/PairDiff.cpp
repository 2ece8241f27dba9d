/*
 * Finds which collider pairs began or ended between two steps. Begin takes the previous pairs,
 * OnRun compares one owner's old and new partners, and Finish adds the pairs of vanished owners,
 * then sorts and merges the leftovers. The previous lists are held by pointer, so they must
 * outlive Finish.
 */
#include "engine/physics/PairDiff.hpp"

#include <algorithm>

#include "engine/physics/PairKeys.hpp"

namespace engine::physics_detail {

void PairDiff::Begin(const PairLists& before, size_t idCount) {
    m_before = &before;
    // Marks from earlier steps may stay, as their tags differ from new ones; added entries are 0,
    // which is never a tag.
    m_mark.resize(idCount, 0);
    m_newKeys.clear();
    m_oldKeys.clear();
}

uint32_t PairDiff::NextTag() {
    // On wrap-around old marks could equal a reused tag, so they are wiped and counting restarts
    // at 1.
    if (++m_tag == 0) {
        std::fill(m_mark.begin(), m_mark.end(), 0u);
        m_tag = 1;
    }
    return m_tag;
}

// Called with the run still in cache from the sweep that wrote it.
void PairDiff::OnRun(uint32_t owner, const uint32_t* fresh, uint32_t freshCount) {
    const PairLists& before = *m_before;
    const uint32_t oldCount = owner < before.count.size() ? before.count[owner] : 0;
    const uint32_t* old = oldCount ? before.partners.data() + before.offset[owner] : nullptr;
    if (freshCount == oldCount) {
        uint32_t same = 0;
        while (same < freshCount && fresh[same] == old[same]) ++same;
        if (same == freshCount) return;  // the common case for a few hundred colliders
    }
    uint32_t* mark = m_mark.data();
    const uint32_t tag = NextTag();
    for (uint32_t i = 0; i < oldCount; ++i) mark[old[i]] = tag;
    for (uint32_t i = 0; i < freshCount; ++i) {
        if (mark[fresh[i]] == tag) {
            // Clearing the mark leaves just the unmatched old partners for the last loop: old {4,
            // 7} and fresh {7, 9} give 9 as new and 4 as old.
            mark[fresh[i]] = 0;
        } else {
            m_newKeys.push_back(PairKey(owner, fresh[i]));
        }
    }
    for (uint32_t i = 0; i < oldCount; ++i) {
        if (mark[old[i]] == tag) m_oldKeys.push_back(PairKey(owner, old[i]));
    }
}

void PairDiff::Finish(const std::vector<uint8_t>& active, bool someLeft, std::vector<ContactPair>& begun,
                      std::vector<ContactPair>& ended) {
    // Owners that dropped out saw no OnRun: all their old pairs ended.
    const PairLists& before = *m_before;
    if (someLeft) {
        for (uint32_t a : before.owners) {
            // Active owners are left to OnRun; listing them here would repeat keys.
            if (a < active.size() && active[a]) continue;
            const uint32_t* old = before.partners.data() + before.offset[a];
            for (uint32_t i = 0; i < before.count[a]; ++i) m_oldKeys.push_back(PairKey(a, old[i]));
        }
    }
    SortKeys(m_newKeys, m_sortScratch);
    SortKeys(m_oldKeys, m_sortScratch);
    AppendDifference(m_newKeys, m_oldKeys, begun, ended);
    m_before = nullptr;
}

}  // namespace engine::physics_detail
