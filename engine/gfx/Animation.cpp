/*
 * Fills the event lists of animation clips and stores the clips by name. AddEvent keeps each list
 * in frame order as it inserts. The library holds every clip in its own heap allocation, so adding
 * others does not move it.
 */
#include "engine/gfx/Animation.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"

namespace engine {

AnimationClip& AnimationClip::AddEvent(int frame, std::string operation, CallArg arg) {
    // An empty clip gives 0 here, so fill the frames before adding events. With 4 frames, an event
    // at 9 moves to 3.
    const int last = std::max(0, FrameCount() - 1);
    if (frame < 0 || frame > last) {
        LogWarning("animation " + name + ": event " + operation + " at frame " + std::to_string(frame) +
                   " is outside frames 0.." + std::to_string(last) + "; moved to the nearest frame");
        frame = std::clamp(frame, 0, last);
    }
    AnimationEvent e{frame, std::move(operation), std::move(arg)};
    // After the last event of the same frame: events of one frame fire in the order they were added.
    auto at = std::upper_bound(events.begin(), events.end(), frame,
                               [](int f, const AnimationEvent& ev) { return f < ev.frame; });
    // With events at 0, 2, 2 and 5, a new one at 2 goes in just before the 5. The search above
    // relies on this order.
    events.insert(at, std::move(e));
    return *this;
}

AnimationClip& AnimationClip::AddKeyFrameEvent(std::string operation, CallArg arg) {
    // Only a negative key frame is refused here; one past the end is moved to the last frame by
    // AddEvent.
    if (keyFrame < 0) {
        LogError("animation " + name + ": no key frame for event " + operation);
        return *this;
    }
    return AddEvent(keyFrame, std::move(operation), std::move(arg));
}

AnimationClip& AnimationLibrary::Add(AnimationClip clip) {
    auto it = m_clips.find(clip.name);
    // Assigning into the stored clip keeps its address, but its old events are replaced along with
    // its frames.
    if (it != m_clips.end()) {
        LogWarning("animation library: clip " + clip.name + " replaced");
        *it->second = std::move(clip);
        return *it->second;
    }
    // Copied first, because moving the clip below may empty its name.
    std::string key = clip.name;
    auto& stored = m_clips[std::move(key)];
    stored = std::make_unique<AnimationClip>(std::move(clip));
    return *stored;
}

const AnimationClip* AnimationLibrary::Find(std::string_view name) const {
    auto it = m_clips.find(name);
    return it == m_clips.end() ? nullptr : it->second.get();
}

AnimationClip* AnimationLibrary::FindMutable(std::string_view name) {
    auto it = m_clips.find(name);
    return it == m_clips.end() ? nullptr : it->second.get();
}

const AnimationClip* AnimationLibrary::Get(std::string_view name) const {
    const AnimationClip* clip = Find(name);
    if (!clip) LogError("animation library: no clip named " + std::string(name));
    return clip;
}

std::vector<std::string> AnimationLibrary::Names() const {
    std::vector<std::string> out;
    out.reserve(m_clips.size());
    for (auto& [name, _] : m_clips) out.push_back(name);
    return out;
}

}  // namespace engine
