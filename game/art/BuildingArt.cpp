// The village's buildings and their props: walls (WallArt.cpp, StoneWallArt.cpp), construction and
// damage effects (EffectArt.cpp), ground shadows, the thrown weapons, a coin lying on the ground,
// the sign board and the health bar pieces.
#include <algorithm>
#include <cmath>
#include <string>

#include "game/art/ArtLibrary.hpp"
#include "game/art/BuildingKit.hpp"
#include "game/art/FlatKit.hpp"
#include "game/art/Figure.hpp"

namespace game::art {
namespace {

using engine::Image;
using engine::Rgba;
using namespace kit;

// A soft shadow on the ground: a solid core whose rim thins out through the dither.
Image Shadow(int w, int h) {
    Image img(w, h);
    const float cx = w * 0.5f, cy = h * 0.5f, rx = w * 0.5f, ry = h * 0.5f;
    const Rgba core = engine::WithAlpha(OUTLINE, 96);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const float u = (x + 0.5f - cx) / rx, v = (y + 0.5f - cy) / ry, d = std::sqrt(u * u + v * v);
            if (d >= 1) continue;
            const float edge = std::clamp((1 - d) / 0.35f, 0.0f, 1.0f);  // 0 at the rim, 1 inside
            if (engine::Dither(x, y, 0.15f + edge * 0.85f)) img.At(x, y) = core;
        }
    }
    return img;
}

// The kingdom's arrow: ash shaft, steel head, white fletching; level, tip to the right.
Image Arrow() {
    Image img(21, 7);
    for (int x = 3; x < 16; ++x) img.Set(x, 3, x < 9 ? WOOD.light : WOOD.mid);
    engine::PaintShaded(img, STEEL, [](Image& l, Rgba c) { engine::FillPolygon(l, {{15, 1.5f}, {20, 3.5f}, {15, 5.5f}}, c); });
    for (int x = 1; x < 6; ++x) {
        img.Set(x, 2 - (x < 3 ? 1 : 0), x < 3 ? CLOTH.light : CLOTH.mid);
        img.Set(x, 4 + (x < 3 ? 1 : 0), CLOTH.dark);
    }
    img.Set(2, 3, WOOD.dark);
    return Finish(img);
}

// A coin lying on the ground, seen from the side: a flat ellipse with its rim and glint.
Image CoinOnGround() {
    Image img(13, 7);
    engine::PaintShaded(img, GOLD, [](Image& l, Rgba c) { engine::FillEllipse(l, 6.5f, 3.5f, 5.5f, 2.5f, c); });
    for (int x = 3; x < 10; ++x) img.Set(x, 4, GOLD.dark);  // the rim's lower edge
    img.Set(4, 2, GOLD_SHINE);
    img.Set(5, 2, GOLD.light);
    return Finish(img);
}

// A board of three planks in a frame on two posts; calm in the middle, where two lines of text go.
Image SignBoard() {
    Image img(72, 30);
    const int base = img.Height() - 1;
    Stake(img, 8, 4, 1, base, 0, 110);
    Stake(img, 60, 4, 1, base, 0, 111);
    Bevel(img, 1, 3, 70, 19, WOOD, WOOD.dark);
    for (int i = 0; i < 3; ++i) {
        Bevel(img, 3, 5 + i * 5, 66, 5, WOOD);
        for (int x = 6 + i * 17; x < 66; x += 23) img.Set(x, 7 + i * 5, engine::Mix(WOOD.mid, WOOD.dark, 0.45f));
    }
    for (int x : {2, 69}) img.Set(x, 4, STEEL.light), img.Set(x, 20, STEEL.mid);
    img.Set(9, 2, FRESH_WOOD), img.Set(61, 2, FRESH_WOOD);
    return Finish(img);
}

// The health bar: a dark trough and the fill laid over it. Both are the same across every column
// so the game can stretch them in x to any length.
Image BarBack() {
    static const engine::GridPalette pal{{'k', Hex(0x1b1526, 230)}, {'d', Hex(0x3a1e28, 220)}};
    return engine::ImageFromGrid({"kkkkkkkkkkkkkkkk", "dddddddddddddddd", "dddddddddddddddd", "kkkkkkkkkkkkkkkk"}, pal,
                                 "hud/bar/back");
}

Image BarFill() {
    static const engine::GridPalette pal{{'l', Hex(0xff8a78)}, {'r', Hex(0xd83a44)}};
    return engine::ImageFromGrid({"................", "llllllllllllllll", "rrrrrrrrrrrrrrrr", "................"}, pal,
                                 "hud/bar/fill");
}

}  // namespace

void AddBuildingArt(ArtBuilder& out) {
    AddWallArt(out);
    AddEffectArt(out);
    // Shadows under buildings, growing with their level: 1, 1.6, 2.4 and 3.4 units wide.
    Centred(out, "shadow/small", Shadow(32, 7));
    Centred(out, "shadow/medium", Shadow(52, 9));
    Centred(out, "shadow/large", Shadow(76, 11));
    Centred(out, "shadow/xlarge", Shadow(108, 13));
    Centred(out, "weapon/spear", DrawSpear());
    Centred(out, "weapon/arrow", Arrow());
    out.Grounded("coin/drop", CoinOnGround());
    out.Grounded("sign/board", SignBoard());
    out.Sprite("hud/bar/back", BarBack(), 0, 2);  // pivot on the left: the fill shrinks towards it
    out.Sprite("hud/bar/fill", BarFill(), 0, 2);
}

}  // namespace game::art
