#pragma once
// Delayed and repeating calls by operation name, due in game time. A paused game (time scale 0)
// holds them; a call whose behaviour is gone is dropped. Calls still fire while their object is
// hidden, so a hidden panel can schedule its own showing; cancel them where that is not wanted.
//
// The calls wait in a queue ordered by due time, then by the order they were scheduled, so a frame
// looks only at the calls that are due; each behaviour's calls are also linked to one another, so
// cancelling them (and removing the behaviour) costs only its own calls.
#include <cstdint>
#include <memory>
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
    size_t Count() const { return m_live; }
    // Runs every call that is due, earliest first, calls due at the same time in scheduling order.
    // Calls scheduled meanwhile wait for the next pass, even those without delay, and so does the
    // next turn of a repeating call that fell behind.
    void RunDue();
    void Clear();

private:
    static constexpr uint32_t NONE = UINT32_MAX;
    struct Entry {
        Handle<Behaviour> target;
        Behaviour* owner = nullptr;
        std::string name;
        CallArg arg;
        double due = 0, period = 0;  // period < 0: once
        uint64_t seq = 0;            // 0: a free slot
        uint32_t prev = NONE, next = NONE;  // the owner's other calls
    };
    struct Key {
        double due;
        uint64_t seq;
        uint32_t slot;
    };
    // The heap keeps its earliest key at the front.
    static bool Later(const Key& a, const Key& b) { return a.due != b.due ? a.due > b.due : a.seq > b.seq; }
    bool Current(const Key& k) const { return m_entries[k.slot].seq == k.seq; }
    void Push(const Key& k);
    void Pop();
    void Free(uint32_t slot);  // unlinks it from its owner's calls and gives the slot back
    void DropStaleKeys();

    // The slots, in blocks that never move: growing adds a block and copies nothing, and a block's
    // memory is first touched slot by slot as calls come (a busy moment of many calls scheduled at
    // once, a volley sticking its arrows, would otherwise copy every pending call to a new array).
    class Slots {
    public:
        Slots() = default;
        Slots(const Slots&) = delete;
        Slots& operator=(const Slots&) = delete;
        ~Slots() { clear(); }
        Entry& operator[](uint32_t slot) { return m_blocks[slot >> BLOCK_SHIFT][slot & (BLOCK - 1)]; }
        const Entry& operator[](uint32_t slot) const { return m_blocks[slot >> BLOCK_SHIFT][slot & (BLOCK - 1)]; }
        uint32_t size() const { return m_size; }
        uint32_t Add();  // a new slot at the end, holding a default entry
        void clear();

    private:
        static constexpr uint32_t BLOCK_SHIFT = 8, BLOCK = 1u << BLOCK_SHIFT;
        std::vector<Entry*> m_blocks;  // raw storage of BLOCK entries each, built up to m_size
        uint32_t m_size = 0;
    };

    const Time& m_time;
    Slots m_entries;  // reused through m_free
    std::vector<uint32_t> m_free;
    std::vector<Key> m_queue;  // a heap of every live call's key, and of keys of calls since gone
    std::vector<Key> m_due;    // kept from pass to pass: a steady game allocates nothing here
    size_t m_live = 0;
    uint64_t m_nextSeq = 1;
};

}  // namespace engine
