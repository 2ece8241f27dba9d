#include "engine/core/Time.hpp"

namespace engine {

void Time::BeginFrame(double unscaledSeconds) {
    if (unscaledSeconds < 0) unscaledSeconds = 0;
    m_unscaledFrameTime = unscaledSeconds;
    m_unscaledTime += unscaledSeconds;
    m_frameTime = unscaledSeconds * m_scale;
    m_gameTime += m_frameTime;
    m_fixedAccumulator += m_frameTime;
    ++m_frameCount;
}

bool Time::TakeFixedStep() {
    // A tiny tolerance, so that 50 frames of 0.02 s give exactly 50 steps despite rounding.
    if (m_fixedAccumulator + 1e-9 < m_fixedStep) return false;
    m_fixedAccumulator -= m_fixedStep;
    if (m_fixedAccumulator < 0) m_fixedAccumulator = 0;
    return true;
}

void Time::Reset() { *this = Time{}; }

}  // namespace engine
