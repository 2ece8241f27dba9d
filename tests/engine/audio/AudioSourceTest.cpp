/*
 * Checks sources and the music player against a silent mixer, in simulated time made of 0.02 s
 * frames. AudioRig joins an engine, a mixer and one source; a test plays something, runs frames,
 * then compares what the source reports with the voices the mixer holds. Clips are generated with
 * exact lengths, and the checks are timed to fall clearly before or after a clip's end.
 */
#include "engine/audio/AudioSource.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/audio/MusicPlayer.hpp"
#include "engine/audio/SoundBank.hpp"
#include "engine/backend/headless/SilentMixer.hpp"
#include "engine/core/Engine.hpp"
#include "engine/core/Settings.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

using engine::AudioClip;
using engine::AudioSource;

// The sample count alone sets the length, so 0.5 s is half of AUDIO_SAMPLE_RATE samples; their
// constant value plays no part in the checks.
engine::PcmBuffer Tone(double seconds) {
    engine::PcmBuffer pcm;
    pcm.samples.assign(static_cast<size_t>(seconds * engine::AUDIO_SAMPLE_RATE), 1000);
    return pcm;
}

// The mixer is declared first so that it outlives the engine, whose scene stops the sources as it goes.
struct AudioRig {
    // The body runs after the members are built, so the source already exists when the mixer is
    // provided.
    explicit AudioRig(bool withMixer = true) {
        if (withMixer) t.engine.Provide<engine::Mixer>(&mixer);
    }
    engine::SilentMixer mixer;
    test::TestEngine t;
    AudioSource& source = t.Scene().CreateObject("Speaker").Add<AudioSource>();
    // Sets the source's clip (looping or not) and plays it.
    void Play(const AudioClip& clip, bool loop = false) {
        source.clip = &clip;
        source.loop = loop;
        source.Play();
    }
    void Frames(double seconds) {
        // The added 0.5 rounds to the nearest frame: a quotient just short of a whole number would
        // otherwise lose one.
        for (int i = 0; i < int(seconds / 0.02 + 0.5); ++i) {
            t.engine.RunFrame(0.02);
            // Given unscaled time, so voices end in real time whatever the time scale is.
            mixer.Update(t.engine.GetTime().UnscaledTime());
        }
    }
};

struct PlayingCase {
    const char* name;
    bool withMixer;
    // Scales game time only. At 1.8, 0.4 s of frames is 0.72 s of game time, past the end of a 0.5
    // s clip that must still be playing.
    float timeScale;
    // Real seconds after Play; 0.4 and 0.6 lie five frames either side of the clip's end, so one
    // frame of rounding cannot change the result.
    double after;
    bool playing;
};

class AudioPlayingTest : public testing::TestWithParam<PlayingCase> {};

