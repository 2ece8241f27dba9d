/*
 * Checks the generated sound effects and music by their sample values. Measure() reduces a buffer
 * to its peak and its average loudness, which both parameterised tests hold against limits for
 * every listed name. Tests that care about log messages install a sink that fills a local list,
 * and remove it before any assertion can leave the test, because the sink refers to that list.
 */
#include "game/art/Sounds.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/Log.hpp"
#include "game/art/Music.hpp"

namespace {

// The two use different scales: peak is a raw 16-bit sample value, rms a fraction of full scale
// from 0 to about 1.
struct Levels {
    int peak = 0;
    double rms = 0;
};

Levels Measure(const engine::PcmBuffer& pcm) {
    Levels l;
    double sum = 0;
    // Samples are widened first: -32768 has no positive counterpart in 16 bits, and squares need
    // the greater range of a double.
    for (std::int16_t s : pcm.samples) l.peak = std::max(l.peak, std::abs(static_cast<int>(s))), sum += double(s) * s;
    l.rms = pcm.samples.empty() ? 0 : std::sqrt(sum / pcm.samples.size()) / 32767.0;
    return l;
}

class SoundEffectTest : public testing::TestWithParam<std::string_view> {};

TEST_P(SoundEffectTest, AudibleUnclippedAndShort) {
    const auto pcm = game::art::MakeSound(GetParam(), 1);
    ASSERT_TRUE(pcm.has_value());
    const Levels l = Measure(*pcm);
    EXPECT_GT(l.rms, 0.03) << "too quiet";
    EXPECT_LT(l.peak, 32700) << "clipped";
    EXPECT_GT(pcm->Seconds(), 0.01f);
    EXPECT_LT(pcm->Seconds(), 5.0f);
}

INSTANTIATE_TEST_SUITE_P(All, SoundEffectTest, testing::ValuesIn(game::art::SoundNames()),
                         [](const auto& i) { return std::string{i.param}; });

TEST(SoundNamesTest, TheGameplaySoundsAllExist) {
    const auto& names = game::art::SoundNames();
    for (std::string_view n : {"coin", "build", "built", "refuse", "hit_wood", "hit_stone", "wall_collapse", "bow_shot",
                               "spear_throw", "battle_cry", "enemy_death", "wheel_tick", "thunder", "footstep", "speed_toggle"})
        EXPECT_NE(std::find(names.begin(), names.end(), n), names.end()) << n;
}

TEST(SoundNamesTest, AnUnknownSoundIsLoggedAndEmpty) {
    std::vector<std::string> lines;
    engine::SetLogSink([&](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
    EXPECT_FALSE(game::art::MakeSound("kazoo").has_value());
    EXPECT_FALSE(game::art::RenderMusic("polka").has_value());
    engine::SetLogSink(nullptr);
    // One message per failed request, in the order of the calls, so the first must name the
    // unknown sound.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("kazoo"), std::string::npos);
}

class MusicTrackTest : public testing::TestWithParam<std::string_view> {};

TEST_P(MusicTrackTest, LoopsSeamlesslyAtAHealthyLevel) {
    std::vector<std::string> errors;
    engine::SetLogSink([&](engine::LogLevel, std::string_view m) { errors.emplace_back(m); });
    const auto song = game::art::MusicSong(GetParam());
    engine::SetLogSink(nullptr);
    ASSERT_TRUE(song.has_value());
    // The message is evaluated only if the check fails, so front() is not called on an empty list.
    EXPECT_TRUE(errors.empty()) << errors.front();  // every step of the score parsed
    const std::vector<float> v = engine::RenderSongFloat(*song);
    EXPECT_GT(v.size() / double(engine::AUDIO_SAMPLE_RATE), 5.0);
    // Finds the largest step between neighbouring samples near the start and the end of the track.
    // The jump from the last sample back to the first may be at most half as large again: with a
    // step of 0.02, up to 0.0301. The small constant leaves room when both ends are silent.
    float localStep = 0;
    for (std::size_t i = 1; i < 200; ++i)
        localStep = std::max({localStep, std::abs(v[i] - v[i - 1]), std::abs(v[v.size() - i] - v[v.size() - i - 1])});
    EXPECT_LE(std::abs(v.front() - v.back()), localStep * 1.5f + 1e-4f) << "click at the loop seam";
    const Levels l = Measure(engine::ToPcm(v));
    EXPECT_GT(l.rms, 0.05);
    EXPECT_LT(l.peak, 32700);
}

INSTANTIATE_TEST_SUITE_P(All, MusicTrackTest, testing::ValuesIn(game::art::MusicNames()),
                         [](const auto& i) { return std::string{i.param}; });

}  // namespace
