#pragma once
// Delayed and repeating calls by operation name, due in game time. A paused game (time scale 0)
// holds them; a call whose behaviour is gone is dropped. Calls still fire while their object is
// hidden, so a hidden panel can schedule its own showing; cancel them where that is not wanted.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CallTable.hpp"
#include "engine/core/Handle.hpp"

namespace engine {

class Behaviour;
class Time;

class CallScheduler {
public:
    explicit CallScheduler(const Time& time) : m_time(time) {}

    void Schedule(Behaviour& target, std::string_view name, double delay, double period, CallArg arg);
    void Cancel(const Behaviour& target, std::string_view name);  // empty name: every call of target
    bool IsPending(const Behaviour& target, std::string_view name) const;
    size_t Count() const { return m_entries.size() - m_cancelled; }
    // Runs every call that is due, earliest first, calls due at the same time in scheduling order.
    // Calls scheduled meanwhile with no delay run in this pass too.
    void RunDue();
    void Clear() {
        m_entries.clear();
        m_cancelled = 0;
        m_nextDue = NEVER;
    }

private:
    struct Entry {
        Handle<Behaviour> target;
        const Behaviour* owner;
        std::string name;
        CallArg arg;
        double due, period;  // period < 0: once
        uint64_t seq;
        bool cancelled;
    };
    void Compact();
    const Time& m_time;
    std::vector<Entry> m_entries;
    size_t m_cancelled = 0;
    static constexpr double NEVER = 1e300;
    double m_nextDue = NEVER;  // no live call is due before this
    std::vector<size_t> m_due;
    uint64_t m_nextSeq = 1;
};

}  // namespace engine
