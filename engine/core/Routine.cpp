/*
 * Runs coroutines as timed routines, with an entry for each that records which frame to resume and
 * what it waits for. Run publishes the entry through RunningRoutine, where the awaiters find it
 * and write their wait. Awaiting another routine moves the entry's leaf down to it. Starts and
 * stops leave destroying to Compact, which they call only when no routine is running and no resume
 * pass is under way.
 */
#include "engine/core/Routine.hpp"

#include <algorithm>
#include <exception>

#include "engine/core/Assert.hpp"
#include "engine/core/Behaviour.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"

namespace engine {

namespace detail {
RoutineScheduler::Entry*& RunningRoutine() {
    static RoutineScheduler::Entry* running = nullptr;
    return running;
}
}  // namespace detail

// Runs once a routine's body has ended. Returning the parent's handle continues the parent within
// the same resume; the no-op handle gives control back to Run. A failed sub-routine does not wake
// its parent: the whole entry ends.
std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(HandleType h) noexcept {
    auto* entry = detail::RunningRoutine();
    auto next = h.promise().continuation;
    if (next && entry && !entry->failed) {
        entry->leaf = next;
        return next;
    }
    if (entry) entry->finished = true;
    return std::noop_coroutine();
}

// Sets failed before the final suspend, where FinalAwaiter reads it. The exception ends here; the
// rethrow serves only to learn its type for the log.
void Routine::promise_type::unhandled_exception() {
    auto* entry = detail::RunningRoutine();
    if (entry) entry->failed = true;
    try {
        throw;
    } catch (const std::exception& e) {
        LogError(std::string("routine stopped by an exception: ") + e.what());
    } catch (...) {
        LogError("routine stopped by an unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (m_handle) m_handle.destroy();
        m_handle = o.m_handle;
        o.m_handle = {};
    }
    return *this;
}

Routine::~Routine() {
    if (m_handle) m_handle.destroy();
}

// Starts the awaited routine at once and makes it the leaf, so that later waits resume the inner
// frame.
std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<> parent) noexcept {
    m_handle.promise().continuation = parent;
    if (auto* entry = detail::RunningRoutine()) entry->leaf = m_handle;
    return m_handle;
}

namespace {
void SetWait(std::coroutine_handle<> h, RoutineScheduler::WaitKind kind, double seconds) {
    auto* e = detail::RunningRoutine();
    ENGINE_ASSERT(e, "a routine waited outside the routine scheduler");
    if (!e) return;
    const Time& t = e->scheduler->GetTime();
    e->leaf = h;
    e->frame = t.FrameCount();
    // A wait of 0 or less becomes a frame wait, so a loop around WaitSeconds(0) still gives up the
    // frame.
    if (kind != RoutineScheduler::WaitKind::Frame && seconds <= 0) kind = RoutineScheduler::WaitKind::Frame;
    e->wait = kind;
    if (kind == RoutineScheduler::WaitKind::Scaled) e->until = t.GameTime() + seconds;
    if (kind == RoutineScheduler::WaitKind::Unscaled) e->until = t.UnscaledTime() + seconds;
}
}  // namespace

void WaitSeconds::await_suspend(std::coroutine_handle<> h) const noexcept {
    SetWait(h, RoutineScheduler::WaitKind::Scaled, seconds);
}
void WaitUnscaledSeconds::await_suspend(std::coroutine_handle<> h) const noexcept {
    SetWait(h, RoutineScheduler::WaitKind::Unscaled, seconds);
}
void NextFrame::await_suspend(std::coroutine_handle<> h) const noexcept {
    SetWait(h, RoutineScheduler::WaitKind::Frame, 0);
}

RoutineScheduler::~RoutineScheduler() { Clear(); }

// Takes the frame over from the Routine. An empty one gives 0, which no entry uses, as ids begin
// at 1.
RoutineId RoutineScheduler::Start(Behaviour& owner, Routine routine) {
    auto top = routine.Release();
    if (!top) return 0;
    auto* e = new Entry;
    e->id = m_nextId++;
    e->owner = &owner;
    e->ownerHandle = owner.GetHandle();
    e->top = top;
    e->leaf = top;
    e->scheduler = this;
    m_entries.push_back(e);
    Run(*e);  // up to the first wait, as the caller expects
    // Read before Compact, which deletes the entry if the routine has already ended.
    const RoutineId id = e->id;
    if (!m_resuming && !detail::RunningRoutine()) Compact();
    return id;
}

void RoutineScheduler::Run(Entry& e) {
    auto* saved = detail::RunningRoutine();
    detail::RunningRoutine() = &e;
    e.wait = WaitKind::None;
    e.leaf.resume();
    detail::RunningRoutine() = saved;
    if (e.top.done()) e.finished = true;
    if (e.wait == WaitKind::None && !e.finished) e.finished = true;  // suspended on something foreign
}

// A routine may stop itself: its code then runs on to its next suspension, and its frame is
// destroyed only afterwards.
void RoutineScheduler::Stop(RoutineId id) {
    for (auto* e : m_entries)
        if (e->id == id) e->finished = true;
    if (!m_resuming && !detail::RunningRoutine()) Compact();
}

void RoutineScheduler::StopAllOf(const Behaviour& owner) {
    for (auto* e : m_entries)
        if (e->owner == &owner) e->finished = true;
    if (!m_resuming && !detail::RunningRoutine()) Compact();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    for (auto* e : m_entries)
        if (e->id == id) return !e->finished;
    return false;
}

size_t RoutineScheduler::Count() const {
    return size_t(std::count_if(m_entries.begin(), m_entries.end(), [](Entry* e) { return !e->finished; }));
}

void RoutineScheduler::ResumeDue() {
    m_resuming = true;
    const size_t n = m_entries.size();  // routines started during this pass wait for the next one
    // By index, as a resumed routine may start others and so reallocate m_entries. Start and Stop
    // do not compact while m_resuming is set.
    for (size_t i = 0; i < n; ++i) {
        Entry& e = *m_entries[i];
        if (e.finished) continue;
        if (!e.ownerHandle.Get()) { e.finished = true; continue; }
        bool due = false;
        switch (e.wait) {
            // The 1e-9 absorbs rounding in the clock, so a wait is not held back a frame by it.
            case WaitKind::Scaled: due = m_time.GameTime() + 1e-9 >= e.until; break;
            case WaitKind::Unscaled: due = m_time.UnscaledTime() + 1e-9 >= e.until; break;
            case WaitKind::Frame: due = m_time.FrameCount() > e.frame; break;
            case WaitKind::None: due = false; break;
        }
        if (due) Run(e);
    }
    m_resuming = false;
    Compact();
}

void RoutineScheduler::Compact() {
    // Most passes finish nothing: then there is nothing to take out (and no buffer to allocate).
    if (std::none_of(m_entries.begin(), m_entries.end(), [](const Entry* e) { return e->finished; })) return;
    // Destroying a frame runs destructors of the routine's locals, which may stop other routines; so
    // take the finished entries out of the list first.
    std::vector<Entry*> dead;
    auto it = std::stable_partition(m_entries.begin(), m_entries.end(), [](Entry* e) { return !e->finished; });
    dead.assign(it, m_entries.end());
    m_entries.erase(it, m_entries.end());
    for (auto* e : dead) {
        // An inner Routine held by this frame is destroyed with it, so destroying the top ends the
        // chain.
        e->top.destroy();
        delete e;
    }
}

void RoutineScheduler::Clear() {
    for (auto* e : m_entries) e->finished = true;
    Compact();
}

}  // namespace engine
