#include "engine/physics/TriggerSweep.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::physics_detail {

void PairLists::Reset(size_t idCount) {
    offset.resize(idCount);
    count.assign(idCount, 0);
    owners.clear();
    total = 0;
}

namespace {

// The exact tests round each operation once; widening the sweep range by far more than those
// roundings keeps the sweep from dropping a pair the exact test would accept.
double Slack(double x, double extent) { return (std::fabs(x) + extent) * 0x1p-40; }


// A move budget for the insertion sort: past it the order changed too much (a teleport of many
// colliders at once) and a full sort is cheaper.
size_t InsertionBudget(size_t n) { return 16 * n + 1024; }

// Whether owner `a` and entry `o` make a pair when they overlap: at least one a trigger, and each
// meeting the other's layer. On the bits, without branches.
struct Meeting {
    unsigned trigger, layer, meets;
    explicit Meeting(const auto& a) : trigger(a.isTrigger), layer(a.layer), meets(a.meets) {}
    unsigned operator()(const auto& o) const {
        return (trigger | unsigned(o.isTrigger)) & (meets >> unsigned(o.layer)) & (unsigned(o.meets) >> layer) & 1u;
    }
};

// The same when no entry of the order is kept from any layer: the trigger flags alone.
struct TriggerMeeting {
    unsigned trigger;
    explicit TriggerMeeting(const auto& a) : trigger(a.isTrigger) {}
    unsigned operator()(const auto& o) const { return (trigger | unsigned(o.isTrigger)) & 1u; }
};

// The same when every entry of the order is also a trigger: every overlap makes a pair.
struct AlwaysMeeting {
    explicit AlwaysMeeting(const auto&) {}
    unsigned operator()(const auto&) const { return 1u; }
};

// The exact test of circle owner `a` against a later entry: the circle is the first operand of the
// circle-box test, the other shape (a point when it is a circle) the clamp box.
template <class Meets>
struct CircleTest {
#if defined(__SSE2__)
    __m128d centre;
    double ar;
    Meets meeting;
    explicit CircleTest(const auto& a) : centre(_mm_loadu_pd(&a.x)), ar(a.r), meeting(a) {}
    // x and y side by side in one register, as are the half extents: the same operations in the same
    // order as below, two at a time (clamping picks one of two equal values where they tie, and
    // only the squares are compared, so the sign of a zero does not matter).
    unsigned operator()(const auto& o) const {
        const __m128d other = _mm_loadu_pd(&o.x), halves = _mm_loadu_pd(&o.hx);
        const __m128d q = _mm_min_pd(_mm_max_pd(centre, _mm_sub_pd(other, halves)), _mm_add_pd(other, halves));
        const __m128d d = _mm_sub_pd(centre, q);
        const __m128d squares = _mm_mul_pd(d, d);
        const double distance = _mm_cvtsd_f64(_mm_add_sd(squares, _mm_unpackhi_pd(squares, squares)));
        const double rr = ar + o.r;
        return unsigned(distance < rr * rr) & meeting(o);
    }
#else
    double ax, ay, ar;
    Meets meeting;
    explicit CircleTest(const auto& a) : ax(a.x), ay(a.y), ar(a.r), meeting(a) {}
    unsigned operator()(const auto& o) const {
        const double qx = std::min(std::max(ax, o.x - o.hx), o.x + o.hx);
        const double qy = std::min(std::max(ay, o.y - o.hy), o.y + o.hy);
        const double dx = ax - qx, dy = ay - qy, rr = ar + o.r;
        return unsigned(dx * dx + dy * dy < rr * rr) & meeting(o);
    }
#endif
};

// Box owner `a`: box-box by centre distances, box-circle with the other circle clamped into a.
template <class Meets>
struct BoxTest {
#if defined(__SSE2__)
    // As below, x and y two at a time.
    __m128d centre, halves, low, high;
    Meets meeting;
    explicit BoxTest(const auto& a)
        : centre(_mm_loadu_pd(&a.x)), halves(_mm_loadu_pd(&a.hx)), low(_mm_sub_pd(centre, halves)),
          high(_mm_add_pd(centre, halves)), meeting(a) {}
    unsigned operator()(const auto& o) const {
        const __m128d other = _mm_loadu_pd(&o.x);
        const __m128d d = _mm_sub_pd(other, _mm_min_pd(_mm_max_pd(other, low), high));
        const __m128d squares = _mm_mul_pd(d, d);
        const double distance = _mm_cvtsd_f64(_mm_add_sd(squares, _mm_unpackhi_pd(squares, squares)));
        const unsigned circleHit = distance < o.r * o.r;
        // |a - o| < a's half extent + o's, for x and y: the sign bit cleared is the absolute value.
        const __m128d gap = _mm_andnot_pd(_mm_set1_pd(-0.0), _mm_sub_pd(centre, other));
        const unsigned boxHit = _mm_movemask_pd(_mm_cmplt_pd(gap, _mm_add_pd(halves, _mm_loadu_pd(&o.hx)))) == 3;
        return ((boxHit & unsigned(o.isBox)) | circleHit) & meeting(o);
    }
#else
    double ax, ay, ahx, ahy, left, right, bottom, top;
    Meets meeting;
    explicit BoxTest(const auto& a)
        : ax(a.x), ay(a.y), ahx(a.hx), ahy(a.hy), left(a.x - a.hx), right(a.x + a.hx), bottom(a.y - a.hy),
          top(a.y + a.hy), meeting(a) {}
    unsigned operator()(const auto& o) const {
        const double qx = std::min(std::max(o.x, left), right);
        const double qy = std::min(std::max(o.y, bottom), top);
        const double dx = o.x - qx, dy = o.y - qy;
        // A box has r = 0, so its circle test never holds. Selected arithmetically: a branch on the
        // other's kind would be a coin toss.
        const unsigned circleHit = dx * dx + dy * dy < o.r * o.r;
        const unsigned boxHit = (std::fabs(ax - o.x) < ahx + o.hx) & (std::fabs(ay - o.y) < ahy + o.hy);
        return ((boxHit & unsigned(o.isBox)) | circleHit) & meeting(o);
    }
#endif
};

using CircleOwner = CircleTest<Meeting>;
using BoxOwner = BoxTest<Meeting>;

// Owner e[k] against every later entry whose range starts within its own.
template <class Test>
size_t SweepAll(const auto* e, size_t k, uint32_t* dst, Test test) {
    const double end = e[k].maxX;
    size_t c = 0;
    for (const auto* o = e + k + 1; o->minX <= end; ++o) {
        dst[c] = o->id;
        c += test(*o);
    }
    return c;
}

// Owner e[k] against the later entries in its window of the layers in `laneMask` only. `lanes` holds,
// for each layer L, the positions of L's entries ascending from lanes[cursor[L]] on, ended by the
// sentinel's; the cursors are moved past k, so owners must come in ascending order. In a crowd of
// layers that do not meet (units among units, raiders among raiders) the owner walks past none of the
// others.
template <class Test>
size_t SweepLanes(const auto* e, size_t k, uint32_t* dst, uint32_t laneMask, const uint32_t* lanes,
                  uint32_t* cursor, Test test) {
    const double end = e[k].maxX;
    size_t c = 0;
    for (uint32_t mask = laneMask; mask != 0; mask &= mask - 1) {
        const unsigned layer = unsigned(std::countr_zero(mask));
        const uint32_t* at = lanes + cursor[layer];
        while (*at <= k) ++at;  // the sentinel's position is past every owner
        cursor[layer] = uint32_t(at - lanes);
        for (; e[*at].minX <= end; ++at) {
            const auto& o = e[*at];
            dst[c] = o.id;
            c += test(o);
        }
    }
    return c;
}

// Owner e[k] against every later entry whose range starts within its own, checking on the way whether
// the run comes out the same as `old` (the owner's run of the last Run), so no second pass looks at
// it. `old` must be readable for as many ids as the window can hold (see PairLists::partners); what
// lies past its run only matters when the new run is longer, and then the runs differ anyway.
template <class Test>
size_t SweepAllComparing(const auto* e, size_t k, uint32_t* dst, const uint32_t* old, uint32_t oldCount,
                         bool& same, Test test) {
    const double end = e[k].maxX;
    size_t c = 0;
    uint32_t differs = 0;
    for (const auto* o = e + k + 1; o->minX <= end; ++o) {
        const uint32_t hit = test(*o);
        dst[c] = o->id;
        differs |= (o->id ^ old[c]) & (0u - hit);
        c += hit;
    }
    same = (differs == 0) & (c == oldCount);
    return c;
}

// An unchanged owner some of whose old partners changed or left: a partner that did not change either
// keeps last Run's answer, which the owner's old run holds, because both stood in the same order with
// the same ranges. Equal left edges may have come the other way round, so the entries level with the
// owner (right after it in the order) are tested again, as are the changed entries in its window
// (positions `fresh`, ascending, all after the owner). In a fight most units stand still, so most
// pairs of a crowd are settled here without the test, and without a look at the window's other entries.
template <class Test>
size_t SweepTouched(const auto* e, size_t k, uint32_t* dst, const uint32_t* old, uint32_t oldCount,
                    const uint32_t* pos, const uint32_t* fresh, const uint32_t* freshEnd, Test test) {
    const double start = e[k].minX, end = e[k].maxX;
    size_t c = 0;
    for (uint32_t i = 0; i < oldCount; ++i) {
        const uint32_t at = pos[old[i]];
        if (at == UINT32_MAX) continue;  // it left the order
        const auto& o = e[at];
        dst[c] = old[i];
        c += unsigned(!o.fresh) & unsigned(o.minX != start);
    }
    for (const auto* o = e + k + 1; o->minX == start; ++o) {  // the sentinel's edge is infinite
        dst[c] = o->id;
        c += unsigned(!o->fresh) & test(*o);
    }
    for (; fresh != freshEnd && e[*fresh].minX <= end; ++fresh) {
        const auto& o = e[*fresh];
        dst[c] = o.id;
        c += test(o);
    }
    return c;
}

// An unchanged owner none of whose old partners changed, with changed entries in its window: its old
// run still holds, and only the changed entries (positions `fresh`, ascending) need the test. They
// were none of its old partners, so the run gains what they meet and loses nothing.
template <class Test>
size_t SweepFreshOnly(const auto* e, size_t k, uint32_t* dst, const uint32_t* old, uint32_t oldCount,
                      const uint32_t* fresh, const uint32_t* freshEnd, Test test) {
    std::copy(old, old + oldCount, dst);
    const double end = e[k].maxX;
    size_t c = oldCount;
    for (; fresh != freshEnd && e[*fresh].minX <= end; ++fresh) {
        const auto& o = e[*fresh];
        dst[c] = o.id;
        c += test(o);
    }
    return c;
}

}  // namespace

