#include "engine/core/CallScheduler.hpp"

#include <algorithm>
#include <new>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Time.hpp"

namespace engine {

uint32_t CallScheduler::Slots::Add() {
    if (m_size == m_blocks.size() * BLOCK) m_blocks.push_back(std::allocator<Entry>().allocate(BLOCK));
    new (&(*this)[m_size]) Entry();
    return m_size++;
}

void CallScheduler::Slots::clear() {
    for (uint32_t slot = 0; slot < m_size; ++slot) (*this)[slot].~Entry();
    for (Entry* block : m_blocks) std::allocator<Entry>().deallocate(block, BLOCK);
    m_blocks.clear();
    m_size = 0;
}

void CallScheduler::Push(const Key& k) {
    m_queue.push_back(k);
    std::push_heap(m_queue.begin(), m_queue.end(), Later);
}

void CallScheduler::Pop() {
    std::pop_heap(m_queue.begin(), m_queue.end(), Later);
    m_queue.pop_back();
}

void CallScheduler::Schedule(Behaviour& target, std::string_view name, double delay, double period, CallArg arg) {
    if (delay < 0) delay = 0;
    uint32_t slot;
    if (!m_free.empty()) {
        slot = m_free.back();
        m_free.pop_back();
    } else {
        slot = m_entries.Add();
    }
    Entry& e = m_entries[slot];
    e.target = target.GetHandle();
    e.owner = &target;
    e.name.assign(name);
    e.arg = std::move(arg);
    e.due = m_time.GameTime() + delay;
    e.period = period;
    e.seq = m_nextSeq++;
    e.prev = NONE;
    e.next = target.m_firstCall;
    if (e.next != NONE) m_entries[e.next].prev = slot;
    target.m_firstCall = slot;
    ++m_live;
    Push({e.due, e.seq, slot});
}

void CallScheduler::Free(uint32_t slot) {
    Entry& e = m_entries[slot];
    if (e.prev != NONE) {
        m_entries[e.prev].next = e.next;
    } else if (Behaviour* owner = e.target.Get()) {
        owner->m_firstCall = e.next;  // a behaviour that is gone has no list to mend
    }
    if (e.next != NONE) m_entries[e.next].prev = e.prev;
    e.target = {};
    e.owner = nullptr;
    e.name.clear();
    e.arg = {};
    e.seq = 0;
    e.prev = e.next = NONE;
    m_free.push_back(slot);
    --m_live;
    // Cancelled calls leave their keys in the queue; once they outnumber the live ones, sweep them.
    if (m_queue.size() > 2 * m_live + 64) DropStaleKeys();
}

void CallScheduler::DropStaleKeys() {
    std::erase_if(m_queue, [this](const Key& k) { return !Current(k); });
    std::make_heap(m_queue.begin(), m_queue.end(), Later);
}

void CallScheduler::Cancel(const Behaviour& target, std::string_view name) {
    for (uint32_t slot = target.m_firstCall; slot != NONE;) {
        const uint32_t next = m_entries[slot].next;
        if (name.empty() || m_entries[slot].name == name) Free(slot);
        slot = next;
    }
}

bool CallScheduler::IsPending(const Behaviour& target, std::string_view name) const {
    for (uint32_t slot = target.m_firstCall; slot != NONE; slot = m_entries[slot].next) {
        const Entry& e = m_entries[slot];
        if (e.name == name && e.target.Get()) return true;
    }
    return false;
}

void CallScheduler::RunDue() {
    const double now = m_time.GameTime() + 1e-9;  // 50 steps of 0.02 s reach 1.0 despite rounding
    if (m_queue.empty() || m_queue.front().due > now) return;  // most frames: nothing is due
    // Take the due calls first: calls scheduled while these run wait for the next pass, so a call
    // that schedules itself without delay cannot stall the frame. The heap gives them in order.
    std::vector<Key>& due = m_due;
    due.clear();
    while (!m_queue.empty() && m_queue.front().due <= now) {
        if (Current(m_queue.front())) due.push_back(m_queue.front());
        Pop();
    }
    for (const Key& k : due) {
        if (!Current(k)) continue;  // cancelled by an earlier call of this pass
        Entry& e = m_entries[k.slot];
        Behaviour* target = e.target.Get();
        if (e.period >= 0 && target) {
            // A repeating call keeps its cadence; one shorter than a frame fires once a frame.
            e.due += e.period > 0 ? e.period : m_time.FixedStep();
            Push({e.due, e.seq, k.slot});
            const std::string name = e.name;
            const CallArg arg = e.arg;
            target->Invoke(name, arg);  // may cancel this call and reuse its slot: e is not used after this
        } else {
            const std::string name = std::move(e.name);
            const CallArg arg = std::move(e.arg);
            Free(k.slot);
            if (target) target->Invoke(name, arg);
        }
    }
}

void CallScheduler::Clear() {
    for (uint32_t slot = 0; slot < m_entries.size(); ++slot)
        if (const Entry& e = m_entries[slot]; e.seq && e.prev == NONE)
            if (Behaviour* owner = e.target.Get()) owner->m_firstCall = NONE;
    m_entries.clear();
    m_free.clear();
    m_queue.clear();
    m_due.clear();
    m_live = 0;
}

}  // namespace engine
