// The pictures of the screens around the game: the studio's crest that the game opens with, the
// game's name as a gold word-mark, the valley behind the main menu and the fallen village behind
// the game-over screen. Full-screen pictures are the world view's size (480 x 270) with the pivot in
// the middle, so a camera at their position shows exactly them.
#include <algorithm>
#include <array>
#include <cmath>
#include <string_view>
#include <vector>

#include "game/art/ArtLibrary.hpp"
#include "game/art/FrontPainting.hpp"
#include "game/art/Palette.hpp"

namespace game::art {
namespace {

using engine::Image;
using engine::Rgba;

// The word-mark's letters: '#' ink, '.' none. Capitals and the tall small letters start at row 0,
// the short ones at row X_TOP; 'g' hangs DESCENT rows under the line.
constexpr int CAP_ROWS = 12, X_TOP = 4, DESCENT = 3;

struct Letter {
    char c;
    int top;
    std::array<std::string_view, 12> rows;  // unused rows stay empty
};

const Letter LETTERS[] = {
    {'H', 0, {"###....###", ".##....##.", ".##....##.", ".##....##.", ".##....##.", ".########.", ".##....##.",
              ".##....##.", ".##....##.", ".##....##.", ".##....##.", "###....###"}},
    {'V', 0, {"###.....###", ".##.....##.", ".##.....##.", ".##.....##.", "..##...##..", "..##...##..",
              "..##...##..", "...##.##...", "...##.##...", "...##.##...", "....###....", ".....#....."}},
    {'l', 0, {"###.", ".##.", ".##.", ".##.", ".##.", ".##.", ".##.", ".##.", ".##.", ".##.", ".##.", "####"}},
    {'d', 0, {".....###.", "......##.", "......##.", "......##.", "..######.", ".##...##.", "##....##.",
              "##....##.", "##....##.", "##....##.", ".##..###.", "..###.###"}},
    {'t', 0, {"......", "......", ".##...", ".##...", "######", ".##...", ".##...", ".##...", ".##...", ".##...",
              ".##.##", "..###."}},
    {'h', 0, {"###......", ".##......", ".##......", ".##......", ".##.###..", ".####.##.", ".##...##.",
              ".##...##.", ".##...##.", ".##...##.", ".##...##.", "###..####"}},
    {'i', 0, {".##.", ".##.", "....", "....", "###.", ".##.", ".##.", ".##.", ".##.", ".##.", ".##.", "####"}},
    {'o', X_TOP, {"..####..", ".##..##.", "##....##", "##....##", "##....##", "##....##", ".##..##.", "..####.."}},
    {'e', X_TOP, {"..####..", ".##..##.", "##....##", "########", "##......", "##......", ".##...##", "..#####."}},
    {'a', X_TOP, {"..####...", ".##..##..", "......##.", "..######.", ".##...##.", "##....##.", "##...###.",
                  ".####.###"}},
    {'g', X_TOP, {"..###.##", ".##..###", "##....##", "##....##", "##....##", ".##..###", "..###.##", "......##",
                  ".##..##.", "..####.."}},
};

const Letter* Find(char c) {
    for (const Letter& l : LETTERS)
        if (l.c == c) return &l;
    return nullptr;
}

// The word-mark at `scale` pixels a grid cell: gold lit from above, a bright top edge, the outline,
// and a hard shadow below it.
Image WordMark(std::string_view text, int scale) {
    constexpr int SPACE = 5, GAP = 1;
    int width = 0;
    for (char c : text) {
        if (c == ' ') width += SPACE;
        else if (const Letter* l = Find(c)) width += int(l->rows[0].size()) + GAP;
    }
    const int rows = CAP_ROWS + DESCENT;
    const int margin = 3;
    Image ink(width * scale + 2 * margin, rows * scale + 2 * margin + 3);
    int at = 0;
    for (char c : text) {
        const Letter* l = c == ' ' ? nullptr : Find(c);
        if (!l) {
            at += SPACE;
            continue;
        }
        for (int r = 0; r < int(l->rows.size()); ++r)
            for (int col = 0; col < int(l->rows[r].size()); ++col)
                if (l->rows[r][col] == '#')
                    engine::FillRect(ink, margin + (at + col) * scale, margin + (l->top + r) * scale, scale, scale,
                                     GOLD.mid);
        at += int(l->rows[0].size()) + GAP;
    }
    // Light from above: the upper third pale gold, the lower third deep gold, dithered in between.
    const int capTop = margin, capBottom = margin + CAP_ROWS * scale;
    for (int y = 0; y < ink.Height(); ++y)
        for (int x = 0; x < ink.Width(); ++x) {
            if (!ink.At(x, y).Opaque()) continue;
            const float t = float(y - capTop) / float(capBottom - capTop);
            Rgba c = engine::Dither(x, y, std::clamp((t - 0.25f) * 3, 0.0f, 1.0f)) ? GOLD.mid : GOLD.light;
            if (t > 0.62f) c = engine::Dither(x, y, std::clamp((t - 0.62f) * 4, 0.0f, 1.0f)) ? GOLD.dark : GOLD.mid;
            if (!ink.Get(x, y - 1).Opaque()) c = GOLD_SHINE;
            else if (!ink.Get(x + 1, y).Opaque()) c = engine::Darken(c, 0.18f);
            ink.At(x, y) = c;
        }
    engine::Outline(ink, OUTLINE, true);
    Image out(ink.Width(), ink.Height());
    Image shadow = ink;
    for (int y = 0; y < shadow.Height(); ++y)
        for (int x = 0; x < shadow.Width(); ++x)
            if (shadow.At(x, y).Opaque()) shadow.At(x, y) = engine::WithAlpha(OUTLINE, 200);
    out.Over(shadow, 0, 3);
    out.Over(ink, 0, 0);
    return out;
}

// The crest: a blue shield with a gold rim and a white keep on it. `shine` (0..1, or < 0 for none)
// is where a band of light crosses it, left to right.
Image Crest(float shine) {
    constexpr int W = 64, H = 76;
    Image img(W, H);
    auto shield = [](Image& layer, Rgba c, int inset) {
        const float l = 3.0f + inset, r = W - 3.0f - inset, top = 3.0f + inset;
        engine::FillPolygon(layer, {engine::Vec2{l, top}, engine::Vec2{r, top}, engine::Vec2{r, 40.0f},
                                    engine::Vec2{W / 2.0f, H - 3.0f - inset * 1.3f}, engine::Vec2{l, 40.0f}},
                            c);
    };
    engine::PaintShaded(img, GOLD, [&](Image& layer, Rgba c) { shield(layer, c, 0); }, 2, 2);
    engine::PaintShaded(img, BLUE, [&](Image& layer, Rgba c) { shield(layer, c, 4); }, 2, 3);
    // The keep: a tower with battlements and a gate.
    engine::PaintShaded(img, CLOTH, [](Image& layer, Rgba c) {
        engine::FillRect(layer, 22, 24, 20, 30, c);
        for (int x = 20; x < 44; x += 6) engine::FillRect(layer, x, 18, 4, 7, c);
        engine::FillRect(layer, 28, 12, 8, 12, c);
        engine::FillRect(layer, 27, 9, 10, 4, c);
    });
    engine::FillRect(img, 29, 42, 6, 12, OUTLINE);
    engine::FillRect(img, 30, 17, 4, 3, OUTLINE);
    engine::FillRect(img, 30, 30, 4, 5, BLUE.dark);
    // A gold star above the keep.
    for (int d = -2; d <= 2; ++d) {
        img.Set(32 + d, 5 + 0, GOLD_SHINE);
        img.Set(32, 5 + d, GOLD_SHINE);
    }
    engine::Outline(img, OUTLINE, true);
    if (shine >= 0) {
        const float cx = -10 + shine * (W + 20);
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                const float d = std::abs((x - cx) + (y - H / 2) * 0.4f);
                if (d < 4 && img.At(x, y).Opaque() && img.At(x, y) != OUTLINE)
                    img.At(x, y) = engine::Mix(img.At(x, y), GOLD_SHINE, d < 2 ? 0.7f : 0.35f);
            }
    }
    return img;
}

Image MenuBackdrop() {
    using namespace front;
    const Daylight light = Day();
    Image img(VIEW_WIDTH, VIEW_HEIGHT);
    PaintSky(img, light);
    PaintOrb(img, 398, 116, 9, engine::Hex(0xfff2c4), engine::Hex(0xfff8e0));  // clear of the name
    PaintFarRange(img, 168, light, 71);
    constexpr int FLOOR = 204;
    PaintValley(img, FLOOR, light, 72);
    PaintVillage(img, 168, 312, FLOOR, light, 73);
    // A road from the gate down to the viewer, and the fields' hedges.
    for (int y = FLOOR; y < VIEW_HEIGHT; ++y) {
        const int half = 2 + (y - FLOOR) / 4;
        engine::FillRect(img, VIEW_WIDTH / 2 - half, y, 2 * half, 1, engine::Mix(light.field[2], WOOD.light, 0.55f));
    }
    PaintVignette(img, 0.35f);
    return img;
}

Image FallenBackdrop() {
    using namespace front;
    Daylight light = Night();
    Image img(VIEW_WIDTH, VIEW_HEIGHT);
    PaintSky(img, light);
    PaintStars(img, 81);
    PaintFarRange(img, 168, light, 71);
    constexpr int FLOOR = 204;
    PaintValley(img, FLOOR, light, 72);
    light.window = engine::Hex(0xff8a3a);
    PaintVillage(img, 168, 312, FLOOR, light, 73);
    // The village burns: fires among the houses, smoke over them.
    for (int i = 0; i < 7; ++i) {
        const int x = 176 + i * 21 + int(engine::Hash01(i, 1, 82) * 8);
        PaintGlow(img, x, FLOOR - 6, 16, Rgba{255, 120, 50, 90});
        engine::FillEllipse(img, x + 0.5f, FLOOR - 5.0f, 3, 5, engine::Hex(0xff8a3a));
        engine::FillEllipse(img, x + 0.5f, FLOOR - 4.0f, 1.5f, 3, engine::Hex(0xffd27a));
        for (int s = 0; s < 4; ++s)  // smoke drifting up and to the right, thinning out
            PaintGlow(img, x + s * 3, FLOOR - 16 - s * 9, 5 + s, Rgba{70, 64, 84, uint8_t(120 - s * 25)});
    }
    PaintVignette(img, 0.6f);
    return img;
}

}  // namespace

void AddTitleArt(ArtBuilder& out) {
    Image name = WordMark("Hold the Village", 3);
    const float nameX = name.Width() / 2.0f, nameY = name.Height() / 2.0f;
    out.Sprite("title/name", std::move(name), nameX, nameY);
    out.Sprite("title/backdrop", MenuBackdrop(), VIEW_WIDTH / 2.0f, VIEW_HEIGHT / 2.0f);
    out.Sprite("title/fallen", FallenBackdrop(), VIEW_WIDTH / 2.0f, VIEW_HEIGHT / 2.0f);
    // The crest as the game opens: still, then a band of light crossing it once.
    std::vector<Image> frames;
    frames.push_back(Crest(-1));
    for (int i = 0; i <= 6; ++i) frames.push_back(Crest(i / 6.0f));
    frames.push_back(Crest(-1));
    const Image& first = frames.front();
    const float px = first.Width() / 2.0f, py = first.Height() / 2.0f;
    out.Frames("logo/crest", std::move(frames), px, py, 10, false);
}

}  // namespace game::art
