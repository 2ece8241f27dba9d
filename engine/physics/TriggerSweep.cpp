#include "engine/physics/TriggerSweep.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::physics_detail {

void PairLists::Reset(size_t idCount) {
    offset.resize(idCount);
    count.assign(idCount, 0);
    owners.clear();
    total = 0;
}

namespace {

double Extent(const ColliderShape& s) {
    return s.kind == ShapeKind::Circle ? static_cast<double>(s.radius) : static_cast<double>(s.halfWidth);
}

// The exact tests round each operation once; widening the sweep range by far more than those
// roundings keeps the sweep from dropping a pair the exact test would accept.
double Slack(double x, double extent) { return (std::fabs(x) + extent) * 0x1p-40; }

double LeftEdge(const ColliderShape& s) {
    const double x = s.x, e = Extent(s);
    return x - e - Slack(x, e);
}

// A move budget for the insertion sort: past it the order changed too much (a teleport of many
// colliders at once) and a full sort is cheaper.
size_t InsertionBudget(size_t n) { return 16 * n + 1024; }

// Circle owner `a` against every later entry whose range starts within a's range. The circle is the
// first operand of the circle-box test, the other shape (a point when it is a circle) the clamp box.
size_t SweepCircle(const auto* e, size_t k, uint32_t* dst) {
    const auto& a = e[k];
    const double ax = a.x, ay = a.y, ar = a.r, end = a.maxX;
    const unsigned aTrigger = a.isTrigger;
    size_t c = 0;
    for (const auto* o = e + k + 1; o->minX <= end; ++o) {
        const double qx = std::min(std::max(ax, o->x - o->hx), o->x + o->hx);
        const double qy = std::min(std::max(ay, o->y - o->hy), o->y + o->hy);
        const double dx = ax - qx, dy = ay - qy, rr = ar + o->r;
        const unsigned hit = (dx * dx + dy * dy < rr * rr) & (aTrigger | o->isTrigger);
        dst[c] = o->id;
        c += hit;
    }
    return c;
}

// Box owner `a`: box-box by centre distances, box-circle with the other circle clamped into a.
size_t SweepBox(const auto* e, size_t k, uint32_t* dst) {
    const auto& a = e[k];
    const double ax = a.x, ay = a.y, ahx = a.hx, ahy = a.hy, end = a.maxX;
    const double left = ax - ahx, right = ax + ahx, bottom = ay - ahy, top = ay + ahy;
    const unsigned aTrigger = a.isTrigger;
    size_t c = 0;
    for (const auto* o = e + k + 1; o->minX <= end; ++o) {
        const double qx = std::min(std::max(o->x, left), right);
        const double qy = std::min(std::max(o->y, bottom), top);
        const double dx = o->x - qx, dy = o->y - qy;
        const unsigned circleHit = dx * dx + dy * dy < o->r * o->r;
        const unsigned boxHit = (std::fabs(ax - o->x) < ahx + o->hx) & (std::fabs(ay - o->y) < ahy + o->hy);
        const unsigned isBox = o->isBox;  // selected arithmetically: a branch here would be a coin toss
        const unsigned hit = ((isBox & boxHit) | ((isBox ^ 1u) & circleHit)) & (aTrigger | o->isTrigger);
        dst[c] = o->id;
        c += hit;
    }
    return c;
}

}  // namespace

void TriggerSweep::Run(const std::vector<ColliderShape>& shapes, const std::vector<uint8_t>& active,
                       size_t activeCount, PairLists& out, RunVisitor& visitor) {
    UpdateOrder(shapes, active, activeCount);
    Gather(shapes);
    Sweep(out, visitor);
}

