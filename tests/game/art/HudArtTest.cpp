/*
 * Checks the pictures of the on-screen display: icons, power buttons with their greyed versions,
 * touch buttons and the stretchable panel. Each test fetches pixels by name from one shared atlas
 * and counts or compares them, so the drawings may change as long as these properties hold. Sprite
 * frames supply the pivots, and Pixels() supplies the image itself.
 */
#include <gtest/gtest.h>

#include <string>

#include "game/art/ArtLibrary.hpp"

namespace {

using game::art::ArtLibrary;

const ArtLibrary& Library() {
    static const ArtLibrary lib = game::art::BuildAtlas();
    return lib;
}

engine::Image Pixels(const std::string& name) { return Library().atlas.Extract(name); }

const char* const ICONS[] = {"hud/coin",     "hud/heart",         "hud/crown",         "hud/spear",
                             "hud/villager", "hud/soldier",       "hud/archer",        "hud/wave",
                             "hud/skip",     "hud/fastforward/0", "hud/fastforward/1", "hud/power/arrowrain",
                             "hud/power/warrior", "hud/power/eagles", "hud/btn/left", "hud/btn/right",
                             "hud/btn/build", "hud/btn/train", "hud/btn/infantry", "hud/btn/archer",
                             "hud/btn/book", "hud/btn/pause"};

TEST(HudArtTest, EveryIconIsDrawnAroundAMiddlePivot) {
    for (const char* name : ICONS) {
        const engine::SpriteFrame* f = Library().FindSprite(name);
        ASSERT_NE(f, nullptr) << name;
        EXPECT_FLOAT_EQ(f->pivotX, f->w / 2.0f) << name;
        EXPECT_FLOAT_EQ(f->pivotY, f->h / 2.0f) << name;
        const engine::Image img = Pixels(name);
        int opaque = 0;
        for (const engine::Rgba& c : img.Pixels()) opaque += c.Opaque();
        // At least a fifth of the frame must be covered: a 20x20 icon needs more than 80 opaque
        // pixels, so an empty or nearly empty picture fails.
        EXPECT_GT(opaque, f->w * f->h / 5) << name;
    }
}

// How far a colour is from grey.
int Chroma(engine::Rgba c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}); }

TEST(HudArtTest, PowersThatAreNotReadyLookGreyedOut) {
    for (const char* power : {"hud/power/arrowrain", "hud/power/warrior", "hud/power/eagles"}) {
        const engine::Image ready = Pixels(power), off = Pixels(std::string(power) + "/off");
        // Equal dimensions are asserted first because the loop below reads both pixel lists with
        // one index.
        ASSERT_EQ(ready.Width(), off.Width()) << power;
        ASSERT_EQ(ready.Height(), off.Height()) << power;
        long readyChroma = 0, offChroma = 0, readyLight = 0, offLight = 0;
        for (std::size_t i = 0; i < ready.Pixels().size(); ++i) {
            const engine::Rgba a = ready.Pixels()[i], b = off.Pixels()[i];
            EXPECT_EQ(a.Opaque(), b.Opaque()) << power << ": same shape";
            readyChroma += Chroma(a), offChroma += Chroma(b);
            readyLight += a.r + a.g + a.b, offLight += b.r + b.g + b.b;
        }
        // The greyed picture must keep less than a quarter of the colour: if the ready one sums to
        // 4000, the other may reach 999. Sums over the whole picture let single pixels deviate.
        EXPECT_LT(offChroma * 4, readyChroma) << power;
        EXPECT_LT(offLight, readyLight) << power;
    }
}

TEST(HudArtTest, TouchButtonsLetTheGameShowThrough) {
    for (const char* name : {"hud/btn/left", "hud/btn/right", "hud/btn/build", "hud/btn/pause"}) {
        const engine::Image img = Pixels(name);
        int translucent = 0;
        // Counts partly transparent pixels only; clear ones around the button and solid ones of
        // its symbol add nothing.
        for (const engine::Rgba& c : img.Pixels()) translucent += c.a > 0 && c.a < 255;
        EXPECT_GT(translucent, img.Width() * img.Height() / 4) << name;
    }
}

// The panel is cut into a 3x3 grid of 8 pixel cells, 24 in all. Columns 8 to 15 must be identical
// to each other, and so must rows 8 to 15, since those are the parts that get stretched.
TEST(HudArtTest, ThePanelNineSlices) {
    const engine::SpriteFrame* f = Library().FindSprite("hud/panel");
    ASSERT_NE(f, nullptr);
    const engine::Image img = Pixels("hud/panel");
    ASSERT_EQ(img.Width(), 24);
    ASSERT_EQ(img.Height(), 24);
    EXPECT_FALSE(img.At(0, 0).Opaque()) << "rounded corner";
    // Together with the next check this asks for a pixel that Opaque() accepts although its alpha
    // is below 255.
    EXPECT_TRUE(img.At(12, 12).Opaque());
    EXPECT_LT(img.At(12, 12).a, 255) << "translucent";
    // The edges and the middle repeat along the stretched direction, so scaling them stays clean.
    for (int y = 0; y < 24; ++y)
        for (int x = 9; x < 16; ++x) EXPECT_EQ(img.At(x, y), img.At(8, y)) << x << "," << y;
    for (int x = 0; x < 24; ++x)
        for (int y = 9; y < 16; ++y) EXPECT_EQ(img.At(x, y), img.At(x, 8)) << x << "," << y;
}

}  // namespace