TEST_P(AudioPlayingTest, HalfSecondClipPlaysForHalfASecondOfRealTime) {
    const PlayingCase& c = GetParam();
    // Declared before the rig and so destroyed after it, because the source keeps a pointer to the
    // clip.
    AudioClip clip("beep", Tone(0.5));
    AudioRig rig(c.withMixer);
    rig.t.engine.GetTime().SetScale(c.timeScale);
    rig.Play(clip);
    rig.Frames(c.after);
    EXPECT_EQ(rig.source.IsPlaying(), c.playing);
    // Without a mixer there are no voices to count, and the source has to keep the time itself.
    if (c.withMixer) {
        EXPECT_EQ(rig.mixer.Voices().size(), c.playing ? 1u : 0u);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Timing, AudioPlayingTest,
    testing::Values(PlayingCase{"Before", true, 1, 0.4, true}, PlayingCase{"After", true, 1, 0.6, false},
                    PlayingCase{"PausedBefore", true, 0, 0.4, true}, PlayingCase{"PausedAfter", true, 0, 0.6, false},
                    PlayingCase{"FastForwardBefore", true, 1.8f, 0.4, true},
                    PlayingCase{"NoMixerBefore", false, 1, 0.4, true}, PlayingCase{"NoMixerAfter", false, 1, 0.6, false}),
    [](const auto& i) { return std::string{i.param.name}; });

TEST(AudioSourceTest, OneShotPlaysOverTheClipWithoutStoppingIt) {
    AudioClip music("loop", Tone(1.0)), shot("coin", Tone(0.2));
    AudioRig rig;
    rig.Play(music);
    rig.Frames(0.1);
    rig.source.PlayOneShot(&shot);
    // The same clip again: shots add up rather than replace each other, which makes three voices
    // with the music.
    rig.source.PlayOneShot(&shot);
    EXPECT_EQ(rig.mixer.Voices().size(), 3u);
    // The shots last 0.2 s and are over by now, while the 1.0 s clip is only 0.4 s in.
    rig.Frames(0.3);
    EXPECT_TRUE(rig.source.IsClipPlaying());
    ASSERT_EQ(rig.mixer.Voices().size(), 1u);
    EXPECT_EQ(rig.mixer.Voices()[0].clipName, "loop");
    // This makes 1.1 s in all. Despite its name the clip was played without looping, so it has
    // ended.
    rig.Frames(0.7);
    EXPECT_FALSE(rig.source.IsPlaying());
}

TEST(AudioSourceTest, OneShotAloneCountsAsPlaying) {
    AudioClip hurt("hurt", Tone(0.3));
    AudioRig rig;
    rig.source.PlayOneShot(&hurt);
    rig.Frames(0.2);
    EXPECT_TRUE(rig.source.IsPlaying());
    // IsPlaying counts one-shots too; IsClipPlaying speaks only for the clip started by Play.
    EXPECT_FALSE(rig.source.IsClipPlaying());
    rig.Frames(0.2);
    EXPECT_FALSE(rig.source.IsPlaying());
}

TEST(AudioSourceTest, LoopPlaysUntilStop) {
    AudioClip rain("rain", Tone(0.5));
    AudioRig rig;
    rig.Play(rain, true);
    rig.Frames(3.0);
    EXPECT_TRUE(rig.source.IsPlaying());
    // The tolerance is one 0.02 s frame and a little for rounding, so the position must have only
    // just wrapped.
    EXPECT_NEAR(rig.source.PlayTime(), 0.0, 0.021);  // six passes of 0.5 s
    rig.source.Stop();
    EXPECT_FALSE(rig.source.IsPlaying());
    EXPECT_TRUE(rig.mixer.Voices().empty());
}

TEST(AudioSourceTest, PlayRestartsTheClip) {
    AudioClip clip("built", Tone(0.5));
    AudioRig rig;
    rig.Play(clip);
    rig.Frames(0.3);
    rig.source.Play();
    EXPECT_EQ(rig.mixer.Voices().size(), 1u);  // the first play ended
    // 0.7 s after the first play, which would have ended by now, but only 0.4 s into the second.
    rig.Frames(0.4);
    EXPECT_TRUE(rig.source.IsPlaying());
    rig.Frames(0.2);
    EXPECT_FALSE(rig.source.IsPlaying());
}

TEST(AudioSourceTest, PitchShortensTheClip) {
    AudioClip clip("blip", Tone(0.5));
    AudioRig rig;
    // At double pitch the 0.5 s clip lasts 0.25 s, between the checks at 0.2 s and 0.3 s.
    rig.source.pitch = 2;
    rig.Play(clip);
    rig.Frames(0.2);
    EXPECT_TRUE(rig.source.IsPlaying());
    rig.Frames(0.1);
    EXPECT_FALSE(rig.source.IsPlaying());
}

TEST(AudioSourceTest, HidingTheObjectSilencesItsSource) {
    AudioClip clip("loop", Tone(0.5));
    AudioRig rig;
    rig.Play(clip, true);
    // The clip loops, so nothing but the hiding can end it, and no frame is run before the checks:
    // the silence must be immediate.
    rig.source.Object().SetActive(false);
    EXPECT_FALSE(rig.source.IsPlaying());
    EXPECT_TRUE(rig.mixer.Voices().empty());
}

TEST(AudioSourceTest, VolumeChangesReachThePlayingVoiceWithTheGroupVolume) {
    AudioClip track("track", Tone(2.0), engine::AudioGroup::Music);
    AudioRig rig;
    engine::Settings settings;
    settings.SetFloat(engine::MUSIC_VOLUME_KEY, 0.5f);
    rig.mixer.LoadVolumes(settings);
    rig.Play(track);
    rig.source.volume = 0.4f;
    // The new volume reaches the voice in a frame's update, so one frame has to pass.
    rig.Frames(0.02);
    ASSERT_EQ(rig.mixer.Voices().size(), 1u);
    // The voice carries the source's own 0.4, not 0.2: the group's 0.5 is not multiplied into its
    // params.
    EXPECT_FLOAT_EQ(rig.mixer.Voices()[0].params.volume, 0.4f);
    // Only the music key was set, so the other group stays at full volume.
    EXPECT_FLOAT_EQ(rig.mixer.GroupVolume(engine::AudioGroup::Effects), 1.0f);
}

TEST(MusicPlayerTest, SurvivingPlayerKeepsPlayingAcrossASceneChange) {
    engine::SoundBank bank;
    bank.Add("music/menu", Tone(1.0), engine::AudioGroup::Music);
    // Long enough to be still sounding at the last check, 2.5 s in, so its absence there means it
    // was stopped and did not run out.
    AudioClip sting("sting", Tone(5.0));
    AudioRig rig;
    rig.t.engine.Provide<engine::SoundBank>(&bank);
    rig.t.engine.Scenes().Register("Next", [](engine::Scene&) {});
    auto& player = rig.t.Scene().CreateObject("MenuAudio").Add<engine::MusicPlayer>();
    ASSERT_TRUE(player.PlayTrack("music/menu"));
    player.KeepAcrossScenes();
    // The source goes with the old scene, so rig.source must not be used after the change.
    rig.Play(sting);  // an ordinary object of the old scene
    rig.Frames(0.5);
    rig.t.engine.LoadScene("Next");
    rig.Frames(2.0);
    EXPECT_EQ(rig.t.Scene().Name(), "Next");
    // The track lasts 1.0 s and 2.5 s have passed, so the player must be looping it.
    EXPECT_TRUE(player.IsPlaying());
    ASSERT_EQ(rig.mixer.Voices().size(), 1u);  // the old scene's clip stopped with its object
    EXPECT_EQ(rig.mixer.Voices()[0].clipName, "music/menu");
    EXPECT_TRUE(player.PlayTrack("music/menu"));  // the same track again goes on
    // One start for the track and one for the sting; a third would mean that PlayTrack had
    // restarted the music.
    EXPECT_EQ(rig.mixer.StartedCount(), 2u);
}

TEST(MusicPlayerTest, FadeOutStopsAfterItsRealTimeEvenWhilePaused) {
    engine::SoundBank bank;
    const AudioClip& track = bank.Add("music/level0", Tone(1.0), engine::AudioGroup::Music);
    AudioRig rig;
    auto& player = rig.t.Scene().CreateObject("Music").Add<engine::MusicPlayer>();
    // Played by pointer rather than by name, so the bank need not be provided to the engine here.
    player.Play(&track);
    // Game time stands still from here, and a fade counted in it would never move.
    rig.t.engine.GetTime().SetScale(0);
    player.FadeOut(0.5);
    rig.Frames(0.3);
    EXPECT_TRUE(player.IsPlaying());
    // Three fifths of the fade is done at 0.3 s; the next check, at 0.6 s, is past its end.
    EXPECT_LT(player.source->volume, 0.5f);
    rig.Frames(0.3);
    EXPECT_FALSE(player.IsPlaying());
}

TEST(MusicPlayerTest, UnknownTrackIsLogged) {
    engine::SoundBank bank;
    AudioRig rig;
    rig.t.engine.Provide<engine::SoundBank>(&bank);
    auto& player = rig.t.Scene().CreateObject("Music").Add<engine::MusicPlayer>();
    // Created before the call so that it catches the message; the bank is empty, so no name can be
    // found.
    test::LogCapture log;
    EXPECT_FALSE(player.PlayTrack("music/nope"));
    EXPECT_TRUE(log.Contains("music/nope"));
}

// A source with nothing sounding leaves the after-update pass; playing again brings it back, and a
// volume set meanwhile is the one its new sounds play at and follow.
struct WakeCase {
    const char* name;
    bool oneShot;  // PlayOneShot rather than Play wakes it
};
class AudioSourceWakes : public testing::TestWithParam<WakeCase> {};

TEST_P(AudioSourceWakes, AfterIdlingFollowsTheVolumeAgain) {
    AudioClip beep("beep", Tone(0.1));
    AudioRig rig;
    rig.Play(beep);
    rig.Frames(0.06);
    // 0.06 s into a 0.1 s clip the source still has a voice to follow; by 0.16 s it has none and
    // sleeps.
    EXPECT_FALSE(rig.source.HookAsleep(engine::HOOK_AFTER_UPDATE));
    rig.Frames(0.1);
    EXPECT_TRUE(rig.source.HookAsleep(engine::HOOK_AFTER_UPDATE));
    rig.source.volume = 0.3f;  // nothing to reach while idle
    rig.Frames(0.1);
    if (GetParam().oneShot) rig.source.PlayOneShot(&beep);
    else rig.source.Play();
    // No frame has run since the wake, so both the hook and the 0.3 below must be set by the play
    // call itself.
    EXPECT_FALSE(rig.source.HookAsleep(engine::HOOK_AFTER_UPDATE));
    ASSERT_EQ(rig.mixer.Voices().size(), 1u);
    EXPECT_FLOAT_EQ(rig.mixer.Voices()[0].params.volume, 0.3f);
    // Changed while sounding: the voice can follow within one frame only if the source is back in
    // the pass.
    rig.source.volume = 0.7f;
    rig.Frames(0.02);
    ASSERT_EQ(rig.mixer.Voices().size(), 1u);
    EXPECT_FLOAT_EQ(rig.mixer.Voices()[0].params.volume, 0.7f);
    rig.Frames(0.2);
    EXPECT_TRUE(rig.source.HookAsleep(engine::HOOK_AFTER_UPDATE));
}

INSTANTIATE_TEST_SUITE_P(Wakes, AudioSourceWakes,
                         testing::Values(WakeCase{"ByPlay", false}, WakeCase{"ByOneShot", true}),
                         [](const auto& i) { return std::string{i.param.name}; });

TEST(AudioSourceTest, LoopingSourceNeverSleepsAndAnIdleOneIsRemovedCleanly) {
    AudioClip rain("rain", Tone(0.1));
    AudioRig rig;
    rig.Play(rain, true);
    // Ten passes of the clip, so a source that dozed off between loops would be caught.
    rig.Frames(1);
    EXPECT_FALSE(rig.source.HookAsleep(engine::HOOK_AFTER_UPDATE));
    // It has never played anything, and still has to leave the pass on its own.
    auto& idle = rig.t.Scene().CreateObject("Idle").Add<AudioSource>();
    rig.Frames(0.1);
    EXPECT_TRUE(idle.HookAsleep(engine::HOOK_AFTER_UPDATE));
    // Taken before the removal, since the reference itself cannot be used afterwards.
    const auto handle = idle.Object().HandleOf(idle);
    rig.t.Scene().Remove(idle.Object());
    rig.Frames(0.1);
    EXPECT_EQ(handle.Get(), nullptr);
    // The pass must still serve the remaining source after a sleeping one was removed.
    rig.source.volume = 0.5f;
    rig.Frames(0.1);
    ASSERT_EQ(rig.mixer.Voices().size(), 1u);
    EXPECT_FLOAT_EQ(rig.mixer.Voices()[0].params.volume, 0.5f);
}

}  // namespace
