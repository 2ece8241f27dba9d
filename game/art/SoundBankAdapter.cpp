#include "game/art/SoundBankAdapter.hpp"

#include <algorithm>
#include <atomic>
#include <memory>
#include <thread>
#include <vector>
#include <string>

#include "game/art/Music.hpp"
#include "game/art/Sounds.hpp"

namespace game::art {

namespace {
// Heard from the first scene on (its buttons); the other effects are made while it runs.
constexpr std::string_view FIRST_SCENE_SOUNDS[] = {"ui_highlight", "ui_click"};

bool InPart(std::string_view name, SoundPart which) {
    if (which == SoundPart::All) return true;
    const bool first = std::find(std::begin(FIRST_SCENE_SOUNDS), std::end(FIRST_SCENE_SOUNDS), name) !=
                       std::end(FIRST_SCENE_SOUNDS);
    return first == (which == SoundPart::FirstScene);
}
}  // namespace

void AddGameSounds(engine::SoundBank& bank, int variants, SoundPart which, int threads) {
    struct Job {
        std::string_view name;
        std::uint32_t seed;
        std::optional<engine::PcmBuffer> pcm;
    };
    std::vector<Job> jobs;
    for (std::string_view name : SoundNames())
        if (InPart(name, which))
            for (int v = 1; v <= std::max(1, variants); ++v) jobs.push_back({name, static_cast<std::uint32_t>(v), {}});
    std::atomic<std::size_t> next{0};
    auto work = [&] {
        for (std::size_t k = next++; k < jobs.size(); k = next++) jobs[k].pcm = MakeSound(jobs[k].name, jobs[k].seed);
    };
    std::vector<std::thread> pool;
    for (int t = 1; t < std::min<int>(threads, static_cast<int>(jobs.size())); ++t) pool.emplace_back(work);
    work();
    for (std::thread& t : pool) t.join();
    for (Job& job : jobs) {
        if (!job.pcm) continue;  // MakeSound has logged it
        const std::string clipName =
            job.seed == 1 ? std::string(job.name) : std::string(job.name) + "/" + std::to_string(job.seed);
        bank.Add(clipName, std::move(*job.pcm), engine::AudioGroup::Effects);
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
