// The intro's four illustrated panels, the story's setting in pictures: the village in its valley by
// day, fires on both ridges at night, the raiders' host at dusk, and the kingdom's answer at dawn.
// Each panel is a little wider than the view (the intro pans slowly across it), pivot in the middle.
#include <cmath>
#include <vector>

#include "game/art/ArtLibrary.hpp"
#include "game/art/FrontPainting.hpp"
#include "game/art/Palette.hpp"

namespace game::art {
namespace {

using engine::Image;
using engine::Rgba;
using namespace front;

constexpr int PANEL_W = VIEW_WIDTH + 48, PANEL_H = VIEW_HEIGHT;
constexpr int FLOOR = 206;

Image Landscape(const Daylight& light, std::uint32_t seed, bool stars) {
    Image img(PANEL_W, PANEL_H);
    PaintSky(img, light);
    if (stars) PaintStars(img, seed);
    PaintFarRange(img, 170, light, seed + 1);
    PaintValley(img, FLOOR, light, seed + 2);
    return img;
}

// Raiders along both ridges, a few with torches, facing the village.
void Host(Image& img, std::uint32_t seed, int perSide, float torches, bool banners, Rgba banner) {
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < perSide; ++i) {
            const float h = engine::Hash01(i, side, seed);
            const int x = side == 0 ? 14 + i * 11 + int(h * 6) : PANEL_W - 14 - i * 11 - int(h * 6);
            const int ground = ValleyGround(img, x, FLOOR, seed + 2);
            PaintRaider(img, x, ground, side == 0, h < torches, seed);
            if (banners && i % 4 == 2) PaintWarBanner(img, x + (side == 0 ? 4 : -4), ground, side == 0, banner);
        }
    }
}

Image QuietValley() {
    const Daylight light = Day();
    Image img = Landscape(light, 100, false);
    PaintOrb(img, 120, 54, 12, engine::Hex(0xfff2c4), engine::Hex(0xfff8e0));
    PaintVillage(img, PANEL_W / 2 - 80, PANEL_W / 2 + 80, FLOOR, light, 103);
    // Sheep on the fields and a small cloud of birds.
    for (int i = 0; i < 9; ++i) {
        const int x = 60 + int(engine::Hash01(i, 0, 104) * (PANEL_W - 120));
        const int y = FLOOR + 12 + int(engine::Hash01(i, 1, 104) * 40);
        if (std::abs(x - PANEL_W / 2) < 90 && y < FLOOR + 20) continue;
        engine::FillRect(img, x, y, 4, 2, CLOTH.light);
        img.Set(x + 4, y, OUTLINE_SOFT);
    }
    for (int i = 0; i < 4; ++i) {
        const int x = 300 + i * 9, y = 60 + (i % 2) * 5;
        img.Set(x, y, OUTLINE_SOFT), img.Set(x + 1, y + 1, OUTLINE_SOFT), img.Set(x + 2, y, OUTLINE_SOFT);
    }
    PaintVignette(img, 0.3f);
    return img;
}

Image FiresOnTheRidges() {
    const Daylight light = Night();
    Image img = Landscape(light, 200, true);
    PaintOrb(img, 380, 44, 7, engine::Hex(0xe8ecff), engine::Hex(0x8c96c0));
    PaintVillage(img, PANEL_W / 2 - 80, PANEL_W / 2 + 80, FLOOR, light, 203);
    // Camp fires along both ridges, the raiders gathered round them.
    for (int side = 0; side < 2; ++side)
        for (int i = 0; i < 4; ++i) {
            const int x = side == 0 ? 20 + i * 28 : PANEL_W - 20 - i * 28;
            const int ground = ValleyGround(img, x, FLOOR, 202);
            PaintGlow(img, x, ground - 3, 18, Rgba{255, 130, 50, 80});
            engine::FillEllipse(img, x + 0.5f, ground - 3.0f, 2.5f, 4, engine::Hex(0xff8a3a));
            engine::FillEllipse(img, x + 0.5f, ground - 2.0f, 1.2f, 2.5f, engine::Hex(0xffd27a));
        }
    Host(img, 204, 9, 0.5f, false, ENEMY_RED.mid);
    PaintVignette(img, 0.5f);
    return img;
}

