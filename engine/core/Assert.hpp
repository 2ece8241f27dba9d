#pragma once
// ENGINE_ASSERT: a broken invariant is a programmer error. Active in debug and sanitizer builds.
// A failed one is logged ("assertion failed: what (condition) at file:line") and ends the game
// through abort(), so the fatal-signal handler (FatalReport.hpp) writes the input recording so
// far and says where it and the log are.

namespace engine {
[[noreturn]] void AssertionFailed(const char* what, const char* condition, const char* file, int line);
}  // namespace engine

#if !defined(NDEBUG) || defined(ENGINE_ASSERTS)
#define ENGINE_ASSERT(cond, what)                                               \
    do {                                                                        \
        if (!(cond)) ::engine::AssertionFailed(what, #cond, __FILE__, __LINE__); \
    } while (0)
#else
#define ENGINE_ASSERT(cond, what) ((void)0)
#endif