void TriggerSweep::Run(const std::vector<ColliderShape>& shapes, const std::vector<ChangeMark>& recheck,
                       std::vector<uint8_t>& active, const std::vector<uint32_t>& changed, const PairLists& before,
                       PairLists& out, RunVisitor& visitor) {
    UpdateOrder(shapes, recheck, active, changed);
    Sweep(before, out, visitor);
}

void TriggerSweep::Fill(Entry& e, uint32_t id, const ColliderShape& s) {
    const bool box = s.kind != ShapeKind::Circle;
    e.x = s.x;
    e.y = s.y;
    e.hx = box ? s.halfWidth : 0.0;
    e.hy = box ? s.halfHeight : 0.0;
    e.r = box ? 0.0 : s.radius;
    const double extent = box ? e.hx : e.r, slack = Slack(e.x, extent);
    e.minX = e.x - extent - slack;
    e.maxX = e.x + extent + slack;
    e.id = id;
    e.meets = s.meets;
    // Every bit of the flags byte, one after the other, so they are stored at once. `touched` is read
    // of unchanged entries only.
    e.layer = s.layer & (LAYER_COUNT - 1);  // CanOverlap keeps a layer past the last out
    e.isBox = box;
    e.isTrigger = s.isTrigger;
    e.fresh = 1;
    e.touched = 0;
}

