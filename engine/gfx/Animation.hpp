#pragma once
// Sprite animation clips: frames of the atlas shown at a frame rate, looping or not, with events at
// frames that call operations by name on the animated object (the blow of an attack, an arrow's
// release). Clips live in an AnimationLibrary for the whole run; Animators point at them.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CallTable.hpp"
#include "engine/gfx/Atlas.hpp"

namespace engine {

struct AnimationEvent {
    int frame = 0;          // index into the clip's frames; fires when playback reaches that frame
    std::string operation;  // called with GameObject::SendCall, letter for letter
    CallArg arg;            // optional int, float or string argument
};

class AnimationClip {
public:
    std::string name;
    std::vector<const SpriteFrame*> frames;  // frames of the engine's atlas, in playing order
    float fps = 8;                           // frames per second at playback speed 1
    bool loop = true;
    int keyFrame = -1;  // the frame that carries the action (a throw's release, a blow), -1 if none
    std::vector<AnimationEvent> events;  // kept sorted by frame; several may share a frame

    // An event at `frame` (clamped into the clip; logged when out of range). Returns *this to chain.
    AnimationClip& AddEvent(int frame, std::string operation, CallArg arg = {});
    // The same at keyFrame (logged and ignored when the clip has none).
    AnimationClip& AddKeyFrameEvent(std::string operation, CallArg arg = {});
    void ClearEvents() { events.clear(); }

    int FrameCount() const { return static_cast<int>(frames.size()); }
    double Length() const { return fps > 0 && !frames.empty() ? frames.size() / static_cast<double>(fps) : 0.0; }
};

// Clips by name, for the run. Pointers handed out stay valid while the library lives (clips are
// never moved once added).
class AnimationLibrary {
public:
    // Adds a clip, or replaces one of the same name in place (logged as a warning; pointers to it stay
    // valid and see the new content). Returns the stored clip for adding events.
    AnimationClip& Add(AnimationClip clip);
    // nullptr when unknown; no log (the caller knows what it wanted).
    const AnimationClip* Find(std::string_view name) const;
    AnimationClip* FindMutable(std::string_view name);
    // The clip, or nullptr with a logged error naming the clip.
    const AnimationClip* Get(std::string_view name) const;
    std::size_t Size() const { return m_clips.size(); }
    std::vector<std::string> Names() const;

private:
    std::map<std::string, std::unique_ptr<AnimationClip>, std::less<>> m_clips;
};

}  // namespace engine
