// The stone walls (levels 3 to 5): a plain coursed wall, the same with corbels, battlements and a
// banner, and the fortified wall with its gate, gate-tower and flag. Damage is drawn in layers:
// cracks and holes go into the masonry before the banners and the gate are hung on it, broken
// tops and rubble come last.
#include <algorithm>
#include <cmath>

#include "game/art/BuildingKit.hpp"

namespace game::art {
namespace {

using engine::Hash01;
using engine::Image;
using engine::Rgba;
using engine::Vec2;
using namespace kit;

enum Stage { INTACT = 0, CRACKED = 1, HOLED = 2, FALLEN = 3 };

void Merlon(Image& img, int x, int w, int top, int bottom) {
    Bevel(img, x, top + 2, w, bottom - top - 2, STONE);
    engine::FillRect(img, x + 1, top + (bottom - top) / 2 + 1, w - 2, 1, MORTAR);
    Bevel(img, x, top, w, 2, STONE, engine::Mix(STONE.mid, STONE.light, 0.4f));  // the cap stone
}

// Brackets under a jutting parapet, with the shadow between them.
void Corbels(Image& img, int x0, int x1, int y, int h) {
    engine::FillRect(img, x0, y, x1 - x0, h, MORTAR);
    for (int x = x0 + 1; x + 3 <= x1; x += 5) Bevel(img, x, y, 3, h - 1 + (x / 5) % 2, STONE);
}

void ArrowSlit(Image& img, int cx, int y0, int y1, bool cross) {
    engine::FillRect(img, cx, y0, 2, y1 - y0, OUTLINE);
    for (int y = y0; y < y1; ++y) img.Set(cx + 2, y, STONE.light);  // the inner face that sees the light
    if (cross) {
        const int my = (y0 + y1) / 2 - 1;
        engine::FillRect(img, cx - 2, my, 6, 2, OUTLINE);
        img.Set(cx + 4, my, STONE.light), img.Set(cx + 4, my + 1, STONE.light);
    }
}

// Cracks over the face; more and longer ones at the heavier stage.
void Wound(Image& img, int stage, int x0, int x1, int y0, int y1, std::uint32_t seed) {
    if (stage < CRACKED || stage == FALLEN) return;
    const int n = stage == CRACKED ? 4 : 7;
    for (int i = 0; i < n; ++i) {
        const int x = x0 + static_cast<int>(Hash01(i, 0, seed) * (x1 - x0));
        const int y = y0 + static_cast<int>(Hash01(i, 1, seed) * (y1 - y0) * 0.8f);
        Crack(img, x, y, 8 + static_cast<int>(Hash01(i, 2, seed) * (stage == CRACKED ? 8 : 16)), seed + i);
    }
}

// The top of the wall broken away on its right side, a hole punched through, stones at the foot.
void Breach(Image& img, int stage, int top, int base, float holeX, float holeY, int rubbleX, std::uint32_t seed) {
    const int w = img.Width();
    if (stage == HOLED) {
        BreakTop(img, w / 3, top - 4, w, top + (base - top) * 2 / 5 + 4, 5, seed);
        Hole(img, holeX, holeY, 8.0f, 6.5f, seed);
        Rubble(img, static_cast<float>(rubbleX), 7, base, 7, seed + 1);
    } else if (stage == FALLEN) {
        const int stump = base - 10 - (base - top) / 10;
        BreakTop(img, 0, stump - 2, w, stump + 3, 4, seed);
        Rubble(img, w * 0.5f, w * 0.48f, base, 14 + (base - top) / 6, seed + 2);
    }
}

// --- Level 3: a coursed stone wall on a plinth, with a coping, putlog holes and an arrow slit. ---

Image Wall3(int stage) {
    Image img(54, 84);
    const int base = img.Height() - 1, top = base - 78;
    Masonry(img, 2, base - 10, 52, base, 5, 8, 12, 31);
    Masonry(img, 4, base - 72, 50, base - 10, 6, 7, 12, 32);
    Bevel(img, 3, top, 48, 6, STONE, engine::Mix(STONE.mid, STONE.light, 0.25f));
    for (int x = 3 + 11; x < 50; x += 12) engine::FillRect(img, x, top + 1, 1, 4, MORTAR);
    ShadeRight(img, top, base, 4, 0.35f);
    Wound(img, stage, 6, 48, top + 8, base - 12, 33);
    for (int x : {10, 26, 42}) engine::FillRect(img, x, base - 64, 2, 2, OUTLINE);
    ArrowSlit(img, 26, base - 56, base - 43, false);
    Breach(img, stage, top, base, 16, base - 36, 44, 34);
    return Finish(img);
}

// --- Level 4: higher, with corbels, a jutting parapet and battlements; a banner and cross slits. --

Image Wall4(int stage) {
    Image img(56, 100);
    const int base = img.Height() - 1, top = base - 97;
    Masonry(img, 2, base - 12, 54, base, 6, 9, 13, 41);
    Masonry(img, 4, base - 76, 52, base - 12, 6, 7, 12, 42);
    Corbels(img, 3, 53, base - 80, 4);
    Masonry(img, 2, base - 88, 54, base - 80, 4, 8, 14, 43);
    for (int x : {2, 16, 30, 44}) Merlon(img, x, 10, top, base - 88);
    ShadeRight(img, top, base, 4, 0.35f);
    Wound(img, stage, 6, 50, base - 86, base - 14, 44);
    ArrowSlit(img, 10, base - 62, base - 48, true);
    ArrowSlit(img, 44, base - 62, base - 48, true);
    if (stage != FALLEN) Banner(img, 21, base - 78, 14, 30, stage, 45);
    Breach(img, stage, top, base, 14, base - 30, 46, 46);
    return Finish(img);
}

// --- Level 5: the fortified wall with a gate, a gate-tower with a slate roof, banners and a flag. --

void Gate(Image& img, int cx, int halfW, int spring, int base) {
    const float r = static_cast<float>(halfW);
    auto opening = [&](int x, int y, float grow) {
        const float dx = x + 0.5f - cx;
        if (std::abs(dx) > r + grow) return false;
        if (y >= spring) return y < base;
        const float dy = y + 0.5f - spring;
        return dx * dx + dy * dy <= (r + grow) * (r + grow);
    };
    for (int y = spring - halfW - 5; y < base; ++y) {
        for (int x = cx - halfW - 4; x <= cx + halfW + 4; ++x) {
            if (opening(x, y, 0)) {
                // Door planks; the recess's top and left faces are in shade, the right one lit.
                const int i = x - (cx - halfW);
                Rgba c = i % 4 == 0 ? WOOD.light : (i % 4 == 3 ? WOOD.dark : WOOD.mid);
                if (!opening(x - 2, y, 0) || !opening(x, y - 2, 0)) c = MORTAR;
                else if (!opening(x + 1, y, 0)) c = STONE.mid;
                img.Set(x, y, c);
            } else if (opening(x, y, 3.0f) && y < spring + 2) {
                // Voussoirs: the arch's wedge stones, lit on the upper left.
                const float a = std::atan2(y + 0.5f - spring, x + 0.5f - cx);
                const bool joint = static_cast<int>(std::floor((a + 3.2f) * 3.2f)) % 2 == 0 &&
                                   std::abs(std::fmod((a + 3.2f) * 3.2f, 1.0f)) < 0.2f;
                img.Set(x, y, joint ? MORTAR : (x < cx ? STONE.light : engine::Mix(STONE.mid, STONE.light, 0.3f)));
            }
        }
    }
    // Iron bands with studs and a ring.
    for (int band : {spring + 2, base - 6}) {
        for (int x = cx - halfW + 2; x < cx + halfW; ++x) {
            img.Set(x, band, IRON.mid);
            img.Set(x, band + 1, IRON.dark);
            if ((x - cx) % 4 == 0) img.Set(x, band, STEEL.light);
        }
    }
    engine::FillRect(img, cx, spring - halfW + 2, 1, base - spring + halfW - 2, WOOD.dark);  // the doors' seam
    img.Set(cx + 2, (spring + base) / 2, GOLD.light), img.Set(cx + 3, (spring + base) / 2 + 1, GOLD.dark);
}

void Tower(Image& img, int x0, int x1, int y0, int y1, std::uint32_t seed) {
    Masonry(img, x0, y0, x1, y1, 5, 6, 10, seed);
    const int cx = (x0 + x1) / 2;
    // An arched window, dark, with the lit sill under it.
    engine::FillRect(img, cx - 2, y0 + 6, 4, 7, OUTLINE);
    img.Set(cx - 2, y0 + 6, STONE.mid), img.Set(cx + 1, y0 + 6, STONE.mid);
    engine::FillRect(img, cx - 3, y0 + 13, 6, 1, STONE.light);
    engine::FillRect(img, cx - 1, y0 + 8, 1, 4, engine::Mix(OUTLINE, GOLD.dark, 0.35f));  // warm glow inside
    // Gold band, slate roof with rows of scales, gold finial.
    for (int x = x0 - 1; x <= x1; ++x) img.Set(x, y0 - 1, x < cx ? GOLD.light : GOLD.mid), img.Set(x, y0, GOLD.dark);
    const int eave = y0 - 2, apex = eave - 12;
    for (int y = apex; y <= eave; ++y) {
        const float t = static_cast<float>(y - apex) / (eave - apex);
        const int half = static_cast<int>(1 + t * ((x1 - x0) * 0.5f + 3));
        for (int x = cx - half; x < cx + half; ++x) {
            const int row = (eave - y) / 3, off = (row % 2) * 2;
            Rgba c = (x - cx) < -half / 3 ? SLATE.light : SLATE.mid;
            if ((eave - y) % 3 == 0) c = SLATE.dark;                       // the scales' lower rims
            else if ((x + off) % 4 == 0) c = engine::Mix(c, SLATE.dark, 0.5f);  // their joints
            if (x >= cx + half - 2) c = SLATE.dark;
            img.Set(x, y, c);
        }
    }
    img.Set(cx - 1, apex - 1, GOLD.light), img.Set(cx, apex - 1, GOLD.mid);
    img.Set(cx - 1, apex - 2, GOLD_SHINE), img.Set(cx, apex - 2, GOLD.mid);
    Stake(img, cx - 1, 1, apex - 11, apex - 2, 0, seed, WOOD);
    Pennant(img, cx - 1, apex - 11, 13, 6, 0.8f);
}

Image Wall5(int stage) {
    Image img(62, 134);
    const int base = img.Height() - 1;
    Masonry(img, 1, base - 18, 61, base, 6, 9, 14, 51);
    for (int y = base - 18; y < base; ++y) {  // the battered foot: wider at the ground
        const int in = (y - (base - 18)) < 9 ? 2 : 1;
        for (int k = 0; k < in; ++k) img.Set(1 + k, y, engine::TRANSPARENT), img.Set(60 - k, y, engine::TRANSPARENT);
    }
    Masonry(img, 4, base - 84, 58, base - 18, 6, 7, 12, 52);
    Corbels(img, 3, 59, base - 88, 4);
    Masonry(img, 2, base - 94, 60, base - 88, 3, 8, 14, 53);
    for (int x : {2, 12, 43, 53}) Merlon(img, x, 7, base - 101, base - 94);
    Tower(img, 19, 43, base - 114, base - 94, 54);
    ShadeRight(img, base - 114, base, 4, 0.35f);
    Wound(img, stage, 6, 56, base - 90, base - 36, 55);
    ArrowSlit(img, 30, base - 66, base - 52, true);
    Gate(img, 31, 9, base - 22, base);
    if (stage != FALLEN) {
        Banner(img, 7, base - 86, 9, 34, stage >= CRACKED ? 1 : 0, 56);
        Banner(img, 46, base - 86, 9, 34, stage, 57);
    }
    Breach(img, stage, base - 126, base, 13, base - 62, 52, 58);
    if (stage == FALLEN) {
        // The tower's roof came down in one piece, its flag pole snapped.
        Image roof(img.Width(), img.Height());
        engine::FillPolygon(roof, {{30, base - 24.0f}, {46, base - 13.0f}, {36, base - 9.0f}}, SLATE.mid);
        engine::ShadeLayer(roof, SLATE);
        img.Over(roof, 0, 0);
        Strut(img, {44.5f, base - 14.5f}, {57.5f, base - 20.5f}, 1.2f);
        Pennant(img, 57, base - 22, 4, 3, 0.0f);
    }
    return Finish(img);
}

}  // namespace

Image StoneWall(int level, int stage) {
    switch (level) {
        case 3: return Wall3(stage);
        case 4: return Wall4(stage);
        default: return Wall5(stage);
    }
}

}  // namespace game::art
