// The book of the tutorials and the encyclopedia: a parchment page in a leather binding (to
// nine-slice), the five tabs in their colours with a normal and a selected look, the tabs'
// pictograms, and the small pictures the pages point with (a key cap, the pad, arrows).
#include <cmath>
#include <string>

#include "game/art/ArtLibrary.hpp"
#include "game/art/FlatKit.hpp"
#include "game/art/Palette.hpp"

namespace game::art {
namespace {

using engine::Image;
using engine::Ramp;
using engine::Rgba;

constexpr Ramp PARCHMENT{engine::Hex(0xc9a874), engine::Hex(0xe8d3a4), engine::Hex(0xf6ead0)};

// A page to nine-slice: 36 px square, 12-px corners. Leather round the edge (light on the upper
// left), a gold thread, then parchment that darkens a little towards its rim.
Image Page() {
    constexpr int S = 36;
    constexpr float R = 10;
    Image img(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float cx = std::clamp(px, R, S - R), cy = std::clamp(py, R, S - R);
            const float dx = px - cx, dy = py - cy;
            const float depth = R - std::hypot(dx, dy);
            if (depth <= 0.3f) continue;
            Rgba c;
            if (depth < 1.3f) c = OUTLINE;
            else if (depth < 2.3f) c = dx + dy < 0 ? LEATHER.light : (dx + dy > 0 ? LEATHER.dark : LEATHER.mid);
            else if (depth < 4.3f) c = LEATHER.mid;
            else if (depth < 5.3f) c = GOLD.mid;
            else if (depth < 6.3f) c = LEATHER.dark;
            else if (depth < 7.3f) c = PARCHMENT.dark;
            else if (depth < 9.0f) c = engine::Dither(x, y, 0.5f) ? PARCHMENT.mid : PARCHMENT.dark;
            else c = PARCHMENT.mid;
            img.At(x, y) = c;
        }
    return img;
}

// A tab: a rounded top, flat bottom, 30 x 16 (8-px slices), in the tab's own colour; the selected
// look is lighter with a gold rim, as a bookmark pulled up.
Image Tab(const Ramp& cloth, bool selected) {
    constexpr int W = 30, H = 16;
    Image img(W, H);
    const Ramp c = selected ? Ramp{cloth.mid, cloth.light, engine::Lighten(cloth.light, 0.35f)} : cloth;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float cx = std::clamp(px, 6.0f, W - 6.0f), cy = std::max(py, 6.0f);
            const float depth = 6 - std::hypot(px - cx, py - cy);
            if (depth <= 0.3f) continue;
            Rgba col = c.mid;
            if (depth < 1.3f) col = OUTLINE;
            else if (depth < 2.3f) col = selected ? GOLD.light : (px < W / 2.0f ? c.light : c.dark);
            if (y >= H - 2 && depth >= 1.3f) col = selected ? c.mid : c.dark;  // where it meets the page
            img.At(x, y) = col;
        }
    return img;
}

// Pictograms, 14 px: a helmet (soldiers), a house (buildings), a shield (defence), a book (info),
// a pad (controls).
Image Helmet() {
    static const engine::GridPalette pal{{'k', OUTLINE}, {'l', STEEL.light}, {'m', STEEL.mid}, {'d', STEEL.dark},
                                         {'r', ENEMY_RED.mid}, {'g', GOLD.mid}};
    return engine::ImageFromGrid({"......kk......", ".....krrk.....", "....kkrrkk....", "...klllmmdk...",
                                  "..kllmmmmddk..", "..klmmmmmmdk..", ".kllmmmmmmddk.", ".kgggggggggdk.",
                                  ".klmkkkkkkmdk.", ".klmk....kmdk.", ".klmk....kmdk.", ".kddk....kddk.",
                                  "..kk......kk.."},
                                 pal, "book helmet");
}
Image House() {
    static const engine::GridPalette pal{{'k', OUTLINE}, {'r', ENEMY_RED.mid}, {'R', ENEMY_RED.light},
                                         {'w', CLOTH.light}, {'c', CLOTH.mid}, {'b', WOOD.mid}, {'y', GOLD.light}};
    return engine::ImageFromGrid({"......kk......", ".....kRRk.....", "....kRRrrk....", "...kRRrrrrk...",
                                  "..kRRrrrrrrk..", ".kRrrrrrrrrrk.", "kkkkkkkkkkkkkk", ".kwwwwwwwwwck.",
                                  ".kwyykwwkbbck.", ".kwyykwwkbbck.", ".kwwwwwwkbbck.", ".kccccccckbbk.",
                                  ".kkkkkkkkkkkk."},
                                 pal, "book house");
}
Image Shield() {
    static const engine::GridPalette pal{{'k', OUTLINE}, {'l', BLUE.light}, {'m', BLUE.mid}, {'d', BLUE.dark},
                                         {'g', GOLD.light}, {'G', GOLD.mid}};
    return engine::ImageFromGrid({"kkkkkkkkkkkkk", "kggggggggggGk", "kglllgggmmmGk", "kglllgggmmmGk",
                                  "kglllgggmmmGk", "kggggggggggGk", "kgmmmgggdddGk", ".kgmmgggddGk.",
                                  ".kgmmgggddGk.", "..kgmgggdGk..", "...kggggGk...", "....kgGGk....",
                                  ".....kkk....."},
                                 pal, "book shield");
}
Image Book() {
    static const engine::GridPalette pal{{'k', OUTLINE}, {'p', PARCHMENT.light}, {'m', PARCHMENT.mid},
                                         {'b', BLUE.mid}, {'B', BLUE.dark}, {'g', GOLD.mid}};
    return engine::ImageFromGrid({".kkkkk..kkkkk.", "kbbbbbkkbbbbbk", "kbpppmkkpppmbk", "kbpkkmkkkkpmbk",
                                  "kbpppmkkpppmbk", "kbpkkmkkpkkmbk", "kbpppmkkpppmbk", "kbpkkmkkpkkmbk",
                                  "kbpppmkkpppmbk", "kBBBBgkkgBBBBk", ".kkkkkkkkkkkk."},
                                 pal, "book book");
}
Image Pad() {
    static const engine::GridPalette pal{{'k', OUTLINE}, {'l', STONE.light}, {'m', STONE.mid}, {'d', STONE.dark},
                                         {'r', ENEMY_RED.light}, {'g', ENEMY_GREEN.light}, {'b', BLUE.light},
                                         {'y', GOLD.light}};
    return engine::ImageFromGrid({"..kkkkkkkkkk..", ".kllllllllllk.", "klmkmmmmmmymdk", "kkkkkmmmmbmgdk",
                                  "klmkmmmmmmrmdk", "kllllmmmmmmmdk", "kmmmdkkkkdmmdk", ".kmdk....kmdk.",
                                  "..kk......kk.."},
                                 pal, "book pad");
}

// A key cap to sit under a key's name: 16 x 16, 6-px slices, light top face over a darker rim.
Image KeyCap() {
    constexpr int S = 16;
    Image img(S, S);
    engine::FillRect(img, 1, 1, S - 2, S - 2, STONE.dark);
    engine::FillRect(img, 2, 2, S - 4, S - 6, CLOTH.light);
    engine::FillRect(img, 3, 3, S - 6, S - 8, CLOTH.mid);
    engine::FillRect(img, 2, S - 4, S - 4, 2, STONE.mid);
    engine::Outline(img, OUTLINE);
    return img;
}

// A fat arrow pointing right, 16 x 12: the way to walk.
Image Arrow() {
    static const engine::GridPalette pal{{'k', OUTLINE}, {'y', GOLD.light}, {'g', GOLD.mid}, {'d', GOLD.dark}};
    return engine::ImageFromGrid({"........k.......", "........kk......", "........kyk.....", "kkkkkkkkkyyk....",
                                  "kyyyyyyyyyggk...", "kygggggggggggk..", "kggggggggggggdk.", "kddddddddddgdk..",
                                  "kkkkkkkkkgddk...", "........kdk.....", "........kk......", "........k......."},
                                 pal, "book arrow");
}

}  // namespace

