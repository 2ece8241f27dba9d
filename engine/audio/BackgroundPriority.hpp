#pragma once
// Threads that render sound ahead of need (music loaders, the mixer's worker) run below the game's
// own threads, so that on a busy machine they take what the frame loop leaves.
#if defined(__linux__)
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace engine {

// Lowers the calling thread's scheduling priority (Linux: its nice value by 10). Elsewhere a no-op.
inline void LowerThisThreadsPriority() {
#if defined(__linux__)
    const auto tid = static_cast<id_t>(syscall(SYS_gettid));
    (void)setpriority(PRIO_PROCESS, tid, getpriority(PRIO_PROCESS, tid) + 10);  // failing is harmless
#endif
}

}  // namespace engine
