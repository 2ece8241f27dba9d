#include "game/art/SoundBankAdapter.hpp"

#include <memory>
#include <string>

#include "game/art/Music.hpp"
#include "game/art/Sounds.hpp"

namespace game::art {

void AddGameSounds(engine::SoundBank& bank, int variants) {
    for (std::string_view name : SoundNames()) {
        for (int v = 1; v <= std::max(1, variants); ++v) {
            std::optional<engine::PcmBuffer> pcm = MakeSound(name, static_cast<std::uint32_t>(v));
            if (!pcm) continue;  // MakeSound has logged it
            const std::string clipName = v == 1 ? std::string(name) : std::string(name) + "/" + std::to_string(v);
            bank.Add(clipName, std::move(*pcm), engine::AudioGroup::Effects);
        }
    }
}

void AddGameMusic(engine::SoundBank& bank) {
    for (std::string_view name : MusicNames()) {
        // The composition is read here, on the calling thread (reading may log); only the rendering,
        // which touches nothing shared, may run on the background thread.
        std::optional<engine::Song> song = MusicSong(name);
        if (!song) continue;
        const double seconds = static_cast<double>(engine::LoopSamples(*song)) / engine::AUDIO_SAMPLE_RATE;
        auto shared = std::make_shared<const engine::Song>(std::move(*song));
        bank.AddLazy("music/" + std::string(name), seconds, [shared] { return engine::RenderSong(*shared); },
                     engine::AudioGroup::Music);
    }
}

}  // namespace game::art
