/*
 * Holds a clip's samples, given ready-made or rendered once by the first Pcm() call.
 */
#include "engine/audio/AudioClip.hpp"



namespace engine {
namespace {
std::atomic<std::uint64_t> g_nextId{1};
}

// m_length is declared before m_pcm, so pcm is measured before it is moved from.
AudioClip::AudioClip(std::string name, PcmBuffer pcm, AudioGroup group)
    : m_name(std::move(name)), m_length(pcm.Seconds()), m_group(group), m_id(g_nextId++), m_pcm(std::move(pcm)) {
    std::call_once(m_once, [] {});
    m_ready = true;
}

AudioClip::AudioClip(std::string name, double seconds, std::function<PcmBuffer()> render, AudioGroup group)
    : m_name(std::move(name)), m_length(seconds), m_group(group), m_id(g_nextId++), m_render(std::move(render)) {}

const PcmBuffer& AudioClip::Pcm() const {
    // If the render throws, the next call tries again.
    std::call_once(m_once, [this] {
        if (m_render) m_pcm = m_render();
        m_render = nullptr;  // frees whatever the recipe held (a composition)
        // Pairs with the acquire in IsReady(): whoever reads true also sees the finished samples.
        m_ready.store(true, std::memory_order_release);
    });
    return m_pcm;
}

}  // namespace engine