void AddBookArt(ArtBuilder& out) {
    out.Sprite("book/page", Page(), 0, 0);
    const std::pair<const char*, Ramp> tabs[] = {
        {"soldiers", BLUE}, {"buildings", WOOD}, {"defence", STONE}, {"info", ENEMY_GREEN}, {"controls", GOLD}};
    for (const auto& [name, ramp] : tabs) {
        out.Sprite(std::string("book/tab/") + name + "/normal", Tab(ramp, false), 0, 0);
        out.Sprite(std::string("book/tab/") + name + "/highlighted", Tab(ramp, true), 0, 0);
    }
    Centred(out, "book/icon/soldiers", engine::Padded(Helmet(), 1));
    Centred(out, "book/icon/buildings", engine::Padded(House(), 1));
    Centred(out, "book/icon/defence", engine::Padded(Shield(), 1));
    Centred(out, "book/icon/info", engine::Padded(Book(), 1));
    Centred(out, "book/icon/controls", engine::Padded(Pad(), 1));
    out.Sprite("book/keycap", KeyCap(), 0, 0);
    Image arrow = Arrow();
    Centred(out, "book/arrow/left", arrow.FlippedH());
    out.Sprite("book/arrow/right", std::move(arrow), 8, 6);
}

}  // namespace game::art