void TriggerSweep::MoveEntry(Entry& e, const ColliderShape& s) {
    e.x = s.x;
    e.y = s.y;
    // The extent Fill chose: the other of the two is zero.
    const double extent = e.hx + e.r, slack = Slack(e.x, extent);
    e.minX = e.x - extent - slack;
    e.maxX = e.x + extent + slack;
    e.fresh = 1;
    e.touched = 0;
}

void TriggerSweep::Renumber(size_t from) {
    for (size_t k = from; k < m_entries.size(); ++k) m_pos[m_entries[k].id] = static_cast<uint32_t>(k);
}

void TriggerSweep::MarkTouched(const std::vector<uint32_t>& changed) {
    // A few changed colliders in a settled crowd: rather than look through every owner's old run for
    // a changed partner, find the owners whose window held each changed collider in last Run's order
    // (every old partner of an owner starts inside the owner's own range). Many changes, or a walk
    // back over more entries than a third of the pairs (a wide collider makes every walk long, and
    // crowds whose colliders do not meet hold few pairs): the Sweep checks the old runs one by one
    // instead, a few instructions a pair. A walk costs about three times that an entry, and each
    // changed collider a search for where its walk ends, some twenty pairs' worth.
    m_changed = &changed;
    m_marked = changed.size() * 4 < m_entries.size() && changed.size() * 20 < m_lastPairCount;
    if (!m_marked) return;
    const auto leftEdgeBelow = [](const Entry& entry, double x) { return entry.minX < x; };
    size_t walk = 0;
    for (uint32_t id : changed) {
        const uint32_t at = m_pos[id];
        if (at == NOT_IN_ORDER) continue;
        const double reach = m_entries[at].minX - m_maxWidth;
        walk += size_t(m_entries.begin() + at -
                       std::lower_bound(m_entries.begin(), m_entries.begin() + at, reach, leftEdgeBelow));
    }
    if (walk * 3 > m_lastPairCount) {
        m_marked = false;
        return;
    }
    // Only owners that meet it can have held it (its entry is still last Run's, layers included).
    for (uint32_t id : changed) {
        const uint32_t at = m_pos[id];
        if (at == NOT_IN_ORDER) continue;
        const Entry& moved = m_entries[at];
        const double left = moved.minX, reach = left - m_maxWidth;
        for (size_t j = at; j-- > 0 && m_entries[j].minX >= reach;)
            m_entries[j].touched |= unsigned(m_entries[j].maxX >= left) & Meeting(m_entries[j])(moved);
    }
}

