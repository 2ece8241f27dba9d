/*
 * Steps an engine in fixed frames, measuring both of its clocks from their readings at entry, so
 * an engine that has already run for a while can be run again.
 */
#include "engine/backend/headless/HeadlessRunner.hpp"

#include "engine/core/Log.hpp"

namespace engine {

HeadlessResult RunHeadless(Engine& engine, double gameSeconds, double frameSeconds) {
    HeadlessResult result;
    const double start = engine.GetTime().GameTime();
    const double realStart = engine.GetTime().UnscaledTime();
    const double realCap = gameSeconds + 60.0;
    // The 1e-9 absorbs rounding: sixty frames of 1/60 s may sum to just under 1.0, which would
    // otherwise cost a 61st frame.
    while (!engine.QuitRequested() && engine.GetTime().GameTime() - start + 1e-9 < gameSeconds) {
        if (engine.GetTime().UnscaledTime() - realStart >= realCap) {
            result.stoppedPaused = true;
            LogWarning("headless run: game time stood still (paused?); stopping after " +
                       std::to_string(int(realCap)) + " s of frames");
            break;
        }
        engine.RunFrame(frameSeconds);
        ++result.frames;
    }
    result.gameSeconds = engine.GetTime().GameTime() - start;
    return result;
}

}  // namespace engine
