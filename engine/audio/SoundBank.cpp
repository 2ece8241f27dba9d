#include "engine/audio/SoundBank.hpp"

#include "engine/core/Log.hpp"

namespace engine {

SoundBank::~SoundBank() { WaitForBackground(); }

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
    if (m_clips.size() != before) m_lazy.push_back(&clip);
    return clip;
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

std::vector<std::string> SoundBank::Names() const {
    std::vector<std::string> out;
    for (auto& [name, _] : m_clips) out.push_back(name);
    return out;
}

void SoundBank::RenderLazyInBackground() {
    WaitForBackground();
    std::vector<const AudioClip*> todo;
    for (const AudioClip* c : m_lazy)
        if (!c->IsReady()) todo.push_back(c);
    if (todo.empty()) return;
    // The clips outlive the thread: the destructor joins it before they go.
    m_loader = std::thread([todo = std::move(todo)] {
        for (const AudioClip* c : todo) c->Pcm();
    });
}

void SoundBank::WaitForBackground() {
    if (m_loader.joinable()) m_loader.join();
}

}  // namespace engine