void TriggerSweep::UpdateOrder(const std::vector<ColliderShape>& shapes, const std::vector<ChangeMark>& recheck,
                               std::vector<uint8_t>& active, const std::vector<uint32_t>& changed) {
    m_pos.resize(shapes.size(), NOT_IN_ORDER);
    m_freshCount = 0;
    MarkTouched(changed);
    // Refresh the changed colliders in place; the ones that left are dropped below, newcomers wait.
    bool anyLeft = false;
    m_newcomers.clear();
    m_someLeft = false;
    // Raw pointers: the byte stores could alias anything, and the vectors' own pointers would be
    // loaded again for every id.
    const ColliderShape* shape = shapes.data();
    const ChangeMark* check = recheck.data();
    uint8_t* isActive = active.data();
    uint32_t* pos = m_pos.data();
    Entry* entries = m_entries.data();
    size_t refreshed = 0;
    for (const uint32_t id : changed) {
        const ColliderShape& s = shape[id];
        const uint32_t place = pos[id];
        // Only its centre moved (active, so in the order since the last Run): the rest of its entry
        // holds.
        if ((check[id] == ChangeMark::Moved) & (place != NOT_IN_ORDER)) {
            MoveEntry(entries[place], s);
            ++refreshed;
            continue;
        }
        bool takesPart;
        if (check[id] == ChangeMark::Edited) {  // changed in place since it was set
            takesPart = CanOverlap(s);
            isActive[id] = takesPart;
        } else {
            takesPart = isActive[id];
        }
        const uint32_t at = pos[id];
        if (takesPart & (at != NOT_IN_ORDER)) {  // the common case: moved
            Fill(entries[at], id, s);
            ++refreshed;
        } else if (takesPart) {
            Fill(m_newcomers.emplace_back(), id, s);
        } else if (at != NOT_IN_ORDER) {
            entries[at].id = NOT_IN_ORDER;
            pos[id] = NOT_IN_ORDER;
            anyLeft = true;
        }
    }
    m_freshCount = refreshed;
    m_someLeft = anyLeft;
    if (anyLeft) {
        size_t first = m_entries.size(), kept = 0;
        for (size_t k = 0; k < m_entries.size(); ++k) {
            if (m_entries[k].id == NOT_IN_ORDER) {
                first = std::min(first, k);
                continue;
            }
            m_entries[kept++] = m_entries[k];
        }
        m_entries.resize(kept);
        Renumber(first);
    }

    // Shapes move little between steps, so last step's order is nearly sorted and an insertion sort
    // costs about one comparison per collider plus one move per neighbour overtaken.
    const size_t count = m_entries.size();
    size_t budget = InsertionBudget(count);
    bool sorted = true;
    const Entry* order = m_entries.data();  // not reallocated below
    for (size_t i = 1; i < count && sorted; ++i) {
        // To the next entry out of order: in a settled order, one comparison an entry.
        while (i < count && !(order[i - 1].minX > order[i].minX)) ++i;
        if (i == count) break;
        const Entry moving = m_entries[i];
        size_t j = i;
        while (j > 0 && m_entries[j - 1].minX > moving.minX) {
            m_entries[j] = m_entries[j - 1];
            m_pos[m_entries[j].id] = static_cast<uint32_t>(j);
            --j;
            if (--budget == 0) break;
        }
        m_entries[j] = moving;
        m_pos[moving.id] = static_cast<uint32_t>(j);
        sorted = budget > 0;
    }
    const auto byLeftEdge = [](const Entry& a, const Entry& b) {
        return a.minX < b.minX || (a.minX == b.minX && a.id < b.id);
    };
    if (!sorted) {
        std::sort(m_entries.begin(), m_entries.end(), byLeftEdge);
        Renumber(0);
        // Entries with equal left edges may now stand the other way round: nothing is settled.
        for (Entry& entry : m_entries) entry.fresh = 1;
        m_freshCount = m_entries.size();
    }

    if (m_newcomers.empty()) return;
    m_freshCount += m_newcomers.size();
    std::sort(m_newcomers.begin(), m_newcomers.end(), byLeftEdge);
    m_merged.resize(m_entries.size() + m_newcomers.size());
    std::merge(m_entries.begin(), m_entries.end(), m_newcomers.begin(), m_newcomers.end(), m_merged.begin(),
               [](const Entry& a, const Entry& b) { return a.minX < b.minX; });
    m_entries.swap(m_merged);
    Renumber(0);
}

