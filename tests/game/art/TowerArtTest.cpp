// A tower in the village is its body with, from level 3 on, its crowning storey drawn at the same
// place: together they must give back the whole tower, pixel for pixel, standing on the same foot.
#include <gtest/gtest.h>

#include <string>

#include "game/art/ArtLibrary.hpp"

namespace {

const game::art::ArtLibrary& Town() {
    static const game::art::ArtLibrary lib = [] {
        game::art::ArtBuilder builder(2048);
        game::art::AddTownArt(builder);
        return builder.Finish();
    }();
    return lib;
}

TEST(TowerArt, BodyAndStoreyMakeTheWholeTowerAtEveryLevel) {
    for (int lvl = 1; lvl <= 5; ++lvl) {
        const std::string name = "tower/" + std::to_string(lvl);
        const engine::SpriteFrame* whole = Town().FindSprite(name);
        const engine::SpriteFrame* body = Town().FindSprite(name + "/body");
        ASSERT_NE(whole, nullptr) << name;
        ASSERT_NE(body, nullptr) << name;
        const engine::Image w = Town().atlas.Extract(name);
        const engine::Image b = Town().atlas.Extract(name + "/body");
        EXPECT_FLOAT_EQ(body->pivotY, float(body->h)) << name << ": the body stands on the tower's foot";
        EXPECT_FLOAT_EQ(body->pivotX, whole->pivotX) << name;
        const int top = w.Height() - b.Height();  // rows above the body: the storey's
        engine::Image s;
        if (lvl >= 3) {
            const std::string storey = "tower/storey/" + std::to_string(lvl - 3);
            const engine::SpriteFrame* f = Town().FindSprite(storey);
            ASSERT_NE(f, nullptr) << storey;
            EXPECT_FLOAT_EQ(f->pivotY, float(whole->h)) << storey << ": pivoted at the foot, below itself";
            EXPECT_FLOAT_EQ(f->pivotX, whole->pivotX) << storey;
            s = Town().atlas.Extract(storey);
            ASSERT_EQ(s.Height(), top) << storey;
            EXPECT_GT(top, 10) << storey << " is no storey";
        } else {
            EXPECT_EQ(top, 0) << name << " has no storey of its own";
        }
        for (int y = 0; y < w.Height(); ++y)
            for (int x = 0; x < w.Width(); ++x) {
                const engine::Rgba part = y < top ? s.At(x, y) : b.At(x, y - top);
                ASSERT_EQ(part, w.At(x, y)) << name << " at " << x << "," << y;
            }
    }
}

}  // namespace
