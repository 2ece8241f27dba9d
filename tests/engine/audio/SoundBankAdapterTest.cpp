/*
 * Fills a sound bank with the game's effects and music, then checks that effects come rendered
 * while music knows only its length until its samples are asked for.
 */
#include "game/art/SoundBankAdapter.hpp"

#include <gtest/gtest.h>

#include "game/art/Music.hpp"
#include "game/art/Sounds.hpp"

namespace {

TEST(SoundBankAdapterTest, EffectsAreReadyAndMusicWaitsWithItsExactLength) {
    engine::SoundBank bank;
    game::art::AddGameSounds(bank, 2);
    game::art::AddGameMusic(bank);
    for (std::string_view name : game::art::SoundNames()) {
        const engine::AudioClip* clip = bank.Find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_TRUE(clip->IsReady());
        EXPECT_GT(clip->Length(), 0);
        EXPECT_EQ(clip->Group(), engine::AudioGroup::Effects);
        // The bank was filled with a count of 2, so each effect also has a second version under
        // its name plus "/2".
        EXPECT_NE(bank.Find(std::string(name) + "/2"), nullptr);
    }
    for (std::string_view name : game::art::MusicNames()) {
        const engine::AudioClip* clip = bank.Find("music/" + std::string(name));
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_FALSE(clip->IsReady());
        EXPECT_EQ(clip->Group(), engine::AudioGroup::Music);
    }
    // One short track rendered: its length is what the timing used before it existed.
    const engine::AudioClip* boss = bank.Find("music/boss1");
    ASSERT_NE(boss, nullptr);
    // Read before Pcm, which renders the track. The tolerance of half a sample means the promised
    // length must match the rendered one to the nearest sample.
    const double length = boss->Length();
    EXPECT_NEAR(double(boss->Pcm().samples.size()), length * engine::AUDIO_SAMPLE_RATE, 0.5);
}

}  // namespace
