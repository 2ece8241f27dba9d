#pragma once
// A sound-effect synthesiser: one oscillator with an envelope, pitch slide, vibrato, duty sweep and
// filters, plus a little seeded randomness of pitch so repeated effects do not tire the ear.
//
// Sample format everywhere in engine/audio: mono, 44100 Hz; floats in [-1, 1] while mixing,
// signed 16-bit PCM (PcmBuffer) at the end. EncodeWav wraps a PcmBuffer in a RIFF/WAVE file image
// that SDL_mixer loads from memory (Mix_LoadWAV_RW) and converts to the device's format.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace engine {

constexpr int AUDIO_SAMPLE_RATE = 44100;

enum class Wave { Square, Saw, Sine, Noise, Triangle };

struct SfxParams {
    Wave wave = Wave::Square;
    float attack = 0.0f;   // seconds from silence to full level
    float sustain = 0.1f;  // seconds at full level
    float decay = 0.2f;    // seconds from full level to silence
    float punch = 0.0f;    // extra level at the start of the sustain, fading over it (0..1)
    float frequency = 440.0f;  // Hz at the start
    float slide = 0.0f;        // octaves per second (+ rises)
    float minFrequency = 20.0f;  // the slide stops here (and at 20 kHz)
    float jumpAt = 0.0f;      // seconds; > 0 multiplies the pitch by jumpRatio at that time (coin blips)
    float jumpRatio = 1.0f;
    float vibratoDepth = 0.0f;  // semitones
    float vibratoRate = 0.0f;   // Hz
    float duty = 0.5f;          // square wave: fraction of the period high
    float dutySlide = 0.0f;     // duty change per second
    float lowPass = 0.0f;       // one-pole cutoff in Hz, 0: off
    float lowPassSlide = 0.0f;  // cutoff change, octaves per second
    float highPass = 0.0f;      // one-pole cutoff in Hz, 0: off
    float volume = 0.5f;        // peak level 0..1
    float pitchJitter = 0.0f;   // each seed scales the pitch by a factor in [1 - j, 1 + j]
};

// attack + sustain + decay seconds of sound, as floats clamped to [-1, 1].
std::vector<float> SynthesizeFloat(const SfxParams& params, std::uint32_t seed);
std::size_t SfxLengthSamples(const SfxParams& params);

// Several voices, each starting `delay` seconds in, summed (e.g. a crack and a rumble for thunder).
// A sum louder than LAYER_PEAK is scaled down to it as a whole, so layered effects never clip.
constexpr float LAYER_PEAK = 0.89f;
struct SfxLayer {
    SfxParams params;
    float delay = 0.0f;
};
std::vector<float> SynthesizeLayers(std::span<const SfxLayer> layers, std::uint32_t seed);

struct PcmBuffer {
    int sampleRate = AUDIO_SAMPLE_RATE;
    std::vector<std::int16_t> samples;  // mono
    float Seconds() const { return static_cast<float>(samples.size()) / static_cast<float>(sampleRate); }
};

// Clamps to [-1, 1] and converts to 16-bit.
PcmBuffer ToPcm(std::span<const float> samples);
// Scales so the loudest sample reaches `peak` (silence stays silent).
void Normalize(std::vector<float>& samples, float peak);

// A complete 16-bit mono WAV file image.
std::vector<std::uint8_t> EncodeWav(const PcmBuffer& pcm);
// Logs the failure and returns false when the file cannot be written.
bool WriteWav(const std::string& path, const PcmBuffer& pcm);

}  // namespace engine
