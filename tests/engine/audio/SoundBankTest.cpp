#include "engine/audio/SoundBank.hpp"

#include <gtest/gtest.h>

#include <atomic>

#include "tests/support/TestEngine.hpp"

namespace {

TEST(SoundBankTest, LazyClipKnowsItsLengthAndRendersOnceWhoeverAsksFirst) {
    std::atomic<int> renders{0};
    engine::SoundBank bank;
    const engine::AudioClip& clip = bank.AddLazy("music/menu", 2.0, [&] {
        ++renders;
        engine::PcmBuffer pcm;
        pcm.samples.assign(2 * engine::AUDIO_SAMPLE_RATE, 7);
        return pcm;
    });
    EXPECT_DOUBLE_EQ(clip.Length(), 2.0);
    EXPECT_FALSE(clip.IsReady());
    bank.RenderLazyInBackground();
    EXPECT_EQ(clip.Pcm().samples.size(), size_t(2 * engine::AUDIO_SAMPLE_RATE));  // may race the thread
    bank.WaitForBackground();
    EXPECT_TRUE(clip.IsReady());
    EXPECT_EQ(renders.load(), 1);
}

TEST(SoundBankTest, SecondClipOfANameIsIgnoredAndPointersStay) {
    engine::SoundBank bank;
    engine::PcmBuffer a, b;
    a.samples.assign(100, 1);
    b.samples.assign(200, 2);
    const engine::AudioClip* first = &bank.Add("coin", a);
    test::LogCapture log;
    bank.Add("coin", b);
    EXPECT_TRUE(log.Contains("coin"));
    EXPECT_EQ(bank.Find("coin"), first);
    EXPECT_EQ(first->Pcm().samples.size(), 100u);
    EXPECT_EQ(bank.Get("nothing"), nullptr);
    EXPECT_TRUE(log.Contains("nothing"));
}

}  // namespace
