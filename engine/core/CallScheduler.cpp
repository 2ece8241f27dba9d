#include "engine/core/CallScheduler.hpp"

#include <algorithm>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Time.hpp"

namespace engine {

void CallScheduler::Schedule(Behaviour& target, std::string_view name, double delay, double period, CallArg arg) {
    if (delay < 0) delay = 0;
    m_entries.push_back(Entry{target.GetHandle(), &target, std::string(name), std::move(arg),
                              m_time.GameTime() + delay, period, m_nextSeq++, false});
    m_nextDue = std::min(m_nextDue, m_entries.back().due);
}

void CallScheduler::Cancel(const Behaviour& target, std::string_view name) {
    for (auto& e : m_entries) {
        if (!e.cancelled && e.owner == &target && (name.empty() || e.name == name)) {
            e.cancelled = true;
            ++m_cancelled;
        }
    }
}

bool CallScheduler::IsPending(const Behaviour& target, std::string_view name) const {
    for (auto& e : m_entries)
        if (!e.cancelled && e.owner == &target && e.name == name && e.target.Get()) return true;
    return false;
}

void CallScheduler::RunDue() {
    const double now = m_time.GameTime() + 1e-9;  // 50 steps of 0.02 s reach 1.0 despite rounding
    // Most frames nothing is due and nothing was cancelled: no need to look at every call.
    if (now < m_nextDue && m_cancelled == 0) return;
    // Take the due calls first: calls scheduled while these run wait for the next pass, so a call
    // that schedules itself without delay cannot stall the frame.
    std::vector<size_t>& due = m_due;  // kept from pass to pass: a steady game allocates nothing here
    due.clear();
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (!m_entries[i].cancelled && m_entries[i].due <= now) due.push_back(i);
    std::sort(due.begin(), due.end(), [this](size_t a, size_t b) {
        const Entry& x = m_entries[a];
        const Entry& y = m_entries[b];
        return x.due != y.due ? x.due < y.due : x.seq < y.seq;
    });
    for (size_t i : due) {
        Entry& e = m_entries[i];
        if (e.cancelled) continue;  // cancelled by an earlier call of this pass
        Behaviour* target = e.target.Get();
        const std::string name = e.name;
        const CallArg arg = e.arg;
        if (e.period >= 0 && target) {
            // A repeating call keeps its cadence; one shorter than a frame fires once a frame.
            e.due += e.period > 0 ? e.period : m_time.FixedStep();
        } else {
            e.cancelled = true;
            ++m_cancelled;
        }
        if (target) target->Invoke(name, arg);  // may push to m_entries: e is not used after this
    }
    Compact();
}

void CallScheduler::Compact() {
    m_entries.erase(std::remove_if(m_entries.begin(), m_entries.end(),
                                   [](const Entry& e) { return e.cancelled || !e.target.Get(); }),
                    m_entries.end());
    m_cancelled = 0;
    m_nextDue = NEVER;
    for (const Entry& e : m_entries) m_nextDue = std::min(m_nextDue, e.due);
}

}  // namespace engine
