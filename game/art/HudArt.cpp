// The head-up display: counter icons (gold, life, spears, people, the wave), the game-speed and
// skip glyphs, the three power medallions with their ready and greyed looks, the translucent touch
// buttons and a panel to nine-slice. HUD pictures are drawn at the window's resolution by a whole
// factor; every one has its pivot in the middle (the panel: top-left). The pixel font's glyphs
// (FontArt.hpp) belong to this family.
#include <algorithm>
#include <cmath>
#include <string>

#include "game/art/ArtLibrary.hpp"
#include "game/art/BuildingKit.hpp"
#include "game/art/FlatKit.hpp"
#include "game/art/FontArt.hpp"

namespace game::art {
namespace {

using engine::Image;
using engine::Ramp;
using engine::Rgba;
using engine::Vec2;

// --- Counter icons -----------------------------------------------------------------------------

Image Coin() {
    // The face has a radius of 7.5 in an 18-pixel square, which leaves a margin of 1.5 pixels for
    // the outline added at the end.
    Image img(18, 18);
    Part(img, GOLD, [](Image& l, Rgba c) { engine::FillEllipse(l, 9, 9, 7.5f, 7.5f, c); });
    // The ring needs a layer of its own: its middle is cut out by filling with TRANSPARENT, which
    // on the coin itself would punch through the gold. The hole sits 0.4 off centre, so the ring
    // is 1.2 wide on the left but only 0.4 on the right, and likewise thicker at the top than at
    // the bottom.
    Image ring(18, 18);
    engine::FillEllipse(ring, 9, 9, 5.5f, 5.5f, GOLD.dark);
    engine::FillEllipse(ring, 9.4f, 9.4f, 4.7f, 4.7f, engine::TRANSPARENT);
    img.Over(ring, 0, 0);
    // The crown stamp.
    engine::FillRect(img, 6, 9, 6, 2, GOLD.dark);
    img.Set(6, 8, GOLD.dark), img.Set(8, 7, GOLD.dark), img.Set(9, 7, GOLD.dark), img.Set(11, 8, GOLD.dark);
    img.Set(5, 4, GOLD_SHINE), img.Set(4, 5, GOLD_SHINE), img.Set(6, 4, GOLD.light);
    return Outlined(img);
}

Image Heart() {
    // Built once, on the first call. The grid draws its own dark edge with 'k', so this icon does
    // not go through Outlined as the other counter icons do. The dots round the shape have no
    // entry here.
    static const engine::GridPalette pal{{'k', OUTLINE}, {'w', Hex(0xffd6d0)}, {'l', Hex(0xf0606a)}, {'r', Hex(0xd83a44)},
                                         {'d', Hex(0x8e1f2c)}};
    return engine::ImageFromGrid({".kkkk...kkkk.",
                                  "kwwllk.kllrrk",
                                  "kwlrrrkrrrrdk",
                                  "klrrrrrrrrrdk",
                                  "krrrrrrrrrrdk",
                                  ".krrrrrrrrdk.",
                                  "..krrrrrrdk..",
                                  "...krrrrdk...",
                                  "....krrdk....",
                                  ".....kdk.....",
                                  "......k......"},
                                 pal, "hud/heart");
}

Image Crown() {
    Image img(18, 14);
    Part(img, GOLD, [](Image& l, Rgba c) {
        engine::FillPolygon(l, {{2, 12}, {2, 4}, {5.5f, 7.5f}, {9, 2}, {12.5f, 7.5f}, {16, 4}, {16, 12}}, c);
    });
    // The rim and the gems are painted after the gold body, since they lie inside its polygon and
    // would be covered by it.
    engine::FillRect(img, 3, 10, 12, 1, GOLD.dark);  // the band's lower rim
    img.Set(9, 8, BLUE.light), img.Set(9, 9, BLUE.mid);
    img.Set(5, 9, Hex(0xd83a44)), img.Set(13, 9, Hex(0xd83a44));
    // Puts a shine just above each of the three points: (2, 3), (9, 1) and (15, 3). The right one
    // moves in by a column because the polygon ends at x = 16, and the last pixel column inside
    // that edge is 15.
    for (int x : {2, 9, 16}) img.Set(x - (x == 16 ? 1 : 0), x == 9 ? 1 : 3, GOLD_SHINE);
    return Outlined(img);
}

Image Spear() {
    Image img(18, 18);
    // Painted from back to front: the head covers the upper end of the shaft, and the blue pennant
    // is laid over the wood below it.
    Part(img, WOOD, [](Image& l, Rgba c) { engine::FillCapsule(l, {3.5f, 14.5f}, {11.5f, 6.5f}, 2.0f, c); });
    Part(img, STEEL, [](Image& l, Rgba c) { engine::FillPolygon(l, {{10, 5.5f}, {15.5f, 2.5f}, {12.5f, 8}}, c); });
    Part(img, BLUE, [](Image& l, Rgba c) { engine::FillPolygon(l, {{9, 7.5f}, {10.5f, 9}, {7, 12}, {6.5f, 9.5f}}, c); });
    return Outlined(img);
}

// Head and shoulders of one of the kingdom's people; `kind` 0 villager, 1 soldier, 2 archer.
Image Bust(int kind) {
    // The order of the layers matters: body, mark on the chest, face, headgear, eye, weapon. The
    // body's ellipse reaches down to 21.5, past the picture's 18 rows, so only the shoulders are
    // seen.
    Image img(18, 18);
    const Ramp body = kind == 0 ? CLOTH : BLUE;
    Part(img, body, [](Image& l, Rgba c) { engine::FillEllipse(l, 9, 16.5f, 6.5f, 5.0f, c); });
    if (kind == 1) engine::FillRect(img, 8, 12, 2, 5, GOLD.mid);  // the tabard's gold stripe
    if (kind == 0) engine::FillRect(img, 4, 14, 10, 1, LEATHER.mid);  // apron string
    Part(img, SKIN, [](Image& l, Rgba c) { engine::FillEllipse(l, 9.5f, 8, 3.5f, 4.0f, c); });
    // The headgear goes over the face and hides the top of it. Any kind other than 0 and 1 gets
    // the hood, but the bow further down is tied to 2 exactly.
    switch (kind) {
        case 0:
            Part(img, HAIR, [](Image& l, Rgba c) {
                engine::FillPolygon(l, {{5.5f, 8}, {6, 4.5f}, {9, 3}, {12.5f, 4}, {13.5f, 6.5f}, {9, 5.5f}, {7, 9.5f}}, c);
            });
            break;
        case 1:
            Part(img, STEEL, [](Image& l, Rgba c) {
                engine::FillEllipse(l, 9.5f, 6, 4.5f, 3.5f, c);
                engine::FillRect(l, 4, 6, 11, 2, c);
            });
            engine::FillRect(img, 10, 7, 1, 4, STEEL.dark);  // the nasal
            break;
        default:
            Part(img, LEATHER, [](Image& l, Rgba c) {
                engine::FillPolygon(l, {{4.5f, 13}, {5, 6}, {8.5f, 2.5f}, {12, 3.5f}, {14, 7}, {11.5f, 6}, {8, 7}, {7.5f, 12}}, c);
            });
            break;
    }
    // Set after the headgear so that nothing covers it: it lies right under the helmet's brim
    // (rows 6 and 7) and next to the nasal in column 10.
    img.Set(11, 8, OUTLINE);  // the eye
    if (kind == 1) {
        Part(img, WOOD, [](Image& l, Rgba c) { engine::FillRect(l, 15, 3, 2, 14, c); });
        // The tip's point at x = 16 is the middle of the shaft, which covers columns 15 and 16.
        Part(img, STEEL, [](Image& l, Rgba c) { engine::FillPolygon(l, {{14.5f, 4}, {16, 0.5f}, {17.5f, 4}}, c); });
    }
    if (kind == 2) {
        // The bow over the shoulder.
        for (int y = 2; y < 17; ++y) {
            // t is -1 at the top row and near 0 in the middle, so the parabola bends the wood
            // towards the shoulder: column 15 at y = 2, column 13 at y = 9. The string stays
            // straight in column 16.
            const float t = (y - 9.5f) / 7.5f;
            img.Set(static_cast<int>(std::lround(15 - 2.5f * (1 - t * t))), y, WOOD.light);
            img.Set(16, y, CLOTH.light);
        }
    }
    return Outlined(img);
}

Image WaveBanner() {
    Image img(18, 18);
    // The pole starts at row 2, which leaves row 1 free for the gold knob set at the end.
    Part(img, WOOD, [](Image& l, Rgba c) { engine::FillRect(l, 3, 2, 2, 15, c); });
    Part(img, ENEMY_RED, [](Image& l, Rgba c) {
        // The notch at (13.5, 10.5) splits the outer end of the cloth into two tails that hang
        // down to row 13, while the part next to the pole ends at row 9.
        engine::FillPolygon(l, {{5, 3}, {16, 3}, {16, 13}, {13.5f, 10.5f}, {11, 13}, {11, 9}, {5, 9}}, c);
    });
    // Two crossed blades on the cloth: the waves are war.
    for (int k = 0; k < 4; ++k) img.Set(7 + k, 4 + k, STEEL.light), img.Set(10 - k, 4 + k, STEEL.light);
    img.Set(3, 1, GOLD.light), img.Set(4, 1, GOLD.mid);
    return Outlined(img);
}

// --- Speed and skip glyphs ---------------------------------------------------------------------

Image Arrows(int count, bool bar, const Ramp& ramp) {
    Image img(18, 16);
    // The numbers keep the glyph in the middle of the 18 columns: one arrow runs from 4.5 to 13.5,
    // two from 2.5 to 15.5. A third at this width would run off the picture.
    const float w = count == 1 ? 9.0f : 6.5f;
    const float x0 = bar ? 3.0f : (count == 1 ? 4.5f : 2.5f);
    Part(img, ramp, [&](Image& l, Rgba c) {
        for (int i = 0; i < count; ++i) {
            const float x = x0 + i * w;
            engine::FillPolygon(l, {{x, 2.5f}, {x + w, 8}, {x, 13.5f}}, c);
        }
        // The bar is placed after one arrow's width whatever `count` is, so it belongs with a
        // count of 1: the arrow then ends at 12 and the bar fills columns 13 to 15.
        if (bar) engine::FillRect(l, static_cast<int>(x0 + w) + 1, 3, 3, 10, c);
    });
    return Outlined(img);
}

// --- Power medallions --------------------------------------------------------------------------

Image Medallion(int power) {
    // The case numbers follow the order of POWERS in AddHudArt; the two must change together.
    Image img(24, 24);
    Part(img, GOLD, [](Image& l, Rgba c) { engine::FillEllipse(l, 12, 12, 10.5f, 10.5f, c); });
    // The smaller disc leaves 2.5 pixels of the gold one showing as the rim.
    Part(img, BLUE_DEEP, [](Image& l, Rgba c) { engine::FillEllipse(l, 12, 12, 8.0f, 8.0f, c); });
    // The glyph gets its own layer so that it can be outlined by itself before it is laid on the
    // disc.
    Image glyph(24, 24);
    switch (power) {
        case 0:  // arrow rain: three arrows falling from a cloud
            Part(glyph, CLOTH, [](Image& l, Rgba c) {
                engine::FillEllipse(l, 9, 7, 3.5f, 2.5f, c);
                engine::FillEllipse(l, 14, 6.5f, 3.5f, 3.0f, c);
            });
            for (int i = 0; i < 3; ++i) {
                // The starts are (9, 9), (13, 11) and (17, 9): the middle arrow hangs two rows
                // lower, so the three do not fall in one line. Each shaft then runs 3 left and 7
                // down.
                const int x = 9 + i * 4, y = 9 + (i % 2) * 2;
                engine::DrawLine(glyph, x, y, x - 3, y + 7, WOOD.light);
                glyph.Set(x, y, CLOTH.light), glyph.Set(x + 1, y, CLOTH.light);
                Part(glyph, STEEL, [x, y](Image& l, Rgba c) {
                    engine::FillPolygon(l, {{x - 5.0f, y + 7.0f}, {x - 1.0f, y + 7.5f}, {x - 3.5f, y + 10.5f}}, c);
                });
            }
            break;
        case 1:  // the summoned warrior: a glowing sword
            // The glow comes first and is half transparent, so the sword painted next stands out
            // in front of it.
            engine::FillEllipse(glyph, 12, 11, 6.5f, 6.5f, engine::WithAlpha(MAGIC_GLOW, 90));
            Part(glyph, STEEL, [](Image& l, Rgba c) { engine::FillPolygon(l, {{11, 15}, {11, 6}, {12, 3.5f}, {13, 6}, {13, 15}}, c); });
            Part(glyph, GOLD, [](Image& l, Rgba c) { engine::FillRect(l, 8, 15, 8, 2, c); });
            Part(glyph, LEATHER, [](Image& l, Rgba c) { engine::FillRect(l, 11, 17, 2, 3, c); });
            glyph.Set(12, 20, GOLD.light);
            break;
        default:  // eagles: wings spread, white head, gold beak
            // One wing is drawn twice, mirrored about x = 12 by the sign of s: X(8.5) is 3.5 on
            // the left and 20.5 on the right. The body follows and covers the place where the
            // wings meet.
            for (int s = -1; s <= 1; s += 2) {
                Part(glyph, LEATHER, [s](Image& l, Rgba c) {
                    const auto X = [s](float dx) { return 12 + s * dx; };
                    engine::FillPolygon(l, {{X(0), 13}, {X(2), 10}, {X(8.5f), 5}, {X(8), 8}, {X(9), 9}, {X(6.5f), 11.5f}, {X(3), 15}}, c);
                });
            }
            Part(glyph, WOOD, [](Image& l, Rgba c) {
                engine::FillEllipse(l, 12, 13, 2.5f, 4.0f, c);
                engine::FillPolygon(l, {{10, 16}, {14, 16}, {15, 19}, {9, 19}}, c);
            });
            Part(glyph, CLOTH, [](Image& l, Rgba c) { engine::FillEllipse(l, 12, 8.5f, 2.2f, 2.2f, c); });
            // Beak and eyes are single pixels on the white head, so they have to come after it.
            glyph.Set(12, 10, GOLD.mid), glyph.Set(11, 8, OUTLINE), glyph.Set(13, 8, OUTLINE);
            break;
    }
    // Outlined while still alone on its layer, so the dark edge goes round the glyph itself and
    // parts it from the blue disc. Outlined at the end then deals with the whole medallion.
    engine::Outline(glyph, OUTLINE);
    img.Over(glyph, 0, 0);
    // A glint on the rim, upper left.
    img.Set(6, 5, GOLD_SHINE), img.Set(5, 6, GOLD_SHINE);
    return Outlined(img);
}

// --- Touch buttons -----------------------------------------------------------------------------

// A translucent dark disc with a pale rim; the glyph goes over it.
Image ButtonDisc() {
    Image img(26, 26);
    for (int y = 0; y < 26; ++y) {
        for (int x = 0; x < 26; ++x) {
            // Measured from pixel centres, with the disc's centre at 13, between two pixels, so
            // the even-sized picture comes out symmetrical.
            const float dx = x + 0.5f - 13, dy = y + 0.5f - 13, d = std::sqrt(dx * dx + dy * dy);
            if (d > 12.5f) continue;
            Rgba c = engine::WithAlpha(OUTLINE, 150);
            // The bands run from the outside in: rim beyond 11.3, highlight beyond 9.8 but only
            // towards the upper left, plain disc inside. Pixel (5, 5) has d = 10.6 and dx + dy =
            // -15, so it is lit; its opposite (20, 20) has the same d but a sum of 15 and stays
            // dark.
            if (d > 11.3f) c = engine::WithAlpha(engine::Mix(CLOTH.mid, OUTLINE, 0.35f), 210);
            else if (d > 9.8f && dx + dy < -6) c = engine::WithAlpha(CLOTH.light, 80);  // glassy highlight
            img.At(x, y) = c;
        }
    }
    return img;
}

Image Button(int kind) {
    // The case numbers follow the order of BUTTONS in AddHudArt, with "pause" reaching the default
    // as 7. Only the glyph is outlined, before it goes over the disc, which brings its own rim.
    Image glyph(26, 26);
    switch (kind) {
        case 0:  // left
            Part(glyph, CLOTH, [](Image& l, Rgba c) { engine::FillPolygon(l, {{6.5f, 13}, {16, 6.5f}, {16, 19.5f}}, c); });
            break;
        case 1:  // right
            // The left arrow mirrored about x = 13: 6.5 becomes 19.5 and 16 becomes 10.
            Part(glyph, CLOTH, [](Image& l, Rgba c) { engine::FillPolygon(l, {{19.5f, 13}, {10, 6.5f}, {10, 19.5f}}, c); });
            break;
        case 2:  // build: a hammer
            Part(glyph, WOOD, [](Image& l, Rgba c) { engine::FillCapsule(l, {8.5f, 19.5f}, {15.5f, 11.5f}, 2.4f, c); });
            Part(glyph, STEEL, [](Image& l, Rgba c) {
                // A block head across the handle's end.
                const Vec2 centre{16.5f, 10.5f}, along{0.66f, -0.75f}, across{0.75f, 0.66f};
                // The two directions are perpendicular and about one unit long, and `along`
                // follows the handle, so this is a 10 by 4.4 block set square across it. The
                // corners must go round in order, or the shape would cross itself.
                engine::FillPolygon(l, {centre - across * 5.0f - along * 2.2f, centre - across * 5.0f + along * 2.2f,
                                        centre + across * 5.0f + along * 2.2f, centre + across * 5.0f - along * 2.2f}, c);
            });
            break;
        case 3:  // train: a horn calling recruits
            Part(glyph, GOLD, [](Image& l, Rgba c) {
                engine::FillPolygon(l, {{6, 11.5f}, {8, 11}, {17, 7}, {20, 6}, {20, 19}, {17, 17}, {8, 14}, {6, 14}}, c);
            });
            Part(glyph, BLUE, [](Image& l, Rgba c) { engine::FillPolygon(l, {{10, 14}, {14, 15.5f}, {13, 20}, {11, 19}}, c); });
            break;
        case 4:  // infantry: a sword over a shield
            Part(glyph, BLUE, [](Image& l, Rgba c) {
                engine::FillPolygon(l, {{7, 7}, {19, 7}, {19, 13}, {13, 20}, {7, 13}}, c);
            });
            // The stripe belongs to the shield, so it is painted before the sword that crosses it;
            // the gold guard comes last, over the blade's lower end.
            engine::FillRect(glyph, 12, 8, 2, 10, GOLD.mid);
            Part(glyph, STEEL, [](Image& l, Rgba c) { engine::FillCapsule(l, {7.5f, 18.5f}, {18.5f, 5.5f}, 2.2f, c); });
            Part(glyph, GOLD, [](Image& l, Rgba c) { engine::FillCapsule(l, {7.5f, 14.5f}, {11.5f, 18.5f}, 1.8f, c); });
            break;
        case 5:  // archer: a bow with an arrow on the string
            for (int y = 5; y <= 21; ++y) {
                // t runs from -1 at y = 5 to 1 at y = 21, which puts the wood at column 9 at both
                // tips and at 14 in the middle, with the string straight in column 8.
                const float t = (y - 13) / 8.0f;
                const int x = static_cast<int>(std::lround(9 + 5 * (1 - t * t)));
                glyph.Set(x, y, WOOD.light), glyph.Set(x + 1, y, WOOD.mid);
                glyph.Set(8, y, CLOTH.light);
            }
            // The arrow comes after the bow so that it lies across both string and wood. Its first
            // three columns are pale, as the feathers, and the steel head covers its far end.
            for (int x = 7; x < 20; ++x) glyph.Set(x, 13, x < 10 ? CLOTH.light : WOOD.light);
            Part(glyph, STEEL, [](Image& l, Rgba c) { engine::FillPolygon(l, {{18, 10.5f}, {21.5f, 13.5f}, {18, 16.5f}}, c); });
            break;
        case 6:  // encyclopedia: an open book
            // The cover is painted first and is larger than the pages, so it shows as a blue
            // border below and at the sides, and as the spine in the gap from 12.5 to 13.5.
            Part(glyph, BLUE, [](Image& l, Rgba c) { engine::FillPolygon(l, {{4.5f, 8}, {13, 10}, {21.5f, 8}, {21.5f, 19}, {13, 21}, {4.5f, 19}}, c); });
            Part(glyph, CLOTH, [](Image& l, Rgba c) { engine::FillPolygon(l, {{6, 7}, {12.5f, 9}, {12.5f, 19}, {6, 17}}, c); });
            Part(glyph, CLOTH, [](Image& l, Rgba c) { engine::FillPolygon(l, {{13.5f, 9}, {20, 7}, {20, 17}, {13.5f, 19}}, c); });
            // Three lines of writing on each page, two rows apart. They sink towards the spine by
            // one pixel, as the pages do. The comma makes both calls one statement, so the loop
            // needs no braces.
            for (int k = 0; k < 3; ++k)
                engine::DrawLine(glyph, 7, 10 + k * 2, 11, 11 + k * 2, CLOTH.dark), engine::DrawLine(glyph, 15, 11 + k * 2, 18, 10 + k * 2, CLOTH.dark);
            break;
        default:  // pause
            Part(glyph, CLOTH, [](Image& l, Rgba c) { engine::FillRect(l, 8, 7, 4, 12, c); engine::FillRect(l, 14, 7, 4, 12, c); });
            break;
    }
    engine::Outline(glyph, OUTLINE);
    Image img = ButtonDisc();
    img.Over(glyph, 0, 0);
    return img;
}

// A dark translucent rounded rectangle with a pale rim: 8-pixel corners, the middle stretches.
Image Panel() {
    // The middle eight rows and columns are free of corner pixels: for x from 8 to 15 the colour
    // depends on y alone, which is what lets the middle stretch. R has to agree with the corner
    // size used when the panel is sliced.
    constexpr int S = 24, R = 8;
    Image img(S, S);
    for (int y = 0; y < S; ++y) {
        for (int x = 0; x < S; ++x) {
            // (cx, cy) is the nearest point of the inner square from 8 to 16, so d gives round
            // corners and straight sides with one formula. Pixel (0, 0) is 10.6 away and is left
            // out. Down column 12 the distances are 7.5, 6.5 and 5.5, which give the rim, the
            // highlight and then the plain fill.
            const float cx = std::clamp(x + 0.5f, static_cast<float>(R), static_cast<float>(S - R));
            const float cy = std::clamp(y + 0.5f, static_cast<float>(R), static_cast<float>(S - R));
            const float d = std::hypot(x + 0.5f - cx, y + 0.5f - cy);
            if (d > R - 0.5f) continue;
            Rgba c = engine::WithAlpha(OUTLINE, 200);
            if (d > R - 1.5f) c = engine::WithAlpha(engine::Mix(STONE.mid, OUTLINE, 0.4f), 230);
            else if (d > R - 2.5f && y < R && cy <= R) c = engine::WithAlpha(engine::Mix(OUTLINE, CLOTH.mid, 0.2f), 210);
            img.At(x, y) = c;
        }
    }
    return img;
}

}  // namespace

void AddHudArt(ArtBuilder& out) {
    Centred(out, "hud/coin", Coin());
    Centred(out, "hud/heart", Heart());
    Centred(out, "hud/crown", Crown());
    Centred(out, "hud/spear", Spear());
    Centred(out, "hud/villager", Bust(0));
    Centred(out, "hud/soldier", Bust(1));
    Centred(out, "hud/archer", Bust(2));
    Centred(out, "hud/wave", WaveBanner());
    // Skip is one arrow against a bar. The two fast-forward pictures differ in both count and
    // colour: one pale arrow for 0, two gold ones for 1.
    Centred(out, "hud/skip", Arrows(1, true, CLOTH));
    Centred(out, "hud/fastforward/0", Arrows(1, false, CLOTH));
    Centred(out, "hud/fastforward/1", Arrows(2, false, GOLD));
    static const char* POWERS[3] = {"arrowrain", "warrior", "eagles"};
    for (int p = 0; p < 3; ++p) {
        Image ready = Medallion(p);
        // The greyed picture is made before the next line moves `ready` away; the other way round
        // it would be made from an image already given up.
        Centred(out, std::string("hud/power/") + POWERS[p] + "/off", Greyed(ready));
        Centred(out, std::string("hud/power/") + POWERS[p], std::move(ready));
    }
    static const char* BUTTONS[8] = {"left", "right", "build", "train", "infantry", "archer", "book", "pause"};
    // The position in BUTTONS is the `kind` passed to Button, so a new name needs a case at the
    // same index.
    for (int b = 0; b < 8; ++b) Centred(out, std::string("hud/btn/") + BUTTONS[b], Button(b));
    out.Sprite("hud/panel", Panel(), 0, 0);
    AddFontArt(out);  // the HUD's letters are drawn here too, with its pictures
}

}  // namespace game::art
