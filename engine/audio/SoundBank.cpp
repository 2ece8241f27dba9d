/*
 * Owns the clips by name and can render the lazy ones ahead of use on background threads. Add and
 * AddLazy both go through Store, which keeps the first clip under a name, and m_lazy records the
 * lazy ones in order. The threads share one counter to divide that work; Merge, a new background
 * run and the destructor join them before going on.
 */
#include "engine/audio/SoundBank.hpp"

#include <algorithm>

#include "engine/audio/BackgroundPriority.hpp"
#include "engine/core/Log.hpp"

namespace engine {

SoundBank::~SoundBank() {
    // Must be set before the joins: the threads check it between clips, so each finishes only the
    // one in hand.
    m_stopping = true;  // leaving a game need not wait for tracks nobody will hear
    for (std::thread& t : m_loaders) t.join();
}

const AudioClip& SoundBank::Store(std::unique_ptr<AudioClip> clip) {
    auto it = m_clips.find(clip->Name());
    if (it != m_clips.end()) {
        LogWarning("sound bank: a second clip named " + clip->Name() + " is ignored");
        return *it->second;
    }
    const AudioClip& stored = *clip;
    m_clips.emplace(clip->Name(), std::move(clip));
    return stored;
}

const AudioClip& SoundBank::Add(std::string name, PcmBuffer pcm, AudioGroup group) {
    return Store(std::make_unique<AudioClip>(std::move(name), std::move(pcm), group));
}

const AudioClip& SoundBank::AddLazy(std::string name, double seconds, std::function<PcmBuffer()> render, AudioGroup group) {
    const size_t before = m_clips.size();
    const AudioClip& clip = Store(std::make_unique<AudioClip>(std::move(name), seconds, std::move(render), group));
    // Growth is the sign that Store kept the new clip. For a duplicate, `clip` is the earlier one
    // and must not be queued again.
    if (m_clips.size() != before) m_lazy.push_back(&clip);
    return clip;
}

void SoundBank::Merge(SoundBank&& other) {
    // Its threads use its m_stopping through a captured `this`, so they have to be gone before it
    // is emptied or destroyed.
    other.WaitForBackground();
    for (auto& [name, clip] : other.m_clips) {
        const AudioClip* moved = clip.get();
        const bool lazy = std::find(other.m_lazy.begin(), other.m_lazy.end(), moved) != other.m_lazy.end();
        const size_t before = m_clips.size();
        Store(std::move(clip));
        // For a duplicate name Store has destroyed the clip and `moved` dangles, so the size check
        // comes before any use.
        if (m_clips.size() != before && lazy) m_lazy.push_back(moved);
    }
    other.m_clips.clear();
    other.m_lazy.clear();
}

const AudioClip* SoundBank::Find(std::string_view name) const {
    auto it = m_clips.find(name);
    return it == m_clips.end() ? nullptr : it->second.get();
}

const AudioClip* SoundBank::Get(std::string_view name) const {
    const AudioClip* clip = Find(name);
    if (!clip) LogError("sound bank: no clip named " + std::string(name));
    return clip;
}

std::size_t SoundBank::SampleBytes() const {
    std::size_t bytes = 0;
    // IsReady is asked first because Pcm would render a lazy clip just to count it.
    for (auto& [name, clip] : m_clips)
        if (clip->IsReady()) bytes += clip->Pcm().samples.size() * sizeof(std::int16_t);
    return bytes;
}

std::vector<std::string> SoundBank::Names() const {
    std::vector<std::string> out;
    for (auto& [name, _] : m_clips) out.push_back(name);
    return out;
}

void SoundBank::RenderLazyInBackground(int threads) {
    WaitForBackground();
    // Shared with the threads, as this list and the counter must outlive the call.
    auto todo = std::make_shared<std::vector<const AudioClip*>>();
    for (const AudioClip* c : m_lazy)
        if (!c->IsReady()) todo->push_back(c);
    if (todo->empty()) return;
    auto next = std::make_shared<std::atomic<std::size_t>>(0);
    // The list is not empty here, so the upper bound is at least 1, as clamp requires.
    const int n = std::clamp(threads, 1, static_cast<int>(todo->size()));
    // The clips outlive the threads: the destructor joins them before the clips go.
    for (int i = 0; i < n; ++i) {
        m_loaders.emplace_back([this, todo, next] {
            LowerThisThreadsPriority();
            // The atomic increment hands each index to one thread only, in the order of the list.
            for (std::size_t k = (*next)++; k < todo->size() && !m_stopping; k = (*next)++) (*todo)[k]->Pcm();
        });
    }
}

void SoundBank::WaitForBackground() {
    for (std::thread& t : m_loaders) t.join();
    m_loaders.clear();
}

}  // namespace engine
