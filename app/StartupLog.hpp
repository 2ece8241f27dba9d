#pragma once
// Start-up timing: one log line per phase, from the launch of main() to the first presented frame.
//   "start-up: window and renderer 41.2 ms (at 43.0 ms)"
//   "start-up: first frame presented at 182.4 ms (wall clock 1766537012.345678 s; processor time:
//    main thread 120.3 ms, all threads 610.2 ms)"
// The wall-clock time lets a script that noted the time before exec measure exec to first present.
#include <string>
#include <string_view>

// Marks the launch; the first call of any of these does it too.
void StartupBegin();
// Logs the time since the previous mark (or the launch) under `phase`.
void StartupPhase(std::string_view phase);
// Logs the first presented frame once; later calls do nothing.
void StartupFirstPresent();
// After a headless run: "headless: 300.0 s of game time in 0.412 s (728x real time), ending in Level".
void LogHeadlessSpeed(double gameSeconds, double realSeconds, const std::string& scene);
double MainThreadCpuSeconds();
void LogHeadlessProcessorTime(double gameSeconds, double cpuSeconds);
