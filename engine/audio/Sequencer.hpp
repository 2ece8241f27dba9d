#pragma once
// A step sequencer for the music: tracks of notes on a grid of steps, each track played by one
// simple instrument, rendered to one buffer that loops without a click. Notes whose sound outlasts
// the end of the loop (a ringing pluck, a pad's release) wrap around onto its start, so the last
// sample flows into the first exactly as it would if the piece kept playing.
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/audio/Synth.hpp"

namespace engine {

enum class Instrument {
    Pluck,  // plucked string (Karplus-Strong): lute or harp lead
    Bass,   // a rounder, lower pluck
    Flute,  // breathy sine with vibrato
    Pad,    // slow detuned saws through a low-pass: a drone or held chords
    Kick,   // low frame drum
    Snare,  // tambourine-like noise burst with a body
    Hat,    // short shaker tick
};

struct NoteEvent {
    int step = 0;     // start, in steps from the start of the loop
    int length = 1;   // in steps
    int pitch = 60;   // MIDI note number (60 = middle C); drums ignore it
    float velocity = 1.0f;
};

struct SeqTrack {
    Instrument instrument = Instrument::Pluck;
    float volume = 0.5f;
    std::vector<NoteEvent> notes;
};

struct Song {
    float bpm = 100;
    int stepsPerBeat = 4;  // 4: sixteenth-note steps
    int steps = 64;        // loop length
    std::uint32_t seed = 1;
    std::vector<SeqTrack> tracks;
};

// Step text: one whitespace-separated token a step. A note name ("c4", "f#3", "bb4") starts a note,
// "-" holds the previous note one step more, "." is a rest, "x" a drum hit and "X" an accented
// one (pitch 60), "|" is ignored (bar lines). "name:n" or ".:n" spans n steps. Steps are counted
// from `firstStep`. An unknown token is logged (naming `what` and the token) and read as a rest.
std::vector<NoteEvent> ParseSteps(std::string_view text, std::string_view what, int firstStep = 0, float velocity = 1.0f);
// How many steps the text spans.
int CountSteps(std::string_view text);

double StepSeconds(const Song& song);
std::size_t LoopSamples(const Song& song);
// The whole loop, mixed and normalised to a peak of 0.85, exactly LoopSamples(song) long.
std::vector<float> RenderSongFloat(const Song& song);
PcmBuffer RenderSong(const Song& song);

}  // namespace engine