void TriggerSweep::UpdateOrder(const std::vector<ColliderShape>& shapes, const std::vector<uint8_t>& active,
                               size_t activeCount) {
    const size_t idCount = shapes.size();
    m_minX.resize(idCount);
    m_inOrder.resize(idCount, 0);
    for (size_t id = 0; id < idCount; ++id) {
        if (active[id]) m_minX[id] = LeftEdge(shapes[id]);
    }

    size_t kept = 0;
    for (uint32_t id : m_order) {
        if (active[id]) {
            m_order[kept++] = id;
        } else {
            m_inOrder[id] = 0;
        }
    }
    m_order.resize(kept);

    // Shapes move little between steps, so last step's order is nearly sorted and an insertion sort
    // costs about one comparison per collider plus one move per neighbour overtaken.
    size_t budget = InsertionBudget(kept);
    bool sorted = true;
    for (size_t i = 1; i < kept && sorted; ++i) {
        const uint32_t id = m_order[i];
        const double key = m_minX[id];
        size_t j = i;
        while (j > 0 && m_minX[m_order[j - 1]] > key) {
            m_order[j] = m_order[j - 1];
            --j;
            if (--budget == 0) break;
        }
        m_order[j] = id;
        sorted = budget > 0;
    }
    const auto byLeftEdge = [this](uint32_t a, uint32_t b) {
        return m_minX[a] < m_minX[b] || (m_minX[a] == m_minX[b] && a < b);
    };
    if (!sorted) std::sort(m_order.begin(), m_order.end(), byLeftEdge);

    if (kept == activeCount) return;  // nobody joined
    m_newcomers.clear();
    for (uint32_t id = 0; id < idCount; ++id) {
        if (active[id] && !m_inOrder[id]) {
            m_newcomers.push_back(id);
            m_inOrder[id] = 1;
        }
    }
    if (m_newcomers.empty()) return;
    std::sort(m_newcomers.begin(), m_newcomers.end(), byLeftEdge);
    m_merged.resize(m_order.size() + m_newcomers.size());
    std::merge(m_order.begin(), m_order.end(), m_newcomers.begin(), m_newcomers.end(), m_merged.begin(),
               [this](uint32_t a, uint32_t b) { return m_minX[a] < m_minX[b]; });
    m_order.swap(m_merged);
}

void TriggerSweep::Gather(const std::vector<ColliderShape>& shapes) {
    m_entries.resize(m_order.size() + 1);
    for (size_t k = 0; k < m_order.size(); ++k) {
        const uint32_t id = m_order[k];
        const ColliderShape& s = shapes[id];
        Entry& e = m_entries[k];
        const bool box = s.kind != ShapeKind::Circle;
        e.x = s.x;
        e.y = s.y;
        e.hx = box ? s.halfWidth : 0.0;
        e.hy = box ? s.halfHeight : 0.0;
        e.r = box ? 0.0 : s.radius;
        const double extent = box ? e.hx : e.r;
        e.minX = m_minX[id];
        e.maxX = e.x + extent + Slack(e.x, extent);
        e.id = id;
        e.isBox = box;
        e.isTrigger = s.isTrigger;
    }
    // The sentinel ends every scan, so the inner loops test one bound only.
    Entry& end = m_entries.back();
    end = Entry{};
    end.minX = std::numeric_limits<double>::infinity();
}

void TriggerSweep::Sweep(PairLists& out, RunVisitor& visitor) const {
    out.owners.assign(m_order.begin(), m_order.end());
    const Entry* e = m_entries.data();
    const size_t count = m_order.size();
    std::vector<uint32_t>& buffer = out.partners;
    size_t total = 0;
    for (size_t k = 0; k < count; ++k) {
        // Room for a partner in every later entry, so the loops store without checking.
        const size_t room = count - k;
        if (buffer.size() < total + room) buffer.resize(std::max(buffer.size() * 2, total + count));
        uint32_t* dst = buffer.data() + total;
        const size_t found = e[k].isBox ? SweepBox(e, k, dst) : SweepCircle(e, k, dst);
        out.offset[e[k].id] = total;
        out.count[e[k].id] = static_cast<uint32_t>(found);
        visitor.OnRun(e[k].id, dst, static_cast<uint32_t>(found));
        total += found;
    }
    out.total = total;
}

}  // namespace engine::physics_detail
