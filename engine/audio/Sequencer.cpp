/*
 * Turns step text into notes, and notes into one sample buffer that loops. ParseSteps and
 * CountSteps split tokens with the same helpers, so they agree on how long a text is.
 * RenderSongFloat synthesizes each note into a buffer of its own, smooths its ends with Edges,
 * adds it to the mix modulo the loop length and normalises the result. One random generator runs
 * through the notes in track order, so adding or moving a note also changes the noise of those
 * rendered after it.
 */
#include "engine/audio/Sequencer.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

constexpr double TAU = 6.283185307179586;
constexpr float SR = AUDIO_SAMPLE_RATE;

// Xorshift generator: a state of 0 would stay 0 for good, so it must start from something else.
// The low 24 bits divided by 2^23 give values from -1 to just under 1.
struct Rng {
    std::uint32_t s;
    float Next() {
        s ^= s << 13;
        s ^= s >> 17;
        s ^= s << 5;
        return static_cast<float>(s & 0xFFFFFF) / 8388608.0f - 1.0f;
    }
};

// Note 69 is 440 Hz and every 12 notes double it: 81 gives 880, 60 about 261.6.
double MidiHz(int pitch) { return 440.0 * std::exp2((pitch - 69) / 12.0); }

// Note name to MIDI number: letter, optional '#' or 'b', octave digit(s). -1 if not a note.
int ParseNoteName(std::string_view t) {
    // Semitones above C, where the octave number changes; that is why a and b hold the highest
    // values.
    static const int base[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (t.empty()) return -1;
    const char letter = static_cast<char>(std::tolower(static_cast<unsigned char>(t[0])));
    if (letter < 'a' || letter > 'g') return -1;
    int n = base[letter - 'a'];
    std::size_t i = 1;
    // Only the second character can be an accidental, so "bb4" is the note b lowered by one: 11 -
    // 1 = 10, which ends up as 70.
    if (i < t.size() && (t[i] == '#' || t[i] == 'b')) n += t[i++] == '#' ? 1 : -1;
    // The octave is required: "c" and "c#" are not notes.
    if (i >= t.size()) return -1;
    int octave = 0;
    for (; i < t.size(); ++i) {
        if (!std::isdigit(static_cast<unsigned char>(t[i]))) return -1;
        octave = octave * 10 + (t[i] - '0');
    }
    // "c4" gives 12 * 5 + 0 = 60 and "f#3" gives 12 * 4 + 6 = 54. The lowest result is 11 for
    // "cb0", so -1 cannot be mistaken for a note.
    return 12 * (octave + 1) + n;
}

// Bar lines separate tokens like spaces do, so "a4 - |" "d4" (joined literals) reads as two steps.
bool Separator(char c) { return c == '|' || std::isspace(static_cast<unsigned char>(c)); }

// Calls fn with views into `text`, in order and never empty; runs of separators, also at either
// end, yield nothing.
template <class Fn>
void ForEachToken(std::string_view text, Fn&& fn) {
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && Separator(text[i])) ++i;
        std::size_t j = i;
        while (j < text.size() && !Separator(text[j])) ++j;
        if (j > i) fn(text.substr(i, j - i));
        i = j;
    }
}

// Splits "name:n" into the name and its span (1 without a suffix).
std::string_view SplitSpan(std::string_view token, int& span) {
    span = 1;
    const std::size_t colon = token.find(':');
    if (colon == std::string_view::npos) return token;
    // atoi gives 0 when there is no number, so "c4:" and "c4:0" both span 1 step. The string copy
    // supplies the terminator atoi needs.
    span = std::max(1, std::atoi(std::string(token.substr(colon + 1)).c_str()));
    return token.substr(0, colon);
}

// Every voice fades in over 2 ms and out over its last 20 ms: no voice ever starts or stops with a
// jump, which is what keeps the mix (and the loop seam) free of clicks.
void Edges(std::vector<float>& v) {
    // A voice shorter than a fade is faded over its whole length, and an empty one is left alone.
    // The first and last samples become exactly 0.
    const std::size_t in = std::min<std::size_t>(v.size(), 88), out = std::min<std::size_t>(v.size(), 882);
    for (std::size_t i = 0; i < in; ++i) v[i] *= static_cast<float>(i) / in;
    for (std::size_t i = 0; i < out; ++i) v[v.size() - 1 - i] *= static_cast<float>(i) / out;
}

