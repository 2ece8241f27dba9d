#pragma once
// Paces the window's frames. The game advances in engine frames of one fixed length (FRAME, the
// length headless runs use), as many as the real time since the last call asks for; so a game
// played in the window runs the very frames a headless replay of it runs. At most MAX_CATCH_UP
// frames are owed at once: after a stall (a swap storm, a debugger, a suspended laptop) the game
// runs that many and drops the rest, slowing down for a moment instead of piling up frames that
// each take longer to run than the time they cover (and never catching up).
namespace engine {

class FramePacer {
public:
    static constexpr double FRAME = 1.0 / 60.0;
    static constexpr int MAX_CATCH_UP = 4;
    // A refresh this much shorter than a frame still runs one: a 60 Hz display that ticks a
    // little fast or slow gets one frame a refresh, not now none and now two.
    static constexpr double SLACK = 0.002;

    // The engine frames to run now, 0 to MAX_CATCH_UP, for `realSeconds` of real time since the
    // last call (negative counts as 0).
    int FramesDue(double realSeconds);
    // Real time owed to the game beyond the frames handed out (can be a little below 0: SLACK).
    double Owed() const { return m_owed; }

private:
    double m_owed = 0;
};

}  // namespace engine