void TriggerSweep::SweepEveryOwner(const PairLists& before, PairLists& out, RunVisitor& visitor) {
    const size_t count = m_entries.size() - 1;  // without the sentinel
    Entry* e = m_entries.data();
    // The owners of each kind in sweep order, so that each loop runs one test: the kind of the next
    // owner in the order is a coin toss, and a branch on it would mostly guess wrong.
    m_boxOwners.resize(count);
    m_circleOwners.resize(count);
    uint32_t* boxes = m_boxOwners.data();
    uint32_t* circles = m_circleOwners.data();
    // Owners whose window is empty (the next entry starts past their range; most boxes, in a long
    // strip) own no pairs and are left out of both lists: their counts stay 0 from PairLists::Reset.
    // Those that owned pairs last Run are listed, for the visitor to see their runs emptied.
    m_emptied.resize(count);
    uint32_t* emptied = m_emptied.data();
    uint32_t* owners = out.owners.data();
    // Raw pointers, kept across the visitor's calls (which touch none of these lists).
    const uint32_t* oldPartners = before.partners.data();
    const uint64_t* oldOffset = before.offset.data();
    const uint32_t* oldCounts = before.count.data();
    const size_t oldIds = before.count.size();
    uint64_t* offset = out.offset.data();
    uint32_t* counts = out.count.data();
    size_t boxCount = 0, circleCount = 0, emptiedCount = 0;
    double maxWidth = 0;
    uint32_t kept = 0;  // the layers some entry does not meet
    unsigned triggers = 1;  // whether every entry is a trigger
    for (size_t k = 0; k < count; ++k) {
        const uint32_t id = e[k].id;
        maxWidth = std::max(maxWidth, e[k].maxX - e[k].minX);
        kept |= e[k].meets ^ ALL_LAYERS;
        triggers &= e[k].isTrigger;
        owners[k] = id;
        const unsigned reaches = e[k + 1].minX <= e[k].maxX;  // the last one meets the sentinel
        boxes[boxCount] = circles[circleCount] = static_cast<uint32_t>(k);
        boxCount += e[k].isBox & reaches;
        circleCount += (e[k].isBox ^ 1u) & reaches;
        const uint32_t hadPairs = id < oldIds ? oldCounts[id] != 0 : 0;
        emptied[emptiedCount] = id;
        emptiedCount += (reaches ^ 1u) & hadPairs;
        offset[id] = 0;  // a run of none starts anywhere; an owner's run sets it below
        e[k].fresh = e[k].touched = 0;  // for the next Run; this one reads neither
    }
    m_maxWidth = maxWidth;
    std::vector<uint32_t>& buffer = out.partners;
    uint32_t* partners = buffer.data();
    size_t room = buffer.size(), total = 0;
    const auto sweepOwners = [&](const uint32_t* list, size_t listCount, auto makeTest) {
        for (size_t i = 0; i < listCount; ++i) {
            const size_t k = list[i];
            // Room for a partner in every later entry, so the loop stores without checking.
            if (room < total + count - k) {
                buffer.resize(std::max(room * 2, total + count));
                partners = buffer.data();
                room = buffer.size();
            }
            uint32_t* dst = partners + total;
            const uint32_t id = e[k].id;
            uint32_t oldCount = 0;
            uint64_t at = 0;
            if (id < oldIds) {
                oldCount = oldCounts[id];
                // Without a run, an id's offset may be left from an older Step: read from the start then.
                at = oldOffset[id] & (0ull - uint64_t{oldCount != 0});
            }
            bool same;
            const size_t found = SweepAllComparing(e, k, dst, oldPartners + at, oldCount, same, makeTest(e[k]));
            offset[id] = total;
            counts[id] = static_cast<uint32_t>(found);
            total += found;
            if (!same) visitor.OnRun(id, dst, static_cast<uint32_t>(found));
        }
    };
    // Where every entry meets every layer, the layers need no look; where every entry is also a
    // trigger, neither do the flags.
    if (kept == 0 && triggers) {
        sweepOwners(boxes, boxCount, [](const Entry& a) { return BoxTest<AlwaysMeeting>(a); });
        sweepOwners(circles, circleCount, [](const Entry& a) { return CircleTest<AlwaysMeeting>(a); });
    } else if (kept == 0) {
        sweepOwners(boxes, boxCount, [](const Entry& a) { return BoxTest<TriggerMeeting>(a); });
        sweepOwners(circles, circleCount, [](const Entry& a) { return CircleTest<TriggerMeeting>(a); });
    } else {
        sweepOwners(boxes, boxCount, [](const Entry& a) { return BoxOwner(a); });
        sweepOwners(circles, circleCount, [](const Entry& a) { return CircleOwner(a); });
    }
    for (size_t i = 0; i < emptiedCount; ++i) visitor.OnRun(emptied[i], partners + total, 0);
    out.total = total;
    m_entries.pop_back();
}

