/*
 * Synthesizes short effects from parameters and converts samples to 16-bit PCM and WAV bytes.
 * SynthesizeFloat makes one voice a sample at a time, passing the oscillator through low-pass,
 * high-pass, envelope and a final clamp. SynthesizeLayers sums several such voices at their
 * delays, while ToPcm makes the integer buffer that EncodeWav lays out and WriteWav saves.
 * Randomness comes from a generator seeded in each call, so nothing carries over between sounds.
 */
#include "engine/audio/Synth.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

constexpr double TAU = 6.283185307179586;

// A small, fast generator of our own so the same seed gives the same sound on every platform.
struct Noise {
    std::uint32_t state;
    // The multiplication spreads neighbouring seeds apart, and the added constant keeps seed 0
    // from giving state 0, where the generator would be stuck.
    explicit Noise(std::uint32_t seed) : state(seed * 2654435761u + 0x6D2B79F5u) {}
    float Next() {  // -1..1
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state & 0xFFFFFF) / 8388608.0f - 1.0f;
    }
};

// The share of the distance to its input that the filter covers in one sample. The clamp keeps it
// between 0 and 1 however far a cutoff slide has run.
float OnePoleCoefficient(double cutoff) {
    return static_cast<float>(1.0 - std::exp(-TAU * std::clamp(cutoff, 10.0, 20000.0) / AUDIO_SAMPLE_RATE));
}

// Negative times count as zero, so the unsigned conversion never gets a negative number.
std::size_t Samples(float seconds) {
    return static_cast<std::size_t>(std::lround(std::max(0.0f, seconds) * AUDIO_SAMPLE_RATE));
}

}  // namespace

// Rounds each stage by itself, as SynthesizeFloat does; rounding the sum could be a sample off.
std::size_t SfxLengthSamples(const SfxParams& p) { return Samples(p.attack) + Samples(p.sustain) + Samples(p.decay); }

std::vector<float> SynthesizeFloat(const SfxParams& p, std::uint32_t seed) {
    const std::size_t nA = Samples(p.attack), nS = Samples(p.sustain), nD = Samples(p.decay);
    std::vector<float> out(nA + nS + nD);
    Noise rng(seed);
    // Drawn even when pitchJitter is 0, so changing the jitter does not shift the noise that
    // follows. A jitter of 0.05 gives a factor from 0.95 to 1.05.
    const double jitter = 1.0 + p.pitchJitter * rng.Next();
    double freq = p.frequency * jitter;
    double phase = 0, vibPhase = 0, cutoff = p.lowPass;
    float duty = p.duty, held = rng.Next(), lp = 0, hpIn = 0, hpOut = 0;
    // The slide is in octaves a second, spread evenly over the samples: 110 Hz with slide -4
    // reaches 55 Hz after a quarter second.
    const double slidePerSample = std::exp2(p.slide / AUDIO_SAMPLE_RATE);
    const double cutoffPerSample = std::exp2(p.lowPassSlide / AUDIO_SAMPLE_RATE);
    // Without a jump this is an index the loop never reaches.
    const std::size_t jumpSample = p.jumpAt > 0 ? Samples(p.jumpAt) : out.size();
    const float hpA = p.highPass > 0 ? 1.0f / (1.0f + static_cast<float>(TAU * p.highPass / AUDIO_SAMPLE_RATE)) : 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (i == jumpSample) freq *= p.jumpRatio;
        // The clamped value is stored back, so a falling slide rests at minFrequency, which must
        // not exceed 20000.
        freq = std::clamp(freq * slidePerSample, static_cast<double>(p.minFrequency), 20000.0);
        // Vibrato bends this copy; applied to freq itself it would build up from sample to sample.
        double f = freq;
        if (p.vibratoDepth > 0) {
            vibPhase += p.vibratoRate / AUDIO_SAMPLE_RATE;
            f *= std::exp2(p.vibratoDepth / 12.0 * std::sin(TAU * vibPhase));
        }
        const double prev = phase;
        phase += f / AUDIO_SAMPLE_RATE;
        // Kept within one period, as the waveforms expect 0..1 and the noise case detects a new
        // period by the phase falling.
        phase -= std::floor(phase);
        // At 0 or 1 the square would stop switching and turn into a constant level.
        duty = std::clamp(duty + p.dutySlide / AUDIO_SAMPLE_RATE, 0.05f, 0.95f);
        float s = 0;
        switch (p.wave) {
            case Wave::Square: s = phase < duty ? 0.8f : -0.8f; break;
            case Wave::Saw: s = static_cast<float>(phase * 2 - 1) * 0.8f; break;
            case Wave::Sine: s = static_cast<float>(std::sin(TAU * phase)); break;
            case Wave::Triangle: s = static_cast<float>(phase < 0.5 ? phase * 4 - 1 : 3 - phase * 4); break;
            case Wave::Noise:
                // Sample and hold, twice a period: the pitch sets the noise's colour.
                if (phase < prev || (prev < 0.5 && phase >= 0.5)) held = rng.Next();
                s = held;
                break;
        }
        if (p.lowPass > 0) {
            cutoff *= cutoffPerSample;
            lp += (s - lp) * OnePoleCoefficient(cutoff);
            s = lp;
        }
        if (p.highPass > 0) {
            // Passes on the change in the input and lets the old output leak away by hpA, so a
            // constant offset fades out.
            hpOut = hpA * (hpOut + s - hpIn);
            hpIn = s;
            s = hpOut;
        }
        float env;
        // A stage of zero length fails its own test, so its division is not reached.
        if (i < nA) {
            env = static_cast<float>(i) / static_cast<float>(nA);
        } else if (i < nA + nS) {
            // Starts at 1 + punch and falls to 1 by the point where the decay takes over.
            env = 1.0f + p.punch * (1.0f - static_cast<float>(i - nA) / static_cast<float>(nS));
        } else {
            const float t = 1.0f - static_cast<float>(i - nA - nS) / static_cast<float>(std::max<std::size_t>(1, nD));
            // Squared for a quick drop with a soft end: halfway through the decay the level is
            // 0.25.
            env = t * t;
        }
        out[i] = std::clamp(s * env * p.volume, -1.0f, 1.0f);
    }
    return out;
}

