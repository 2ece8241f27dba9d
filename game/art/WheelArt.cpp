// The fortune wheel and the bonus panel: the wheel's disc of 24 sectors with its rim of pegs, the
// hub, the pointer, the prize pictures (which the bonus panel shows too, in colour and greyed) and
// the panel's glow. Everything is centred; the disc is drawn four times its size, the prizes three.
#include <algorithm>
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
using engine::Vec2;

// Sector colours by kind of prize: gold, powers, bonuses, blanks.
constexpr Rgba SECTOR_GOLD = Hex(0xe2a72e), SECTOR_POWER = Hex(0x3660a8), SECTOR_BONUS = Hex(0x4f8a3a),
               SECTOR_BLANK = Hex(0x3a3448);
// The kind of each sector, as WheelSectors() lists them: g gold, p power (or the dog), b bonus, x blank.
constexpr const char* SECTOR_KINDS = "pxggxpbpxbbgbxgbpxbgxbbg";

Image Disc() {
    constexpr int S = 110;
    constexpr float C = S / 2.0f, R = 53, RIM = 5;
    Image img(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const float dx = x + 0.5f - C, dy = y + 0.5f - C, d = std::sqrt(dx * dx + dy * dy);
            if (d > R) continue;
            if (d > R - RIM) {
                img.At(x, y) = d > R - 1 ? GOLD.dark : (dx + dy < 0 ? GOLD.light : GOLD.mid);
                continue;
            }
            // Clockwise from the top: sector i spans i x 15 - 7.5 to i x 15 + 7.5 degrees.
            float a = std::atan2(dx, -dy) * 180 / 3.14159265f;
            if (a < 0) a += 360;
            const int sector = int(std::floor((a + 7.5f) / 15)) % 24;
            const float within = std::fmod(a + 7.5f, 15.0f);
            Rgba c = SECTOR_KINDS[sector] == 'g'   ? SECTOR_GOLD
                     : SECTOR_KINDS[sector] == 'p' ? SECTOR_POWER
                     : SECTOR_KINDS[sector] == 'b' ? SECTOR_BONUS
                                                   : SECTOR_BLANK;
            // Alternate sectors a shade lighter, so neighbours of a kind stay apart; dark seams.
            if (sector % 2) c = engine::Mix(c, CLOTH.light, 0.18f);
            if (within < 0.9f || within > 14.1f) c = OUTLINE;
            // A darker ring near the rim, where the pegs sit.
            if (d > R - RIM - 2) c = engine::Mix(c, OUTLINE, 0.35f);
            img.At(x, y) = c;
        }
    // The pegs: one on each seam, on the rim.
    for (int i = 0; i < 24; ++i) {
        const float a = (float(i) * 15 - 7.5f) * 3.14159265f / 180;
        const float px = C + (R - RIM / 2) * std::sin(a), py = C - (R - RIM / 2) * std::cos(a);
        engine::FillEllipse(img, px, py, 1.6f, 1.6f, STEEL.light);
        img.Set(int(px), int(py), CLOTH.light);
    }
    return img;
}

Image Hub() {
    Image img(18, 18);
    Part(img, GOLD, [](Image& l, Rgba c) { engine::FillEllipse(l, 9, 9, 7.5f, 7.5f, c); });
    Part(img, BLUE, [](Image& l, Rgba c) { engine::FillEllipse(l, 9, 9, 4, 4, c); });
    img.Set(7, 6, GOLD_SHINE);
    return Outlined(img);
}

// Pointing down, its tip at the bottom.
Image Pointer() {
    Image img(12, 18);
    Part(img, GOLD, [](Image& l, Rgba c) { engine::FillPolygon(l, {{1.5f, 2}, {10.5f, 2}, {10.5f, 8}, {6, 16.5f}, {1.5f, 8}}, c); });
    engine::FillEllipse(img, 6, 6, 2, 2, Hex(0xd83a44));
    img.Set(5, 5, Hex(0xffd0d0));
    return Outlined(img);
}

// --- Prize pictures, 18 x 18 -------------------------------------------------------------------

Image Canvas() { return Image(18, 18); }