void TriggerSweep::Sweep(const PairLists& before, PairLists& out, RunVisitor& visitor) {
    const size_t count = m_entries.size();
    out.owners.resize(count);
    // The sentinel ends every scan, so the inner loops test one bound only.
    Entry& end = m_entries.emplace_back();
    end = Entry{};
    end.minX = std::numeric_limits<double>::infinity();
    const Entry* e = m_entries.data();
    std::vector<uint32_t>& buffer = out.partners;
    // When every entry changed (everything moves), nothing can be settled: skip looking.
    const bool allFresh = m_freshCount >= count;
    if (allFresh) {
        SweepEveryOwner(before, out, visitor);
        m_lastPairCount = out.total;
        m_changed = nullptr;
        return;
    }
    // Without marks an owner's old run is looked through for changed partners: by id, one byte each.
    if (!m_marked) {
        m_isChangedId.resize(m_pos.size(), 0);
        for (uint32_t id : *m_changed) m_isChangedId[id] = 1;
    }
    // One pass from the back for the owners, the widest range, the changed entries' positions, each
    // entry's position in the lane of its layer (see SweepLanes; each lane has a stretch of its own,
    // filled from its end down, so that it ascends), and which owners are quiet: unchanged, with no
    // changed partner marked and no changed entry in reach.
    const size_t stride = count + 1;
    m_lanes.resize(LAYER_COUNT * stride);
    m_freshPos.resize(count + 2);
    m_quiet.resize(count);
    uint32_t* lanes = m_lanes.data();
    uint32_t* owners = out.owners.data();
    uint8_t* quiet = m_quiet.data();
    uint32_t laneStart[LAYER_COUNT];
    for (uint32_t layer = 0; layer < LAYER_COUNT; ++layer) {
        laneStart[layer] = static_cast<uint32_t>((layer + 1) * stride - 1);
        lanes[laneStart[layer]] = static_cast<uint32_t>(count);  // the sentinel's position ends the lane
    }
    // Filled from the back too; one place in front of the first, so the store before a decrement
    // that does not happen stays inside.
    uint32_t* freshPos = m_freshPos.data() + 1;
    size_t freshFirst = count;
    freshPos[count] = static_cast<uint32_t>(count);  // past every owner: ends the walks below
    double maxWidth = 0, nextFreshLeft = std::numeric_limits<double>::infinity();
    for (size_t k = count; k-- > 0;) {
        const Entry& o = e[k];
        owners[k] = o.id;
        maxWidth = std::max(maxWidth, o.maxX - o.minX);
        lanes[--laneStart[o.layer]] = static_cast<uint32_t>(k);
        const unsigned isFresh = o.fresh;
        quiet[k] = uint8_t((isFresh | o.touched) == 0) & uint8_t(nextFreshLeft > o.maxX);
        freshPos[freshFirst - 1] = static_cast<uint32_t>(k);
        freshFirst -= isFresh;
        nextFreshLeft = isFresh ? o.minX : nextFreshLeft;
    }
    uint32_t present = 0;
    for (uint32_t layer = 0; layer < LAYER_COUNT; ++layer)
        present |= uint32_t(laneStart[layer] != (layer + 1) * stride - 1) << layer;

    // Raw pointers, kept across the visitor's calls (which touch none of these lists).
    const uint32_t* oldPartners = before.partners.data();
    const uint64_t* oldOffset = before.offset.data();
    const uint32_t* oldCounts = before.count.data();
    const size_t oldIds = before.count.size();
    uint64_t* offset = out.offset.data();
    uint32_t* counts = out.count.data();
    uint32_t* partners = buffer.data();
    size_t room = buffer.size(), total = 0;
    const uint8_t* changedId = m_isChangedId.data();
    const uint32_t* const freshEnd = freshPos + count;
    const uint32_t* fresh = freshPos + freshFirst;  // the first changed entry after the owner
    for (size_t k = 0; k < count; ++k) {
        const Entry& owner = e[k];
        const uint32_t id = owner.id;
        if (quiet[k]) {
            // In the order last Run too, so it owned a run then.
            const uint32_t oldCount = oldCounts[id];
            const uint32_t* old = oldPartners + oldOffset[id];
            // Without marks, an old partner that changed was refreshed or left the order: one byte
            // by id tells.
            unsigned touched = 0;
            if (!m_marked)
                for (uint32_t i = 0; i < oldCount; ++i) touched |= changedId[old[i]];
            if (touched == 0) {
                // Its old run is the answer as it stands. Runs are short, so four ids at a time (both
                // lists are readable past their runs, and what lies there is not used).
                if (room < total + oldCount + 4) {
                    buffer.resize(std::max(room * 2, total + count + 4));
                    partners = buffer.data();
                    room = buffer.size();
                }
                uint32_t* dst = partners + total;
                for (uint32_t i = 0; i < oldCount; i += 4) std::memcpy(dst + i, old + i, 4 * sizeof(uint32_t));
                offset[id] = total;
                counts[id] = oldCount;
                total += oldCount;
                continue;  // the same run: nothing to diff
            }
        }
        // Room for a partner in every later entry, so the loops store without checking.
        if (room < total + (count - k) + 4) {
            buffer.resize(std::max(room * 2, total + count + 4));
            partners = buffer.data();
            room = buffer.size();
        }
        uint32_t* dst = partners + total;
        size_t found;
        while (*fresh <= k) ++fresh;  // positions ascend, and the one past the end is past every owner
        if (!owner.fresh) {
            // In the order last Run too, so it owned a run then.
            const uint32_t oldCount = oldCounts[id];
            const uint32_t* old = oldPartners + oldOffset[id];
            // An old partner that changed was refreshed or left the order: one byte by id tells.
            bool touched = owner.touched;
            if (!m_marked)
                for (uint32_t i = 0; i < oldCount && !touched; ++i) touched = changedId[old[i]];
            if (!touched) {
                // Changed entries in its window: its old run gains what they meet.
                found = owner.isBox ? SweepFreshOnly(e, k, dst, old, oldCount, fresh, freshEnd, BoxOwner(owner))
                                    : SweepFreshOnly(e, k, dst, old, oldCount, fresh, freshEnd, CircleOwner(owner));
                offset[id] = total;
                counts[id] = static_cast<uint32_t>(found);
                total += found;
                if (found != oldCount) visitor.OnRun(id, dst, static_cast<uint32_t>(found));
                continue;  // with nothing new it is the old run
            }
            const uint32_t* pos = m_pos.data();
            found = owner.isBox ? SweepTouched(e, k, dst, old, oldCount, pos, fresh, freshEnd, BoxOwner(owner))
                                : SweepTouched(e, k, dst, old, oldCount, pos, fresh, freshEnd, CircleOwner(owner));
        } else {
            // An owner that leaves some present layer out looks only at the lanes of those it meets.
            const uint32_t laneMask = owner.meets & present;
            if (laneMask != present) {
                found = owner.isBox ? SweepLanes(e, k, dst, laneMask, lanes, laneStart, BoxOwner(owner))
                                    : SweepLanes(e, k, dst, laneMask, lanes, laneStart, CircleOwner(owner));
            } else {
                found = owner.isBox ? SweepAll(e, k, dst, BoxOwner(owner)) : SweepAll(e, k, dst, CircleOwner(owner));
            }
        }
        offset[id] = total;
        counts[id] = static_cast<uint32_t>(found);
        total += found;
        // Most runs are the same as last Step's: those need no diff.
        if (id < oldIds && oldCounts[id] == found) {
            const uint32_t* old = oldPartners + oldOffset[id];
            size_t same = 0;
            while (same < found && dst[same] == old[same]) ++same;
            if (same == found) continue;
        }
        visitor.OnRun(id, dst, static_cast<uint32_t>(found));
    }
    out.total = total;
    m_lastPairCount = total;
    m_entries.pop_back();
    m_maxWidth = maxWidth;
    // For the next Run. Without marks only the changed entries carry a flag.
    if (m_marked) {
        for (Entry& entry : m_entries) entry.fresh = entry.touched = 0;
    } else {
        Entry* entries = m_entries.data();
        for (const uint32_t* at = freshPos + freshFirst; at != freshEnd; ++at) entries[*at].fresh = 0;
    }
    if (!m_marked)
        for (uint32_t id : *m_changed) m_isChangedId[id] = 0;
    m_changed = nullptr;
}

}  // namespace engine::physics_detail
