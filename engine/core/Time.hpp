#pragma once
// The engine's clocks. Game time is scaled by the time scale; unscaled time always follows the frame.

namespace engine {

class Time {
public:
    static constexpr double DEFAULT_FIXED_STEP = 0.02;

    double GameTime() const { return m_gameTime; }        // seconds of scaled time since the run began
    double FrameTime() const { return m_frameTime; }      // scaled seconds of this frame (fixed step inside a fixed update)
    double FixedStep() const { return m_fixedStep; }
    double UnscaledTime() const { return m_unscaledTime; }
    double UnscaledFrameTime() const { return m_unscaledFrameTime; }
    float Scale() const { return m_scale; }
    long long FrameCount() const { return m_frameCount; }

    // 0 halts game time, fixed steps, delayed calls and scaled waits; unscaled time goes on.
    void SetScale(float scale) { m_scale = scale < 0 ? 0 : scale; }
    void SetFixedStep(double seconds) { m_fixedStep = seconds > 0 ? seconds : DEFAULT_FIXED_STEP; }

    // Called by the engine only.
    void BeginFrame(double unscaledSeconds);
    bool TakeFixedStep();  // true while a whole fixed step of accumulated game time is due
    void EnterFixedStep() { m_savedFrameTime = m_frameTime; m_frameTime = m_fixedStep; m_inFixedStep = true; }
    void LeaveFixedStep() { m_frameTime = m_savedFrameTime; m_inFixedStep = false; }
    bool InFixedStep() const { return m_inFixedStep; }
    void Reset();

private:
    double m_gameTime = 0, m_frameTime = 0, m_savedFrameTime = 0;
    double m_unscaledTime = 0, m_unscaledFrameTime = 0;
    double m_fixedStep = DEFAULT_FIXED_STEP;
    double m_fixedAccumulator = 0;
    float m_scale = 1;
    long long m_frameCount = 0;
    bool m_inFixedStep = false;
};

}  // namespace engine
