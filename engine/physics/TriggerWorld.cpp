/*
 * Keeps colliders in arrays indexed by id and turns the changes made between two Steps into lists
 * of pairs that began and ended. Add, Set and Remove update the stored state and mark the id as
 * changed; Step hands the marked ids to the sweep, which fills the next pair lists with the
 * previous ones at hand, and the diff then reports the differences. The two lists swap at the end,
 * so the queries answer for the last Step whatever has changed since. A removed id has to pass
 * through a Step before Add can hand it out again.
 */
#include "engine/physics/TriggerWorld.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Assert.hpp"
#include "engine/core/Log.hpp"
#include "engine/physics/PairDiff.hpp"
#include "engine/physics/TriggerSweep.hpp"

namespace engine {

using physics_detail::PairLists;

namespace {

// Only logs. CanOverlap makes the same two tests, and its result in m_active is what keeps such a
// shape out of the sweep.
void WarnIfNotFinite(uint32_t id, const ColliderShape& s) {
    if (!physics_detail::Finite(s)) {
        LogWarning("trigger collider " + std::to_string(id) +
                   ": shape has a non-finite position or size; it overlaps nothing");
    }
    if (s.layer >= LAYER_COUNT) {
        LogWarning("trigger collider " + std::to_string(id) + ": layer " + std::to_string(s.layer) +
                   " is past the last layer " + std::to_string(LAYER_COUNT - 1) + "; it overlaps nothing");
    }
}

}  // namespace

TriggerWorld::TriggerWorld()
    : m_sweep(std::make_unique<physics_detail::TriggerSweep>()),
      m_pairs(std::make_unique<PairLists>()),
      m_next(std::make_unique<PairLists>()),
      m_diff(std::make_unique<physics_detail::PairDiff>()) {}
// Defaulted here and not in the header, where the types behind the unique_ptr members are only
// declared and could not be deleted.
TriggerWorld::~TriggerWorld() = default;
TriggerWorld::TriggerWorld(TriggerWorld&&) noexcept = default;
TriggerWorld& TriggerWorld::operator=(TriggerWorld&&) noexcept = default;

uint32_t TriggerWorld::Add(const ColliderShape& shape) {
    uint32_t id;
    if (!m_freeIds.empty()) {
        id = m_freeIds.back();
        m_freeIds.pop_back();
        m_shapes[id] = shape;
        m_slots[id] = Slot::Live;
    } else {
        id = static_cast<uint32_t>(m_shapes.size());
        m_shapes.push_back(shape);
        m_slots.push_back(Slot::Live);
        m_active.push_back(0);
        m_isChanged.push_back(physics_detail::ChangeMark::None);
    }
    WarnIfNotFinite(id, shape);
    m_active[id] = physics_detail::CanOverlap(shape);
    Changed(id);
    return id;
}

void TriggerWorld::Set(uint32_t id, const ColliderShape& shape) {
    ENGINE_ASSERT(Valid(id) && m_slots[id] == Slot::Live, "Set on a collider that was removed");
    if (!Valid(id) || m_slots[id] != Slot::Live) return;
    ColliderShape& old = m_shapes[id];
    // By value: a NaN never equals itself, so a non-finite shape is taken (and warned about) each time.
    const bool sameBody = old.kind == shape.kind && old.halfWidth == shape.halfWidth &&
                          old.halfHeight == shape.halfHeight && old.radius == shape.radius &&
                          old.isTrigger == shape.isTrigger && old.enabled == shape.enabled &&
                          old.layer == shape.layer && old.meets == shape.meets;
    if (sameBody && old.x == shape.x && old.y == shape.y) return;
    if (sameBody) {
        // Move falls back to Recheck for an inactive collider, so one whose centre was NaN can
        // become active again on this path.
        Move(id, shape.x, shape.y);  // most changes of a moving collider: the Step only moves its entry
        return;
    }
    old = shape;
    Recheck(id);
}

void TriggerWorld::Recheck(uint32_t id) {
    const ColliderShape& shape = m_shapes[id];
    WarnIfNotFinite(id, shape);
    m_active[id] = physics_detail::CanOverlap(shape);
    Changed(id);
}

const ColliderShape& TriggerWorld::Shape(uint32_t id) const {
    ENGINE_ASSERT(Valid(id), "Shape of an unknown collider");
    return Valid(id) ? m_shapes[id] : m_scratchShape;
}

void TriggerWorld::Remove(uint32_t id) {
    ENGINE_ASSERT(Valid(id) && m_slots[id] == Slot::Live, "Remove of a collider that was removed");
    if (!Valid(id) || m_slots[id] != Slot::Live) return;
    // Not Free yet: until the next Step the id must not be reused, or its old pairs would end
    // under a new collider.
    m_slots[id] = Slot::Removed;
    m_active[id] = 0;
    m_removedIds.push_back(id);
    Changed(id);
    // Assigned directly because Changed keeps the larger mark: an Edited left standing would have
    // the sweep work out m_active again from the stored shape.
    m_isChanged[id] = physics_detail::ChangeMark::Set;  // nothing to check: it takes part no more
}

void TriggerWorld::ClearChangedMarks() {
    physics_detail::ChangeMark* isChanged = m_isChanged.data();
    for (const uint32_t id : m_changed) isChanged[id] = physics_detail::ChangeMark::None;
    m_changed.clear();
}

void TriggerWorld::Step(std::vector<ContactPair>& begun, std::vector<ContactPair>& ended) {
    m_next->Reset(m_shapes.size());
    m_pairs->PadForReading(m_shapes.size());
    m_diff->Begin(*m_pairs, m_shapes.size());
    m_sweep->Run(m_shapes, m_isChanged, m_active, m_changed, *m_pairs, *m_next, *m_diff);
    // Run reads these marks, so they are cleared only after it.
    ClearChangedMarks();
    m_diff->Finish(m_active, m_sweep->SomeLeft(), begun, ended);
    std::swap(m_pairs, m_next);
    // Only now may a removed id come back: its ends have just been reported under that id.
    for (uint32_t id : m_removedIds) {
        m_slots[id] = Slot::Free;
        m_freeIds.push_back(id);
    }
    m_removedIds.clear();
}

const uint32_t* TriggerWorld::PartnersOf(uint32_t owner, uint32_t& count) const {
    const PairLists& p = *m_pairs;
    // A collider added since the last Step may have an id past the end of these lists; it has no
    // partners yet.
    count = owner < p.count.size() ? p.count[owner] : 0;
    return count ? p.partners.data() + p.offset[owner] : nullptr;
}

size_t TriggerWorld::PairCount() const { return m_pairs->total; }

bool TriggerWorld::Overlapping(uint32_t a, uint32_t b) const {
    uint32_t countA, countB;
    const uint32_t* runA = PartnersOf(a, countA);
    const uint32_t* runB = PartnersOf(b, countB);
    // A pair is stored once, under whichever collider came first in the sweep order, so both runs
    // are searched. An empty run is null with count 0 and finds nothing.
    return std::find(runA, runA + countA, b) != runA + countA || std::find(runB, runB + countB, a) != runB + countB;
}

void TriggerWorld::AppendPairs(std::vector<ContactPair>& out) const {
    const size_t first = out.size();
    for (uint32_t a : m_pairs->owners) {
        uint32_t count;
        const uint32_t* run = PartnersOf(a, count);
        // Owner 7 with the run 9, 2 gives (7, 9) and (2, 7); the sort below covers only what was
        // appended here.
        for (uint32_t i = 0; i < count; ++i) out.push_back({std::min(a, run[i]), std::max(a, run[i])});
    }
    std::sort(out.begin() + first, out.end(),
              [](ContactPair p, ContactPair q) { return p.a < q.a || (p.a == q.a && p.b < q.b); });
}

}  // namespace engine
