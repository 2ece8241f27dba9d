#pragma once
// Plays one clip of a list, chosen uniformly, over whatever the source is playing. `skipLast` leaves
// the last clip out of the draw (units keep their last hurt sound for other uses).
#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "engine/core/Random.hpp"

namespace game {

inline void PlayOneOf(engine::AudioSource* source, const std::vector<const engine::AudioClip*>& clips,
                      engine::Random& random, bool skipLast = false) {
    if (!source || clips.empty()) return;
    const int count = int(clips.size()) - (skipLast && clips.size() > 1 ? 1 : 0);
    source->PlayOneShot(clips[size_t(random.Range(0, count))]);
}

}  // namespace game
