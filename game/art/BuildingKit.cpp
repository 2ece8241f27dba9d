/*
 * Paints building parts and battle damage straight into a caller's image, one pixel at a time,
 * with y growing downward and light from the upper left. Small painters such as the bevelled block
 * and the round post are reused by the larger ones for walls, rubble and broken stakes. Variation
 * is drawn from Hash01 on positions, indices and a seed, so equal arguments repeat the same
 * picture. Order matters: damage tests or erases pixels already there, so it follows the walls,
 * and the outline comes last to trace the finished shape.
 */
#include "game/art/BuildingKit.hpp"

#include <algorithm>
#include <cmath>

namespace game::art::kit {

using engine::Hash01;
using engine::Mix;
using engine::Vec2;

void Bevel(Image& img, int x, int y, int w, int h, const Ramp& r) { Bevel(img, x, y, w, h, r, r.mid); }

void Bevel(Image& img, int x, int y, int w, int h, const Ramp& r, Rgba face) {
    // Only the loop is clipped to the image; edges are still judged against the full rectangle, so
    // a block running off the canvas loses that edge instead of gaining a false one.
    for (int py = std::max(0, y); py < std::min(img.Height(), y + h); ++py) {
        for (int px = std::max(0, x); px < std::min(img.Width(), x + w); ++px) {
            const bool lit = py == y || px == x, shaded = py == y + h - 1 || px == x + w - 1;
            // Lit equals shaded inside the block (neither) and at the top-right and bottom-left
            // corners (both), which all take the face colour. A block one pixel high or wide is
            // both throughout and comes out flat.
            img.At(px, py) = lit == shaded ? face : (lit ? r.light : r.dark);
        }
    }
}

// Fills the area with mortar, then lays courses upward from y1, so a course that doesn't fit is
// cut at the top. With y0 = 0, y1 = 20 and rowH = 6 the block tops are 14, 8, 2 and 0, the last
// only one pixel high. rowH must be positive for the loop to end.
void Masonry(Image& img, int x0, int y0, int x1, int y1, int rowH, int minW, int maxW, std::uint32_t seed,
             const Ramp& stone) {
    engine::FillRect(img, x0, y0, x1 - x0, y1 - y0, MORTAR);
    const Rgba faces[3] = {stone.mid, Mix(stone.mid, stone.light, 0.3f), Mix(stone.mid, stone.dark, 0.3f)};
    for (int row = 0; y1 - row * rowH > y0; ++row) {
        const int top = std::max(y0, y1 - (row + 1) * rowH);
        const int h = y1 - row * rowH - top - 1;  // the bottom row of each course is mortar
        // Each row starts left of x0 by a random amount, odd rows by half of minW more, so that
        // vertical joints don't line up. With minW = 6, a hash of 0.5 on an odd row gives x0 - 2 -
        // 3.
        int x = x0 - static_cast<int>(Hash01(row, 0, seed) * (minW - 1)) - (row % 2) * (minW / 2);
        for (int i = 0; x < x1; ++i) {
            const int w = minW + static_cast<int>(Hash01(row, i + 1, seed) * (maxW - minW + 1));
            // The block is cut to the area before bevelling, so a part block still gets its own
            // lit and dark edges. Starting at x0 - 5 with w = 8, it shows 2 columns.
            const int bx = std::max(x, x0), bw = std::min(x + w - 1, x1) - bx;  // mortar column on the right
            if (bw > 0 && h > 0) {
                const float v = Hash01(i, row, seed + 7);
                Bevel(img, bx, top, bw, h, stone, faces[v < 0.55f ? 0 : (v < 0.8f ? 1 : 2)]);
                // The size test keeps both remainders' divisors at 2 or more and the pit inside
                // the bevel. Sharing v with the face choice means a block with v of 0.5 or less,
                // which has the plain face, gets no pit.
                if (bw > 5 && h > 3 && v > 0.5f)  // a pit in the stone
                    img.Set(bx + 2 + static_cast<int>(v * 97) % (bw - 4), top + 1 + static_cast<int>(v * 31) % (h - 2), stone.dark);
            }
            x += w;
        }
    }
}

void ShadeRight(Image& img, int y0, int y1, int w, float amount) {
    for (int y = std::max(0, y0); y < std::min(img.Height(), y1); ++y) {
        // Searching from the right makes the shade follow the silhouette of each row. An empty row
        // ends at -1 and the next loop does nothing.
        int right = img.Width() - 1;
        while (right >= 0 && !img.At(right, y).Opaque()) --right;
        // Strongest at the edge, fading inward: w = 4 and amount = 0.4 darken by 0.4, 0.3, 0.2 and
        // 0.1. It works on the colours present, so a second call darkens further.
        for (int k = 0; k < w && right - k >= 0; ++k) {
            Rgba& c = img.At(right - k, y);
            if (c.Opaque()) c = engine::Darken(c, amount * (w - k) / w);
        }
    }
}

namespace {

// Column shading of something round: lit left edge, dark right edge.
Rgba RoundShade(const Ramp& r, int i, int w) {
    if (i == 0) return r.light;
    // Posts six or more wide get two dark columns, narrower ones one.
    if (i >= w - 1 - (w >= 6 ? 1 : 0)) return r.dark;
    return r.mid;
}

void Grain(Image& img, int x, int w, int top, int base, std::uint32_t seed, const Ramp& r) {
    for (int y = top; y < base; ++y) {
        for (int i = 1; i < w - 1; ++i) {
            // Dividing y by 3 gives neighbouring rows the same hash, which turns single specks
            // into short vertical streaks.
            const float h = Hash01(x + i, y / 3, seed);
            if (h > 0.86f) img.Set(x + i, y, Mix(r.mid, r.dark, 0.6f));
        }
    }
    // A knot: a dark eye with a lit rim above it.
    const int ky = top + 6 + static_cast<int>(Hash01(x, 1, seed) * std::max(1, base - top - 12));
    // A knot needs four columns and clear wood beneath it, so a run of fewer than nine rows has
    // none.
    if (w >= 4 && ky < base - 2) {
        img.Set(x + w / 2, ky, r.dark);
        img.Set(x + w / 2, ky - 1, r.light);
    }
}

}  // namespace

void Stake(Image& img, int x, int w, int top, int base, int tipH, std::uint32_t seed, const Ramp& r) {
    for (int y = top; y < base; ++y) {
        const int k = y - top;
        int inset = 0;
        // Columns dropped from each side, shrinking down the point. For w = 5 and tipH = 4 the
        // rows are 1, 1, 3 and 3 wide before the full 5; a tipH of 0 leaves a flat top.
        if (k < tipH) inset = static_cast<int>(std::ceil((tipH - k) * (w * 0.5f) / (tipH + 0.5f) - 0.5f));
        for (int i = inset; i < w - inset; ++i) {
            Rgba c = RoundShade(r, i, w);
            if (k < tipH) c = i < w / 2 ? FRESH_WOOD : r.mid;  // the carved point: pale on the lit side
            img.Set(x + i, y, c);
        }
    }
    Grain(img, x, w, top + tipH + 1, base, seed, r);
}

void BrokenStake(Image& img, int x, int w, int top, int base, std::uint32_t seed, const Ramp& r) {
    Stake(img, x, w, top, base, 0, seed, r);
    // Jagged end: each column snaps at its own height; the split faces show pale wood.
    for (int i = 0; i < w; ++i) {
        // Columns lose 0 to 4 rows, but the middle one is shifted up by 2 and so tends to stand
        // highest.
        const int cut = static_cast<int>(Hash01(x + i, top, seed) * 5) - (i == w / 2 ? 2 : 0);
        // Erasing starts three rows above the post, so it also wipes whatever was drawn there
        // earlier. The splinter must be set after this loop for the same reason.
        for (int y = top - 3; y < top + cut; ++y) img.Set(x + i, y, engine::TRANSPARENT);
        img.Set(x + i, top + std::max(cut, -2), FRESH_WOOD);
    }
    // A long splinter still hanging on.
    img.Set(x + w / 2, top - 3, FRESH_WOOD);
    img.Set(x + w / 2, top - 2, r.light);
}

void Beam(Image& img, int x0, int x1, int y, int h, std::uint32_t seed, const Ramp& r) {
    for (int py = y; py < y + h; ++py) {
        const Rgba c = py == y ? r.light : (py == y + h - 1 ? r.dark : r.mid);
        for (int px = x0; px < x1; ++px) img.Set(px, py, c);
    }
    // The h > 2 test avoids a remainder by zero, and the grain stays between the lit top and dark
    // bottom rows. For h = 5 it steps through the three middle rows, moving every five pixels.
    for (int px = x0 + 2; px < x1 - 2; ++px)
        if (h > 2 && Hash01(px / 2, y, seed) > 0.8f) img.Set(px, y + 1 + (px / 5) % (h - 2), Mix(r.mid, r.dark, 0.6f));
    // Log ends: pale rings.
    for (int py = y; py < y + h; ++py) {
        img.Set(x0, py, FRESH_WOOD);
        img.Set(x1 - 1, py, py == y ? FRESH_WOOD : r.mid);
    }
}

void Strut(Image& img, Vec2 a, Vec2 b, float width, const Ramp& r) {
    engine::PaintShaded(img, r, [&](Image& l, Rgba c) { engine::FillCapsule(l, a, b, width, c); });
}

void Lashing(Image& img, int x, int y, int h) {
    // Runs one row past the beam at both ends, so h = 4 paints six rows. The two colours swap
    // columns on each row, which reads as twisted rope.
    for (int k = -1; k <= h; ++k) {
        img.Set(x + (k & 1), y + k, ROPE);
        img.Set(x + 1 - (k & 1), y + k, engine::Darken(ROPE, 0.3f));
    }
}

void Banner(Image& img, int x, int top, int w, int len, int torn, std::uint32_t seed) {
    const int tail = std::max(2, w / 3);
    // The cloth gets its own layer so that tearing it to transparent leaves the wall behind
    // untouched.
    Image cloth(img.Width(), img.Height());
    for (int row = 0; row < len; ++row) {
        const int y = top + 2 + row;
        for (int i = 0; i < w; ++i) {
            // Swallow-tail hem: the middle columns end `tail` rows early.
            const float mid = std::abs(i - (w - 1) * 0.5f) / (w * 0.5f);
            // With w = 9 and len = 20, tail is 3: the middle column stops after 17 rows and the
            // outer ones after 19.
            if (row >= len - tail + static_cast<int>(mid * tail)) continue;
            if (torn >= 1 && row > len - tail - 4 && Hash01(i, row, seed) > 0.55f) continue;
            Rgba c = BLUE.mid;
            if (i == 0) c = BLUE.light;
            if (i == w - 1) c = BLUE.dark;
            if (i == 1 || i == w - 2) c = GOLD.mid;  // trim
            // The folds come after the trim and win where they meet, as on a cloth five wide.
            if (i == w / 2 - 1 && row > 2) c = BLUE.light;  // a soft fold
            if (i == w / 2 + 1 && row > 2) c = BLUE.dark;
            cloth.Set(x + i, y, c);
        }
    }
    // The crest: a little gold crown under the rod.
    const int cx = x + w / 2, cy = top + 5;
    // The crown is five columns wide and isn't fitted to w, so the cloth needs at least that width
    // to hold it.
    for (int i = -2; i <= 2; ++i) cloth.Set(cx + i, cy + 2, GOLD.mid), cloth.Set(cx + i, cy + 3, GOLD.dark);
    cloth.Set(cx - 2, cy + 1, GOLD.light), cloth.Set(cx, cy + 1, GOLD.light), cloth.Set(cx + 2, cy + 1, GOLD.light);
    cloth.Set(cx, cy, GOLD_SHINE);
    if (torn >= 2) {
        // Ripped across: the lower right of the cloth is gone, the rest hangs ragged.
        for (int y = top + 2; y < top + 2 + len; ++y) {
            const float t = static_cast<float>(y - top) / len;
            // Nothing is cut in the upper three tenths; below that the edge moves left. With w =
            // 12 and t = 0.7 it lies 7 columns in from the right, less 0 to 2 for raggedness.
            const int edge = x + w - static_cast<int>((t - 0.3f) * 1.6f * w) + static_cast<int>(Hash01(y, 1, seed) * 3);
            for (int px = std::max(x, edge); px < x + w; ++px) cloth.Set(px, y, engine::TRANSPARENT);
        }
    }
    // Merged before the rod is drawn, because the rod's lower row covers the first row of cloth.
    img.Over(cloth, 0, 0);
    // The rod it hangs from.
    for (int i = -1; i <= w; ++i) img.Set(x + i, top + 1, i < w / 2 ? WOOD.light : WOOD.mid), img.Set(x + i, top + 2, WOOD.dark);
    img.Set(x - 1, top, GOLD.light), img.Set(x + w, top, GOLD.mid);
}

void Pennant(Image& img, int poleX, int top, int len, int h, float wave) {
    for (int i = 0; i < len; ++i) {
        const float t = static_cast<float>(i) / len;
        // The ripple is scaled by t, so the cloth stays fixed at the pole and swings most at the
        // tip. Changing only wave shifts the ripple along.
        const int off = static_cast<int>(std::lround(std::sin(t * 5.0f + wave) * 1.2f * t));
        // Tapers to about a quarter of h, never under one row. With h = 8, halfway along there are
        // 5 rows, and the offset below drops their top by 1.
        const int rows = std::max(1, static_cast<int>(std::lround(h * (1.0f - t * 0.75f))));
        for (int k = 0; k < rows; ++k) {
            Rgba c = k == 0 ? BLUE.light : (k == rows - 1 ? BLUE.dark : BLUE.mid);
            if (i > len / 3 && i < len / 3 + 2 && k == rows / 2) c = GOLD.light;
            img.Set(poleX + 1 + i, top + 1 + k + off + static_cast<int>(t * h * 0.35f), c);
        }
    }
}

void Crack(Image& img, int x, int y, int len, std::uint32_t seed) {
    // The blow's chip at the start: a dark pit with a lit lower rim.
    if (len > 8) {
        for (int dx = -1; dx <= 1; ++dx)
            if (img.Get(x + dx, y - 1).Opaque()) img.At(x + dx, y - 1) = MORTAR;
        if (img.Get(x + 2, y).Opaque()) img.At(x + 2, y) = STONE.light;
    }
    for (int k = 0; k < len; ++k) {
        // Gaps are crossed without painting but still use up length, so a crack can resume beyond
        // a hole.
        if (img.Get(x, y).Opaque()) {
            img.At(x, y) = CRACK;
            // Wide near the chip, a hairline further down; the lower-right lip catches the light.
            if (k < len / 3 && img.Get(x - 1, y).Opaque()) img.At(x - 1, y) = CRACK;
            if (img.Get(x + 1, y).Opaque() && Hash01(k, 5, seed) > 0.4f) img.At(x + 1, y) = STONE.light;
        }
        const float h = Hash01(k, 0, seed);
        x += h < 0.33f ? -1 : (h > 0.66f ? 1 : 0);
        y += 1;
        // The position is passed by value, so the branch doesn't move the main crack, and the new
        // seed lets it wander differently. Halving len ends the recursion: at 0 the loop doesn't
        // run.
        if (k == len / 2 && Hash01(k, 9, seed) > 0.4f) Crack(img, x, y, len / 2, seed + 101);  // a branch
    }
}

void Hole(Image& img, float cx, float cy, float rx, float ry, std::uint32_t seed, const Ramp& r) {
    // Tests a point against an ellipse moved by ox, oy and widened by grow. The caller below
    // shrinks it by 1, so rx and ry must be greater than 1.
    auto inside = [&](float px, float py, float ox, float oy, float grow) {
        const float u = (px - cx - ox) / (rx + grow), v = (py - cy - oy) / (ry + grow);
        const float a = std::atan2(v, u);
        // Adding 3.2 keeps the angle positive, giving 16 sectors that each scale the radius by 0.8
        // to 1.15. All the tests use the same seed and so the same notches.
        const float jag = 0.8f + Hash01(static_cast<int>((a + 3.2f) * 2.5f), 0, seed) * 0.35f;
        return u * u + v * v < jag * jag;
    };
    for (int y = static_cast<int>(cy - ry - 3); y <= cy + ry + 3; ++y) {
        for (int x = static_cast<int>(cx - rx - 3); x <= cx + rx + 3; ++x) {
            if (!img.Get(x, y).Opaque()) continue;
            const float px = x + 0.5f, py = y + 0.5f;
            if (inside(px, py, 0, 0, 0)) {
                // Through the far side (offset down-right) it is open; the near rim is the wall's
                // thickness, facing away from the light.
                img.At(x, y) = inside(px, py, 1.0f, 1.0f, -1.0f) ? engine::TRANSPARENT : engine::Darken(r.dark, 0.2f);
            } else if (inside(px, py, -1.0f, -1.0f, 1.0f)) {
                img.At(x, y) = r.light;  // the broken edge catches the light on the lower right
            }
        }
    }
}

void BreakTop(Image& img, int x0, int y0, int x1, int y1, int jag, std::uint32_t seed, const Ramp& r) {
    for (int x = std::max(0, x0); x < std::min(img.Width(), x1); ++x) {
        const float t = x1 > x0 ? static_cast<float>(x - x0) / (x1 - x0) : 0;
        // Steps three or four pixels wide: the break follows the blocks, not a straight line.
        const float step = Hash01(x / 3 + (x / 7), 0, seed) - 0.5f;
        // The slope from y0 to y1 is shifted by up to jag either way. Halfway from 10 to 20 with
        // jag = 3, a hash of 0.9 gives 15 + 2.4, cut to 17.
        const int cut = static_cast<int>(y0 + (y1 - y0) * t + step * 2 * jag);
        // Clears from the top of the image, not from y0, so anything standing above the wall in
        // these columns must be drawn afterwards.
        for (int y = 0; y < cut && y < img.Height(); ++y) img.At(x, y) = engine::TRANSPARENT;
        if (img.Get(x, cut).Opaque()) img.At(x, cut) = r.light;
        if (img.Get(x, cut + 1).Opaque() && step > 0.2f) img.At(x, cut + 1) = MORTAR;
    }
}

void Rubble(Image& img, float cx, float halfW, int base, int height, std::uint32_t seed, const Ramp& r) {
    // The mound itself in shade, then blocks tumbled over it from the bottom up.
    for (int x = static_cast<int>(cx - halfW); x <= cx + halfW; ++x) {
        const float u = (x + 0.5f - cx) / halfW;
        if (std::abs(u) > 1) continue;
        const int h = static_cast<int>(height * 0.8f * std::pow(1 - u * u, 0.6f));
        for (int y = base - h; y < base; ++y) img.Set(x, y, Mix(r.dark, MORTAR, 0.5f));
    }
    // Count grows with the area of the heap: halfW = 20 and height = 14 give 25 blocks.
    const int n = static_cast<int>(halfW * height / 14) + 5;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / n;
        // Later blocks sit higher, so their spread narrows towards half the width to keep the heap
        // pointed.
        const float u = (Hash01(i, 0, seed) * 2 - 1) * (1 - t * 0.5f);
        const int w = 4 + static_cast<int>(Hash01(i, 1, seed) * 6 * (1 - t * 0.4f));
        const int h = 3 + static_cast<int>(Hash01(i, 2, seed) * 3);
        const float top = height * std::pow(std::max(0.0f, 1 - u * u), 0.6f);
        const int y = base - 1 - static_cast<int>(top * (0.25f + t * 0.7f)) - h / 2;
        const int x = static_cast<int>(cx + u * halfW) - w / 2;
        // The smaller y lifts blocks that would sink below base: at the thin rim a block 4 high
        // would start at base - 3 and is raised to base - 4.
        Bevel(img, x, std::min(y, base - h), w, h, r, Hash01(i, 3, seed) > 0.5f ? r.mid : Mix(r.mid, r.light, 0.3f));
        if (Hash01(i, 4, seed) > 0.5f) img.Set(x + w - 1, std::min(y, base - h), engine::TRANSPARENT);  // chipped corner
    }
}

void Debris(Image& img, int x0, int x1, int base, std::uint32_t seed) {
    const int n = std::max(2, (x1 - x0) / 7);
    for (int i = 0; i < n; ++i) {
        const float x = x0 + Hash01(i, 0, seed) * (x1 - x0);
        const float len = 5 + Hash01(i, 1, seed) * 8, tilt = (Hash01(i, 2, seed) - 0.5f) * 5;
        // Only one end is raised, so neither dips under the ground line. A tilt of 2 puts the left
        // end at base - 3.5 and the right at base - 1.5; a negative tilt raises the right.
        Strut(img, {x - len * 0.5f, base - 1.5f - std::max(0.0f, tilt)}, {x + len * 0.5f, base - 1.5f - std::max(0.0f, -tilt)},
              2.2f);
        img.Set(static_cast<int>(x - len * 0.5f), base - 2 - static_cast<int>(std::max(0.0f, tilt)), FRESH_WOOD);
    }
}

Image Finish(Image img) {
    engine::Outline(img, OUTLINE);
    return img;
}

}  // namespace game::art::kit
