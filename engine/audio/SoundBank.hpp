#pragma once
// Every clip of the run by name, filled at start-up. Effects are rendered up front; long clips
// (music) may be added lazily and rendered on first play or by RenderLazyInBackground. Clips are
// never removed or moved while the bank lives, so pointers to them stay valid.
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.hpp"

namespace engine {

class SoundBank {
public:
    SoundBank() = default;
    ~SoundBank();  // stops the background renderers after the clips they are rendering
    SoundBank(const SoundBank&) = delete;
    SoundBank& operator=(const SoundBank&) = delete;

    // A second clip under a name already taken is ignored with a warning; the first is returned.
    const AudioClip& Add(std::string name, PcmBuffer pcm, AudioGroup group = AudioGroup::Effects);
    const AudioClip& AddLazy(std::string name, double seconds, std::function<PcmBuffer()> render,
                             AudioGroup group = AudioGroup::Music);

    // Moves every clip of `other` in (a name already here keeps its clip, with a warning); pointers
    // to the moved clips stay valid. `other` must have no background renderers running.
    void Merge(SoundBank&& other);

    const AudioClip* Find(std::string_view name) const;  // nullptr, no log
    const AudioClip* Get(std::string_view name) const;   // nullptr with a logged error naming the clip
    std::vector<std::string> Names() const;
    std::size_t Size() const { return m_clips.size(); }
    // Bytes of the samples rendered so far (lazy clips not yet rendered count nothing).
    std::size_t SampleBytes() const;

    // Renders the lazy clips not yet rendered, in the order they were added, on `threads` background
    // threads. The render functions must not touch the log or other shared state. A clip asked for
    // before its turn is rendered by whoever asks (and the threads skip it).
    void RenderLazyInBackground(int threads = 1);
    void WaitForBackground();  // until every lazy clip is rendered

private:
    const AudioClip& Store(std::unique_ptr<AudioClip> clip);
    std::map<std::string, std::unique_ptr<AudioClip>, std::less<>> m_clips;
    std::vector<const AudioClip*> m_lazy;
    std::vector<std::thread> m_loaders;
    std::atomic<bool> m_stopping{false};
};

}  // namespace engine