Image TheHost() {
    const Daylight light = Dusk();
    Image img(PANEL_W, PANEL_H);
    PaintSky(img, light);
    PaintOrb(img, PANEL_W / 2, 150, 20, engine::Hex(0xffcf7a), engine::Hex(0xff9a5a));  // setting behind the range
    PaintFarRange(img, 176, light, 305);
    PaintValley(img, FLOOR, light, 302);
    PaintVillage(img, PANEL_W / 2 - 70, PANEL_W / 2 + 70, FLOOR, light, 303);
    Host(img, 304, 14, 0.3f, true, ENEMY_PURPLE.mid);
    // A warlord twice their size at the front of each side.
    for (int side = 0; side < 2; ++side) {
        const int x = side == 0 ? 176 : PANEL_W - 176;
        const int ground = ValleyGround(img, x, FLOOR, 302);
        const int dir = side == 0 ? 1 : -1;
        engine::FillRect(img, x - 3, ground - 20, 7, 14, OUTLINE);
        engine::FillRect(img, x - 2 + dir * 2, ground - 25, 5, 5, OUTLINE);
        engine::FillRect(img, x - 3, ground - 6, 2, 6, OUTLINE);
        engine::FillRect(img, x + 2, ground - 6, 2, 6, OUTLINE);
        img.Set(x - 3 + dir, ground - 26, STEEL.light), img.Set(x + 3 + dir, ground - 26, STEEL.light);  // horns
        img.Set(x + dir * 3, ground - 23, ENEMY_RED.light);
        engine::DrawLine(img, x + dir * 4, ground - 4, x + dir * 8, ground - 30, STEEL.dark);
        engine::FillRect(img, x + dir * 8 - 2, ground - 32, 4, 4, STEEL.mid);
    }
    PaintVignette(img, 0.45f);
    return img;
}

Image TheAnswer() {
    const Daylight light = Dawn();
    Image img = Landscape(light, 400, false);
    PaintOrb(img, 90, 140, 14, engine::Hex(0xfff0b0), engine::Hex(0xffd890));
    PaintVillage(img, PANEL_W / 2 - 90, PANEL_W / 2 + 90, FLOOR, light, 403);
    // A stone wall across the foreground, soldiers on it with spears and the kingdom's banners.
    constexpr int WALL_TOP = 230;  // the village stands on the fields behind it
    engine::FillRect(img, 0, WALL_TOP, PANEL_W, PANEL_H - WALL_TOP, STONE.mid);
    for (int x = 0; x < PANEL_W; x += 12) engine::FillRect(img, x, WALL_TOP - 8, 8, 8, STONE.mid);
    for (int y = WALL_TOP + 6; y < PANEL_H; y += 8)
        for (int x = ((y / 8) % 2) * 6; x < PANEL_W; x += 12) engine::FillRect(img, x, y, 11, 1, STONE.dark);
    engine::FillRect(img, 0, WALL_TOP, PANEL_W, 1, STONE.light);
    for (int i = 0; i < 7; ++i) {
        const int x = 40 + i * 72 + int(engine::Hash01(i, 0, 404) * 10);
        const int feet = WALL_TOP - 8;
        // A soldier: blue cloth, a steel helm, a spear upright.
        engine::FillRect(img, x - 3, feet - 14, 6, 10, BLUE.mid);
        engine::FillRect(img, x - 3, feet - 14, 2, 10, BLUE.light);
        engine::FillRect(img, x - 2, feet - 19, 5, 5, SKIN.mid);
        engine::FillRect(img, x - 3, feet - 21, 7, 3, STEEL.mid);
        engine::FillRect(img, x - 2, feet - 4, 2, 4, LEATHER.dark);
        engine::FillRect(img, x + 1, feet - 4, 2, 4, LEATHER.dark);
        engine::FillRect(img, x + 5, feet - 30, 1, 30, WOOD.light);
        img.Set(x + 5, feet - 31, STEEL.light), img.Set(x + 5, feet - 32, STEEL.light);
        if (i % 3 == 1) {
            engine::FillRect(img, x - 8, feet - 40, 1, 40, WOOD.dark);
            engine::FillRect(img, x - 7, feet - 40, 10, 7, BLUE.mid);
            engine::FillRect(img, x - 7, feet - 40, 10, 1, BLUE.light);
            img.Set(x - 3, feet - 37, GOLD.light), img.Set(x - 2, feet - 37, GOLD.light);
        }
    }
    PaintVignette(img, 0.3f);
    return img;
}

}  // namespace

void AddIntroArt(ArtBuilder& out) {
    const float px = PANEL_W / 2.0f, py = PANEL_H / 2.0f;
    out.Sprite("intro/panel/0", QuietValley(), px, py);
    out.Sprite("intro/panel/1", FiresOnTheRidges(), px, py);
    out.Sprite("intro/panel/2", TheHost(), px, py);
    out.Sprite("intro/panel/3", TheAnswer(), px, py);
}

}  // namespace game::art
