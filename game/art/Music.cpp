#include "game/art/Music.hpp"

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <string>

#include "engine/core/Log.hpp"

namespace game::art {
namespace {

using engine::Instrument;
using engine::ParseSteps;
using engine::SeqTrack;
using engine::Song;

// One part of a song: instrument, level and its step text (bars of 16 steps separated by "|").
struct Part {
    Instrument instrument;
    float volume;
    std::string_view steps;
};

// Builds a song whose loop is as long as its longest part; shorter parts repeat to fill it.
Song Compose(std::string_view name, float bpm, std::uint32_t seed, std::initializer_list<Part> parts) {
    Song song;
    song.bpm = bpm;
    song.seed = seed;
    song.steps = 0;
    for (const Part& p : parts) song.steps = std::max(song.steps, engine::CountSteps(p.steps));
    for (const Part& p : parts) {
        SeqTrack track{p.instrument, p.volume, {}};
        const int len = engine::CountSteps(p.steps);
        for (int at = 0; len > 0 && at < song.steps; at += len) {
            std::vector<engine::NoteEvent> notes = ParseSteps(p.steps, name, at);
            track.notes.insert(track.notes.end(), notes.begin(), notes.end());
        }
        song.tracks.push_back(std::move(track));
    }
    return song;
}

// Folk drum patterns, one bar each.
constexpr std::string_view KICK_CALM = "X . . . . . . . x . . . . . . . |";
constexpr std::string_view SNARE_CALM = ". . . . x . . . . . . . x . . x |";
constexpr std::string_view HAT_CALM = "x . x . x . x . x . x . x . x . |";

Song Level0() {  // "Green Fields": D dorian, a lute tune over a drone
    return Compose("level0", 96, 11, {
        {Instrument::Pluck, 0.55f,
         "d4 - f4 - a4 - - - g4 - f4 - e4 - d4 - | c4 - d4 - e4 - f4 - e4 - - - . . . . |"
         "d4 - f4 - a4 - c5 - b4 - a4 - g4 - a4 - | f4 - - - e4 - - - d4 - - - . . . . |"
         "a4 - c5 - d5 - - - c5 - a4 - g4 - a4 - | f4 - g4 - a4 - - - g4 - f4 - e4 - . . |"
         "d4 - f4 - g4 - a4 - c5 - a4 - g4 - e4 - | d4:8 . . . . . . . . |"},
        {Instrument::Pad, 0.30f, "d3:32 | c3:16 | d3:16 | f3:16 | c3:16 | d3:16 | a2:8 d3:8 |"},
        {Instrument::Bass, 0.35f, "d2 . . . a2 . . . d2 . . . a2 . . . |"},
        {Instrument::Kick, 0.45f, KICK_CALM},
        {Instrument::Snare, 0.18f, SNARE_CALM},
        {Instrument::Hat, 0.10f, HAT_CALM},
    });
}

Song Level1() {  // "Mill Wheel": G mixolydian, a brisker jig-like tune
    return Compose("level1", 108, 12, {
        {Instrument::Pluck, 0.5f,
         "g4 - b4 - d5 - b4 - c5 - a4 - f4 - a4 - | g4 - d4 - g4 - a4 - b4 - - - a4 - - - |"
         "g4 - b4 - d5 - e5 - f5 - e5 - d5 - c5 - | b4 - a4 - g4 - - - g4:4 . . . . |"
         "d5 - - - c5 - b4 - c5 - - - a4 - f4 - | g4 - a4 - b4 - c5 - d5 - - - - - - - |"
         "e5 - d5 - c5 - a4 - b4 - g4 - a4 - f4 - | g4 - - - d4 - - - g4:8 |"},
        {Instrument::Flute, 0.22f, ". . . . . . . . . . . . . . . . | . . . . . . . . d5:8 |"
                                   ". . . . . . . . . . . . . . . . | b4:8 g4:8 |"},
        {Instrument::Pad, 0.28f, "g2:16 | f2:16 | g2:16 | d3:8 g2:8 | c3:16 | g2:16 | c3:8 f2:8 | g2:16 |"},
        {Instrument::Kick, 0.45f, "X . . . x . . . X . . . x . . . |"},
        {Instrument::Snare, 0.15f, ". . x . . . x . . . x . . . x x |"},
        {Instrument::Hat, 0.08f, HAT_CALM},
    });
}

Song Level2() {  // "Evening Watch": A aeolian, slower and wistful
    return Compose("level2", 84, 13, {
        {Instrument::Pluck, 0.55f,
         "a4 - - - c5 - e5 - d5 - c5 - b4 - - - | c5 - b4 - a4 - g4 - a4:8 |"
         "e4 - - - g4 - a4 - b4 - c5 - d5 - - - | c5 - b4 - g4 - b4 - a4:8 |"
         "f4 - - - a4 - c5 - b4 - a4 - g4 - - - | a4 - g4 - f4 - e4 - d4:8 |"
         "c4 - - - e4 - g4 - a4 - b4 - c5 - - - | b4 - a4 - g#4 - b4 - a4:8 |"},
        {Instrument::Pad, 0.32f, "a2:16 | f2:16 | c3:16 | e2:8 a2:8 | d3:16 | a2:16 | c3:16 | e2:8 a2:8 |"},
        {Instrument::Bass, 0.3f, "a2 . . . . . e2 . a2 . . . . . e2 . |"},
        {Instrument::Kick, 0.4f, "X . . . . . . . . . . . . . . . |"},
        {Instrument::Hat, 0.07f, ". . x . . . x . . . x . . . x . |"},
    });
}

Song Level3() {  // "Market Day": D major-ish dance with a drum drive
    return Compose("level3", 116, 14, {
        {Instrument::Pluck, 0.5f,
         "d5 - a4 - f#4 - a4 - d5 - e5 - f#5 - e5 - | d5 - b4 - a4 - f#4 - e4 - f#4 - a4 - - - |"
         "g4 - b4 - d5 - b4 - a4 - f#4 - d4 - f#4 - | e4 - g4 - f#4 - e4 - d4:8 |"
         "a4 - b4 - c#5 - d5 - e5 - d5 - c#5 - a4 - | b4 - g4 - a4 - f#4 - g4 - e4 - f#4 - - - |"
         "d5 - c#5 - b4 - a4 - g4 - f#4 - e4 - d4 - | e4 - f#4 - g4 - e4 - d4:8 |"},
        {Instrument::Pad, 0.26f, "d3:16 | b2:16 | g2:16 | a2:8 d3:8 | a2:16 | g2:16 | b2:16 | a2:8 d3:8 |"},
        {Instrument::Bass, 0.35f, "d2 . . d2 a2 . . . d2 . . d2 a2 . . . |"},
        {Instrument::Kick, 0.5f, "X . . . x . . . X . . . x . x . |"},
        {Instrument::Snare, 0.2f, ". . . . x . . . . . . . x . . . |"},
        {Instrument::Hat, 0.1f, "x x x . x x x . x x x . x x x . |"},
    });
}

Song Boss0() {  // driving, D phrygian, war drums
    return Compose("boss0", 132, 21, {
        {Instrument::Bass, 0.5f, "d2 . d2 . d2 . eb2 . d2 . d2 . c2 . d2 . |"},
        {Instrument::Pluck, 0.45f,
         "d4 . eb4 . f4 . eb4 . d4 . . . a3 . . . | d4 . eb4 . f4 . g4 . a4 - - - g4 - f4 - |"
         "bb4 - a4 - g4 - f4 - eb4 - f4 - d4 - - - | d4 . c4 . bb3 . c4 . d4:8 |"
         "f4 - eb4 - d4 - eb4 - f4 - g4 - a4 - - - | bb4 - a4 - g4 - a4 - f4 - - - d4 - - - |"
         "d5 - - - c5 - bb4 - a4 - - - g4 - f4 - | eb4 - f4 - eb4 - d4 - d4:8 |"},
        {Instrument::Pad, 0.3f, "d3:32 | eb3:16 | d3:16 |"},
        {Instrument::Kick, 0.7f, "X . . x X . . . X . x . X . . . |"},
        {Instrument::Snare, 0.3f, ". . . . X . . . . . . . X . x x |"},
        {Instrument::Hat, 0.12f, "x . x x x . x x x . x x x . x x |"},
    });
}

Song Boss1() {  // the winter bosses: E minor, colder and harder
    return Compose("boss1", 140, 22, {
        {Instrument::Bass, 0.5f, "e2 . e2 e2 . . e2 . g2 . e2 . d2 . b1 . |"},
        {Instrument::Pluck, 0.45f,
         "e4 - g4 - b4 - a4 - g4 - f#4 - e4 - - - | e4 - g4 - b4 - c5 - b4 - a4 - b4 - - - |"
         "c5 - b4 - a4 - g4 - f#4 - g4 - a4 - - - | g4 - f#4 - e4 - d#4 - e4:8 |"
         "b4 - - - a4 - g4 - a4 - b4 - c5 - - - | d5 - c5 - b4 - a4 - b4 - - - e4 - - - |"
         "g4 - a4 - b4 - e5 - d5 - - - b4 - - - | c5 - b4 - a4 - f#4 - e4:8 |"},
        {Instrument::Pad, 0.3f, "e3:16 | c3:16 | a2:16 | b2:16 |"},
        {Instrument::Kick, 0.75f, "X . x . X . x . X . x . X x x x |"},
        {Instrument::Snare, 0.3f, ". . . . X . . . . . . . X . . . |"},
        {Instrument::Hat, 0.12f, "x x x x x x x x x x x x x x x x |"},
    });
}

Song Menu() {  // a calm flute air over a harp arpeggio
    return Compose("menu", 76, 31, {
        {Instrument::Flute, 0.35f,
         "a4:8 g4 - f4 - | e4:8 d4:8 | f4:4 g4:4 a4:4 c5:4 | a4:16 |"
         "d5:8 c5 - a4 - | g4:8 f4:8 | e4:4 f4:4 g4:4 e4:4 | d4:16 |"},
        {Instrument::Pluck, 0.35f, "d3 - a3 - d4 - f4 - a4 - f4 - d4 - a3 - | c3 - g3 - c4 - e4 - g4 - e4 - c4 - g3 - |"},
        {Instrument::Pad, 0.28f, "d3:32 | c3:32 |"},
    });
}

Song Intro() {  // a slow rising theme: the kingdom's horns in the distance
    return Compose("intro", 70, 41, {
        {Instrument::Flute, 0.35f, "d4:8 a4:8 | g4:4 f4:4 e4:8 | d4:8 f4:8 | a4:16 |"
                                   "d5:8 c5:8 | a4:4 g4:4 f4:8 | e4:8 c4:8 | d4:16 |"},
        {Instrument::Pad, 0.32f, "d3:32 | c3:32 | bb2:32 | a2:16 d3:16 |"},
        {Instrument::Kick, 0.35f, "X . . . . . . . . . . . . . . . |"},
    });
}

// The intro's second voice, in step with "intro" (same tempo and length): the raiders' drums
// coming over the ridges, growing as the story tells of them. Skipping the intro stops only these.
Song IntroDrums() {
    return Compose("intro2", 70, 42, {
        {Instrument::Kick, 0.30f, ". . . . . . . . . . . . . . . . | . . . . . . . . . . . . . . . . |"
                                  "X . . . . . . . X . . . . . . . | X . . . . . . . X . . . . . . . |"
                                  "X . . . x . . . X . . . x . . . | X . . . x . . . X . . . x . . . |"
                                  "X . . x X . . . X . . x X . . . | X . . x X . . . X . x x X x x x |"},
        {Instrument::Snare, 0.16f, ". . . . . . . . . . . . . . . . | . . . . . . . . . . . . . . . . |"
                                   ". . . . . . . . . . . . . . . . | . . . . . . . . . . . . x . . . |"
                                   ". . . . x . . . . . . . x . . . | . . . . x . . . . . . . x . . . |"
                                   ". . . . x . . . . . . . x . . x | . . . . x . . . . x . x x x x x |"},
        {Instrument::Bass, 0.28f, ". . . . . . . . . . . . . . . . | . . . . . . . . . . . . . . . . |"
                                  "d2 . . . . . . . d2 . . . . . . . | c2 . . . . . . . c2 . . . . . . . |"
                                  "d2 . . d2 . . . . d2 . . d2 . . . . | bb1 . . bb1 . . . . a1 . . a1 . . . . |"
                                  "d2 . . d2 . . . . d2 . . d2 . . . . | a1 . . a1 . . . . d2:8 |"},
    });
}

// The story's theme, a harp tune in A aeolian, and its variations for the four stories. Each
// story plays the theme in its own key and dress: the first hopeful, with a soft drum; the second
// lower and darker, the flute leading over a heartbeat; the third slow and sparse, bells of snow
// over a drone; the last in D major, a march for the feast.
constexpr std::string_view STORY_THEME =
    "a4 - - - c5 - e5 - d5 - c5 - b4 - - - | c5 - b4 - a4 - g4 - a4:8 |"
    "e4 - - - g4 - a4 - b4 - c5 - d5 - - - | c5 - b4 - g4 - b4 - a4:8 |";
constexpr std::string_view STORY_ANSWER =
    "f4 - a4 - c5 - - - b4 - a4 - g4 - - - | e4 - g4 - b4 - - - a4 - g4 - e4 - - - |"
    "f4 - - - e4 - d4 - e4 - - - c5 - b4 - | a4:4 b4:4 c5:4 e5:4 |";

// The step text moved by `semitones` (note names come back with sharps).
std::string Transposed(std::string_view steps, int semitones) {
    static const char* const NAMES[12] = {"c", "c#", "d", "d#", "e", "f", "f#", "g", "g#", "a", "a#", "b"};
    std::string out;
    std::size_t i = 0;
    while (i < steps.size()) {
        const std::size_t end = std::min(steps.find_first_of(" |", i), steps.size());
        std::string_view token = steps.substr(i, end - i);
        if (!token.empty() && token[0] >= 'a' && token[0] <= 'g') {
            const std::size_t colon = std::min(token.find(':'), token.size());
            std::string_view note = token.substr(0, colon);
            static const int BASE[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
            int pitch = BASE[note[0] - 'a'];
            std::size_t k = 1;
            if (k < note.size() && note[k] == '#') pitch += 1, ++k;
            else if (k < note.size() && note[k] == 'b' && k + 1 < note.size()) pitch -= 1, ++k;
            const int octave = std::atoi(std::string(note.substr(k)).c_str());
            const int midi = (octave + 1) * 12 + pitch + semitones;
            out += NAMES[((midi % 12) + 12) % 12];
            out += std::to_string(midi / 12 - 1);
            out += token.substr(colon);
        } else {
            out += token;
        }
        if (end < steps.size()) out += steps[end];
        i = end + 1;
    }
    return out;
}

Song Cutscene1() {  // "The Giant at the Gate": the theme on the harp, the answer on the flute
    const std::string lead = std::string(STORY_THEME) + std::string(STORY_ANSWER);
    return Compose("cutscene1", 80, 51, {
        {Instrument::Pluck, 0.5f, lead},
        {Instrument::Flute, 0.2f, ". . . . . . . . . . . . . . . . | e5:16 | . . . . . . . . . . . . . . . . | c5:16 |"
                                  "a4:16 | b4:16 | c5:16 | e5:16 |"},
        {Instrument::Pad, 0.28f, "a2:16 | f2:16 | c3:16 | e2:8 a2:8 | f2:16 | e2:16 | d2:16 | e2:16 |"},
        {Instrument::Kick, 0.3f, KICK_CALM},
        {Instrument::Hat, 0.06f, ". . x . . . x . . . x . . . x . |"},
    });
}

Song Cutscene2() {  // "A Light on the Mountain": a fifth lower, the flute leads, a heartbeat under it
    const std::string lead = Transposed(std::string(STORY_THEME) + std::string(STORY_ANSWER), -7);
    return Compose("cutscene2", 74, 52, {
        {Instrument::Flute, 0.36f, lead},
        {Instrument::Pluck, 0.3f, "d3 - a3 - d4 - a3 - d3 - a3 - d4 - a3 - | bb2 - f3 - bb3 - f3 - bb2 - f3 - bb3 - f3 - |"},
        {Instrument::Pad, 0.32f, "d2:32 | bb1:16 | a1:16 |"},
        {Instrument::Kick, 0.42f, "X . . x . . . . . . . . . . . . |"},
    });
}

Song Cutscene3() {  // "The Long Winter": slow, the theme in E minor high on the harp, snow bells
    const std::string lead = Transposed(STORY_THEME, 7);
    return Compose("cutscene3", 64, 53, {
        {Instrument::Pluck, 0.42f, lead},
        {Instrument::Pluck, 0.14f, ". . . . b5 . . . . . . . e6 . . . | . . . . . . g5 . . . . . . . . . |"
                                   ". . . . . . . . d6 . . . . . . . | . . b5 . . . . . . . . . f#5 . . . |"},
        {Instrument::Pad, 0.34f, "e2:32 | c2:16 | b1:16 |"},
        {Instrument::Flute, 0.14f, ". . . . . . . . . . . . . . . . | b4:16 | . . . . . . . . . . . . . . . . | g4:16 |"},
    });
}

Song Cutscene4() {  // "Spring": the theme in D major, a march with the whole band
    return Compose("cutscene4", 96, 54, {
        {Instrument::Pluck, 0.48f,
         "d4 - - - f#4 - a4 - g4 - f#4 - e4 - - - | f#4 - e4 - d4 - c#4 - d4:8 |"
         "a3 - - - c#4 - d4 - e4 - f#4 - g4 - - - | f#4 - e4 - c#4 - e4 - d4:8 |"
         "g4 - b4 - d5 - - - c#5 - b4 - a4 - - - | f#4 - a4 - c#5 - - - b4 - a4 - f#4 - - - |"
         "g4 - - - f#4 - e4 - f#4 - - - d5 - c#5 - | d5:4 e5:4 f#5:4 a5:4 |"},
        {Instrument::Flute, 0.24f, "a4:16 | a4:16 | e4:16 | f#4:16 | b4:16 | a4:16 | b4:8 a4:8 | d5:16 |"},
        {Instrument::Pad, 0.26f, "d3:16 | a2:16 | a2:16 | d3:16 | g2:16 | d3:16 | g2:8 a2:8 | d3:16 |"},
        {Instrument::Bass, 0.3f, "d2 . . . a2 . . . d2 . . . a2 . . . |"},
        {Instrument::Kick, 0.42f, "X . . . x . . . X . . . x . x . |"},
        {Instrument::Snare, 0.16f, SNARE_CALM},
        {Instrument::Hat, 0.08f, HAT_CALM},
    });
}

Song GameOver() {  // short and sad, falling
    return Compose("gameover", 60, 61, {
        {Instrument::Flute, 0.35f, "a4:4 g4:4 f4:4 e4:4 | d4:8 c#4:8 | d4:16 | .:16 |"},
        {Instrument::Pluck, 0.35f, "d3 - - - a3 - - - d4 - - - a3 - - - | bb2 - - - f3 - - - a2 - - - e3 - - - |"
                                   "d3:16 | .:16 |"},
        {Instrument::Pad, 0.3f, "d3:16 | a2:16 | d2:16 | .:16 |"},
    });
}

struct Entry {
    std::string_view name;
    Song (*make)();
};

constexpr Entry TRACKS[] = {
    {"menu", Menu},     {"level0", Level0},     {"level1", Level1}, {"level2", Level2},
    {"level3", Level3}, {"boss0", Boss0},       {"boss1", Boss1},   {"intro", Intro},
    {"intro2", IntroDrums},
    {"cutscene1", Cutscene1}, {"cutscene2", Cutscene2}, {"cutscene3", Cutscene3},
    {"cutscene4", Cutscene4}, {"gameover", GameOver},
};

}  // namespace

const std::vector<std::string_view>& MusicNames() {
    static const std::vector<std::string_view> names = [] {
        std::vector<std::string_view> n;
        for (const Entry& e : TRACKS) n.push_back(e.name);
        return n;
    }();
    return names;
}

std::optional<engine::Song> MusicSong(std::string_view name) {
    for (const Entry& e : TRACKS)
        if (e.name == name) return e.make();
    engine::LogError("music " + std::string(name) + ": no such track");
    return std::nullopt;
}

std::optional<engine::PcmBuffer> RenderMusic(std::string_view name) {
    std::optional<engine::Song> song = MusicSong(name);
    if (!song) return std::nullopt;
    return engine::RenderSong(*song);
}

}  // namespace game::art
