/*
 * Paints the shared pieces of the village's buildings and yards straight into the caller's image.
 * Later calls cover earlier ones, so the caller's order decides what stands in front, and within a
 * piece the same holds for its layers. Coordinates are pixels with y growing downward; the roofs
 * and the boulder take their light from the left. Both roof shapes work out only their outline and
 * ask RoofPixel for each colour, while doors are built from planks and chimneys and merlons from
 * masonry. Nothing is remembered between calls: the variation comes from positions and the seed
 * passed in.
 */
#include "game/art/TownParts.hpp"

#include <algorithm>
#include <cmath>

namespace game::art::town {
namespace {

using engine::Hash01;
using engine::Mix;

// One step darker than WOOD: its dark shade moves to the middle place, so beams stand out from
// plaster and ordinary woodwork.
const Ramp TIMBER{engine::Darken(WOOD.dark, 0.25f), WOOD.dark, WOOD.mid};

// Slate leaves the switch to reach the final return, so there is a result on every path. With no
// default case, a compiler can warn when a new Roofing value is not handled.
const Ramp& RoofRamp(Roofing kind) {
    switch (kind) {
        case Roofing::Thatch: return THATCH;
        case Roofing::Shingle: return SHINGLE;
        case Roofing::Slate: break;
    }
    return kit::SLATE;
}

// The colour of a roof pixel: `lit` for the slope facing the light, `row` counted up from the eave.
Rgba RoofPixel(Roofing kind, int x, int row, bool lit, bool edge, std::uint32_t seed) {
    // Later assignments win: the slope sets the base tone, the edge may lighten it, and the course
    // pattern can replace both.
    const Ramp& r = RoofRamp(kind);
    Rgba c = lit ? r.mid : Mix(r.mid, r.dark, 0.6f);
    if (edge && lit) c = r.light;
    if (kind == Roofing::Thatch) {
        // Bundled straw: a lighter lip on each course, dark strands scattered in it.
        const int course = row % 4;
        if (course == 3) c = lit ? r.light : r.mid;
        // Not an else of the line above, so a dark strand may also break up the light lip of
        // course 3.
        if (course == 0) c = lit ? r.dark : engine::Darken(r.dark, 0.2f);
        else if (Hash01(x, row, seed) > 0.82f) c = lit ? Mix(r.mid, r.dark, 0.5f) : r.dark;
    } else {
        // Courses are 3 rows high and each band shifts the joints by 2, so they do not line up.
        // Row 7 is course 1 of band 2: slate has joints at x = 0, 4, 8 and shingle at x = 1, 6,
        // 11.
        const int course = row % 3, band = row / 3;
        if (course == 0) c = lit ? r.dark : engine::Darken(r.dark, 0.25f);
        else if ((x + band * 2) % (kind == Roofing::Slate ? 4 : 5) == 0) c = lit ? Mix(r.mid, r.dark, 0.5f) : r.dark;
        else if (course == 2 && lit && Hash01(x, band, seed) > 0.7f) c = r.light;
    }
    return c;
}

}  // namespace

void Planks(Image& img, int x, int y, int w, int h, std::uint32_t seed, const Ramp& r) {
    for (int bx = x, i = 0; bx < x + w; ++i) {
        // Boards start at 4 pixels and the last is cut to what is left, so the wall ends exactly
        // at x + w. The loop runs only while something is left, so bw is at least 1 and bx always
        // advances.
        const int bw = std::min(4 + static_cast<int>(Hash01(i, 0, seed) * 2), x + w - bx);
        const float v = Hash01(i, 1, seed);
        kit::Bevel(img, bx, y, bw, h, r, v < 0.5f ? r.mid : Mix(r.mid, v < 0.8f ? r.light : r.dark, 0.3f));
        img.Set(bx + 1, y + 2, TIMBER.dark);  // nails
        img.Set(bx + 1, y + h - 3, TIMBER.dark);
        bx += bw;
    }
}

void TimberFrame(Image& img, int x, int y, int w, int h, int bay, std::uint32_t seed) {
    kit::Bevel(img, x, y, w, h, PLASTER);
    for (int py = y + 1; py < y + h - 1; ++py)
        for (int px = x + 1; px < x + w - 1; ++px)
            if (Hash01(px, py, seed) > 0.95f) img.Set(px, py, PLASTER.dark);
    const int mid = y + h / 2;
    // Posts stand every bay pixels, and the one at the right edge is added after the loop. With x
    // = 8, w = 56 and bay = 14 they are at 8, 22, 36 and 50, then 61.
    for (int px = x; px < x + w - 2; px += bay) {
        kit::Bevel(img, px, y, 3, h, TIMBER);
        const int right = std::min(px + bay, x + w - 3);
        // Too narrow a bay gets no brace. The others have one in the upper half only, rising to
        // the right in even bays and to the left in odd ones.
        if (right - px > 6) {
            // A brace across the bay, alternating its lean.
            const bool up = ((px - x) / bay) % 2 == 0;
            engine::FillCapsule(img, {px + 2.5f, up ? mid - 0.5f : y + 2.5f}, {right + 0.5f, up ? y + 2.5f : mid - 0.5f}, 2.0f, TIMBER.mid);
        }
    }
    kit::Bevel(img, x + w - 3, y, 3, h, TIMBER);
    // The rails go on last to cover the ends of posts and braces.
    kit::Bevel(img, x, y, w, 3, TIMBER);
    kit::Bevel(img, x, mid, w, 2, TIMBER);
    kit::Bevel(img, x, y + h - 3, w, 3, TIMBER);
}

void GableRoof(Image& img, float cx, int eave, float halfW, int height, Roofing kind, std::uint32_t seed) {
    for (int y = eave - height; y < eave; ++y) {
        const int row = eave - 1 - y;
        // Full width at the eave, shrinking evenly upward. With halfW = 25 and height = 28, row 14
        // has half = 12.5 and the top row 27 still has 0.89, so the ridge does not vanish.
        const float half = halfW * (1.0f - static_cast<float>(row) / height);
        for (int x = static_cast<int>(std::floor(cx - half)); x < cx + half; ++x) {
            const bool lit = x + 0.5f < cx;
            const bool edge = x + 0.5f < cx - half + 2.0f;
            img.Set(x, y, RoofPixel(kind, x, row, lit, edge, seed));
        }
    }
    // The eave's thick lower edge.
    for (int x = static_cast<int>(cx - halfW); x < cx + halfW; ++x)
        img.Set(x, eave - 1, x < cx ? RoofRamp(kind).dark : engine::Darken(RoofRamp(kind).dark, 0.3f));
}

void HipRoof(Image& img, int x0, int x1, int eave, int height, int slant, Roofing kind, std::uint32_t seed) {
    for (int y = eave - height; y < eave; ++y) {
        const int row = eave - 1 - y;
        // Each end moves in by up to slant on the way up. For x0 = 3, x1 = 91, height 18 and slant
        // 9, row 9 gives in = 4.5 and a row from 7 to 86. The left hip is then 5 wide instead of
        // 9, so its inner border stays at x = 12.
        const float in = slant * static_cast<float>(row) / height;
        const int a = static_cast<int>(x0 + in), b = static_cast<int>(x1 - in);
        for (int x = a; x < b; ++x) {
            // The left hip faces the light, the long face is mid, the right hip is in shade.
            const bool leftHip = x < a + slant - static_cast<int>(in), rightHip = x >= b - (slant - static_cast<int>(in));
            Rgba c = RoofPixel(kind, x, row, !rightHip, leftHip || x < a + 1, seed);
            if (row == height - 1) c = RoofRamp(kind).light;  // the ridge catches the light
            img.Set(x, y, c);
        }
    }
    // Repaints the lowest row in one even tone, since RoofPixel makes it darker still under the
    // shaded hip.
    for (int x = x0; x < x1; ++x) img.Set(x, eave - 1, RoofRamp(kind).dark);
}

// The width and height include the 1-pixel frame, but shutters reach 3 further on both sides and
// the sill 1, so an 8-wide window with shutters needs 14 columns.
void Window(Image& img, int x, int y, int w, int h, bool shutters, bool lit) {
    kit::Bevel(img, x, y, w, h, WOOD);
    for (int py = y + 1; py < y + h - 1; ++py) {
        for (int px = x + 1; px < x + w - 1; ++px) {
            Rgba c = GLASS;
            if (lit) c = py < y + h / 2 ? GOLD.light : GOLD.mid;
            img.Set(px, py, c);
        }
    }
    if (!lit) img.Set(x + 1, y + 1, BLUE.light);
    const int mx = x + w / 2, my = y + h / 2;
    for (int py = y + 1; py < y + h - 1; ++py) img.Set(mx, py, WOOD.mid);
    for (int px = x + 1; px < x + w - 1; ++px) img.Set(px, my, WOOD.mid);
    kit::Bevel(img, x - 1, y + h - 1, w + 2, 2, WOOD);  // the sill
    if (shutters) {
        kit::Bevel(img, x - 3, y, 3, h, BLUE);
        kit::Bevel(img, x + w, y, 3, h, BLUE);
        img.Set(x - 2, y + h / 2, BLUE.dark), img.Set(x + w + 1, y + h / 2, BLUE.dark);
    }
}

void Door(Image& img, int x, int base, int w, int h) {
    const int top = base - h;
    kit::Bevel(img, x - 1, top - 1, w + 2, h + 1, STONE);
    // The door takes no seed, so one is made from its place and height: x = 15 and h = 14 give
    // 119. Moving a door can therefore change its boards.
    Planks(img, x, top, w, h, static_cast<std::uint32_t>(x * 7 + h), {kit::IRON.dark, WOOD.dark, WOOD.mid});
    // Round the top corners.
    for (int k = 0; k < 2; ++k) {
        img.Set(x + k, top + 1 - k, kit::MORTAR), img.Set(x + w - 1 - k, top + 1 - k, kit::MORTAR);
    }
    for (int px = x; px < x + w; ++px) img.Set(px, top + 3, kit::IRON.mid), img.Set(px, base - 4, kit::IRON.mid);
    img.Set(x + w - 3, top + h / 2, GOLD.light);
}

// The top is that of the cap, which takes two rows and sticks out by 1 on both sides; the stack
// fills the rest down to bottom.
void Chimney(Image& img, int x, int top, int w, int bottom, std::uint32_t seed) {
    kit::Masonry(img, x, top + 2, x + w, bottom, 3, 3, 5, seed);
    kit::Bevel(img, x - 1, top, w + 2, 2, STONE);
}

void Target(Image& img, float cx, int base, float r, std::uint32_t seed) {
    // Keeps the straw 6 pixels off the ground: with r = 10 the centre is at base - 16 and the
    // lower edge at base - 6. The legs are painted first so that the straw hides where they meet.
    const float cy = base - r - 6.0f;
    kit::Strut(img, {cx - r * 0.5f, base - 0.5f}, {cx + 0.5f, cy}, 2.2f);
    kit::Strut(img, {cx + r * 0.6f, base - 0.5f}, {cx + 0.5f, cy}, 2.2f);
    engine::PaintShaded(img, THATCH, [&](Image& l, Rgba c) { engine::FillEllipse(l, cx, cy, r * 0.8f, r, c); }, 1, 2);
    engine::FillEllipse(img, cx, cy, r * 0.6f, r * 0.75f, CLOTH.light);
    engine::FillEllipse(img, cx, cy, r * 0.45f, r * 0.55f, BLUE.mid);
    engine::FillEllipse(img, cx, cy, r * 0.25f, r * 0.3f, GOLD.mid);
    img.Set(static_cast<int>(cx - r * 0.1f), static_cast<int>(cy - r * 0.15f), GOLD.light);
    // An arrow in the butt, just off the middle.
    const int ax = static_cast<int>(cx + (Hash01(1, 2, seed) - 0.5f) * r * 0.6f), ay = static_cast<int>(cy - r * 0.2f);
    // The shaft runs up and to the left, one row for every two columns, by the whole-number k / 2.
    // The feathers continue it at k = 6.
    for (int k = 1; k < 6; ++k) img.Set(ax - k, ay - k / 2, WOOD.light);
    img.Set(ax - 6, ay - 3, CLOTH.light), img.Set(ax - 6, ay - 2, BLUE.light);
}

void LogPile(Image& img, int x, int base, int columns, int rows) {
    for (int row = 0; row < rows; ++row) {
        // Each row has one log fewer and starts 3 further right, half the spacing of 6, so logs
        // rest in the gaps below. Four columns and three rows make 4 + 3 + 2 logs; a row with n at
        // 0 or less draws none.
        const int n = columns - row;
        for (int i = 0; i < n; ++i) {
            const float cx = x + 3.5f + i * 6 + row * 3, cy = base - 3.5f - row * 5.5f;
            engine::FillEllipse(img, cx, cy, 3.2f, 3.0f, WOOD.dark);
            engine::FillEllipse(img, cx - 0.3f, cy - 0.3f, 2.3f, 2.1f, kit::FRESH_WOOD);
            img.Set(static_cast<int>(cx), static_cast<int>(cy), WOOD.light);
            img.Set(static_cast<int>(cx) - 1, static_cast<int>(cy) - 1, Mix(kit::FRESH_WOOD, CLOTH.light, 0.5f));
        }
    }
}

void Rock(Image& img, float cx, int base, float rx, float ry, std::uint32_t seed) {
    // A low-poly boulder: a ring of jittered corners over the ground, each facet fanned from a
    // point low in the middle and shaded by which way it faces.
    constexpr int N = 9;
    Vec2 corner[N + 1];
    for (int i = 0; i <= N; ++i) {
        const float a = 3.14159265f * i / N;  // from the right foot over the top to the left foot
        // The two feet are not jittered, so the boulder keeps its full width and a flat base on
        // the ground.
        const float jig = i == 0 || i == N ? 1.0f : 0.8f + Hash01(i, 0, seed) * 0.35f;
        corner[i] = {cx + std::cos(a) * rx * jig, base - std::sin(a) * ry * jig};
    }
    const Vec2 heart{cx + rx * 0.1f, base - ry * 0.3f};
    // Fills the wedge between the heart and both feet, which the fan of facets leaves open.
    engine::FillPolygon(img, {corner[0], heart, corner[N], {cx - rx, static_cast<float>(base)}, {cx + rx, static_cast<float>(base)}},
                        Mix(STONE.mid, STONE.dark, 0.5f));
    for (int i = 0; i < N; ++i) {
        const Vec2 a = corner[i], b = corner[i + 1];
        // The facet's outward direction: up-left faces are lit, right-facing ones shaded.
        const Vec2 out = (a + b) * 0.5f - heart;
        // Compares the facet's direction with a unit vector pointing up and left. Straight up
        // gives 0.8 and left 0.6, both light; right gives -0.6, the darkest. The lower limit of 1
        // prevents a division by zero.
        const float t = (-out.x * 0.6f - out.y * 0.8f) / std::max(1.0f, out.Length());
        const Rgba c = t > 0.55f ? STONE.light : (t > 0.0f ? STONE.mid : (t > -0.5f ? Mix(STONE.mid, STONE.dark, 0.6f) : STONE.dark));
        engine::FillPolygon(img, {heart, a, b}, c);
    }
    // Seams between a few facets and a lit speck or two.
    for (int i = 2; i < N; i += 3)
        engine::DrawLine(img, static_cast<int>(heart.x), static_cast<int>(heart.y), static_cast<int>(corner[i].x), static_cast<int>(corner[i].y),
                         Mix(STONE.mid, STONE.dark, 0.7f));
    img.Set(static_cast<int>(cx - rx * 0.4f), static_cast<int>(base - ry * 0.7f), STONE.light);
}

void Glow(Image& img, float cx, float cy, float r, Rgba core) {
    // The rings are built on a layer of their own, from wide and faint to small and strong, then
    // blended onto the picture in a single step.
    Image glow(img.Width(), img.Height());
    engine::FillEllipse(glow, cx, cy, r * 1.6f, r * 1.3f, engine::WithAlpha(core, 60));
    engine::FillEllipse(glow, cx, cy, r, r * 0.8f, engine::WithAlpha(core, 130));
    engine::FillEllipse(glow, cx, cy, r * 0.45f, r * 0.35f, engine::WithAlpha(GOLD_SHINE, 220));
    img.Over(glow, 0, 0);
}

void Fence(Image& img, int x0, int x1, int base, int h, std::uint32_t seed) {
    // The bound leaves at least three columns for the last stake. From 46 to 108 that makes eight,
    // the last at 102. The rails follow so that they cross in front.
    for (int x = x0; x < x1 - 2; x += 8) kit::Stake(img, x, 3, base - h, base, 2, seed + x);
    kit::Beam(img, x0, x1, base - h + 3, 2, seed);
    kit::Beam(img, x0, x1, base - h / 2 + 1, 2, seed + 1);
}

void CartWheel(Image& img, Vec2 c, float r) {
    engine::PaintShaded(img, WOOD, [&](Image& l, Rgba col) { engine::FillEllipse(l, c.x, c.y, r, r, col); }, 1, 2);
    engine::FillEllipse(img, c.x, c.y, r - 2.0f, r - 2.0f, WOOD.dark);
    for (int i = 0; i < 6; ++i) {
        // Spokes start at 30 degrees and follow every 60. They end half a pixel inside the 2-wide
        // rim, and the hub is painted last to cover where they meet.
        const float a = 0.5236f + 1.0472f * i;
        const Vec2 e = c + Vec2{std::cos(a), std::sin(a)} * (r - 1.5f);
        engine::DrawLine(img, static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(e.x), static_cast<int>(e.y), WOOD.light);
    }
    engine::FillEllipse(img, c.x, c.y, 1.6f, 1.6f, kit::IRON.mid);
}

void Merlons(Image& img, int x0, int x1, int top, int h, std::uint32_t seed) {
    for (int x = x0, i = 0; x < x1; x += 7, ++i) {
        // Blocks of 4 with gaps of 3, the last cut at x1. From 95 to 126 they start at 95, 102,
        // 109, 116 and 123, and the fifth is 3 wide.
        const int w = std::min(4, x1 - x);
        kit::Masonry(img, x, top - h, x + w, top, h, w, w, seed + i);
    }
}

void Flagpole(Image& img, int x, int foot, int h, float wave) {
    // Fills rows foot - h to foot - 1, so the foot row itself is left alone. The gold knob adds
    // one more row on top, which the picture must have room for.
    for (int y = foot - h; y < foot; ++y) img.Set(x, y, WOOD.light), img.Set(x + 1, y, WOOD.dark);
    img.Set(x, foot - h - 1, GOLD.light), img.Set(x + 1, foot - h - 1, GOLD.mid);
    kit::Pennant(img, x + 1, foot - h, 14, 6, wave);
}

}  // namespace game::art::town
