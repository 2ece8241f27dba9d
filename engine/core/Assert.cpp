/*
 * Logs the failed check, then sets the cause, and aborts last, because abort() never returns and
 * both must be in place by then.
 */
#include "engine/core/Assert.hpp"

#include <cstdlib>
#include <string>

#include "engine/core/FatalReport.hpp"
#include "engine/core/Log.hpp"

namespace engine {

void AssertionFailed(const char* what, const char* condition, const char* file, int line) {
    LogError(std::string("assertion failed: ") + what + " (" + condition + ") at " + file + ":" + std::to_string(line));
    fatal::SetCause("a failed assertion");
    std::abort();
}

}  // namespace engine