std::vector<float> SynthesizeLayers(std::span<const SfxLayer> layers, std::uint32_t seed) {
    std::vector<float> mix;
    for (std::size_t k = 0; k < layers.size(); ++k) {
        // Each layer gets its own seed, so two layers with equal parameters still differ in their
        // noise; the first uses `seed` unchanged.
        const std::vector<float> voice = SynthesizeFloat(layers[k].params, seed + static_cast<std::uint32_t>(k) * 7919u);
        const std::size_t start = Samples(layers[k].delay);
        // Growing fills with zeros, so the gaps left by delays are silent and the mix ends with
        // its last layer.
        if (mix.size() < start + voice.size()) mix.resize(start + voice.size());
        for (std::size_t i = 0; i < voice.size(); ++i) mix[start + i] += voice[i];
    }
    // Layers that pile up past full scale are turned down as a whole rather than clipped.
    float loudest = 0;
    for (float s : mix) loudest = std::max(loudest, std::abs(s));
    // Only ever turns down; a quieter mix keeps its level.
    if (loudest > LAYER_PEAK) Normalize(mix, LAYER_PEAK);
    return mix;
}

PcmBuffer ToPcm(std::span<const float> samples) {
    PcmBuffer pcm;
    // Full scale maps to 32767 on both sides, so -1 becomes -32767 and lround cannot leave the
    // 16-bit range.
    pcm.samples.resize(samples.size());
    for (std::size_t i = 0; i < samples.size(); ++i)
        pcm.samples[i] = static_cast<std::int16_t>(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
    return pcm;
}

void Normalize(std::vector<float>& samples, float peak) {
    float loudest = 0;
    for (float s : samples) loudest = std::max(loudest, std::abs(s));
    // Leaves silence as it is, instead of dividing by zero or blowing up a tiny residue.
    if (loudest <= 1e-9f) return;
    const float gain = peak / loudest;
    for (float& s : samples) s *= gain;
}

std::vector<std::uint8_t> EncodeWav(const PcmBuffer& pcm) {
    const std::uint32_t dataBytes = static_cast<std::uint32_t>(pcm.samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + dataBytes);
    auto tag = [&](const char* t) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(t[i])); };
    // Shifting out the low byte first gives WAV's little-endian order on every host.
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i))); };
    auto u16 = [&](std::uint16_t v) { out.push_back(static_cast<std::uint8_t>(v)); out.push_back(static_cast<std::uint8_t>(v >> 8)); };
    tag("RIFF");
    // The file size less the first 8 bytes: 100 samples make 200 data bytes, so this is 236 and
    // the file is 244 bytes.
    u32(36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    u32(16);
    u16(1);  // PCM
    u16(1);  // mono
    u32(static_cast<std::uint32_t>(pcm.sampleRate));
    // Bytes a second: one channel of two bytes a sample.
    u32(static_cast<std::uint32_t>(pcm.sampleRate) * 2);
    u16(2);
    u16(16);
    tag("data");
    u32(dataBytes);
    for (std::int16_t s : pcm.samples) u16(static_cast<std::uint16_t>(s));
    return out;
}

bool WriteWav(const std::string& path, const PcmBuffer& pcm) {
    const std::vector<std::uint8_t> bytes = EncodeWav(pcm);
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        LogError("write wav " + path + ": cannot open the file for writing");
        return false;
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    // fclose stands first so that the file is closed after a failed write too, and because
    // buffered data may only fail to reach the disk at that point.
    if (std::fclose(f) != 0 || !ok) {
        LogError("write wav " + path + ": write failed");
        return false;
    }
    return true;
}

}  // namespace engine
