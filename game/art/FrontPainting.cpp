/*
 * Paints a valley scene into an image, layer by layer, in the colours of a Daylight palette.
 * Painters overwrite or tint what is already there, so a caller works from back to front: sky,
 * stars or orb, far range, valley, then houses and people, with the vignette last. Ridges, stars
 * and house sizes come from a seed and coordinates, so the same inputs give the same picture.
 */
#include "game/art/FrontPainting.hpp"

#include <algorithm>
#include <cmath>

#include "game/art/Palette.hpp"

namespace game::art::front {
namespace {

using engine::Hex;
using engine::Image;
using engine::Rgba;

// The valley's side at column x: 0 in the middle, 1 at either edge, rising faster near the edges.
float Slope(const Image& img, int x) {
    const float half = img.Width() / 2.0f;
    // A column halfway from the middle to an edge gives about 0.5, squared to 0.25, so the
    // valley's sides stay low for long and then climb.
    const float d = std::abs((x + 0.5f) - half) / half;
    return d * d;
}

// The first row of the ridge at column x (the ground above the floor's line).
int RidgeTop(const Image& img, int x, int floorY, std::uint32_t seed) {
    const float rise = Slope(img, x) * img.Height() * 0.38f;
    const float bumps = (engine::ValueNoise(float(x), 0, 38, seed) - 0.5f) * 14 +
                        (engine::ValueNoise(float(x), 0, 9, seed + 7) - 0.5f) * 4;
    // Bumps are scaled by the slope too, which leaves the middle flat at floorY. The clamp stops
    // the ridge from starting above the image or below the floor line; floorY must be 0 or more,
    // as std::clamp needs its bounds in order.
    return std::clamp(int(std::lround(floorY - rise + bumps * Slope(img, x) * 1.6f)), 0, floorY);
}

}  // namespace

// The window colour has alpha 0, which PaintHouse and PaintVillage test before they light a
// window, so no window glows by day. The last value is the shade, the amount by which walls and
// roofs darken on their right side.
Daylight Day() {
    return {{Hex(0x3f74c4), Hex(0x5d95d8), Hex(0x8cbbe6), Hex(0xcfe4ee)},
            {Hex(0x7f95b8), Hex(0xa9bdd6)},
            {Hex(0x2f5a35), Hex(0x487c3e), Hex(0x6da04a)},
            {Hex(0x5f8a3c), Hex(0x84ad4b), Hex(0xb4cf62)},
            Hex(0xe8dcc0),
            Hex(0xb0553a),
            Rgba{0, 0, 0, 0},
            0.22f};
}

Daylight Dusk() {
    return {{Hex(0x2b2350), Hex(0x6a3a68), Hex(0xc4606a), Hex(0xf0a868)},
            {Hex(0x6a4a6e), Hex(0x9a6478)},
            {Hex(0x2a2438), Hex(0x3d3448), Hex(0x5a4656)},
            {Hex(0x40384a), Hex(0x5a4a52), Hex(0x7a5e58)},
            Hex(0xc8987a),
            Hex(0x7a3a34),
            Hex(0xffc25a),
            0.3f};
}

Daylight Night() {
    return {{Hex(0x0c1024), Hex(0x141c3c), Hex(0x1f2c54), Hex(0x33406a)},
            {Hex(0x252e50), Hex(0x36426a)},
            {Hex(0x10141f), Hex(0x171d2c), Hex(0x222a3c)},
            {Hex(0x182030), Hex(0x222c3e), Hex(0x2e3a4e)},
            Hex(0x59607a),
            Hex(0x3a2a3a),
            Hex(0xffc25a),
            0.35f};
}

Daylight Dawn() {
    return {{Hex(0x3b4a86), Hex(0x7a78b0), Hex(0xe0a0a0), Hex(0xf8d6a0)},
            {Hex(0x8a7fa6), Hex(0xc4a8b8)},
            {Hex(0x34463e), Hex(0x4d6548), Hex(0x6f8a52)},
            {Hex(0x5a7042), Hex(0x7c944e), Hex(0xa8b464)},
            Hex(0xf0d8b8),
            Hex(0xa0503a),
            Hex(0xffd27a),
            0.25f};
}

void PaintSky(Image& img, const Daylight& light) {
    engine::DitherGradientV(img, 0, 0, img.Width(), img.Height(), light.sky);
}

void PaintStars(Image& img, std::uint32_t seed) {
    for (int y = 0; y < img.Height() / 2; ++y)
        for (int x = 0; x < img.Width(); ++x) {
            const float h = engine::Hash01(x, y, seed);
            // The higher threshold must be tested first, or the bright stars would turn out dim.
            // With evenly spread hashes, 40000 pixels of sky get about 100 bright stars and 140
            // dim ones.
            if (h > 0.9975f) img.Set(x, y, Hex(0xf6f4fa));
            else if (h > 0.994f) img.Set(x, y, Hex(0x8c96c0));
        }
}

void PaintOrb(Image& img, int cx, int cy, int radius, Rgba core, Rgba halo) {
    // The halo reaches three radii out and goes first, so the solid core covers its dense middle.
    PaintGlow(img, cx, cy, radius * 3, engine::WithAlpha(halo, 60));
    engine::FillEllipse(img, cx + 0.5f, cy + 0.5f, float(radius), float(radius), core);
}

void PaintFarRange(Image& img, int horizonY, const Daylight& light, std::uint32_t seed) {
    auto ridge = [&](int x) {
        // The weights add up to 1, so noise from 0 to 1 puts the ridge 6 to 50 rows above the
        // horizon; 0.5 gives 28.
        const float n = engine::ValueNoise(float(x), 0, 46, seed) * 0.7f + engine::ValueNoise(float(x), 0, 13, seed + 3) * 0.3f;
        return horizonY - int(n * 44) - 6;
    };
    for (int x = 0; x < img.Width(); ++x) {
        const int top = ridge(x);
        // Slopes that rise to the right face the light from the upper left: a deep lit band along
        // their ridge line; the others only a thin rim.
        const bool lit = ridge(x + 3) < top;
        const int band = lit ? 12 : 2;
        // The rock runs on for 30 rows below the horizon, so a valley painted over it may start
        // that much lower without sky showing between them.
        for (int y = std::max(0, top); y < std::min(img.Height(), horizonY + 30); ++y) {
            const int depth = y - top;
            // On a lit slope depths 0 to 5 are solid light, then the dither amount grows from 1/7
            // at depth 6 to 6/7 at depth 11, which frays the band into the shaded tone.
            const bool light_ = depth < band && !(lit && depth > 5 && engine::Dither(x, y, (depth - 5) / 7.0f));
            img.Set(x, y, light_ ? light.far[1] : light.far[0]);
        }
    }
}

void PaintValley(Image& img, int floorY, const Daylight& light, std::uint32_t seed) {
    const int h = img.Height();
    for (int x = 0; x < img.Width(); ++x) {
        const int top = RidgeTop(img, x, floorY, seed);
        const bool leftSide = x < img.Width() / 2;
        for (int y = top; y < h; ++y) {
            const int depth = y - top;
            // The left ridge faces the light (right and up), the right one turns away from it.
            Rgba c = depth < 2 ? light.ridge[2] : (leftSide ? light.ridge[1] : light.ridge[0]);
            // The lit left side sinks into the shaded tone with depth: amount 0.25 at 10 rows,
            // capped at 0.6 from 24 on. The right side has that tone already and does not change.
            if (depth >= 2 && engine::Dither(x, y, std::clamp(depth / 40.0f, 0.0f, 0.6f))) c = light.ridge[0];
            // The floor: fields in rows of light and dark.
            if (y >= floorY) {
                // Strips are five rows high and the first row of a strip is its dark furrow.
                // Twelve rows below floorY is strip 2, an even one, so it takes field[1].
                const int row = (y - floorY) / 5;
                c = row % 2 == 0 ? light.field[1] : light.field[2];
                if ((y - floorY) % 5 == 0) c = light.field[0];
                if (y > h - 30) c = engine::Dither(x, y, (y - (h - 30)) / 30.0f) ? light.field[0] : c;
                // In the middle the ridge starts at floorY itself, so the field colours have just
                // replaced the crest tone there; this puts it back.
                if (y < top + 2) c = light.ridge[2];
            }
            img.Set(x, y, c);
        }
    }
}

// Gives the row where PaintValley starts column x, as long as the image size, floorY and seed are
// the same. It reads no pixels, so it works before or after painting.
int ValleyGround(const Image& img, int x, int floorY, std::uint32_t seed) { return RidgeTop(img, x, floorY, seed); }

void PaintHouse(Image& img, int x, int groundY, int w, int h, const Daylight& light, bool window) {
    const Rgba wallDark = engine::Darken(light.wall, light.shade);
    const Rgba roofDark = engine::Darken(light.roof, light.shade);
    engine::FillRect(img, x, groundY - h, w, h, light.wall);
    // The right third is the side away from the light, and at least one column: a house 9 px wide
    // gets 3. The groundY row itself stays free, as the walls end just above it.
    engine::FillRect(img, x + w - std::max(1, w / 3), groundY - h, std::max(1, w / 3), h, wallDark);
    const int roofH = std::max(3, w / 2 + 1);
    const float cx = x + w / 2.0f;
    engine::FillPolygon(img, {engine::Vec2{float(x - 1), float(groundY - h)}, engine::Vec2{cx, float(groundY - h - roofH)},
                              engine::Vec2{float(x + w + 1), float(groundY - h)}},
                        light.roof);
    // Covers the right half of the full roof, so it has to come second.
    engine::FillPolygon(img, {engine::Vec2{cx, float(groundY - h - roofH)}, engine::Vec2{float(x + w + 1), float(groundY - h)},
                              engine::Vec2{cx, float(groundY - h)}},
                        roofDark);
    engine::FillRect(img, x + w / 2 - 1, groundY - 3, 2, 3, OUTLINE_SOFT);  // the door
    // A lit window needs both the caller's wish and a palette with a visible window colour.
    // Otherwise a house of 6 px or more gets a dark pixel there.
    if (window && light.window.a > 0) {
        img.Set(x + 1, groundY - h + 2, light.window);
        img.Set(x + 2, groundY - h + 2, light.window);
        PaintGlow(img, x + 2, groundY - h + 2, 4, engine::WithAlpha(light.window, 60));
    } else if (w >= 6) {
        img.Set(x + 1, groundY - h + 2, OUTLINE_SOFT);
    }
}

void PaintVillage(Image& img, int x0, int x1, int floorY, const Daylight& light, std::uint32_t seed) {
    const int mid = (x0 + x1) / 2;
    // The keep in the middle: the emperor's hall, stone, a blue banner on top.
    const Rgba stone = engine::Mix(STONE.mid, light.wall, 0.3f);
    const Rgba stoneDark = engine::Darken(stone, light.shade);
    const int keepW = 16, keepH = 30;
    engine::FillRect(img, mid - keepW / 2, floorY - keepH, keepW, keepH, stone);
    engine::FillRect(img, mid + 2, floorY - keepH, keepW / 2 - 2, keepH, stoneDark);
    for (int i = 0; i < keepW; i += 4) engine::FillRect(img, mid - keepW / 2 + i, floorY - keepH - 3, 2, 3, stone);
    engine::FillRect(img, mid - 1, floorY - keepH - 14, 1, 11, OUTLINE_SOFT);
    engine::FillRect(img, mid, floorY - keepH - 14, 7, 4, BLUE.mid);
    engine::FillRect(img, mid, floorY - keepH - 11, 7, 1, BLUE.dark);
    img.Set(mid + 3, floorY - keepH - 13, GOLD.light);
    engine::FillRect(img, mid - 2, floorY - 7, 4, 7, OUTLINE_SOFT);  // the gate
    if (light.window.a > 0) {
        img.Set(mid - 4, floorY - keepH + 8, light.window);
        img.Set(mid + 4, floorY - keepH + 8, light.window);
        PaintGlow(img, mid, floorY - keepH + 8, 10, engine::WithAlpha(light.window, 40));
    }
    // Houses to both sides, smaller further out, some with a lit window.
    for (int side = -1; side <= 1; side += 2) {
        // Holds the edge of the next house that is nearer the keep: its left edge on the right
        // side, its right edge on the left side.
        int at = mid + side * (keepW / 2 + 4);
        for (int i = 0; i < 6; ++i) {
            const float h = engine::Hash01(i, side, seed);
            // With h = 0.5 the first house is 9 px wide and the fifth 7. The same h decides the
            // window below, so the lit houses are the ones that drew a larger size.
            const int w = 7 + int(h * 5) - i / 2;
            const int hh = 5 + int(h * 4) - i / 3;
            const int x = side > 0 ? at : at - w;
            // Leaving the loop ends this side of the village at the first house that would cross
            // x0 or x1.
            if (x < x0 || x + w > x1) break;
            PaintHouse(img, x, floorY + (i % 2), w, hh, light, h > 0.45f);
            at += side * (w + 2 + int(engine::Hash01(i, 9, seed) * 4));
        }
    }
    // A wooden palisade at each end of the village.
    for (int side : {x0, x1 - 3})
        for (int i = 0; i < 3; ++i) engine::FillRect(img, side + i, floorY - 9 + (i % 2), 1, 9, WOOD.mid);
}

void PaintRaider(Image& img, int x, int groundY, bool facingRight, bool torch, std::uint32_t seed) {
    const int dir = facingRight ? 1 : -1;
    // Height is 9 to 11 px and hangs on the position as well as the seed, so a raider painted at
    // another x may change size.
    const int h = 9 + int(engine::Hash01(x, groundY, seed) * 3);
    // A hunched body, a head pushed forward, legs apart.
    engine::FillRect(img, x - 1, groundY - h + 3, 3, h - 6, OUTLINE);
    engine::FillRect(img, x - 1 + dir, groundY - h + 1, 3, 3, OUTLINE);
    img.Set(x - 1, groundY - 3, OUTLINE);
    img.Set(x - 2, groundY - 2, OUTLINE);
    img.Set(x - 2, groundY - 1, OUTLINE);
    img.Set(x + 1, groundY - 3, OUTLINE);
    img.Set(x + 2, groundY - 2, OUTLINE);
    img.Set(x + 2, groundY - 1, OUTLINE);
    img.Set(x + 2 * dir, groundY - h + 2, ENEMY_RED.light);  // the eye catches the firelight
    if (torch) {
        engine::DrawLine(img, x + dir * 2, groundY - h + 5, x + dir * 3, groundY - h - 1, WOOD.dark);
        // The glow goes over the finished body and tints it, and before the two flame pixels so
        // that they keep their full colour.
        PaintGlow(img, x + dir * 3, groundY - h - 2, 9, Rgba{255, 170, 70, 70});
        img.Set(x + dir * 3, groundY - h - 2, Hex(0xffd27a));
        img.Set(x + dir * 3, groundY - h - 3, Hex(0xff8a3a));
    } else {
        engine::DrawLine(img, x - dir, groundY - 2, x + dir * 4, groundY - h - 3, STEEL.dark);
        img.Set(x + dir * 4, groundY - h - 3, STEEL.light);
    }
}

void PaintWarBanner(Image& img, int x, int groundY, bool facingRight, Rgba cloth) {
    const int dir = facingRight ? 1 : -1;
    engine::FillRect(img, x, groundY - 20, 1, 20, WOOD.dark);
    for (int i = 0; i < 7; ++i) {
        // The last two rows lose one and two pixels, which cuts the cloth's lower outer corner:
        // lengths run 7, 7, 7, 7, 7, 6, 5.
        const int len = 7 - (i > 4 ? i - 4 : 0);
        for (int j = 0; j < len; ++j) img.Set(x + dir * (1 + j), groundY - 20 + i, i == 0 ? engine::Lighten(cloth, 0.2f) : cloth);
    }
}

void PaintGlow(Image& img, int cx, int cy, int radius, Rgba c) {
    for (int y = cy - radius; y <= cy + radius; ++y)
        for (int x = cx - radius; x <= cx + radius; ++x) {
            // Distance as a share of the radius, which must be above 0 because it divides.
            const float d = std::sqrt(float((x - cx) * (x - cx) + (y - cy) * (y - cy))) / float(radius);
            if (d >= 1) continue;
            // In rings of dithered steps, not a smooth blur: the picture stays pixel art.
            const float t = (1 - d) * (1 - d);
            // The fade comes from how many pixels are blended, not from their alpha, which is the
            // same for all of them. The amount passes 1 within about a fifth of the radius and is
            // 0.4 at half of it.
            if (engine::Dither(x, y, t * 1.6f)) img.Blend(x, y, c);
        }
}

void PaintVignette(Image& img, float amount) {
    const float cx = img.Width() / 2.0f, cy = img.Height() / 2.0f;
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x) {
            const float dx = (x - cx) / cx, dy = (y - cy) / cy;
            // Corners reach 1, the middle of an edge about 0.31, and the picture stays untouched
            // until the squared distance passes 0.55.
            const float d = std::clamp((dx * dx + dy * dy - 0.55f) / 1.45f, 0.0f, 1.0f);
            // The amount sets how many pixels darken, not how much: a pixel that is hit loses the
            // same 0.25, and a second call would darken it further.
            if (d > 0 && engine::Dither(x, y, d * amount * 2)) img.At(x, y) = engine::Darken(img.At(x, y), 0.25f);
        }
}

}  // namespace game::art::front
