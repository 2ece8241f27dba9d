// sounddump: writes every sound effect and music track as a WAV file and prints its length,
// peak and loudness, so levels can be checked without listening.
// Usage: sounddump <output folder>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/audio/Synth.hpp"
#include "game/art/Music.hpp"
#include "game/art/Sounds.hpp"

namespace {

bool Dump(const std::string& dir, std::string_view name, const engine::PcmBuffer& pcm, double ms) {
    int peak = 0;
    double sum = 0;
    for (std::int16_t s : pcm.samples) {
        // As an int, the lowest sample, -32768, has a positive counterpart that 16 bits cannot
        // hold; such a peak prints as 1.000.
        peak = std::max(peak, std::abs(static_cast<int>(s)));
        sum += static_cast<double>(s) * s;
    }
    // Root of the mean square, scaled so that full level is 1: samples all at 16384 give 0.500. An
    // empty buffer gives 0 instead of a division by zero.
    const double rms = pcm.samples.empty() ? 0 : std::sqrt(sum / pcm.samples.size()) / 32767.0;
    // A string_view need not end in a zero byte, so the name's length is passed as the precision.
    std::printf("%-14.*s %6.2f s  peak %5.3f  rms %5.3f  %6.1f ms\n", static_cast<int>(name.size()), name.data(),
                pcm.Seconds(), peak / 32767.0, rms, ms);
    return engine::WriteWav(dir + "/" + std::string(name) + ".wav", pcm);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: sounddump <output folder>\n");
        return 2;
    }
    const std::string dir = argv[1];
    bool ok = true;
    using Clock = std::chrono::steady_clock;
    for (std::string_view name : game::art::SoundNames()) {
        const auto t0 = Clock::now();
        auto pcm = game::art::MakeSound(name);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        // && keeps an empty result from being dereferenced and counts it as a failure, while &=
        // lets the loop go on to the remaining names. The time was taken before Dump, so it leaves
        // out writing the file.
        ok &= pcm && Dump(dir, name, *pcm, ms);
    }
    for (std::string_view name : game::art::MusicNames()) {
        const auto t0 = Clock::now();
        auto pcm = game::art::RenderMusic(name);
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
        // The prefix keeps a track from overwriting the WAV of an effect with the same name.
        ok &= pcm && Dump(dir, "music_" + std::string(name), *pcm, ms);
    }
    return ok ? 0 : 1;
}
