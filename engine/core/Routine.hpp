#pragma once
// Timed routines: C++20 coroutines owned by a behaviour.
//
//   engine::Routine Countdown() {
//       while (seconds > 0) { co_await engine::WaitSeconds(1); --seconds; }
//       co_await OtherRoutine();   // runs another routine to its end
//   }
//   StartRoutine(Countdown());     // runs at once up to the first wait
//
// The engine resumes waiting routines after the frame's delayed calls. A routine stops for good when
// its owner's object is hidden or removed (its frame is destroyed; code after the wait never runs).
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Handle.hpp"

namespace engine {

class Behaviour;
class Time;

class Routine {
public:
    struct promise_type;
    using HandleType = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(HandleType h) noexcept;
        void await_resume() noexcept {}
    };
    struct promise_type {
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if any
        Routine get_return_object() { return Routine(HandleType::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : m_handle(o.m_handle) { o.m_handle = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    ~Routine();

    // Awaiting a routine runs it as a sub-routine of the awaiting one.
    bool await_ready() const noexcept { return !m_handle || m_handle.done(); }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<> parent) noexcept;
    void await_resume() noexcept {}

    HandleType Release() { auto h = m_handle; m_handle = {}; return h; }

private:
    explicit Routine(HandleType h) : m_handle(h) {}
    HandleType m_handle;
};

// Waits in game time: paused (time scale 0) waits do not run out. 0 or less waits for the next frame.
struct WaitSeconds {
    double seconds;
    explicit WaitSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const noexcept;
    void await_resume() const noexcept {}
};
// Waits in unscaled time: runs out while the game is paused.
struct WaitUnscaledSeconds {
    double seconds;
    explicit WaitUnscaledSeconds(double s) : seconds(s) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const noexcept;
    void await_resume() const noexcept {}
};
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> h) const noexcept;
    void await_resume() const noexcept {}
};

using RoutineId = uint64_t;

// Owns the running routines of a whole engine, in start order.
class RoutineScheduler {
public:
    explicit RoutineScheduler(const Time& time) : m_time(time) {}
    ~RoutineScheduler();

    RoutineId Start(Behaviour& owner, Routine routine);
    void Stop(RoutineId id);
    void StopAllOf(const Behaviour& owner);
    bool IsRunning(RoutineId id) const;
    size_t Count() const;
    // Resumes every routine whose wait is over, in start order. Routines started meanwhile wait their turn.
    void ResumeDue();
    void Clear();

    enum class WaitKind : uint8_t { None, Scaled, Unscaled, Frame };
    struct Entry {
        RoutineId id = 0;
        const Behaviour* owner = nullptr;
        Handle<Behaviour> ownerHandle;
        Routine::HandleType top;
        std::coroutine_handle<> leaf;  // the innermost routine, the one to resume
        WaitKind wait = WaitKind::None;
        double until = 0;
        long long frame = 0;
        bool finished = false, failed = false;
        RoutineScheduler* scheduler = nullptr;
    };
    const Time& GetTime() const { return m_time; }

private:
    void Run(Entry& e);
    void Compact();
    const Time& m_time;
    std::vector<Entry*> m_entries;
    RoutineId m_nextId = 1;
    bool m_resuming = false;
};

namespace detail {
// The entry being resumed; set only while a routine runs.
RoutineScheduler::Entry*& RunningRoutine();
}

}  // namespace engine
