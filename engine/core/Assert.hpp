#pragma once
// ENGINE_ASSERT: a broken invariant is a programmer error. Active in debug and sanitizer builds.
#include <cstdio>
#include <cstdlib>

#if !defined(NDEBUG) || defined(ENGINE_ASSERTS)
#define ENGINE_ASSERT(cond, what)                                                              \
    do {                                                                                       \
        if (!(cond)) {                                                                         \
            std::fprintf(stderr, "assertion failed: %s (%s) at %s:%d\n", what, #cond, __FILE__, \
                         __LINE__);                                                            \
            std::abort();                                                                      \
        }                                                                                      \
    } while (0)
#else
#define ENGINE_ASSERT(cond, what) ((void)0)
#endif
