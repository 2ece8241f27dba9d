// The things only the story's pictures show: the fallen giant's sword, raider banners, camp fires
// near and far, the moon and the sun, the hunter's broken bow, the warlock's tower on its crag, the
// necromancer's graves, a wood pile, the golem's shards, the feast's table and bunting, and spring
// flowers. The people, bosses, buildings and landscapes of the pictures are the game's own. All
// grounded (pivot under the middle of the foot) except the moon and the sun (centred).
#include <cmath>
#include <string>
#include <vector>

#include "game/art/ArtLibrary.hpp"
#include "game/art/FlatKit.hpp"
#include "game/art/Palette.hpp"

namespace game::art {
namespace {

using engine::Image;
using engine::Rgba;
using engine::Vec2;

// A soft round light: dithered rings of `c`, densest in the middle.
void Glow(Image& img, float cx, float cy, float r, Rgba c, float strength) {
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            const float dx = x + 0.5f - cx, dy = (y + 0.5f - cy) * 1.15f;
            const float d = std::sqrt(dx * dx + dy * dy) / r;
            if (d >= 1) continue;
            const float t = (1 - d) * strength;
            if (!engine::Dither(x, y, t)) continue;
            if (!img.At(x, y).Opaque()) img.At(x, y) = engine::WithAlpha(c, std::uint8_t(70 + 110 * (1 - d)));
        }
}

constexpr Ramp FLAME{Hex(0xc8401c), Hex(0xf08a24), Hex(0xffd54a)};
constexpr Rgba FLAME_CORE = Hex(0xfff3b0);
constexpr Ramp RAIDER_CLOTH = ENEMY_RED;
constexpr Ramp CRAG{Hex(0x1c1828), Hex(0x2c2640), Hex(0x423a5c)};
constexpr Rgba VIOLET_LIGHT = Hex(0xd6a2ff);
constexpr Rgba GRAVE_GLOW = Hex(0x9dff8a);
constexpr Ramp MOON{Hex(0xaeb4cc), Hex(0xdfe3f0), Hex(0xfbfcff)};
constexpr Ramp SUN{Hex(0xe29a2e), Hex(0xf8cf52), Hex(0xfff2a6)};

// The giant's great sword, driven into the ground to the hilt's last third.
Image Sword() {
    Image img(18, 54);
    Part(img, STEEL, [](Image& l, Rgba c) { engine::FillPolygon(l, {{7, 16}, {11, 16}, {11, 54}, {7, 54}}, c); });
    engine::DrawLine(img, 9, 17, 9, 53, STEEL.light);
    Part(img, GOLD, [](Image& l, Rgba c) { engine::FillRect(l, 1, 13, 16, 3, c); });
    Part(img, LEATHER, [](Image& l, Rgba c) { engine::FillRect(l, 7, 4, 4, 9, c); });
    Part(img, GOLD, [](Image& l, Rgba c) { engine::FillEllipse(l, 9, 3, 2.6f, 2.4f, c); });
    return Outlined(img);
}

// A raider banner on its pole: dark red cloth with a pale skull mark and a torn hem.
Image RaiderBanner() {
    Image img(28, 72);
    Part(img, WOOD, [](Image& l, Rgba c) { engine::FillRect(l, 4, 3, 3, 68, c); });
    Part(img, RAIDER_CLOTH, [](Image& l, Rgba c) {
        engine::FillPolygon(l, {{7, 6}, {25, 6}, {25, 34}, {22, 30}, {19, 36}, {15, 31}, {11, 37}, {7, 32}}, c);
    });
    // The mark: a skull with two dark eyes.
    engine::FillEllipse(img, 16, 16, 4, 3.6f, CLOTH.mid);
    engine::FillRect(img, 14, 19, 5, 3, CLOTH.mid);
    img.Set(14, 16, OUTLINE);
    img.Set(17, 16, OUTLINE);
    Part(img, STEEL, [](Image& l, Rgba c) { engine::FillPolygon(l, {{3, 3}, {5.5f, 0}, {8, 3}}, c); });
    return Outlined(img);
}

// The same banner fallen in the mud: the pole lying, the cloth heaped.
Image TornBanner() {
    Image img(64, 18);
    Part(img, WOOD, [](Image& l, Rgba c) { engine::FillCapsule(l, {3, 14}, {60, 11}, 2.6f, c); });
    Part(img, RAIDER_CLOTH, [](Image& l, Rgba c) {
        engine::FillPolygon(l, {{36, 11}, {56, 10}, {60, 16}, {52, 14}, {47, 17}, {41, 14}, {35, 17}}, c);
    });
    engine::FillEllipse(img, 47, 13, 2.4f, 1.6f, CLOTH.mid);
    return Outlined(img);
}

// Crossed logs with a flame of three tongues; frame `f` of four moves the tongues and the sparks.
Image Campfire(int f) {
    Image img(48, 42);
    Part(img, WOOD, [](Image& l, Rgba c) {
        engine::FillCapsule(l, {13, 39}, {33, 34}, 4, c);
        engine::FillCapsule(l, {15, 34}, {35, 39}, 4, c);
    });
    static const float sway[4] = {0, 1.2f, -0.6f, 0.8f};
    static const float lift[4] = {0, 2, 1, 3};
    const float s = sway[f], h = lift[f];
    Part(img, FLAME, [&](Image& l, Rgba c) {
        engine::FillPolygon(l, {{16, 36}, {19 + s, 22 - h * 0.5f}, {22, 30}, {24 + s, 14 - h}, {27, 29},
                                {30 - s, 21 - h * 0.3f}, {32, 36}}, c);
    });
    engine::FillPolygon(img, {{20, 36}, {23 + s * 0.5f, 27 - h * 0.4f}, {24, 31}, {26 - s * 0.5f, 26}, {28, 36}}, FLAME_CORE);
    Image out = Outlined(img);
    Glow(out, 24, 30, 22, FLAME.light, 0.55f);
    // Sparks rising, a different pair each frame.
    static const int sparks[4][4] = {{18, 10, 30, 6}, {21, 5, 33, 12}, {15, 8, 27, 3}, {25, 9, 19, 2}};
    out.Set(sparks[f][0], sparks[f][1], FLAME.light);
    out.Set(sparks[f][2], sparks[f][3], FLAME_CORE);
    return out;
}

// A fire on a far hill: a point of flame in its glow.
Image FarFire(int f) {
    Image img(12, 11);
    Glow(img, 6, 7, 6, FLAME.mid, 0.6f);
    const int h = f == 1 ? 4 : 3;
    engine::FillRect(img, 5, 10 - h, 2, h, FLAME.light);
    img.Set(5 + (f == 2), 9 - h, FLAME_CORE);
    engine::FillRect(img, 4, 10, 4, 1, FLAME.dark);
    return img;
}

Image Moon() {
    Image img(48, 48);
    Part(img, MOON, [](Image& l, Rgba c) { engine::FillEllipse(l, 24, 24, 14, 14, c); });
    engine::FillEllipse(img, 19, 21, 3, 2.5f, MOON.dark);
    engine::FillEllipse(img, 28, 29, 2.2f, 2, MOON.dark);
    engine::FillEllipse(img, 27, 18, 1.5f, 1.4f, MOON.dark);
    Glow(img, 24, 24, 23, Hex(0xc8d4ff), 0.5f);
    return img;
}

Image Sun() {
    Image img(48, 48);
    for (int i = 0; i < 12; ++i) {
        const float a = float(i) * 3.14159265f / 6;
        engine::DrawLine(img, int(24 + 16 * std::cos(a)), int(24 + 16 * std::sin(a)), int(24 + 22 * std::cos(a)),
                         int(24 + 22 * std::sin(a)), SUN.light);
    }
    Part(img, SUN, [](Image& l, Rgba c) { engine::FillEllipse(l, 24, 24, 12, 12, c); });
    Glow(img, 24, 24, 18, SUN.light, 0.45f);
    return img;
}

// The hunter's long bow, snapped in two, its string slack between the halves.
Image BrokenBow() {
    Image img(58, 16);
    Part(img, WOOD, [](Image& l, Rgba c) {
        engine::FillCapsule(l, {3, 13}, {14, 9}, 2.4f, c);
        engine::FillCapsule(l, {14, 9}, {26, 11}, 2.4f, c);
        engine::FillCapsule(l, {32, 12}, {44, 8}, 2.4f, c);
        engine::FillCapsule(l, {44, 8}, {55, 12}, 2.4f, c);
    });
    engine::DrawLine(img, 4, 13, 18, 14, CLOTH.dark);
    engine::DrawLine(img, 18, 14, 40, 14, CLOTH.dark);
    engine::DrawLine(img, 40, 14, 54, 12, CLOTH.dark);
    Part(img, ENEMY_GREEN, [](Image& l, Rgba c) { engine::FillRect(l, 12, 7, 4, 3, c); });
    return Outlined(img);
}

// The warlock's tower on a black crag, its windows lit violet.
Image DarkTower() {
    Image img(78, 100);
    Part(img, CRAG, [](Image& l, Rgba c) {
        engine::FillPolygon(l, {{2, 99}, {14, 72}, {24, 66}, {30, 52}, {48, 52}, {56, 64}, {66, 70}, {76, 99}}, c);
    });
    Part(img, ENEMY_PURPLE, [](Image& l, Rgba c) {
        engine::FillRect(l, 32, 18, 14, 36, c);
        engine::FillPolygon(l, {{29, 20}, {39, 2}, {49, 20}}, c);
        engine::FillRect(l, 29, 18, 20, 3, c);
    });
    Image out = Outlined(img);
    for (const int y : {26, 36, 46}) engine::FillRect(out, 38, y, 2, 4, VIOLET_LIGHT);
    out.Set(39, 4, VIOLET_LIGHT);
    Glow(out, 39, 20, 34, Hex(0x9a5ad8), 0.42f);
    return out;
}

// Three grave mounds with a cross and two stones, a green glow seeping out of the earth.
Image Graves() {
    Image img(96, 36);
    Part(img, LEATHER, [](Image& l, Rgba c) {
        engine::FillEllipse(l, 16, 35, 13, 5, c);
        engine::FillEllipse(l, 48, 35, 14, 6, c);
        engine::FillEllipse(l, 80, 35, 12, 5, c);
    });
    Part(img, WOOD, [](Image& l, Rgba c) {
        engine::FillRect(l, 15, 14, 3, 19, c);
        engine::FillRect(l, 10, 18, 13, 3, c);
    });
    Part(img, STONE, [](Image& l, Rgba c) {
        engine::FillRect(l, 42, 14, 12, 17, c);
        engine::FillEllipse(l, 48, 14, 6, 5, c);
        engine::FillPolygon(l, {{75, 33}, {76, 19}, {85, 17}, {86, 33}}, c);
    });
    engine::DrawLine(img, 45, 19, 51, 19, STONE.dark);
    engine::DrawLine(img, 45, 22, 50, 22, STONE.dark);
    Image out = Outlined(img);
    Glow(out, 30, 33, 22, GRAVE_GLOW, 0.35f);
    Glow(out, 66, 33, 22, GRAVE_GLOW, 0.35f);
    for (const auto& p : std::vector<Vec2>{{28, 24}, {34, 17}, {63, 21}, {69, 12}, {58, 27}})
        out.Set(int(p.x), int(p.y), GRAVE_GLOW);
    return out;
}

Image Logs() {
    Image img(48, 24);
    const Vec2 ends[] = {{8, 19}, {18, 19}, {28, 19}, {38, 19}, {13, 11}, {23, 11}, {33, 11}, {18, 4.5f}, {28, 4.5f}};
    for (const Vec2& e : ends) {
        Part(img, WOOD, [&](Image& l, Rgba c) { engine::FillEllipse(l, e.x, e.y, 4.6f, 4.2f, c); });
        engine::FillEllipse(img, e.x, e.y, 2.2f, 2, WOOD.light);
        img.Set(int(e.x), int(e.y), WOOD.dark);
    }
    return Outlined(img);
}

// Pieces of the golem: dark stone with the last of its glow in the cracks.
Image Shards() {
    Image img(44, 16);
    Part(img, STONE, [](Image& l, Rgba c) {
        engine::FillPolygon(l, {{2, 15}, {6, 7}, {14, 5}, {17, 15}}, c);
        engine::FillPolygon(l, {{19, 15}, {24, 9}, {31, 10}, {30, 15}}, c);
        engine::FillPolygon(l, {{32, 15}, {36, 11}, {42, 13}, {42, 15}}, c);
    });
    Image out = Outlined(img);
    engine::DrawLine(out, 8, 9, 12, 13, Hex(0x7fb0d8));
    engine::DrawLine(out, 25, 11, 27, 14, Hex(0x7fb0d8));
    return out;
}

// The feast's table: planks on trestles under a white cloth, bread, a roast and two cups.
Image Table() {
    Image img(68, 30);
    Part(img, WOOD, [](Image& l, Rgba c) {
        engine::FillRect(l, 8, 18, 3, 11, c);
        engine::FillRect(l, 57, 18, 3, 11, c);
    });
    Part(img, CLOTH, [](Image& l, Rgba c) { engine::FillRect(l, 2, 14, 64, 6, c); });
    Part(img, HAIR, [](Image& l, Rgba c) { engine::FillEllipse(l, 20, 12, 7, 3.5f, c); });   // the roast
    Part(img, GOLD, [](Image& l, Rgba c) { engine::FillEllipse(l, 37, 12, 5, 3, c); });      // the bread
    Part(img, GOLD, [](Image& l, Rgba c) {
        engine::FillRect(l, 48, 8, 3, 6, c);
        engine::FillRect(l, 55, 9, 3, 5, c);
    });
    Part(img, ENEMY_RED, [](Image& l, Rgba c) { engine::FillEllipse(l, 29, 13, 2.4f, 2, c); });  // apples
    return Outlined(img);
}

// Pennants on a rope between two poles, over the whole width of a picture.
Image Bunting() {
    constexpr int W = 448, H = 144;
    Image img(W, H);
    Part(img, WOOD, [](Image& l, Rgba c) {
        engine::FillRect(l, 3, 10, 4, H - 10, c);
        engine::FillRect(l, W - 7, 10, 4, H - 10, c);
    });
    const Ramp colours[] = {BLUE, GOLD, CLOTH, ENEMY_RED};
    for (int i = 0; i < 22; ++i) {
        const float x = 12 + float(i) * 19.6f;
        const float t = (x - 5) / float(W - 10);
        const float sag = 12 + 30 * 4 * t * (1 - t);
        const Ramp& r = colours[i % 4];
        Part(img, r, [&](Image& l, Rgba c) { engine::FillPolygon(l, {{x - 6, sag}, {x + 6, sag}, {x, sag + 13}}, c); });
    }
    for (int x = 5; x < W - 5; ++x) {
        const float t = float(x - 5) / float(W - 10);
        img.Set(x, int(11 + 30 * 4 * t * (1 - t)), LEATHER.dark);
    }
    return Outlined(img);
}

Image Flowers() {
    Image img(40, 12);
    for (int i = 0; i < 9; ++i) {
        const int x = 3 + i * 4 + (i % 3);
        const int h = 4 + (i * 5) % 5;
        engine::DrawLine(img, x, 11, x, 11 - h, Hex(0x4f8a3a));
        const Rgba petal = i % 3 == 0 ? Hex(0xf0e0f8) : i % 3 == 1 ? Hex(0xf8d040) : Hex(0xe86a8a);
        img.Set(x, 10 - h, petal);
        img.Set(x - 1, 11 - h, petal);
        img.Set(x + 1, 11 - h, petal);
        img.Set(x, 11 - h, Hex(0xfff5c0));
    }
    return img;
}

}  // namespace

void AddStoryArt(ArtBuilder& out) {
    out.Grounded("story/sword", Sword());
    out.Grounded("story/banner/raider", RaiderBanner());
    out.Grounded("story/banner/torn", TornBanner());
    std::vector<Image> fire, far;
    for (int f = 0; f < 4; ++f) fire.push_back(Campfire(f));
    for (int f = 0; f < 3; ++f) far.push_back(FarFire(f));
    out.Frames("story/campfire", std::move(fire), 24, 42, 8, true);
    out.Frames("story/fire/far", std::move(far), 6, 11, 5, true);
    out.Sprite("story/moon", Moon(), 24, 24);
    out.Sprite("story/sun", Sun(), 24, 24);
    out.Grounded("story/bow", BrokenBow());
    out.Grounded("story/darktower", DarkTower());
    out.Grounded("story/graves", Graves());
    out.Grounded("story/logs", Logs());
    out.Grounded("story/shards", Shards());
    out.Grounded("story/table", Table());
    out.Grounded("story/bunting", Bunting());
    out.Grounded("story/flowers", Flowers());
}

}  // namespace game::art