Image Coins(int stack) {
    Image img = Canvas();
    // stack 0: one coin; 1: two; 2: a pile of three; 3: a heap of five.
    static const Vec2 at[4][5] = {{{9, 9}}, {{7, 11}, {11, 7}}, {{6, 12}, {12, 12}, {9, 6}}, {{5, 13}, {9, 13}, {13, 13}, {7, 8}, {11, 8}}};
    static const int count[4] = {1, 2, 3, 5};
    const float r = stack == 0 ? 6.5f : stack == 3 ? 3.6f : 4.6f;
    for (int i = 0; i < count[stack]; ++i) {
        const Vec2 p = at[stack][i];
        Image coin = Canvas();
        Part(coin, GOLD, [&](Image& l, Rgba c) { engine::FillEllipse(l, p.x, p.y, r, r, c); });
        engine::Outline(coin, OUTLINE);
        img.Over(coin, 0, 0);
        img.Set(int(p.x - r * 0.4f), int(p.y - r * 0.4f), GOLD_SHINE);
    }
    return img;
}

Image Skull() {
    Image img = Canvas();
    Part(img, CLOTH, [](Image& l, Rgba c) {
        engine::FillEllipse(l, 9, 8, 6.5f, 6, c);
        engine::FillRect(l, 6, 12, 7, 4, c);
    });
    engine::FillEllipse(img, 6.5f, 8.5f, 1.8f, 2, OUTLINE);
    engine::FillEllipse(img, 11.5f, 8.5f, 1.8f, 2, OUTLINE);
    img.Set(9, 11, OUTLINE);
    for (int x = 7; x <= 11; x += 2) engine::FillRect(img, x, 14, 1, 2, CLOTH.dark);
    return Outlined(img);
}

Image Dog() {
    Image img = Canvas();
    Part(img, WOOD, [](Image& l, Rgba c) {
        engine::FillEllipse(l, 9, 10, 6, 5.5f, c);                       // head
        engine::FillPolygon(l, {{3, 4}, {6, 3}, {6.5f, 10}, {3, 11}}, c);   // ears
        engine::FillPolygon(l, {{15, 4}, {12, 3}, {11.5f, 10}, {15, 11}}, c);
    });
    Part(img, SKIN, [](Image& l, Rgba c) { engine::FillEllipse(l, 9, 13, 3.5f, 2.5f, c); });  // muzzle
    img.Set(7, 9, OUTLINE), img.Set(11, 9, OUTLINE);
    engine::FillRect(img, 8, 11, 3, 2, OUTLINE);  // nose
    img.Set(9, 15, Hex(0xd83a44));
    return Outlined(img);
}

Image Wall() {
    Image img = Canvas();
    Part(img, STONE, [](Image& l, Rgba c) {
        engine::FillRect(l, 2, 5, 14, 11, c);
        for (int x = 2; x < 16; x += 4) engine::FillRect(l, x, 2, 3, 3, c);  // battlements
    });
    for (int row = 0; row < 3; ++row) {
        const int y = 8 + row * 3;
        engine::FillRect(img, 2, y, 14, 1, STONE.dark);
        for (int x = 4 + (row % 2) * 2; x < 16; x += 4) img.Set(x, y + 1, STONE.dark), img.Set(x, y + 2, STONE.dark);
    }
    return Outlined(img);
}

Image Hourglass() {
    Image img = Canvas();
    Part(img, WOOD, [](Image& l, Rgba c) {
        engine::FillRect(l, 3, 1, 12, 2, c);
        engine::FillRect(l, 3, 15, 12, 2, c);
    });
    Part(img, CLOTH, [](Image& l, Rgba c) {
        engine::FillPolygon(l, {{4.5f, 3}, {13.5f, 3}, {9.5f, 9}, {13.5f, 15}, {4.5f, 15}, {8.5f, 9}}, c);
    });
    engine::FillPolygon(img, {{6, 4.5f}, {12, 4.5f}, {9, 8}}, GOLD.mid);  // sand running out above
    engine::FillPolygon(img, {{6, 14.5f}, {12, 14.5f}, {9, 11}}, GOLD.mid);
    img.Set(9, 10, GOLD.light);
    return Outlined(img);
}

Image Sword() {
    Image img = Canvas();
    Part(img, STEEL, [](Image& l, Rgba c) { engine::FillPolygon(l, {{14.5f, 2}, {16, 3.5f}, {7, 12.5f}, {5.5f, 11}}, c); });
    Part(img, GOLD, [](Image& l, Rgba c) { engine::FillCapsule(l, {3.5f, 9.5f}, {8.5f, 14.5f}, 1.6f, c); });
    Part(img, LEATHER, [](Image& l, Rgba c) { engine::FillCapsule(l, {5, 13}, {2.5f, 15.5f}, 1.4f, c); });
    return Outlined(img);
}

