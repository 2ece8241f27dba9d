/*
 * Tests the sound effect synthesizer by measuring what it produces, without comparing stored
 * samples. Effects are rendered to floats from a parameter set and a seed, then judged by length,
 * peak level and a pitch estimated from sign changes. Layered effects are checked for their
 * combined length and level, and the WAV encoder is checked byte by byte.
 */
#include "engine/audio/Synth.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using engine::SfxParams;
using engine::Wave;

float Peak(const std::vector<float>& v) {
    float p = 0;
    for (float s : v) p = std::max(p, std::abs(s));
    return p;
}

// Zero crossings per second / 2: a rough pitch for steady tones.
float Pitch(const std::vector<float>& v) {
    // A full cycle crosses zero twice, hence the half. A 400 Hz tone of 22050 samples has about
    // 400 crossings, and 400 * 0.5 * 44100 / 22050 gives 400. The input must not be empty, or the
    // division is 0 by 0.
    int crossings = 0;
    for (std::size_t i = 1; i < v.size(); ++i) crossings += (v[i - 1] < 0) != (v[i] < 0);
    return crossings * 0.5f * engine::AUDIO_SAMPLE_RATE / static_cast<float>(v.size());
}

struct SynthCase {
    const char* name;
    SfxParams params;
};

class SynthTest : public testing::TestWithParam<SynthCase> {};

TEST_P(SynthTest, LengthFollowsTheEnvelopeAndTheLevelStaysInRange) {
    const SfxParams& p = GetParam().params;
    const std::vector<float> v = engine::SynthesizeFloat(p, 5);
    const double seconds = p.attack + p.sustain + p.decay;
    // The tolerance of 2 samples leaves room for rounding of the envelope parts.
    EXPECT_NEAR(static_cast<double>(v.size()), seconds * engine::AUDIO_SAMPLE_RATE, 2.0);
    EXPECT_GT(Peak(v), 0.05f) << "silent";
    // Punch may lift the level above the volume: the Sine case allows 0.6 * 1.3 = 0.78.
    EXPECT_LE(Peak(v), p.volume * (1 + p.punch) + 1e-4f);
    EXPECT_LT(std::abs(v.back()), 0.01f) << "the decay ends at silence";
}

// Parameters that a case does not name keep their defaults. The initializers must follow the order
// in which SfxParams declares its fields.
INSTANTIATE_TEST_SUITE_P(
    Waves, SynthTest,
    testing::Values(SynthCase{"Square", {.wave = Wave::Square, .sustain = 0.1f, .decay = 0.1f, .frequency = 440, .volume = 0.5f}},
                    SynthCase{"Saw", {.wave = Wave::Saw, .attack = 0.05f, .sustain = 0.2f, .decay = 0.3f, .frequency = 220, .slide = -1, .volume = 0.7f}},
                    SynthCase{"Sine", {.wave = Wave::Sine, .sustain = 0.5f, .decay = 0.5f, .punch = 0.3f, .frequency = 330, .vibratoDepth = 1, .vibratoRate = 6, .volume = 0.6f}},
                    SynthCase{"Noise", {.wave = Wave::Noise, .sustain = 0.05f, .decay = 0.5f, .frequency = 4000, .lowPass = 2000, .highPass = 200, .volume = 0.9f}},
                    SynthCase{"Triangle", {.wave = Wave::Triangle, .attack = 0.01f, .decay = 0.02f, .frequency = 1000, .duty = 0.2f, .volume = 0.3f}}),
    [](const auto& i) { return std::string{i.param.name}; });

TEST(SynthPitchTest, SlideAndJitterMoveThePitch) {
    const SfxParams steady{.wave = Wave::Sine, .sustain = 0.5f, .decay = 0.0f, .frequency = 400, .volume = 0.5f};
    EXPECT_NEAR(Pitch(engine::SynthesizeFloat(steady, 1)), 400, 8);

    SfxParams up = steady;
    up.slide = 2;  // two octaves a second: 400 Hz to 800 Hz over the half second
    const std::vector<float> rising = engine::SynthesizeFloat(up, 1);
    // Each slice is 0.1 s long, so their middles lie at 0.05 s and 0.45 s. Over those 0.4 s a
    // slide of two octaves a second raises the pitch by 2^0.8, about 1.74 times.
    const std::vector<float> head(rising.begin(), rising.begin() + 4410), tail(rising.end() - 4410, rising.end());
    EXPECT_NEAR(Pitch(tail) / Pitch(head), std::exp2(2 * 0.4f), 0.12);

    SfxParams jitter = steady;
    jitter.pitchJitter = 0.1f;
    EXPECT_EQ(engine::SynthesizeFloat(jitter, 3), engine::SynthesizeFloat(jitter, 3)) << "a seed is reproducible";
    bool differs = false;
    // One clearly different pair of neighbouring seeds is enough, since two seeds may land close
    // together by chance. Over half a second Pitch moves in steps of 1 Hz, so a gap above 2 Hz is
    // more than counting error.
    for (std::uint32_t seed = 1; seed < 6 && !differs; ++seed)
        differs = std::abs(Pitch(engine::SynthesizeFloat(jitter, seed)) - Pitch(engine::SynthesizeFloat(jitter, seed + 1))) > 2;
    EXPECT_TRUE(differs) << "different seeds vary the pitch";
}

TEST(SynthLayersTest, PiledUpLayersAreTurnedDownInsteadOfClipped) {
    const SfxParams loud{.wave = Wave::Square, .sustain = 0.1f, .decay = 0.0f, .frequency = 200, .volume = 0.9f};
    // The first two layers start together and may add up to 1.8, and the third joins while they
    // still sound.
    const std::vector<engine::SfxLayer> layers = {{loud, 0}, {loud, 0}, {loud, 0.05f}};
    const std::vector<float> v = engine::SynthesizeLayers(layers, 1);
    // The last layer starts 0.05 s in, which is 2205 samples, and it decides where the mix ends.
    EXPECT_EQ(v.size(), engine::SfxLengthSamples(loud) + 2205);
    EXPECT_NEAR(Peak(v), engine::LAYER_PEAK, 1e-4f);
}

TEST(WavTest, HeaderDescribesMono16BitPcm) {
    engine::PcmBuffer pcm;
    pcm.samples = {0, 1000, -1000, 32767};
    const std::vector<std::uint8_t> wav = engine::EncodeWav(pcm);
    // A 44-byte header, then four samples of 2 bytes.
    ASSERT_EQ(wav.size(), 44u + 8u);
    EXPECT_EQ(std::string(wav.begin(), wav.begin() + 4), "RIFF");
    EXPECT_EQ(std::string(wav.begin() + 8, wav.begin() + 16), "WAVEfmt ");
    EXPECT_EQ(wav[22], 1);                                       // channels
    // WAV numbers are little-endian, so the lowest byte comes first: 44100 is stored as 0x44,
    // 0xAC, 0.
    EXPECT_EQ(wav[24] | (wav[25] << 8) | (wav[26] << 16), 44100);  // sample rate
    EXPECT_EQ(wav[34], 16);                                      // bits
    EXPECT_EQ(wav[40], 8);                                       // data bytes
    // Sample 1 starts at 44 + 2 = 46.
    EXPECT_EQ(static_cast<std::int16_t>(wav[46] | (wav[47] << 8)), 1000);
}

}  // namespace
