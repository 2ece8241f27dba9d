/*
 * Logs how long the start-up takes and how fast a headless run went. One static clock, made on
 * first use, holds the launch time and the end of the last phase; each phase is measured from
 * there and then moves it on. StartupBegin therefore has to come first, or the launch would be
 * counted from the first phase logged. The clock has no lock, so these calls belong on one thread.
 */
#include "StartupLog.hpp"

#include <chrono>
#include <ctime>
#include <cstdio>
#include <string>

#include "engine/core/Log.hpp"

namespace {

using Clock = std::chrono::steady_clock;

struct StartupClock {
    Clock::time_point launch = Clock::now();
    // Copies launch, so launch has to stay declared above it.
    Clock::time_point last = launch;
    bool presented = false;
};

StartupClock& TheClock() {
    static StartupClock clock;
    return clock;
}

double Ms(Clock::time_point a, Clock::time_point b) { return std::chrono::duration<double, std::milli>(b - a).count(); }

// Processor time in ms: on a machine shared with other work, wall-clock start-up includes waiting
// for a core, processor time does not.
double CpuMs(clockid_t clock) {
    timespec t{};
    if (clock_gettime(clock, &t) != 0) return 0;
    return double(t.tv_sec) * 1000.0 + double(t.tv_nsec) / 1e6;
}

}  // namespace

void StartupBegin() { TheClock(); }

void StartupPhase(std::string_view phase) {
    StartupClock& c = TheClock();
    const Clock::time_point now = Clock::now();
    char line[160];
    // The phase's own time, then the time since launch: phases ending at 12 and 30 ms log "18.0 ms
    // (at 30.0 ms)" for the second.
    std::snprintf(line, sizeof line, "%.1f ms (at %.1f ms)", Ms(c.last, now), Ms(c.launch, now));
    c.last = now;
    engine::LogInfo("start-up: " + std::string(phase) + " " + line);
}

void StartupFirstPresent() {
    StartupClock& c = TheClock();
    // Later frames return here, so the line is logged once.
    if (c.presented) return;
    c.presented = true;
    const Clock::time_point now = Clock::now();
    // The steady clock counts from an arbitrary point; time since the epoch can be compared with
    // times taken by another process.
    const double wall =
        std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
    char line[200];
    std::snprintf(line, sizeof line,
                  "first frame presented at %.1f ms (wall clock %.6f s; processor time: main thread %.1f ms, all threads "
                  "%.1f ms)",
                  Ms(c.launch, now), wall, CpuMs(CLOCK_THREAD_CPUTIME_ID), CpuMs(CLOCK_PROCESS_CPUTIME_ID));
    c.last = now;
    engine::LogInfo(std::string("start-up: ") + line);
}

// Measures the thread that calls it, so it has to be called on the main thread.
double MainThreadCpuSeconds() { return CpuMs(CLOCK_THREAD_CPUTIME_ID) / 1000; }

// Beside the speed by the wall clock, which a busy machine lowers by making the game wait for a core.
void LogHeadlessProcessorTime(double gameSeconds, double cpuSeconds) {
    char line[200];
    std::snprintf(line, sizeof line, "headless processor time: main thread %.3f s (%.0fx real time by processor time)",
                  cpuSeconds, cpuSeconds > 0 ? gameSeconds / cpuSeconds : 0.0);
    engine::LogInfo(line);
}

void LogHeadlessSpeed(double gameSeconds, double realSeconds, const std::string& scene) {
    char line[200];
    std::snprintf(line, sizeof line, "headless: %.1f s of game time in %.3f s (%.0fx real time), ending in ", gameSeconds,
                  realSeconds, realSeconds > 0 ? gameSeconds / realSeconds : 0.0);
    // The scene is added outside the buffer, so a long name is not cut off.
    engine::LogInfo(line + (scene.empty() ? std::string("no scene") : scene));
}
