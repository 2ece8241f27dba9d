// The landscape, back to front: sky, clouds, far mountains, hills, a belt of trees and the ground
// strip the village stands on. Every layer but the clouds tiles horizontally (its right edge joins
// its left), so the renderer repeats it across the 250-unit village with parallax.
#include <algorithm>
#include <cmath>
#include <string>

#include "game/art/ArtLibrary.hpp"
#include "game/art/Palette.hpp"

namespace game::art {
namespace {

using engine::Dither;
using engine::Hash01;
using engine::Image;
using engine::Rgba;
using engine::ValueNoise;

constexpr int LAYER_WIDTH = 512;  // tile width of the far layers
constexpr int GROUND_WIDTH = 256;
constexpr int GROUND_HEIGHT = 64;
constexpr int GROUND_SURFACE = 8;  // rows of grass blades above the walking line

int Wrap(int x, int w) { return ((x % w) + w) % w; }

// Three shades with ordered dithering between them, t in 0..1 from dark to light.
Rgba Shade3(Rgba dark, Rgba mid, Rgba light, float t, int x, int y) {
    if (t < 0.5f) return Dither(x, y, t * 2.0f) ? mid : dark;
    return Dither(x, y, (t - 0.5f) * 2.0f) ? light : mid;
}

Image Sky(const Landscape& ls) {
    Image img(64, VIEW_HEIGHT);
    engine::DitherGradientV(img, 0, 0, img.Width(), img.Height(), ls.sky);
    return img;
}

Image Cloud(const Landscape& ls, std::uint32_t seed) {
    Image img(72, 28);
    Image mask(img.Width(), img.Height());
    const int puffs = 4 + static_cast<int>(Hash01(1, 0, seed) * 3);
    for (int i = 0; i < puffs; ++i) {
        const float cx = 12 + (48.0f * i) / (puffs - 1), r = 6 + Hash01(i, 1, seed) * 6;
        engine::FillEllipse(mask, cx, 20 - r * 0.6f, r * 1.2f, r, Rgba{255, 255, 255, 255});
    }
    engine::FillEllipse(mask, 36, 21, 32, 5, Rgba{255, 255, 255, 255});
    for (int y = 0; y < img.Height(); ++y) {
        for (int x = 0; x < img.Width(); ++x) {
            if (!mask.At(x, y).Opaque()) continue;
            // Lit from above-left: the top and left rims brighten, the flat underside darkens.
            const bool rimTop = !mask.Get(x, y - 2).Opaque() || !mask.Get(x - 2, y).Opaque();
            const bool underside = !mask.Get(x, y + 3).Opaque() || !mask.Get(x + 3, y + 1).Opaque();
            Rgba c = underside ? ls.cloud[1] : ls.cloud[2];
            if (!mask.Get(x, y + 1).Opaque()) c = ls.cloud[0];
            if (rimTop && !underside) c = Hex(0xffffff);
            img.At(x, y) = c;
        }
    }
    return img;
}

Image Mountains(const Landscape& ls, std::uint32_t seed) {
    constexpr int H = 120, PEAKS = 7;
    Image img(LAYER_WIDTH, H);
    // A range of peaks: each a jagged cone; the highest cone over a column decides its face.
    struct Peak {
        float x, h, slope;
    };
    Peak peaks[PEAKS];
    for (int i = 0; i < PEAKS; ++i)
        peaks[i] = {LAYER_WIDTH * (i + 0.3f + Hash01(i, 0, seed) * 0.4f) / PEAKS, 60 + Hash01(i, 1, seed) * 52,
                    0.55f + Hash01(i, 2, seed) * 0.5f};
    for (int x = 0; x < LAYER_WIDTH; ++x) {
        float best = 0;
        int owner = 0;
        float dxOwner = 0;
        for (int i = 0; i < PEAKS; ++i) {
            for (int k = -1; k <= 1; ++k) {  // neighbours across the seam, so the range tiles
                const float dx = x + 0.5f - (peaks[i].x + k * LAYER_WIDTH);
                const float jag = (ValueNoise(x, i, 6, seed + 5, LAYER_WIDTH) - 0.5f) * 6;
                const float h = peaks[i].h - std::abs(dx) * peaks[i].slope + jag;
                if (h > best) best = h, owner = i, dxOwner = dx;
            }
        }
        best = std::max(best, 24 + ValueNoise(x, 0, 40, seed + 6, LAYER_WIDTH) * 10);
        const int top = H - static_cast<int>(best);
        const float capDepth = (peaks[owner].h - 62) * 0.45f + ValueNoise(x, 3, 5, seed + 7, LAYER_WIDTH) * 5;
        for (int y = std::max(0, top); y < H; ++y) {
            const int depth = y - top;
            // The left flank of each peak faces the light; a ridge line runs down its middle.
            const bool litFace = dxOwner < 0;
            Rgba c = litFace ? ls.mountain[2] : ls.mountain[1];
            if (!litFace && depth > 3 && std::abs(dxOwner) > 12 + depth * 0.3f) c = ls.mountain[0];
            if (litFace && std::abs(dxOwner) < 3 + depth * 0.15f) c = ls.mountain[1];
            if (best > 60 && depth < capDepth) c = litFace ? ls.mountain[3] : engine::Mix(ls.mountain[3], ls.mountain[1], 0.4f);
            // Haze: the foot of the range fades towards the horizon colour.
            const float haze = std::clamp((y - (H - 45)) / 45.0f, 0.0f, 1.0f);
            if (Dither(x, y, haze * 0.9f)) c = engine::Mix(c, ls.sky[4], 0.45f);
            img.At(x, y) = c;
        }
    }
    return img;
}

Image Hills(const Landscape& ls, std::uint32_t seed) {
    constexpr int H = 80;
    Image img(LAYER_WIDTH, H);
    for (int x = 0; x < LAYER_WIDTH; ++x) {
        const float h = 34 + ValueNoise(x, 0, 96, seed, LAYER_WIDTH) * 30 + ValueNoise(x, 3, 24, seed + 1, LAYER_WIDTH) * 8;
        const float hl = 34 + ValueNoise(x - 2, 0, 96, seed, LAYER_WIDTH) * 30 + ValueNoise(x - 2, 3, 24, seed + 1, LAYER_WIDTH) * 8;
        const int top = H - static_cast<int>(h);
        for (int y = std::max(0, top); y < H; ++y) {
            const int depth = y - top;
            float t = std::clamp(0.6f + (h - hl) * 0.25f - depth * 0.012f, 0.0f, 1.0f);
            Rgba c = Shade3(ls.hill[0], ls.hill[1], ls.hill[2], t, x, y);
            if (depth < 2) c = ls.snow ? ls.grass.light : ls.hill[2];
            // Hedgerows and far fields as darker speckled bands.
            if (!ls.snow && (depth % 14 == 9) && Hash01(x / 3, depth / 14, seed) > 0.3f) c = ls.hill[0];
            if (ls.snow && depth < 8 && Dither(x, y, 0.8f - depth * 0.1f)) c = ls.grass.mid;
            img.At(x, y) = c;
        }
    }
    return img;
}

void RoundTree(Image& img, const Landscape& ls, float cx, float base, float size, std::uint32_t seed) {
    const int H = img.Height();
    // Trunk first, then three or four leafy blobs lit from the upper left.
    engine::PaintShaded(img, ls.trunk, [&](Image& l, Rgba c) {
        engine::FillRect(l, static_cast<int>(cx - 1), static_cast<int>(base - size * 1.2f), 3, static_cast<int>(size * 1.2f) + 2, c);
    });
    const float cy = base - size * 1.5f;
    const int blobs = 4;
    for (int b = 0; b < blobs; ++b) {
        const float bx = cx + (Hash01(b, 0, seed) - 0.5f) * size * 1.1f;
        const float by = cy + (Hash01(b, 1, seed) - 0.6f) * size * 0.8f;
        const float r = size * (0.6f + Hash01(b, 2, seed) * 0.35f);
        for (int y = static_cast<int>(by - r); y <= by + r; ++y) {
            for (int x = static_cast<int>(bx - r); x <= bx + r; ++x) {
                const float u = (x + 0.5f - bx) / r, v = (y + 0.5f - by) / r;
                if (u * u + v * v > 1 || y < 0 || y >= H) continue;
                const float t = std::clamp(0.5f - (u + v) * 0.45f + (Hash01(x, y, seed) - 0.5f) * 0.3f, 0.0f, 1.0f);
                Rgba c = Shade3(ls.treeLeaf.dark, ls.treeLeaf.mid, ls.treeLeaf.light, t, x, y);
                if (ls.snow && v < -0.45f && u < 0.5f) c = ls.grass.light;
                img.Set(Wrap(x, img.Width()), y, c);
            }
        }
    }
}

void Conifer(Image& img, const Landscape& ls, float cx, float base, float size) {
    const int tiers = 3;
    engine::FillRect(img, static_cast<int>(cx), static_cast<int>(base - 4), 2, 5, ls.trunk.dark);
    for (int t = 0; t < tiers; ++t) {
        const float bottom = base - 3 - t * size * 0.55f, top = bottom - size * 0.9f, half = size * (0.55f - t * 0.12f);
        for (int y = static_cast<int>(top); y <= bottom; ++y) {
            const float f = (y - top) / (bottom - top), w = half * f;
            for (int x = static_cast<int>(cx - w); x <= cx + w + 1; ++x) {
                // Left half lit, right half in shade, with a dithered seam down the middle.
                const float side = (x + 0.5f - cx) / std::max(1.0f, w);
                Rgba c = Shade3(ls.treeLeaf.dark, ls.treeLeaf.mid, ls.treeLeaf.light, std::clamp(0.55f - side * 0.6f, 0.0f, 1.0f), x, y);
                if (ls.snow && f < 0.35f + 0.1f * t && side < 0.4f) c = ls.grass.light;
                if (ls.snow && y >= bottom - 1) c = ls.grass.mid;
                img.Set(Wrap(x, img.Width()), y, c);
            }
        }
    }
}

// A leafless tree of winter: a trunk that forks into thinning branches, snow along their tops.
void BareBranch(Image& img, const Landscape& ls, float x, float y, float angle, float length, int depth,
                std::uint32_t seed) {
    const float x1 = x + std::cos(angle) * length, y1 = y - std::sin(angle) * length;
    const Rgba wood = depth >= 3 ? ls.trunk.mid : ls.trunk.dark;
    const int steps = std::max(1, static_cast<int>(length));
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        const int px = Wrap(static_cast<int>(x + (x1 - x) * t), img.Width()), py = static_cast<int>(y + (y1 - y) * t);
        img.Set(px, py, wood);
        if (depth <= 1) img.Set(Wrap(px + 1, img.Width()), py, wood);  // the trunk and first limbs are thicker
        if (depth == 0) img.Set(Wrap(px - 1, img.Width()), py, ls.trunk.mid);
        if (Hash01(px, py, seed) > 0.45f) img.Set(px, py - 1, ls.grass.light);  // snow lying on the branch
    }
    if (depth >= 5 || length < 2) return;
    const float spread = 0.4f + Hash01(depth, 1, seed) * 0.35f;
    BareBranch(img, ls, x1, y1, angle + spread, length * (depth == 0 ? 0.55f : 0.72f), depth + 1, seed * 3 + 1);
    BareBranch(img, ls, x1, y1, angle - spread * 0.9f, length * (depth == 0 ? 0.6f : 0.7f), depth + 1, seed * 5 + 2);
}

void BareTree(Image& img, const Landscape& ls, float cx, float base, float size, std::uint32_t seed) {
    BareBranch(img, ls, cx, base, 1.5708f + (Hash01(0, 3, seed) - 0.5f) * 0.2f, size * 1.6f, 0, seed);
}

Image Trees(const Landscape& ls, std::uint32_t seed) {
    constexpr int H = 96, BAND = 18;
    Image img(LAYER_WIDTH, H);
    // Trees, spaced unevenly; drawn at x and x - width so those crossing the seam wrap around.
    float x = 6;
    for (int i = 0; x < LAYER_WIDTH; ++i) {
        const float size = 9 + Hash01(i, 5, seed) * 9;
        const float base = H - BAND + 6 + Hash01(i, 6, seed) * 6;
        if (Hash01(i, 7, seed) < 0.35f)
            Conifer(img, ls, x, base, size * 1.3f);
        else if (ls.snow && Hash01(i, 9, seed) < 0.45f)
            BareTree(img, ls, x, base, size * 1.1f, seed + i * 17);
        else
            RoundTree(img, ls, x, base, size, seed + i * 13);
        x += 12 + Hash01(i, 8, seed) * 22;
    }
    // The dark undergrowth band the trees stand in.
    for (int px = 0; px < LAYER_WIDTH; ++px) {
        const int top = H - BAND + static_cast<int>(ValueNoise(px, 0, 16, seed + 9, LAYER_WIDTH) * 8);
        for (int y = top; y < H; ++y) {
            Rgba c = Dither(px, y, 0.5f - (y - top) * 0.08f) ? ls.treeLeaf.dark : ls.treeShadow;
            if (ls.snow && y - top < 2) c = ls.grass.dark;
            img.At(px, y) = c;
        }
    }
    return img;
}

Image Ground(const Landscape& ls, std::uint32_t seed) {
    Image img(GROUND_WIDTH, GROUND_HEIGHT);
    const int W = GROUND_WIDTH;
    for (int x = 0; x < W; ++x) {
        const int grassDepth = (ls.snow ? 10 : 7) + static_cast<int>(ValueNoise(x, 0, 8, seed, W) * 5);
        for (int y = GROUND_SURFACE; y < GROUND_HEIGHT; ++y) {
            const int d = y - GROUND_SURFACE;
            Rgba c;
            if (d < grassDepth) {
                const float t = 1.0f - static_cast<float>(d) / grassDepth;
                c = Shade3(ls.grass.dark, ls.grass.mid, ls.grass.light, std::clamp(t * 1.3f - 0.15f, 0.0f, 1.0f), x, y);
                if (d == 0) c = ls.grass.light;
                if (!ls.snow && Hash01(x, y, seed + 1) > 0.93f) c = ls.grass.dark;
            } else {
                const float deep = static_cast<float>(d - grassDepth) / (GROUND_HEIGHT - GROUND_SURFACE - grassDepth);
                const float n = ValueNoise(x, y, 6, seed + 2, W);
                // Posterised noise: clumps of light and dark soil rather than per-pixel grain.
                const float v = n + 0.25f - deep * 0.8f;
                c = v > 0.75f ? ls.dirt.light : (v > 0.3f ? ls.dirt.mid : ls.dirt.dark);
                if (deep > 0.55f && (v < 0.15f || Dither(x, y, (deep - 0.55f) * 2.2f))) c = ls.dirtDeep;
                // The grass's shadow on the soil just under it.
                if (d - grassDepth < 2) c = ls.dirt.dark;
            }
            img.At(x, y) = c;
        }
    }
    // Pebbles in the soil, each lit from the upper left.
    for (int i = 0; i < 22; ++i) {
        const int px = static_cast<int>(Hash01(i, 0, seed + 3) * W), py = GROUND_SURFACE + 16 + static_cast<int>(Hash01(i, 1, seed + 3) * 30);
        const int w = 2 + static_cast<int>(Hash01(i, 2, seed + 3) * 3);
        for (int dx = 0; dx < w; ++dx) {
            img.Set(Wrap(px + dx, W), py, dx == 0 ? STONE.light : STONE.mid);
            img.Set(Wrap(px + dx, W), py + 1, dx == 0 ? STONE.mid : STONE.dark);
        }
        img.Set(Wrap(px + w, W), py + 1, ls.dirtDeep);
    }
    // Blades and tufts above the walking line (summer), soft drifts and sparkles (winter).
    for (int x = 0; x < W; ++x) {
        const float h = Hash01(x, 9, seed + 4);
        if (!ls.snow) {
            const int blade = h > 0.85f ? 3 + static_cast<int>(h * 4) % 3 : (h > 0.45f ? 1 : 0);
            for (int k = 1; k <= blade; ++k) img.Set(x, GROUND_SURFACE - k, k == blade ? ls.grassTip : ls.grass.mid);
            if (h > 0.985f) {
                img.Set(x, GROUND_SURFACE - 4, ls.flower[x % 2]);
                img.Set(x, GROUND_SURFACE - 3, ls.grass.dark);
            }
        } else {
            const int drift = static_cast<int>(ValueNoise(x, 4, 12, seed + 5, W) * 3);
            for (int k = 1; k <= drift; ++k) img.Set(x, GROUND_SURFACE - k, k == drift ? ls.grass.light : ls.grass.mid);
        }
    }
    if (ls.snow)
        for (int i = 0; i < 40; ++i)
            img.Set(static_cast<int>(Hash01(i, 11, seed) * W), GROUND_SURFACE + static_cast<int>(Hash01(i, 12, seed) * 6), ls.grassTip);
    return img;
}


// Buildings far off across the fields, for the layers that drift behind the village: flat hazy
// blocks lit from the left, roofs of red tiles (snow in winter), no outline, like the landscape.
struct FarTones {
    Rgba wallLit, wallShade, roofLit, roofShade, dark, flag;
};

FarTones FarTonesFor(const Landscape& ls, float haze) {
    const auto far = [&](Rgba c) { return engine::Mix(c, ls.sky[4], haze); };
    return {far(STONE.light),
            far(STONE.mid),
            ls.snow ? ls.grass.light : far(Hex(0xb85a40)),
            ls.snow ? far(ls.grass.mid) : far(Hex(0x803a32)),
            far(Hex(0x2a2a44)),
            far(BLUE.mid)};
}

// A wall block: lit front, its right third in shade.
void FarBlock(Image& img, int x, int y, int w, int h, const FarTones& t) {
    engine::FillRect(img, x, y, w, h, t.wallLit);
    engine::FillRect(img, x + w - std::max(1, w / 3), y, std::max(1, w / 3), h, t.wallShade);
}

// A gable or a cone from x0 to x1 with its apex at (apexX, apexY) and its eaves at y.
void FarRoof(Image& img, float x0, float x1, float y, float apexX, float apexY, const FarTones& t) {
    engine::FillPolygon(img, {engine::Vec2{x0, y}, engine::Vec2{apexX, apexY}, engine::Vec2{apexX, y}}, t.roofLit);
    engine::FillPolygon(img, {engine::Vec2{apexX, apexY}, engine::Vec2{x1, y}, engine::Vec2{apexX, y}}, t.roofShade);
}

void Battlements(Image& img, int x, int y, int w, const FarTones& t) {
    for (int m = x; m + 3 <= x + w; m += 6) engine::FillRect(img, m, y - 3, 3, 3, m - x > w * 2 / 3 ? t.wallShade : t.wallLit);
}

// The kingdom's castle on the hills behind the village: curtain wall, two round towers, the keep.
Image FarKeep(const Landscape& ls) {
    Image img(96, 100);
    const FarTones t = FarTonesFor(ls, 0.42f);
    FarBlock(img, 10, 62, 76, 38, t);
    Battlements(img, 10, 62, 76, t);
    for (int tx : {4, 76}) {
        FarBlock(img, tx, 42, 16, 58, t);
        FarRoof(img, float(tx) - 2, float(tx) + 18, 42, float(tx) + 8, 24, t);
        engine::FillRect(img, tx + 6, 54, 2, 5, t.dark);
    }
    FarBlock(img, 34, 26, 28, 74, t);
    Battlements(img, 34, 26, 28, t);
    FarBlock(img, 42, 10, 12, 16, t);
    FarRoof(img, 40, 56, 11, 48, -1, t);
    for (int wy : {34, 46}) {
        engine::FillRect(img, 40, wy, 2, 5, t.dark);
        engine::FillRect(img, 52, wy, 2, 5, t.dark);
    }
    engine::FillRect(img, 43, 84, 10, 16, t.dark);  // the gate
    engine::FillEllipse(img, 48, 84, 5, 3, t.dark);
    engine::DrawLine(img, 48, 0, 48, 6, t.dark);  // a banner over the keep
    engine::FillRect(img, 49, 0, 6, 3, t.flag);
    return img;
}

// A hamlet far across the fields: a row of small houses and barns, a church tower and a few trees.
Image FarHamlet(const Landscape& ls, std::uint32_t seed) {
    Image img(200, 60);
    const FarTones t = FarTonesFor(ls, 0.5f);
    const Rgba leaf = engine::Mix(ls.treeLeaf.mid, ls.sky[4], 0.5f), leafDark = engine::Mix(ls.treeLeaf.dark, ls.sky[4], 0.5f);
    for (int i = 0; i < 7; ++i) {
        const float tx = 10 + i * 30 + Hash01(i, 3, seed) * 10, r = 6 + Hash01(i, 4, seed) * 4;
        engine::FillEllipse(img, tx, 60 - r - 8, r, r * 1.1f, ls.snow && Hash01(i, 5, seed) > 0.5f ? leafDark : leaf);
        engine::FillRect(img, int(tx), int(60 - 10), 2, 10, leafDark);
    }
    int x = 4;
    for (int i = 0; x < 190; ++i) {
        const int w = 18 + int(Hash01(i, 0, seed) * 12), h = 10 + int(Hash01(i, 1, seed) * 7);
        if (i == 3) {  // the church: nave and tower
            FarBlock(img, x, 60 - 16, 26, 16, t);
            FarRoof(img, float(x) - 1, float(x) + 27, float(60 - 16), float(x) + 13, float(60 - 26), t);
            FarBlock(img, x + 22, 60 - 36, 10, 36, t);
            FarRoof(img, float(x) + 21, float(x) + 33, float(60 - 36), float(x) + 27, 2, t);
            x += 40;
            continue;
        }
        FarBlock(img, x, 60 - h, w, h, t);
        FarRoof(img, float(x) - 1.5f, float(x + w) + 1.5f, float(60 - h), float(x) + w / 2.0f, float(60 - h) - w * 0.45f, t);
        engine::FillRect(img, x + w / 3, 60 - h + 4, 2, 3, t.dark);
        x += w + 6 + int(Hash01(i, 2, seed) * 10);
    }
    return img;
}

void AddSeason(ArtBuilder& out, Season season) {
    const Landscape& ls = LandscapeFor(season);
    const std::string p = season == Season::Winter ? "world/winter/" : "world/summer/";
    const std::uint32_t seed = season == Season::Winter ? 77 : 11;
    out.Sprite(p + "sky", Sky(ls), 0, 0);
    for (int i = 0; i < 3; ++i) out.Grounded(p + "cloud/" + std::to_string(i), Cloud(ls, seed + 31 * i));
    Image mountains = Mountains(ls, 1234), hills = Hills(ls, 99), trees = Trees(ls, 5150);
    out.Sprite(p + "mountains", mountains, 0, static_cast<float>(mountains.Height()));
    out.Sprite(p + "hills", hills, 0, static_cast<float>(hills.Height()));
    out.Sprite(p + "trees", trees, 0, static_cast<float>(trees.Height()));
    out.Sprite(p + "ground", Ground(ls, seed), 0, static_cast<float>(GROUND_SURFACE));
    out.Grounded(p + "far/keep", FarKeep(ls));
    out.Grounded(p + "far/hamlet", FarHamlet(ls, seed + 3));
}

}  // namespace

void AddWorldArt(ArtBuilder& out) {
    AddSeason(out, Season::Summer);
    AddSeason(out, Season::Winter);
    AddWeatherArt(out);
}

}  // namespace game::art
