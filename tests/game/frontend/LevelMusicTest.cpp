#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/save/SavedLevel.hpp"
#include "tests/game/waves/WaveFixture.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

// The level's music tracks sounding now (what the player hears), by name.
std::vector<std::string> MusicSounding(test::LevelFixture& level) {
    std::vector<std::string> names;
    for (const auto& v : level.runtime.Mixer().Voices())
        if (v.group == engine::AudioGroup::Music) names.push_back(v.clipName);
    return names;
}

std::vector<std::string> Only(const char* track) { return {track}; }

// The boss track gives way to the second ordinary track when the boss's wave really ends (its last
// raider falls and the countdown comes), and one track sounds at a time throughout.
TEST(LevelMusic, TheCountdownAfterABossWavePlaysTrackOne) {
    test::WaveFixture level;
    level.StartWave(20);
    level.Frames(1);
    ASSERT_EQ(MusicSounding(level), Only("music/boss0"));
    level.KillAll();
    ASSERT_TRUE(level.CountdownShown());
    EXPECT_EQ(MusicSounding(level), Only("music/level1"));
}

// The track and how long it has played are saved, and a continued game picks the track up.
TEST(LevelMusic, AContinuedGameGoesOnWithItsSavedTrack) {
    test::TempFolder folder;
    test::SavedLevel saved(folder.Path());
    game::GAMEController& first = saved.Start(3);
    first.waveC->waveId = 14;
    first.waveC->playMusicInd = 3;
    first.waveC->playMusicWaves = 2;
    first.Invoke("SaveData");
    game::GAMEController& second = saved.Start(3);
    saved.level.Frames(1);
    EXPECT_EQ(second.waveC->playMusicInd, 3);
    EXPECT_EQ(MusicSounding(saved.level), Only("music/level3"));
    // Three waves played on it: the next wave is its fourth and last, the one after brings track 0.
    second.waveC->SetNextWave();
    saved.level.Frames(1);
    EXPECT_EQ(MusicSounding(saved.level), Only("music/level3"));
    second.waveC->SetNextWave();
    saved.level.Frames(1);
    EXPECT_EQ(MusicSounding(saved.level), Only("music/level0"));
}

}  // namespace
