// The assets are made in two parts (what the first scene shows, then the rest while it runs): the
// parts together must be the whole library, and a lookup must find a picture whichever part holds it.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/art/ArtLibrary.hpp"
#include "game/scenes/Assets.hpp"

namespace {

using game::art::ArtLibrary;
using game::art::ArtPart;

// Both parts are built on their own and compared with a whole library built separately. No shared
// names, equal totals after the join and each name of the whole found again together prove that
// the two sets are the same; any one of these checks alone would let a lost or doubled picture
// through.
TEST(AssetPartsTest, TheTwoPartsHoldEveryPictureAndAnimationOfTheWholeLibraryOnce) {
    const ArtLibrary whole = game::art::BuildAtlas();
    ArtLibrary first = game::art::BuildArtPart(ArtPart::FirstScene);
    ArtLibrary rest = game::art::BuildArtPart(ArtPart::Rest);
    ASSERT_GT(first.atlas.Size(), 0u);
    ASSERT_GT(rest.atlas.Size(), 0u);
    for (const std::string& name : first.atlas.Names()) EXPECT_EQ(rest.FindSprite(name), nullptr) << name << " in both";
    // Taken before the join, because Append grows `first` in place. `rest` is given up by the move
    // and not read again, so the check for shared names has to stand above it.
    const std::size_t firstPages = first.atlas.Pages().size();
    first.Append(std::move(rest));
    ASSERT_EQ(first.atlas.Size(), whole.atlas.Size());
    EXPECT_GT(first.atlas.Pages().size(), firstPages);
    for (const std::string& name : whole.atlas.Names()) {
        const engine::SpriteFrame* a = whole.FindSprite(name);
        const engine::SpriteFrame* b = first.FindSprite(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_EQ(b->w, a->w) << name;
        EXPECT_EQ(b->h, a->h) << name;
        EXPECT_EQ(b->pivotX, a->pivotX) << name;
        EXPECT_EQ(b->pivotY, a->pivotY) << name;
        // The page number is not compared with the whole library's, only held to the joined range;
        // the picture itself is proved by its pixels below. A page still counted from the rest's
        // own page 0 could be in range and yet show the wrong pixels.
        ASSERT_LT(b->page, static_cast<int>(first.atlas.Pages().size())) << name;
        EXPECT_EQ(first.atlas.Extract(name).Pixels(), whole.atlas.Extract(name).Pixels()) << name;
    }
    ASSERT_EQ(first.animations.size(), whole.animations.size());
    for (const auto& [name, anim] : whole.animations) {
        const game::art::Animation* joined = first.FindAnimation(name);
        ASSERT_NE(joined, nullptr) << name;
        EXPECT_EQ(joined->frames, anim.frames) << name;
        EXPECT_EQ(joined->keyFrame, anim.keyFrame) << name;
    }
}

TEST(AssetPartsTest, TheFirstScenesPartHasTheFontAndTheButtonsSoundsAndTheRestJoinsBehindIt) {
    const game::GameAssets& first = game::FirstSceneAssets();
    EXPECT_TRUE(first.font.Complete());
    EXPECT_NE(first.sounds.Find("ui_click"), nullptr);
    EXPECT_NE(first.sounds.Find("music/menu"), nullptr);
    // Looked up before anything of the rest is asked for. The pointer is compared again after the
    // join, so moving this line down would no longer show that frames handed out early survive the
    // growth.
    const engine::SpriteFrame* panel = game::Sprite("hud/panel");
    ASSERT_NE(panel, nullptr);
    // A picture of the rest: found, waiting for it when it is not there yet.
    const engine::SpriteFrame* boss = game::Sprite("boss/golem/walk/0");
    ASSERT_NE(boss, nullptr);
    EXPECT_TRUE(game::AssetsComplete());
    EXPECT_TRUE(game::CompleteAssetsIfReady());
    const game::GameAssets& all = game::Assets();
    EXPECT_EQ(&all, &first) << "one set of assets, grown in place";
    EXPECT_EQ(game::Sprite("hud/panel"), panel) << "what the first part handed out stays valid";
    EXPECT_EQ(all.art.FindSprite("boss/golem/walk/0"), boss);
    EXPECT_LT(panel->page, boss->page) << "the rest's pages come after the first part's";
    EXPECT_NE(game::Sound("coin"), nullptr);
    const engine::AnimationClip* walk = game::Clip("boss/golem/walk");
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(walk->frames.front(), boss);
    EXPECT_NE(all.spriteTags.Get(game::TAG_COIN), nullptr);
}

}  // namespace