Image HeartPlus() {
    Image img = Canvas();
    Part(img, ENEMY_RED, [](Image& l, Rgba c) {
        engine::FillEllipse(l, 6, 7, 4, 4, c);
        engine::FillEllipse(l, 12, 7, 4, 4, c);
        engine::FillPolygon(l, {{2.2f, 8.5f}, {15.8f, 8.5f}, {9, 16}}, c);
    });
    img.Set(5, 5, Hex(0xffd0d0)), img.Set(4, 6, Hex(0xffd0d0));
    engine::FillRect(img, 8, 6, 2, 6, CLOTH.light);
    engine::FillRect(img, 6, 8, 6, 2, CLOTH.light);
    return Outlined(img);
}

Image Shield() {
    Image img = Canvas();
    Part(img, BLUE, [](Image& l, Rgba c) { engine::FillPolygon(l, {{3, 2}, {15, 2}, {15, 9}, {9, 16.5f}, {3, 9}}, c); });
    engine::FillRect(img, 8, 3, 2, 11, GOLD.mid);
    engine::FillRect(img, 4, 6, 10, 2, GOLD.mid);
    return Outlined(img);
}

Image Hammer() {
    Image img = Canvas();
    Part(img, WOOD, [](Image& l, Rgba c) { engine::FillCapsule(l, {4, 15}, {11, 7}, 1.8f, c); });
    Part(img, STEEL, [](Image& l, Rgba c) {
        const Vec2 centre{12, 6}, along{0.66f, -0.75f}, across{0.75f, 0.66f};
        engine::FillPolygon(l, {centre - across * 4.5f - along * 2.0f, centre - across * 4.5f + along * 2.0f,
                                centre + across * 4.5f + along * 2.0f, centre + across * 4.5f - along * 2.0f}, c);
    });
    return Outlined(img);
}

Image Boot() {
    Image img = Canvas();
    Part(img, LEATHER, [](Image& l, Rgba c) { engine::FillPolygon(l, {{6, 2}, {11, 2}, {11, 11}, {16, 12}, {16, 16}, {5, 16}}, c); });
    engine::FillRect(img, 6, 3, 5, 1, GOLD.mid);
    // Speed lines behind the heel.
    for (int k = 0; k < 3; ++k) engine::DrawLine(img, 0, 8 + k * 3, 3, 8 + k * 3, CLOTH.light);
    return Outlined(img);
}

Image Tower() {
    Image img = Canvas();
    Part(img, STONE, [](Image& l, Rgba c) {
        engine::FillRect(l, 5, 6, 8, 11, c);
        engine::FillRect(l, 3, 3, 12, 4, c);
    });
    for (int x = 3; x < 15; x += 3) img.Set(x + 1, 3, engine::TRANSPARENT);
    engine::FillRect(img, 8, 9, 2, 4, OUTLINE);  // the loophole
    // An arrow flying off the top.
    engine::DrawLine(img, 11, 2, 16, 0, WOOD.light);
    img.Set(16, 0, STEEL.light);
    return Outlined(img);
}

// A soft glowing ring round a slot of the bonus panel, its lights (their alpha is animated).
Image Glow() {
    constexpr int S = 20;
    Image img(S, S);
    for (int y = 0; y < S; ++y)
        for (int x = 0; x < S; ++x) {
            const float dx = x + 0.5f - S / 2.0f, dy = y + 0.5f - S / 2.0f, d = std::sqrt(dx * dx + dy * dy) / (S / 2.0f);
            if (d >= 1) continue;
            // Brightest in a ring just outside the slot's picture, fading both ways.
            const float ring = std::max(0.0f, 1 - std::abs(d - 0.74f) / 0.3f);
            img.At(x, y) = engine::WithAlpha(MAGIC_GLOW, static_cast<std::uint8_t>(255 * ring));
        }
    return img;
}

}  // namespace

void AddWheelArt(ArtBuilder& out) {
    Centred(out, "wheel/disc", Disc());
    Centred(out, "wheel/hub", Hub());
    Centred(out, "wheel/pointer", Pointer());
    Centred(out, "bonus/glow", Glow());
    const auto prize = [&out](const std::string& name, Image img) {
        Centred(out, "wheel/prize/" + name + "/off", Greyed(img));
        Centred(out, "wheel/prize/" + name, std::move(img));
    };
    for (int g = 0; g < 4; ++g) prize("gold" + std::to_string(g), Coins(g));
    prize("skull", Skull());
    prize("dog", Dog());
    prize("wall", Wall());
    prize("hourglass", Hourglass());
    prize("sword", Sword());
    prize("heart", HeartPlus());
    prize("shield", Shield());
    prize("hammer", Hammer());
    prize("boot", Boot());
    prize("tower", Tower());
}

}  // namespace game::art
