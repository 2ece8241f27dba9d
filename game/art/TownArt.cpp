// The village's buildings besides the walls, one picture a level, each level bigger and richer than
// the last: houses (hut, cottage, two-storey timber house), the barracks, the archery range, the
// ballista workshop and the healer's tent. Towers and the mill are in TowerArt.cpp, the arena and the unbuilt plots in ArenaArt.cpp; the woodcutter, stone mine, blacksmith and armory in WorkshopArt.cpp.
#include <cmath>
#include <string>

#include "game/art/ArtLibrary.hpp"
#include "game/art/TownParts.hpp"

namespace game::art {

// Declared outside the unnamed namespace so that they name functions defined in other source
// files; moved inside it, they would become new local functions with no body. Each signature has
// to stay in step with its definition.
void AddTowerArt(ArtBuilder& out);
void AddWorkshopArt(ArtBuilder& out);
void AddArenaArt(ArtBuilder& out);

namespace {

using engine::FillEllipse;
using engine::FillPolygon;
using engine::FillRect;
using engine::PaintShaded;
using namespace town;
using kit::Finish;

// The shade a roof throws on the wall right under its eave.
void EaveShadow(Image& img, int x0, int x1, int y) {
    // Callers pass the roof's own eave as y: the roofs stop at row eave - 1, so y is the first
    // wall row below. That row is darkened by 0.3 and the next by 0.18. The opacity test keeps the
    // shadow off the empty background, so the wall has to be painted before this runs.
    for (int x = x0; x < x1; ++x)
        for (int k = 0; k < 2; ++k)
            if (img.Get(x, y + k).Opaque()) img.Set(x, y + k, engine::Darken(img.At(x, y + k), 0.3f - 0.12f * k));
}

// Three layers whose order matters: a shaded iron disc, a blue disc 1.2 smaller that leaves the
// iron showing as a rim, then the gold band down the middle. With r = 5 the band starts 4 rows
// above the centre and is 8 rows high, so it stays inside the disc.
void RoundShieldOnWall(Image& img, float cx, float cy, float r) {
    PaintShaded(img, kit::IRON, [&](Image& l, Rgba c) { FillEllipse(l, cx, cy, r, r, c); });
    FillEllipse(img, cx, cy, r - 1.2f, r - 1.2f, BLUE.mid);
    FillRect(img, static_cast<int>(cx) - 1, static_cast<int>(cy - r + 1), 2, static_cast<int>(2 * r - 2), GOLD.mid);
    img.Set(static_cast<int>(cx - r * 0.5f), static_cast<int>(cy - r * 0.5f), BLUE.light);
}

// Spears leaning on a wall: butts on the ground at x, x + 4, ...
void SpearRack(Image& img, int x, int base, int n, int h) {
    // Each shaft leans 3 pixels to the right, and its steel tip reaches 4 rows above base - h, so
    // leave that much room over the rack.
    for (int i = 0; i < n; ++i) {
        const float bx = x + i * 4.0f;
        kit::Strut(img, {bx, base - 1.0f}, {bx + 3.0f, static_cast<float>(base - h)}, 1.6f);
        FillPolygon(img, {{bx + 2.0f, base - h + 1.0f}, {bx + 3.5f, base - h - 4.0f}, {bx + 4.5f, base - h + 1.5f}}, STEEL.light);
    }
    // Painted after the spears so that the rail crosses in front of them. For x = 70 and n = 3 the
    // butts stand at 70, 74 and 78 and the rail runs from 68 to 85.
    kit::Beam(img, x - 2, x + n * 4 + 3, base - h + 6, 2, 7);
}

// ---- houses -----------------------------------------------------------------------------------

Image House(int level) {
    // Levels 1 and 2 return early; any other value, 0 included, gets the big house at the end. In
    // each picture base is the last row and heights are counted up from it.
    if (level == 1) {
        Image img(56, 52);
        const int base = 51;
        Planks(img, 11, base - 20, 34, 20, 3);
        Door(img, 26, base, 8, 14);
        Window(img, 15, base - 15, 6, 6, false, false);
        // The eave is one row below the top of the planks, so the roof's lowest row covers the
        // wall's first one and no gap can show between them. The wall spans 11 to 45 and the roof
        // 3 to 53, an overhang of 8 on both sides.
        GableRoof(img, 28, base - 19, 25, 28, Roofing::Thatch, 5);
        EaveShadow(img, 11, 45, base - 19);
        return Finish(img);
    }
    if (level == 2) {
        Image img(72, 64);
        const int base = 63;
        kit::Masonry(img, 8, base - 6, 64, base, 3, 4, 8, 21);
        // The frame's 24 rows end at base - 6, right where the masonry footing begins. A change to
        // the footing's height has to move the frame, openings, roof and shadow with it.
        TimberFrame(img, 8, base - 30, 56, 24, 14, 22);
        Window(img, 15, base - 24, 8, 9, true, false);
        Door(img, 40, base, 10, 16);
        GableRoof(img, 36, base - 29, 33, 28, Roofing::Shingle, 23);
        // Goes on after the roof, since the stack has to stand in front of the shingles.
        Chimney(img, 48, base - 60, 6, base - 46, 24);
        EaveShadow(img, 8, 64, base - 29);
        // A flower box under the window.
        kit::Bevel(img, 13, base - 15, 12, 2, WOOD);
        for (int i = 0; i < 5; ++i) img.Set(14 + i * 2, base - 16, i % 2 ? GOLD.light : CLOTH.light);
        return Finish(img);
    }
    Image img(88, 102);
    const int base = 101;
    kit::Masonry(img, 10, base - 28, 78, base, 4, 5, 10, 31);
    Door(img, 38, base, 12, 18);
    Window(img, 17, base - 22, 9, 10, false, true);
    Window(img, 62, base - 22, 9, 10, false, false);
    // The upper storey juts out over carved corbels.
    for (int x = 10; x < 78; x += 14) kit::Bevel(img, x, base - 30, 3, 3, WOOD);
    // Spans 5 to 83 against the stone storey's 10 to 78, hence the jut of 5 on both sides. Its
    // bottom edge is base - 30, where the corbels start.
    TimberFrame(img, 5, base - 58, 78, 28, 13, 32);
    Window(img, 16, base - 51, 9, 10, true, false);
    Window(img, 63, base - 51, 9, 10, true, true);
    kit::Banner(img, 40, base - 56, 8, 16, 0, 33);
    GableRoof(img, 44, base - 57, 43, 40, Roofing::Slate, 34);
    // Has to follow the roof, which would otherwise paint over it: the slates fill rows base - 97
    // to base - 58.
    Window(img, 40, base - 80, 8, 8, false, true);  // the attic's dormer light
    Chimney(img, 62, base - 98, 7, base - 72, 35);
    EaveShadow(img, 5, 83, base - 57);
    return Finish(img);
}

// ---- barracks ---------------------------------------------------------------------------------

Image Barracks(int level) {
    // As with the houses, the last picture serves every level but 1 and 2.
    if (level == 1) {
        Image img(94, 56);
        const int base = 55;
        Planks(img, 8, base - 24, 78, 24, 41);
        Door(img, 38, base, 12, 16);
        Window(img, 16, base - 18, 7, 6, false, false);
        RoundShieldOnWall(img, 62, base - 15, 5);
        SpearRack(img, 70, base, 3, 20);
        HipRoof(img, 3, 91, base - 23, 18, 9, Roofing::Thatch, 42);
        EaveShadow(img, 8, 86, base - 23);
        return Finish(img);
    }
    if (level == 2) {
        Image img(110, 76);
        const int base = 75;
        kit::Masonry(img, 6, base - 32, 104, base, 4, 6, 11, 51);
        Door(img, 46, base, 16, 22);
        Window(img, 16, base - 24, 8, 9, true, false);
        Window(img, 86, base - 24, 8, 9, true, false);
        RoundShieldOnWall(img, 30, base - 22.0f, 5);
        RoundShieldOnWall(img, 80, base - 22.0f, 5);
        kit::Banner(img, 36, base - 31, 8, 18, 0, 52);
        kit::Banner(img, 66, base - 31, 8, 18, 0, 53);
        HipRoof(img, 1, 109, base - 31, 22, 11, Roofing::Shingle, 54);
        Chimney(img, 20, base - 62, 6, base - 46, 55);
        EaveShadow(img, 6, 104, base - 31);
        return Finish(img);
    }
    Image img(130, 106);
    const int base = 105;
    // The hall and, at its right end, a square tower with battlements and a flag.
    kit::Masonry(img, 6, base - 40, 98, base, 4, 6, 12, 61);
    Door(img, 38, base, 18, 26);
    kit::Bevel(img, 36, base - 29, 22, 2, GOLD);
    Window(img, 14, base - 30, 8, 10, true, true);
    Window(img, 72, base - 30, 8, 10, true, true);
    kit::Banner(img, 26, base - 38, 8, 22, 0, 62);
    kit::Banner(img, 60, base - 38, 8, 22, 0, 63);
    RoundShieldOnWall(img, 86, base - 20, 5);
    HipRoof(img, 2, 100, base - 39, 24, 12, Roofing::Slate, 64);
    // The tower comes after the hall's roof because the two overlap: the roof runs to 100 and the
    // tower starts at 96, so painting it later puts it in front.
    kit::Masonry(img, 96, base - 78, 124, base, 4, 5, 9, 65);
    kit::ShadeRight(img, base - 78, base, 3, 0.3f);
    Merlons(img, 95, 126, base - 78, 5, 66);
    Window(img, 106, base - 66, 7, 10, false, true);
    Window(img, 106, base - 44, 7, 10, false, false);
    // The foot is the top row of the 5-high merlons, base - 78 - 5, and x = 109 is the left edge
    // of the third one, so the pole stands on stone and not over a gap.
    Flagpole(img, 109, base - 83, 16, 0.5f);
    // Stops at 96, not at the hall's end of 98, so that no eave shadow falls across the tower's
    // face.
    EaveShadow(img, 6, 96, base - 39);
    return Finish(img);
}

// ---- archery range ------------------------------------------------------------------------------

Image Archery(int level) {
    if (level == 1) {
        Image img(94, 52);
        const int base = 51;
        Planks(img, 6, base - 22, 28, 22, 71);
        GableRoof(img, 20, base - 21, 18, 22, Roofing::Thatch, 72);
        EaveShadow(img, 6, 34, base - 21);
        Door(img, 15, base, 8, 14);
        Target(img, 72, base, 10, 73);
        return Finish(img);
    }
    if (level == 2) {
        Image img(110, 64);
        const int base = 63;
        Planks(img, 6, base - 24, 36, 24, 81);
        GableRoof(img, 24, base - 23, 23, 22, Roofing::Shingle, 82);
        EaveShadow(img, 6, 42, base - 23);
        Door(img, 18, base, 10, 14);
        // A longbow and a quiver hung by the door.
        kit::Strut(img, {34.5f, base - 20.0f}, {36.5f, base - 7.0f}, 1.6f, WOOD);
        FillRect(img, 31, base - 14, 2, 7, LEATHER.mid);
        // The fence is painted before the targets so that they stand in front of its rails.
        Fence(img, 46, 108, base, 10, 83);
        Target(img, 68, base, 9, 84);
        Target(img, 94, base, 10, 85);
        return Finish(img);
    }
    Image img(128, 82);
    const int base = 81;
    kit::Masonry(img, 6, base - 6, 58, base, 3, 4, 8, 91);
    TimberFrame(img, 6, base - 32, 52, 26, 13, 92);
    Door(img, 26, base, 11, 17);
    Window(img, 12, base - 26, 7, 8, true, true);
    Window(img, 44, base - 26, 7, 8, true, false);
    HipRoof(img, 2, 62, base - 31, 22, 10, Roofing::Slate, 93);
    kit::Banner(img, 50, base - 31, 6, 14, 0, 94);
    EaveShadow(img, 6, 58, base - 31);
    // Starts at 62, the column where the hall's roof ends, so the yard begins clear of the eave.
    Fence(img, 62, 126, base, 10, 95);
    Target(img, 76, base, 10, 96);
    Target(img, 97, base, 11, 97);
    Target(img, 116, base, 9, 98);
    Flagpole(img, 63, base - 2, 40, 1.0f);
    return Finish(img);
}

// ---- ballista workshop -----------------------------------------------------------------------

Image BallistaFactory(int level) {
    // One body draws both sizes: each measure is picked by big, and positions hang on right, wallH
    // and the picture's size. Anything below level 2 gives the small shop.
    const bool big = level >= 2;
    Image img(big ? 124 : 100, big ? 90 : 68);
    const int base = img.Height() - 1, right = big ? 96 : 78, wallH = big ? 40 : 30;
    if (big) {
        // Masonry takes a right edge while TimberFrame and Planks take a width, hence right here
        // but right - 6 in the other two calls.
        kit::Masonry(img, 6, base - wallH, right, base, 4, 6, 11, 101);
        TimberFrame(img, 6, base - wallH - 16, right - 6, 16, 15, 102);
    } else {
        Planks(img, 6, base - wallH, right - 6, wallH, 103);
    }
    // The wide opening: a workshop's dark inside with a bolt-thrower's arm and a wheel on the bench.
    const int ox = 18, ow = big ? 48 : 40, oh = big ? 30 : 24;
    // The wooden frame is laid as a full block and the dark opening painted over it, which leaves
    // 2 pixels of wood at the left, right and top and none at the ground. The bench, wheel and arm
    // must follow the dark fill.
    kit::Bevel(img, ox - 2, base - oh - 2, ow + 4, oh + 2, WOOD);
    FillRect(img, ox, base - oh, ow, oh, engine::Darken(WOOD.dark, 0.45f));
    kit::Beam(img, ox + 4, ox + ow - 4, base - 9, 3, 104);
    // The centre is 15 above base and the radius 6.5, so the rim comes down onto the bench at base
    // - 9.
    CartWheel(img, {ox + 10.0f, base - 15.0f}, 6.5f);
    kit::Strut(img, {ox + 20.0f, base - 13.0f}, {ox + ow - 6.0f, base - oh + 4.0f}, 2.6f);
    // The large shop has a 16-row timber strip above its stone, so its eave rises by 15 and the
    // roof overlaps the strip by one row. The small shop's eave sits right at the top of its
    // planks. The shadow at the end repeats the same sum and has to change with it.
    HipRoof(img, 1, right + 5, base - wallH - (big ? 15 : 0), big ? 22 : 18, 10, big ? Roofing::Slate : Roofing::Shingle, 105);
    // A crane beam at the gable end with a hook (and, on the larger shop, a bolt hanging from it).
    const int craneY = base - wallH - (big ? 10 : 2);
    kit::Beam(img, right - 4, img.Width() - 3, craneY, 3, 106);
    kit::Strut(img, {right - 1.0f, craneY + 10.0f}, {img.Width() - 12.0f, craneY + 2.0f}, 2.0f);
    const int hookX = img.Width() - 6;
    // Hangs from just under the 3-thick beam. In the small shop craneY is 35 and hookX 94, so the
    // rope fills rows 38 to 52 and the hook's two pixels follow at rows 53 and 54.
    for (int y = craneY + 3; y < craneY + 18; ++y) img.Set(hookX, y, kit::ROPE);
    if (big) {
        kit::Strut(img, {hookX - 12.0f, craneY + 19.5f}, {hookX + 2.0f, craneY + 19.5f}, 2.0f, WOOD);
        FillPolygon(img, {{hookX + 2.0f, craneY + 17.5f}, {hookX + 6.0f, craneY + 19.5f}, {hookX + 2.0f, craneY + 21.5f}}, STEEL.mid);
        // A wheel on the ground has its centre r + 0.5 above base, so the rim just reaches the
        // ground line; the small shop's wheel follows the same sum with 7 and 6.5.
        CartWheel(img, {right + 10.0f, base - 8.0f}, 7.5f);
        CartWheel(img, {right + 20.0f, base - 8.0f}, 7.5f);
        kit::Banner(img, ox + ow + 8, base - wallH - 14, 8, 18, 0, 107);
    } else {
        img.Set(hookX - 1, craneY + 18, kit::IRON.mid), img.Set(hookX, craneY + 19, kit::IRON.mid);
        CartWheel(img, {right + 8.0f, base - 7.0f}, 6.5f);
    }
    EaveShadow(img, 6, right, base - wallH - (big ? 15 : 0));
    return Finish(img);
}

// ---- healer's tent ----------------------------------------------------------------------------

Image HealerTent(int level) {
    // The small tent has wallH = 0, so its roof comes down to the ground; the big one stands its
    // roof on a 20-row cloth wall. Heights below are written as base - wallH - something so that
    // they fit both.
    const bool big = level >= 2;
    Image img(big ? 96 : 66, big ? 76 : 58);
    const int base = img.Height() - 1;
    const float cx = img.Width() * 0.5f;
    const float half = big ? 40.0f : 28.0f;
    const int wallH = big ? 20 : 0, roofH = big ? 36 : 46;
    // Guy ropes pegged out on both sides.
    for (float side : {-1.0f, 1.0f}) {
        // Ropes go first, so canvas painted later covers whatever runs behind it. Each peg lands
        // one pixel outside the eave, at x = 7 and x = 89 on the big tent.
        engine::DrawLine(img, static_cast<int>(cx + side * (half - 6)), base - wallH - 6, static_cast<int>(cx + side * (half + 1)), base - 1, kit::ROPE);
        img.Set(static_cast<int>(cx + side * (half + 1)), base - 1, WOOD.dark);
    }
    if (big) {
        PaintShaded(img, CANVAS, [&](Image& l, Rgba c) { FillRect(l, static_cast<int>(cx - half + 4), base - wallH, static_cast<int>(2 * half - 8), wallH, c); });
        // On the big tent the stripes start at x = 16 and step by 8 up to 80. The bound of half -
        // 6 keeps the last one, 3 wide, inside the wall, which ends at 84.
        for (int x = static_cast<int>(cx - half + 8); x < cx + half - 6; x += 8) FillRect(img, x, base - wallH, 3, wallH, BLUE.mid);
    }
    // The canvas roof, striped in the kingdom's blue, its scalloped valance trimmed in gold.
    PaintShaded(img, CANVAS, [&](Image& l, Rgba c) {
        FillPolygon(l, {{cx - half, static_cast<float>(base - wallH)}, {cx + half, static_cast<float>(base - wallH)}, {cx + 1.0f, static_cast<float>(base - wallH - roofH)},
                        {cx - 1.0f, static_cast<float>(base - wallH - roofH)}}, c);
    }, 2, 1);
    // The stripes fan out from the peak: t grows from the peak to 1 at the eave and scales the
    // sideways offset. Halfway down the small tent, t = 0.5 gives 2 * 28 * 0.33 * 0.5 = 9.24, so
    // they sit at x = 23, 33 and 42. The first 4 rows are skipped, where the stripes would run
    // together.
    for (int y = base - wallH - roofH + 4; y < base - wallH; ++y) {
        const float t = static_cast<float>(y - (base - wallH - roofH)) / roofH;
        for (int k = -2; k <= 2; k += 2) {
            const int x = static_cast<int>(cx + k * half * 0.33f * t);
            img.Set(x, y, k < 0 ? BLUE.mid : BLUE.dark);
            img.Set(x + 1, y, BLUE.dark);
        }
    }
    for (int x = static_cast<int>(cx - half); x < cx + half; ++x) {
        // Flips every three columns and pushes the dark gold down a row, which makes the scallops.
        // On the big tent columns 9 to 11 get it at row 57 and columns 12 to 14 at row 56.
        const int dip = (x / 3) % 2;
        img.Set(x, base - wallH, GOLD.mid), img.Set(x, base - wallH + 1 + dip, GOLD.dark);
    }
    // The open flap, dark inside, and the healer's gold sun above it.
    const float fh = big ? 22.0f : 20.0f;
    // Must come after the valance: on the big tent the opening is 22 high and the eave only 20, so
    // its tip cuts through the trim.
    FillPolygon(img, {{cx - 6.0f, static_cast<float>(base)}, {cx + 7.0f, static_cast<float>(base)}, {cx + 0.5f, base - fh}}, engine::Darken(LEATHER.dark, 0.3f));
    FillPolygon(img, {{cx + 7.0f, static_cast<float>(base)}, {cx + 10.0f, static_cast<float>(base)}, {cx + 0.5f, base - fh}}, CANVAS.light);
    const float sy = base - fh - 7.0f;
    FillEllipse(img, cx, sy, 3.0f, 3.0f, GOLD.mid);
    // Eight rays an eighth of a turn apart (0.785 is about pi / 4). At 4.5 from the centre they
    // stay clear of the disc of radius 3.
    for (int i = 0; i < 8; ++i) {
        const float a = i * 0.785f;
        img.Set(static_cast<int>(cx + std::cos(a) * 4.5f), static_cast<int>(sy + std::sin(a) * 4.5f), GOLD.light);
    }
    const int top = base - wallH - roofH;
    // The pole paints only rows above its foot, so top + 1 makes its last row the peak itself.
    Flagpole(img, static_cast<int>(cx), top + 1, big ? 10 : 8, 0.3f);
    if (big) {
        // Herb pots and a lamp by the entrance.
        for (int i = 0; i < 2; ++i) {
            kit::Bevel(img, static_cast<int>(cx) + 14 + i * 7, base - 5, 5, 5, LEATHER);
            img.Set(static_cast<int>(cx) + 15 + i * 7, base - 6, kit::FRESH_WOOD);
            FillEllipse(img, cx + 16.5f + i * 7, base - 7.5f, 2.5f, 2.0f, ENEMY_GREEN.mid);
        }
    }
    Image out = Finish(img);
    // The lamp is laid on after Finish, so the finishing pass does not work on its translucent
    // pixels.
    if (big) Glow(out, cx - 14, base - 16.0f, 3.0f, HEARTH_GLOW);
    return out;
}

}  // namespace

// The strings are the names the pictures are registered under, so a lookup has to use the same
// spelling, "balistafact" included. Raising a loop's limit without a new branch in the drawing
// function only registers the last picture again under another name. The three calls at the end
// mean that one call here adds the other building sets too.
void AddTownArt(ArtBuilder& out) {
    for (int l = 1; l <= 3; ++l) out.Grounded("house/" + std::to_string(l), House(l));
    for (int l = 1; l <= 3; ++l) out.Grounded("barracks/" + std::to_string(l), Barracks(l));
    for (int l = 1; l <= 3; ++l) out.Grounded("archery/" + std::to_string(l), Archery(l));
    for (int l = 1; l <= 2; ++l) out.Grounded("balistafact/" + std::to_string(l), BallistaFactory(l));
    for (int l = 1; l <= 2; ++l) out.Grounded("healertent/" + std::to_string(l), HealerTent(l));
    AddTowerArt(out);
    AddWorkshopArt(out);
    AddArenaArt(out);
}

}  // namespace game::art
