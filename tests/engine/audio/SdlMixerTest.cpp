/*
 * Exercises the SDL mixer both with an audio driver that cannot be opened and with SDL's dummy
 * driver. Each test sets the driver in the environment first, then builds its clips and last the
 * mixer, so the locals go away in reverse order: mixer, clips, environment. Time is passed in as
 * seconds to Play, Update and IsPlaying, so voices run out without real waiting. Tracks that
 * render late are held back by a promise, which lets a test look at the mixer before and after the
 * samples exist.
 */
#include "engine/backend/sdl/SdlMixer.hpp"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <string>
#include <thread>

#include "tests/support/TestEngine.hpp"

namespace {

engine::PcmBuffer Tone(double seconds) {
    engine::PcmBuffer pcm;
    pcm.samples.resize(static_cast<size_t>(seconds * engine::AUDIO_SAMPLE_RATE));
    // The sign flips every 50 samples, so a cycle takes 100 samples: 441 Hz at 44100 samples a
    // second.
    for (size_t i = 0; i < pcm.samples.size(); ++i) pcm.samples[i] = (i / 50) % 2 ? 3000 : -3000;
    return pcm;
}

// Chooses SDL's audio driver for one test and restores the environment after it.
class DriverScope {
public:
    explicit DriverScope(const char* driver) {
        // The value is copied before setenv runs, because setenv may invalidate the pointer from
        // getenv. m_had tells a variable that was unset from one that was set but empty.
        if (const char* old = std::getenv("SDL_AUDIODRIVER")) m_old = old, m_had = true;
        setenv("SDL_AUDIODRIVER", driver, 1);
    }
    ~DriverScope() {
        if (m_had)
            setenv("SDL_AUDIODRIVER", m_old.c_str(), 1);
        else
            unsetenv("SDL_AUDIODRIVER");
    }

private:
    std::string m_old;
    bool m_had = false;
};

int AudioLines(const test::LogCapture& log) {
    int n = 0;
    // rfind with position 0 can match only at the start of the line, so a line that merely
    // contains the prefix adds nothing.
    for (auto& l : log.lines) n += l.rfind("audio:", 0) == 0;
    return n;
}

TEST(SdlMixerTest, NoDeviceLogsOnceAndKeepsTheBookkeeping) {
    DriverScope driver("no-such-driver");
    // Capturing starts before the mixer is built, so a message logged by its constructor is
    // counted too.
    test::LogCapture log;
    engine::AudioClip clip("beep", Tone(0.5));
    engine::SdlMixer mixer;
    EXPECT_FALSE(mixer.HasDevice());
    const engine::VoiceId a = mixer.Play(clip, {}, 0.0);
    mixer.Play(clip, {1, 1, true}, 0.0);
    SDL_Event removed{};
    removed.type = SDL_AUDIODEVICEADDED;  // a retry that fails again is not reported again
    mixer.HandleEvent(removed);
    mixer.Update(0.4);
    EXPECT_TRUE(mixer.IsPlaying(a, 0.4));
    mixer.Update(0.6);
    EXPECT_FALSE(mixer.IsPlaying(a, 0.6));
    // The 0.5 s voice ended between the two updates; the looping one is kept even though nothing
    // can be heard.
    EXPECT_EQ(mixer.Voices().size(), 1u);
    EXPECT_EQ(AudioLines(log), 1);
}

TEST(SdlMixerTest, DummyDevicePlaysAndSurvivesLosingTheDevice) {
    DriverScope driver("dummy");
    engine::AudioClip clip("beep", Tone(0.5)), track("music", Tone(1.0), engine::AudioGroup::Music);
    engine::SdlMixer mixer;
    if (!mixer.HasDevice()) GTEST_SKIP() << "this SDL has no dummy audio driver";
    const engine::VoiceId shot = mixer.Play(clip, {0.5f, 1.5f, false}, 0.0);
    const engine::VoiceId music = mixer.Play(track, {1, 1, true}, 0.0);
    mixer.SetGroupVolume(engine::AudioGroup::Music, 0.25f);
    SDL_Event removed{};
    removed.type = SDL_AUDIODEVICEREMOVED;
    mixer.HandleEvent(removed);
    mixer.Update(0.1);
    EXPECT_TRUE(mixer.HasDevice());
    // The track lasts 1 s, so only its looping keeps it playing at 5 s.
    EXPECT_TRUE(mixer.IsPlaying(music, 5.0));
    EXPECT_TRUE(mixer.IsPlaying(shot, 0.3));
    mixer.Update(0.4);  // 0.5 s at pitch 1.5 is over by 0.34 s
    EXPECT_FALSE(mixer.IsPlaying(shot, 0.4));
    mixer.Stop(music);
    EXPECT_TRUE(mixer.Voices().empty());
}

// A lazy track whose rendering waits (up to two seconds) for the test to let it go.
struct HeldTrack {
    std::promise<void> go;
    // Built from go, so it has to be declared after it. The clip stays last because its render
    // function uses the members above it.
    std::shared_future<void> released = go.get_future().share();
    std::thread::id renderedOn;
    // The render function holds this, so the struct must stay where it was built. The time limit
    // lets the render finish even when a failed check means go is never set.
    engine::AudioClip clip{"music/menu", 1.0,
                           [this] {
                               renderedOn = std::this_thread::get_id();
                               released.wait_for(std::chrono::seconds(2));
                               return Tone(1.0);
                           },
                           engine::AudioGroup::Music};

