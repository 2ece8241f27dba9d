// artdump: writes the generated atlas pages and preview scenes as PNG files, to look at the art.
// Usage: artdump <output folder>
#include <chrono>
#include <algorithm>
#include <cstdio>
#include <string>

#include "engine/core/Log.hpp"
#include "engine/gfx/PixelArt.hpp"
#include "engine/gfx/PngWriter.hpp"
#include "game/art/ArtLibrary.hpp"

namespace {

using engine::Image;
using game::art::ArtLibrary;

// Draws the named sprite with its pivot at (x, y) of the target.
void Put(Image& target, const ArtLibrary& art, const std::string& name, int x, int y) {
    const engine::SpriteFrame* f = art.FindSprite(name);
    // A missing sprite is logged and leaves the target untouched; the picture is still written,
    // and the exit status does not show it.
    if (!f) {
        engine::LogError("artdump: no sprite " + name);
        return;
    }
    const Image pixels = art.atlas.Extract(name);
    // Subtracting the pivot brings that point of the sprite, not its top left corner, to (x, y): a
    // pivot of (16, 30) put at (40, 214) places the corner at (24, 184). The casts drop any
    // fraction of the pivot.
    target.Over(pixels, x - static_cast<int>(f->pivotX), y - static_cast<int>(f->pivotY));
}

// Repeats a tileable layer across the target with its pivot line at y, shifted by `scroll` pixels.
void Tile(Image& target, const ArtLibrary& art, const std::string& name, int y, int scroll) {
    const engine::SpriteFrame* f = art.FindSprite(name);
    if (!f) return;
    // The start lies between -(w - 1) and 0, and adding w before the second remainder keeps that
    // true for a negative scroll. With w = 100, a scroll of 120 gives -120 % 100 = -20 and copies
    // at -20, 80, 180 and so on; a scroll of -30 starts at -70. The width must not be 0, as it is
    // both divisor and step.
    for (int x = -((scroll % f->w) + f->w) % f->w; x < target.Width(); x += f->w) Put(target, art, name, x, y);
}

Image Scene(const ArtLibrary& art, const std::string& season) {
    using namespace game::art;
    Image img(VIEW_WIDTH, VIEW_HEIGHT);
    const std::string p = "world/" + season + "/";
    const int ground = 214;
    // Later calls paint over earlier ones, so the order here is the depth: sky, clouds, mountains,
    // hills, trees, then ground.
    Tile(img, art, p + "sky", 0, 0);
    Put(img, art, p + "cloud/0", 70, 50);
    Put(img, art, p + "cloud/1", 260, 34);
    Put(img, art, p + "cloud/2", 420, 70);
    Tile(img, art, p + "mountains", ground - 40, 40);
    Tile(img, art, p + "hills", ground - 14, 120);
    Tile(img, art, p + "trees", ground + 2, 200);
    Tile(img, art, p + "ground", ground, 0);
    // The hero idling and walking, coins spinning on the ground.
    int x = 40;
    for (const char* anim : {"hero/idle", "hero/walk"}) {
        const Animation* a = art.FindAnimation(anim);
        if (!a) continue;
        // Takes every second frame, so 8 frames give 4 poses 34 pixels apart; x runs on from one
        // animation to the next.
        for (std::size_t i = 0; i < a->frames.size(); i += 2) {
            Put(img, art, a->frames[i], x, ground);
            x += 34;
        }
        x += 10;
    }
    if (const Animation* coins = art.FindAnimation("coin/spin"))
        for (std::size_t i = 0; i < coins->frames.size(); ++i)
            Put(img, art, coins->frames[i], 250 + 16 * static_cast<int>(i), ground - 7);
    Put(img, art, "hero/throw/2", 420, ground);
    Put(img, art, "hero/spear", 440, ground - 60);
    Put(img, art, "icon/coin", 20, 20);
    Put(img, art, "icon/heart", 20, 44);
    Put(img, art, "icon/spear", 20, 64);
    return img;
}

// Every frame of every animation, one animation a row, on a neutral backdrop.
Image Sheet(const ArtLibrary& art) {
    constexpr int CELL_W = 74, CELL_H = 62;
    std::size_t rows = 0, cols = 0;
    // The comma keeps both updates inside the loop, so cols ends as the frame count of the longest
    // animation.
    for (const auto& [name, anim] : art.animations) rows++, cols = std::max(cols, anim.frames.size());
    Image img(static_cast<int>(cols) * CELL_W, static_cast<int>(rows) * CELL_H, engine::Hex(0x8fa0a8));
    int row = 0;
    for (const auto& [name, anim] : art.animations) {
        for (std::size_t i = 0; i < anim.frames.size(); ++i) {
            const engine::SpriteFrame* f = art.FindSprite(anim.frames[i]);
            // The column comes from i, so a missing frame leaves its cell blank and the later
            // frames keep their places.
            if (!f) continue;
            // The pivot goes to the middle of the cell, 2 pixels above its bottom: frame 2 of row
            // 1 lands at x = 148 + 37 = 185, y = 62 + 60 = 122.
            const int x = static_cast<int>(i) * CELL_W + CELL_W / 2, y = row * CELL_H + CELL_H - 2;
            // Drawn before the sprite, which may cover it. The line is as wide as the frame and
            // centred on the pivot's column, so an off-centre pivot shows as art shifted against
            // it.
            engine::FillRect(img, x - f->w / 2, y, f->w, 1, engine::Hex(0x5a6870));
            Put(img, art, anim.frames[i], x, y);
        }
        ++row;
    }
    return img;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: artdump <output folder>\n");
        return 2;
    }
    const std::string dir = argv[1];
    const auto t0 = std::chrono::steady_clock::now();
    const ArtLibrary art = game::art::BuildAtlas();
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    std::printf("generated %zu sprites, %zu animations on %zu page(s) in %.1f ms\n", art.atlas.Size(),
                art.animations.size(), art.atlas.Pages().size(), ms);
    bool ok = true;
    // &= evaluates its right side even after a failure, so one unwritable picture does not keep
    // the others from being tried; the failure still makes the exit status 1.
    for (std::size_t i = 0; i < art.atlas.Pages().size(); ++i)
        ok &= engine::WritePng(dir + "/atlas" + std::to_string(i) + ".png", art.atlas.Pages()[i]);
    ok &= engine::WritePng(dir + "/preview.png", Scene(art, "summer").Scaled(3));
    ok &= engine::WritePng(dir + "/sheet.png", Sheet(art).Scaled(3));
    ok &= engine::WritePng(dir + "/preview_winter.png", Scene(art, "winter").Scaled(3));
    return ok ? 0 : 1;
}
