#include "engine/core/FramePacer.hpp"

namespace engine {

int FramePacer::FramesDue(double realSeconds) {
    if (realSeconds > 0) m_owed += realSeconds;
    int frames = 0;
    while (frames < MAX_CATCH_UP && m_owed >= FRAME - SLACK) {
        m_owed -= FRAME;
        ++frames;
    }
    // What is owed beyond the cap is forgiven: the game slows down instead of running ever more
    // frames a refresh to catch up with a clock it can no longer keep.
    if (m_owed >= FRAME - SLACK) m_owed = 0;
    return frames;
}

}  // namespace engine
