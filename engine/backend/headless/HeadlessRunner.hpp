#pragma once
// Runs the engine without a window or audio device, as fast as the machine allows: frames of a fixed
// length of real time until `gameSeconds` of game time have passed. A paused game (time scale 0)
// would never get there, so the run also ends after `gameSeconds` plus a minute of real frames.
#include "engine/core/Engine.hpp"

namespace engine {

struct HeadlessResult {
    long long frames = 0;
    double gameSeconds = 0;
    bool stoppedPaused = false;  // ended by the real-time cap
};

inline constexpr double HEADLESS_FRAME = 1.0 / 60.0;

HeadlessResult RunHeadless(Engine& engine, double gameSeconds, double frameSeconds = HEADLESS_FRAME);

}  // namespace engine
