/*
 * Tests the step notation for tunes and the rendering of songs into loops. Text goes through
 * ParseSteps to become notes on a grid, the notes are put into the tracks of a Song, and
 * RenderSongFloat turns that song into samples. The parsing tests compare the notes and the step
 * count with tables. The loop tests look at the samples on both sides of the join, where a cut-off
 * tail would be heard as a click.
 */
#include "engine/audio/Sequencer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"

namespace {

using engine::Instrument;
using engine::NoteEvent;

struct ParseCase {
    const char* name;
    const char* text;
    // Each note is written as step, length, pitch. Pitches are MIDI numbers, with c4 as 60.
    std::vector<NoteEvent> expected;
    int steps;
};

// Order matters: notes are compared by index, and only by step, length and pitch.
bool Same(const std::vector<NoteEvent>& a, const std::vector<NoteEvent>& b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i].step != b[i].step || a[i].length != b[i].length || a[i].pitch != b[i].pitch) return false;
    return true;
}

class ParseStepsTest : public testing::TestWithParam<ParseCase> {};

TEST_P(ParseStepsTest, TokensBecomeNotesOnTheGrid) {
    const ParseCase& c = GetParam();
    EXPECT_TRUE(Same(engine::ParseSteps(c.text, "test"), c.expected));
    EXPECT_EQ(engine::CountSteps(c.text), c.steps);
}

// In Spans, a4:8 fills steps 0 to 7 and .:4 fills 8 to 11. The hold at 12 follows a rest, so it
// lengthens nothing but still takes a step. c5:2 starts at 13 and the last hold makes it 3 long,
// which gives 16 steps. Bar lines take no step.
INSTANTIATE_TEST_SUITE_P(
    Notation, ParseStepsTest,
    testing::Values(ParseCase{"NotesAndHolds", "c4 - - d4 . e4", {{0, 3, 60}, {3, 1, 62}, {5, 1, 64}}, 6},
                    ParseCase{"Accidentals", "f#3 bb4 a0", {{0, 1, 54}, {1, 1, 70}, {2, 1, 21}}, 3},
                    ParseCase{"Spans", "a4:8 .:4 - c5:2 -", {{0, 8, 69}, {13, 3, 72}}, 16},
                    ParseCase{"BarLinesJoinedToTokens", "c4 -|d4 - |e4", {{0, 2, 60}, {2, 2, 62}, {4, 1, 64}}, 5},
                    ParseCase{"DrumHits", "X . x", {{0, 1, 60}, {2, 1, 60}}, 3},
                    ParseCase{"HoldAfterRestDoesNothing", ". - c4", {{2, 1, 60}}, 3}),
    [](const auto& i) { return std::string{i.param.name}; });

TEST(ParseStepsErrorTest, AnUnknownTokenIsLoggedAndReadAsARest) {
    std::vector<std::string> lines;
    engine::SetLogSink([&](engine::LogLevel, std::string_view m) { lines.emplace_back(m); });
    // h9 takes step 1 as a rest, so the hold at step 2 does not lengthen c4, and d4 still lands on
    // step 3.
    const auto notes = engine::ParseSteps("c4 h9 - d4", "tune");
    // The sink refers to the local lines, so it is removed before an assertion can leave the test.
    engine::SetLogSink(nullptr);
    EXPECT_TRUE(Same(notes, {{0, 1, 60}, {3, 1, 62}}));
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("tune"), std::string::npos);
    EXPECT_NE(lines[0].find("h9"), std::string::npos);
}

// A song whose last notes ring on past the loop's end: the sounds most likely to click at the seam.
engine::Song RingingSong(Instrument lead) {
    engine::Song song;
    song.bpm = 120;
    song.steps = 16;
    // Nothing starts on step 0: whatever sounds at the start of the loop is a tail from its end.
    song.tracks.push_back({lead, 0.6f, engine::ParseSteps(". . e4 . g4 . . . . . . . . . c5 -", "seam")});
    // Twelve rests and a four-step note fill the grid exactly, so the pad is held right up to the
    // end of step 15.
    song.tracks.push_back({Instrument::Pad, 0.3f, engine::ParseSteps(". . . . . . . . . . . . c3:4", "seam")});
    song.tracks.push_back({Instrument::Kick, 0.5f, engine::ParseSteps(". . . . X . . . . . . . . . . x", "seam")});
    return song;
}

class LoopSeamTest : public testing::TestWithParam<Instrument> {};

TEST_P(LoopSeamTest, TheLastSampleFlowsIntoTheFirst) {
    const engine::Song song = RingingSong(GetParam());
    const std::vector<float> v = engine::RenderSongFloat(song);
    ASSERT_EQ(v.size(), engine::LoopSamples(song));
    ASSERT_EQ(v.size(), 88200u);  // 16 sixteenth notes at 120 bpm: 2 s
    float peak = 0;
    for (float s : v) peak = std::max(peak, std::abs(s));
    // The finished loop is scaled to a peak of 0.85, whichever lead instrument plays.
    EXPECT_NEAR(peak, 0.85f, 1e-3f);
    // The join is no bigger a step than the music takes just before and just after it: the tails
    // ringing at the end carry on at the start instead of being cut.
    float localStep = 0;
    // Walks inwards from both ends at once, over about 200 samples each. The step across the join
    // is left out, as it is the one being judged.
    for (std::size_t i = 1; i < 200; ++i)
        localStep = std::max({localStep, std::abs(v[i] - v[i - 1]), std::abs(v[v.size() - i] - v[v.size() - i - 1])});
    const float seam = std::abs(v.front() - v.back());
    EXPECT_LE(seam, localStep * 1.5f + 1e-4f) << "seam " << seam << " local " << localStep;
    // Without this, a loop that is silent at both ends would pass the seam check with nothing
    // tested.
    EXPECT_GT(localStep, 1e-3f) << "the end of the loop is still sounding";
    auto rms = [&](std::size_t from) {
        double sum = 0;
        for (std::size_t i = from; i < from + 400; ++i) sum += double(v[i]) * v[i];
        return std::sqrt(sum / 400);
    };
    // 400 samples are about 9 ms. No note starts on step 0, so sound in that first window can only
    // come from wrapped tails.
    EXPECT_GT(rms(0), 0.5 * rms(v.size() - 400)) << "the tails were cut at the end instead of wrapping";
}

INSTANTIATE_TEST_SUITE_P(Leads, LoopSeamTest, testing::Values(Instrument::Pluck, Instrument::Flute, Instrument::Bass),
                         [](const auto& info) -> std::string {
                             switch (info.param) {
                                 case Instrument::Pluck: return "Pluck";
                                 case Instrument::Flute: return "Flute";
                                 case Instrument::Bass: return "Bass";
                                 // googletest needs unique names made of letters, digits and
                                 // underscores, so an instrument added to the list without a case
                                 // here still gets a valid one.
                                 default: return "Instrument" + std::to_string(static_cast<int>(info.param));
                             }
                         });

TEST(SequencerTest, AnEmptySongIsSilentNotBroken) {
    engine::Song song;
    song.steps = 8;
    const std::vector<float> v = engine::RenderSongFloat(song);
    // With no tracks the length still comes from the steps and the tempo. The exact comparison
    // with 0 also fails on NaN, which scaling by a peak of zero would produce.
    EXPECT_EQ(v.size(), engine::LoopSamples(song));
    EXPECT_TRUE(std::all_of(v.begin(), v.end(), [](float s) { return s == 0; }));
}

}  // namespace