// Karplus-Strong string: a delay line one period long is read round and round, and each sample
// read is replaced by the damped average of itself and its neighbour. The period is rounded to
// whole samples, so high notes are tuned more coarsely; it is at least 2 so that the neighbour is
// a different sample.
std::vector<float> Pluck(double hz, double seconds, float brightness, Rng& rng) {
    const int period = std::max(2, static_cast<int>(std::lround(SR / hz)));
    std::vector<float> line(period);
    // A low-passed noise burst: the string's first shape; darker for a softer lute tone.
    float lp = 0;
    for (float& s : line) lp += (rng.Next() - lp) * brightness, s = lp;
    // The extra 1.2 s is the ring after the note's length, which the caller wraps round the loop.
    const std::size_t held = static_cast<std::size_t>(seconds * SR), total = held + static_cast<std::size_t>(1.2 * SR);
    std::vector<float> out(total);
    std::size_t pos = 0;
    for (std::size_t i = 0; i < total; ++i) {
        const std::size_t next = (pos + 1) % period;
        // Past the note's length the string is damped by the finger: a faster decay.
        const float damping = i < held ? 0.4985f : 0.490f;
        // Read before the line is overwritten: this old value is the output. A factor of 0.5 would
        // be a plain average; 0.4985 keeps 99.7% a pass and 0.490 keeps 98%, so short lines,
        // meaning high notes, die away sooner.
        const float v = line[pos];
        line[pos] = (v + line[next]) * damping;
        out[i] = v;
        pos = next;
    }
    return out;
}

std::vector<float> Flute(double hz, double seconds, Rng& rng) {
    const std::size_t n = static_cast<std::size_t>((seconds + 0.15) * SR);
    std::vector<float> out(n);
    double ph = 0;
    float breath = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double t = i / SR;
        // The vibrato is 0.4% of the pitch, five times a second, and grows in over the first third
        // of a second.
        const double vib = 1.0 + 0.004 * std::sin(TAU * 5.0 * t) * std::min(1.0, t * 3);
        // The phase is summed step by step, since computing it as frequency times time would make
        // it jump as the vibrato bends the pitch.
        ph += hz * vib / SR;
        breath += (rng.Next() - breath) * 0.2f;
        // Rises over 0.06 s and falls over the 0.15 s added to the buffer. The two multiply, so a
        // note shorter than the rise fades from the level it had reached.
        const float env = static_cast<float>(std::min(1.0, t / 0.06) * (t > seconds ? std::max(0.0, 1 - (t - seconds) / 0.15) : 1.0));
        out[i] = env * static_cast<float>(std::sin(TAU * ph) + 0.25 * std::sin(2 * TAU * ph) + 0.06 * breath);
    }
    return out;
}

std::vector<float> Pad(double hz, double seconds, Rng& rng) {
    const double release = 0.8;
    const std::size_t n = static_cast<std::size_t>((seconds + release) * SR);
    std::vector<float> out(n);
    // Random starting phases in 0..1 keep the notes of a chord from beginning in step.
    double p1 = rng.Next() * 0.5 + 0.5, p2 = rng.Next() * 0.5 + 0.5, p3 = 0;
    float lp = 0, lp2 = 0;
    // The cutoff follows the note at four times its pitch and stops at 1800 Hz, reached from 450
    // Hz upwards. The filter is applied twice in a row for a steeper slope.
    const float a = 1.0f - std::exp(-static_cast<float>(TAU * std::min(1800.0, hz * 4)) / SR);
    for (std::size_t i = 0; i < n; ++i) {
        const double t = i / SR;
        // The saws sit 0.3% above and below the note, so at 200 Hz they beat 1.2 times a second;
        // the third oscillator is a sine an octave down.
        p1 += hz * 1.003 / SR;
        p2 += hz * 0.997 / SR;
        p3 += hz * 0.5 / SR;
        const float saw = static_cast<float>((p1 - std::floor(p1)) * 2 - 1 + (p2 - std::floor(p2)) * 2 - 1);
        lp += (saw - lp) * a;
        lp2 += (lp - lp2) * a;
        const double env = std::min(1.0, t / 0.35) * (t > seconds ? std::max(0.0, 1 - (t - seconds) / release) : 1.0);
        out[i] = static_cast<float>(env * (lp2 * 0.5 + 0.35 * std::sin(TAU * p3)));
    }
    return out;
}

std::vector<float> Drum(Instrument kind, float velocity, Rng& rng) {
    SfxParams p;
    switch (kind) {
        case Instrument::Kick:
            p = {.wave = Wave::Sine, .sustain = 0.02f, .decay = 0.28f, .frequency = 110, .slide = -4.0f, .minFrequency = 42, .volume = 1.0f};
            break;
        case Instrument::Snare:
            p = {.wave = Wave::Noise, .sustain = 0.01f, .decay = 0.16f, .frequency = 9000, .lowPass = 6000, .highPass = 900, .volume = 0.9f};
            break;
        default:
            p = {.wave = Wave::Noise, .sustain = 0.0f, .decay = 0.05f, .frequency = 16000, .highPass = 5000, .volume = 0.7f};
            break;
    }
    // Each hit draws its own seed, so repeated hits differ. The shift into 0..2000000 comes first
    // because converting a negative float to unsigned is undefined.
    std::vector<float> v = SynthesizeFloat(p, static_cast<std::uint32_t>(rng.Next() * 1e6f + 1e6f));
    if (kind == Instrument::Snare) {  // the drum's body under the rattle
        SfxParams body{.wave = Wave::Sine, .sustain = 0.0f, .decay = 0.12f, .frequency = 190, .slide = -1.5f, .volume = 0.6f};
        const std::vector<float> b = SynthesizeFloat(body, 3);
        for (std::size_t i = 0; i < std::min(v.size(), b.size()); ++i) v[i] += b[i];
    }
    for (float& s : v) s *= velocity;
    return v;
}

}  // namespace

