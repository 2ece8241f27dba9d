#pragma once
// The mixer without a device: headless runs, tests and the bot. It keeps the same bookkeeping as the
// SDL mixer (which voices play, until when, at which volume), so a test can ask what would be heard.
#include "engine/audio/Mixer.hpp"

namespace engine {

class SilentMixer final : public Mixer {};

}  // namespace engine