    bool WaitReady() {
        // At most 1000 polls of 2 ms, about two seconds. It asks IsReady and not Pcm, since Pcm
        // would render the clip on the calling thread.
        for (int i = 0; i < 1000 && !clip.IsReady(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        return clip.IsReady();
    }
};

TEST(SdlMixerTest, ATrackNotYetRenderedIsRenderedAwayFromTheGameAndHeardOnceReady) {
    DriverScope driver("dummy");
    HeldTrack track;
    engine::SdlMixer mixer;
    if (!mixer.HasDevice()) GTEST_SKIP() << "this SDL has no dummy audio driver";
    const auto before = std::chrono::steady_clock::now();
    const engine::VoiceId music = mixer.Play(track.clip, {1, 1, true}, 0.0);
    // A render inside Play would block for the full two seconds, as go is still unset, so a limit
    // of one second tells the two apart.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(1));  // it did not wait for the render
    mixer.Update(0.1);
    EXPECT_TRUE(mixer.IsPlaying(music, 0.1));
    EXPECT_FALSE(mixer.IsAudible(music));
    track.go.set_value();
    // The render thread writes renderedOn, so it is read only after the clip reports that it is
    // ready.
    ASSERT_TRUE(track.WaitReady());
    EXPECT_NE(track.renderedOn, std::this_thread::get_id());
    mixer.Update(0.2);
    EXPECT_TRUE(mixer.IsAudible(music));
    EXPECT_TRUE(mixer.IsPlaying(music, 0.2));
    EXPECT_GT(mixer.ChunkBytes(), 0u);
}

TEST(SdlMixerTest, ATrackStoppedWhileItIsRenderedStaysSilent) {
    DriverScope driver("dummy");
    HeldTrack track;
    engine::SdlMixer mixer;
    if (!mixer.HasDevice()) GTEST_SKIP() << "this SDL has no dummy audio driver";
    const engine::VoiceId music = mixer.Play(track.clip, {1, 1, true}, 0.0);
    // Stopped before the render is let go, so the samples arrive when no voice wants them; the
    // later Update must not start them.
    mixer.Stop(music);
    track.go.set_value();
    ASSERT_TRUE(track.WaitReady());
    mixer.Update(0.2);
    EXPECT_FALSE(mixer.IsAudible(music));
    EXPECT_TRUE(mixer.Voices().empty());
    EXPECT_EQ(mixer.ChunkBytes(), 0u);
}

TEST(SdlMixerTest, ATrackGivesItsDeviceCopyBackWhenItStopsAndEffectsKeepTheirs) {
    DriverScope driver("dummy");
    engine::AudioClip shot("beep", Tone(0.5)), track("music", Tone(1.0), engine::AudioGroup::Music);
    engine::SdlMixer mixer;
    if (!mixer.HasDevice()) GTEST_SKIP() << "this SDL has no dummy audio driver";
    mixer.Play(shot, {}, 0.0);
    mixer.Update(0.6);  // the shot is over
    // The baseline: an effect's device copy stays after its voice has ended, so later sizes are
    // compared with this and not with zero.
    const std::size_t effects = mixer.ChunkBytes();
    EXPECT_GT(effects, 0u);
    const engine::VoiceId a = mixer.Play(track, {1, 1, true}, 1.0);
    const engine::VoiceId b = mixer.Play(track, {0.5f, 1, true}, 1.0);  // a fade-over: the same track twice
    EXPECT_GT(mixer.ChunkBytes(), effects);
    mixer.Stop(a);
    EXPECT_GT(mixer.ChunkBytes(), effects);  // still heard through b
    EXPECT_TRUE(mixer.IsAudible(b));
    mixer.Stop(b);
    EXPECT_EQ(mixer.ChunkBytes(), effects);
    // The device copy was given up when b stopped, so this Play has to make a new one.
    const engine::VoiceId again = mixer.Play(track, {1, 1, true}, 2.0);
    EXPECT_TRUE(mixer.IsAudible(again));
}

}  // namespace