// "c4 - . d4:2" from step 0 gives c4 at step 0 with length 2 and d4 at step 3 with length 2, five
// steps in all.
std::vector<NoteEvent> ParseSteps(std::string_view text, std::string_view what, int firstStep, float velocity) {
    std::vector<NoteEvent> notes;
    int step = firstStep;
    // Set only once a note has been pushed, so back() never meets an empty list. A "-" after a
    // rest or at the start is just a silent step.
    bool open = false;  // whether "-" may extend the last note
    ForEachToken(text, [&](std::string_view token) {
        int span;
        const std::string_view name = SplitSpan(token, span);
        if (name == "-") {
            if (open) notes.back().length += span;
        } else if (name == ".") {
            open = false;
        } else if (name == "x" || name == "X") {
            notes.push_back({step, span, 60, name == "X" ? velocity : velocity * 0.6f});
            open = true;
        } else if (const int pitch = ParseNoteName(name); pitch >= 0) {
            notes.push_back({step, span, pitch, velocity});
            open = true;
        } else {
            LogError("music " + std::string(what) + ": unknown step '" + std::string(token) + "' at step " +
                     std::to_string(step) + ", read as a rest");
            open = false;
        }
        // Unknown tokens advance too, so a typo does not shift the notes after it.
        step += span;
    });
    return notes;
}

int CountSteps(std::string_view text) {
    int steps = 0;
    ForEachToken(text, [&](std::string_view token) {
        int span;
        SplitSpan(token, span);
        steps += span;
    });
    return steps;
}

// 120 bpm with 4 steps a beat gives 0.125 s. Both divisors must be above zero.
double StepSeconds(const Song& song) { return 60.0 / song.bpm / song.stepsPerBeat; }

std::size_t LoopSamples(const Song& song) {
    // Rounds the whole loop once; rounding each step would let the error add up over the song.
    // Note starts are rounded the same way.
    return static_cast<std::size_t>(std::llround(song.steps * StepSeconds(song) * SR));
}

std::vector<float> RenderSongFloat(const Song& song) {
    const std::size_t loop = LoopSamples(song);
    std::vector<float> mix(loop, 0.0f);
    // An empty loop has to leave here, as the wrap below takes a remainder by `loop`.
    if (loop == 0) return mix;
    Rng rng{song.seed * 747796405u + 2891336453u};
    const double stepSec = StepSeconds(song);
    for (const SeqTrack& track : song.tracks) {
        for (const NoteEvent& note : track.notes) {
            const double hz = MidiHz(note.pitch), seconds = note.length * stepSec;
            std::vector<float> voice;
            switch (track.instrument) {
                case Instrument::Pluck: voice = Pluck(hz, seconds, 0.55f, rng); break;
                case Instrument::Bass: voice = Pluck(hz, seconds, 0.25f, rng); break;
                case Instrument::Flute: voice = Flute(hz, seconds, rng); break;
                case Instrument::Pad: voice = Pad(hz, seconds, rng); break;
                default: voice = Drum(track.instrument, note.velocity, rng); break;
            }
            Edges(voice);
            // Drum has already applied the velocity, so drums get 1 here. The test relies on the
            // drums coming last in Instrument: a melodic one placed after Kick would lose its
            // velocity.
            const float gain = track.volume * (track.instrument >= Instrument::Kick ? 1.0f : note.velocity);
            // Wrap-around: a tail that runs past the end continues at the start of the loop.
            std::size_t at = static_cast<std::size_t>(std::llround(note.step * stepSec * SR)) % loop;
            for (float s : voice) {
                mix[at] += s * gain;
                // A tail longer than the loop goes round more than once and adds onto itself.
                if (++at == loop) at = 0;
            }
        }
    }
    // Because the peak is fixed here, track volumes matter only relative to each other: doubling
    // all of them changes nothing.
    Normalize(mix, 0.85f);
    return mix;
}

PcmBuffer RenderSong(const Song& song) { return ToPcm(RenderSongFloat(song)); }

}  // namespace engine
