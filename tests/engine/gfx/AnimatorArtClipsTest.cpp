/*
 * Checks the clips made from the game's art against the art itself, then plays one through a real
 * animator. The first test compares names, frame counts, key frames and sprite pointers. The
 * second hangs an event on the key frame of the throw and expects it to reach a behaviour on the
 * same object by name.
 */
#include <gtest/gtest.h>

#include "engine/gfx/Animator.hpp"
#include "engine/gfx/SpriteRenderer.hpp"
#include "game/art/AnimationClips.hpp"
#include "tests/support/TestEngine.hpp"

namespace {

// The art is built once for the suite: it is the slow part.
const game::art::ArtLibrary& Art() {
    // Built at the first call and kept, so the sprite pointers compared in the tests all refer to
    // the same library.
    static const game::art::ArtLibrary art = game::art::BuildAtlas();
    return art;
}

TEST(AnimatorArtClipsTest, EveryAnimationBecomesAClipOfAtlasFrames) {
    engine::AnimationLibrary clips;
    game::art::AddAnimationClips(Art(), clips);
    // Equal sizes rule out extra clips; the loop below then finds every name.
    ASSERT_EQ(clips.Size(), Art().animations.size());
    for (const auto& [name, anim] : Art().animations) {
        const engine::AnimationClip* clip = clips.Find(name);
        ASSERT_NE(clip, nullptr) << name;
        EXPECT_EQ(clip->FrameCount(), int(anim.frames.size())) << name;
        EXPECT_EQ(clip->keyFrame, anim.keyFrame) << name;
        for (int i = 0; i < clip->FrameCount(); ++i) EXPECT_EQ(clip->frames[i], Art().FindSprite(anim.frames[i])) << name;
    }
}

class Thrower final : public engine::Behaviour {
public:
    ENGINE_CALLS()
    void TrowSpear() { ++throws; }
    int throws = 0;
};
const engine::CallTable& Thrower::Calls() {
    // The event finds its method through this string, so it must match the name given to
    // AddKeyFrameEvent letter for letter.
    static const auto table = engine::MakeCalls<Thrower>({{"TrowSpear", &Thrower::TrowSpear}});
    return table;
}

TEST(AnimatorArtClipsTest, KeyFrameEventOfTheHerosThrowCallsTheThrower) {
    engine::AnimationLibrary clips;
    game::art::AddAnimationClips(Art(), clips);
    engine::AnimationClip* throwClip = clips.FindMutable("hero/throw");
    ASSERT_NE(throwClip, nullptr);
    throwClip->AddKeyFrameEvent("TrowSpear");
    test::TestEngine t;
    auto& hero = t.Scene().CreateObject("Hero");
    auto& sr = hero.Add<engine::SpriteRenderer>();
    auto& anim = hero.Add<engine::Animator>();
    auto& thrower = hero.Add<Thrower>();
    anim.Edit().AddState("Throw", throwClip);
    // Runs 0.1 s past the end: the event must have fired once, and the last frame must still be
    // showing.
    t.RunSeconds(throwClip->Length() + 0.1);
    EXPECT_EQ(thrower.throws, 1);
    EXPECT_EQ(sr.sprite, throwClip->frames.back());
}

}  // namespace
