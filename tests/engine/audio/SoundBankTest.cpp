/*
 * Tests the bank that owns audio clips by name, above all clips whose samples are made later. A
 * lazy clip is added with its length and a render function, which may then be run by background
 * threads or by the first caller of Pcm. The tests start both at once and count the renders, then
 * call WaitForBackground before checking the totals.
 */
#include "engine/audio/SoundBank.hpp"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "tests/support/TestEngine.hpp"

namespace {

TEST(SoundBankTest, LazyClipKnowsItsLengthAndRendersOnceWhoeverAsksFirst) {
    // Atomic because the render may run on a background thread. Declared before the bank, so it
    // outlives the clips that refer to it.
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
    // Capturing starts after the first Add, so a line naming "coin" must come from the duplicate.
    test::LogCapture log;
    bank.Add("coin", b);
    EXPECT_TRUE(log.Contains("coin"));
    EXPECT_EQ(bank.Find("coin"), first);
    EXPECT_EQ(first->Pcm().samples.size(), 100u);
    EXPECT_EQ(bank.Get("nothing"), nullptr);
    EXPECT_TRUE(log.Contains("nothing"));
}

struct LoaderCase {
    const char* name;
    int threads;
    int clips;
};

class SoundBankLoaderTest : public testing::TestWithParam<LoaderCase> {};

TEST_P(SoundBankLoaderTest, EveryLazyClipIsRenderedOnceWhateverTheThreads) {
    const LoaderCase c = GetParam();
    // Sized once here: atomics cannot be copied or moved, so this vector must not grow.
    std::vector<std::atomic<int>> renders(static_cast<size_t>(c.clips));
    engine::SoundBank bank;
    std::vector<const engine::AudioClip*> clips;
    for (int i = 0; i < c.clips; ++i) {
        // i is captured by value because the render runs after the loop variable has gone.
        clips.push_back(&bank.AddLazy("music/" + std::to_string(i), 0.01, [&renders, i] {
            ++renders[static_cast<size_t>(i)];
            engine::PcmBuffer pcm;
            pcm.samples.assign(441, static_cast<std::int16_t>(i));
            return pcm;
        }));
    }
    EXPECT_EQ(bank.SampleBytes(), 0u);
    bank.RenderLazyInBackground(c.threads);
    EXPECT_EQ(clips[0]->Pcm().samples.size(), 441u);  // may race the threads
    bank.WaitForBackground();
    for (int i = 0; i < c.clips; ++i) {
        EXPECT_TRUE(clips[static_cast<size_t>(i)]->IsReady()) << i;
        EXPECT_EQ(renders[static_cast<size_t>(i)].load(), 1) << i;
    }
    // Each sample takes 2 bytes, so 5 clips of 441 samples make 4410 bytes.
    EXPECT_EQ(bank.SampleBytes(), size_t(c.clips) * 441 * 2);
}

// With 8 threads for 3 clips, some threads find nothing to do, and WaitForBackground must still
// return.
INSTANTIATE_TEST_SUITE_P(Threads, SoundBankLoaderTest,
                         testing::Values(LoaderCase{"OneThread", 1, 5}, LoaderCase{"TwoThreads", 2, 10},
                                         LoaderCase{"MoreThreadsThanClips", 8, 3}),
                         [](const testing::TestParamInfo<LoaderCase>& info) { return std::string(info.param.name); });

}  // namespace
