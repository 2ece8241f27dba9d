// The tall buildings: the archer tower's five levels (a wooden watchtower growing into a stone
// tower with a spire and the kingdom's flag) and the mill's three (a post mill, a stone tower mill,
// a tall tower mill with a gallery), whose sails are a separate sprite that turns about its hub.
#include <cmath>
#include <string>
#include <vector>

#include "game/art/ArtLibrary.hpp"
#include "game/art/TownParts.hpp"

namespace game::art {
namespace {

using engine::FillPolygon;
using engine::FillRect;
using engine::PaintShaded;
using namespace town;
using kit::Finish;

constexpr float PI = 3.14159265f;

void ArrowSlit(Image& img, int cx, int y, int h) {
    FillRect(img, cx - 1, y, 2, h, engine::Darken(STONE.dark, 0.5f));
    FillRect(img, cx - 2, y + h / 2 - 1, 4, 1, engine::Darken(STONE.dark, 0.5f));
    img.Set(cx + 1, y, STONE.light);
}

// Clears everything outside the trapezoid from (x0b..x1b at yb) to (x0t..x1t at yt).
void Taper(Image& img, float x0b, float x1b, int yb, float x0t, float x1t, int yt) {
    for (int y = yt; y < yb; ++y) {
        const float t = static_cast<float>(yb - y) / (yb - yt);
        const float a = x0b + (x0t - x0b) * t, b = x1b + (x1t - x1b) * t;
        for (int x = 0; x < img.Width(); ++x)
            if (x + 0.5f < a || x + 0.5f > b) img.Set(x, y, engine::TRANSPARENT);
    }
}

// ---- archer tower -----------------------------------------------------------------------------

// A timber platform with a plank parapet, standing on splayed legs.
void Watch(Image& img, int x0, int x1, int base, int deck, int parapet, std::uint32_t seed) {
    const float l0 = x0 + 3.0f, l1 = x1 - 4.0f;
    kit::Strut(img, {l0 - 3.0f, base - 0.5f}, {l0 + 1.5f, deck + 0.5f}, 3.2f);
    kit::Strut(img, {l1 + 3.0f, base - 0.5f}, {l1 - 1.5f, deck + 0.5f}, 3.2f);
    for (int k = 0; k < 3; ++k) {
        const float ya = deck + 4.0f + k * (base - deck - 6) / 3.0f, yb = ya + (base - deck - 6) / 3.0f;
        kit::Strut(img, {l0 + 0.5f - (ya - deck) * 0.1f, ya}, {l1 - 0.5f + (yb - deck) * 0.1f, yb}, 2.0f);
        kit::Strut(img, {l1 - 0.5f + (ya - deck) * 0.1f, ya}, {l0 + 0.5f - (yb - deck) * 0.1f, yb}, 2.0f);
    }
    kit::Beam(img, x0 - 2, x1 + 2, deck, 4, seed);
    Planks(img, x0, deck - parapet, x1 - x0, parapet, seed + 1);
    FillRect(img, (x0 + x1) / 2 - 2, deck - parapet + 3, 4, parapet - 6, engine::Darken(WOOD.dark, 0.4f));  // the loophole
}

Image Tower(int level) {
    // The shooting point (the tower's gun) sits on the platform of each level: 100, 77, 99, 112 and
    // 138 px above the foot.
    static const int W[6] = {0, 42, 46, 50, 56, 64}, H[6] = {0, 110, 118, 138, 142, 164};
    Image img(W[level], H[level]);
    const int base = img.Height() - 1, w = img.Width();
    const int cx = w / 2;
    switch (level) {
        case 1:
            Watch(img, 6, w - 6, base, base - 92, 14, 11);
            break;
        case 2:
            Watch(img, 6, w - 6, base, base - 72, 16, 21);
            GableRoof(img, cx, base - 87, cx - 1, 22, Roofing::Shingle, 22);
            for (int x : {7, w - 9}) kit::Bevel(img, x, base - 88, 2, 2, WOOD);
            break;
        case 3: {
            kit::Masonry(img, 9, base - 84, w - 9, base, 4, 5, 9, 31);
            kit::ShadeRight(img, base - 84, base, 3, 0.25f);
            Door(img, cx - 4, base, 8, 14);
            ArrowSlit(img, cx, base - 44, 9);
            ArrowSlit(img, cx, base - 72, 9);
            Watch(img, 5, w - 5, base - 84, base - 88, 20, 32);
            GableRoof(img, cx, base - 107, cx, 26, Roofing::Shingle, 33);
            break;
        }
        case 4: {
            kit::Masonry(img, 9, base - 108, w - 9, base, 4, 5, 10, 41);
            kit::ShadeRight(img, base - 108, base, 4, 0.25f);
            for (int x = 7; x < w - 7; x += 6) kit::Bevel(img, x, base - 111, 4, 3, STONE);  // corbels
            kit::Masonry(img, 5, base - 120, w - 5, base - 110, 5, 5, 9, 42);
            Merlons(img, 5, w - 5, base - 120, 6, 43);
            Door(img, cx - 5, base, 10, 17);
            ArrowSlit(img, cx, base - 60, 11);
            ArrowSlit(img, cx, base - 92, 11);
            kit::Banner(img, cx - 4, base - 86, 8, 20, 0, 44);
            Flagpole(img, cx, base - 126, 12, 0.4f);
            break;
        }
        default: {
            kit::Masonry(img, 10, base - 118, w - 10, base, 4, 5, 10, 51);
            kit::ShadeRight(img, base - 118, base, 4, 0.25f);
            for (int x = 7; x < w - 7; x += 6) kit::Bevel(img, x, base - 121, 4, 3, STONE);
            kit::Masonry(img, 5, base - 134, w - 5, base - 120, 5, 5, 9, 52);
            kit::Bevel(img, 5, base - 121, w - 10, 2, GOLD);
            ArrowSlit(img, 16, base - 132, 9);
            ArrowSlit(img, w - 16, base - 132, 9);
            GableRoof(img, cx, base - 133, cx - 1, 18, Roofing::Slate, 53);
            Door(img, cx - 6, base, 12, 20);
            kit::Bevel(img, cx - 8, base - 23, 16, 2, GOLD);
            ArrowSlit(img, cx, base - 56, 11);
            ArrowSlit(img, cx, base - 100, 11);
            kit::Banner(img, 14, base - 96, 8, 24, 0, 54);
            kit::Banner(img, w - 22, base - 96, 8, 24, 0, 55);
            Flagpole(img, cx, base - 151, 10, 0.8f);
            break;
        }
    }
    return Finish(img);
}

// ---- mill ---------------------------------------------------------------------------------------

// Height of the sails' hub above the mill's pivot, per level (pixels).
constexpr int MILL_HUB[4] = {0, 54, 78, 102};

Image Mill(int level) {
    static const int W[4] = {0, 58, 62, 70}, H[4] = {0, 86, 106, 130};
    Image img(W[level], H[level]);
    const int base = img.Height() - 1, w = img.Width();
    const float cx = w * 0.5f;
    const int hub = base + 1 - MILL_HUB[level];
    if (level == 1) {
        // A post mill: the timber body on one great post and a trestle, steps up its back.
        kit::Strut(img, {cx - 14.0f, base - 0.5f}, {cx, base - 26.0f}, 3.0f);
        kit::Strut(img, {cx + 14.0f, base - 0.5f}, {cx, base - 26.0f}, 3.0f);
        kit::Stake(img, static_cast<int>(cx) - 2, 5, base - 34, base, 0, 61);
        kit::Strut(img, {cx - 22.0f, base - 0.5f}, {cx - 12.0f, base - 36.0f}, 2.4f);
        for (int k = 1; k < 5; ++k) kit::Strut(img, {cx - 22.0f + k * 2.2f, base - k * 7.0f}, {cx - 17.0f + k * 2.2f, base - k * 7.0f}, 1.6f);
        Planks(img, static_cast<int>(cx) - 15, base - 72, 30, 38, 62);
        GableRoof(img, cx, base - 71, 17, 10, Roofing::Shingle, 63);
        Window(img, static_cast<int>(cx) - 11, base - 48, 5, 6, false, false);
    } else {
        const bool tall = level == 3;
        const int top = tall ? base - 96 : base - 72;
        kit::Masonry(img, 6, top, w - 6, base, 4, 5, 10, 71 + level);
        Taper(img, 6, w - 6.0f, base, 13, w - 13.0f, top);
        kit::ShadeRight(img, top, base, 4, 0.25f);
        Door(img, static_cast<int>(cx) - 5, base, 10, 16);
        Window(img, static_cast<int>(cx) - 3, base - 40, 6, 8, false, level == 3);
        if (tall) {
            // A gallery round the tower where the miller reefs the sails.
            kit::Beam(img, 2, w - 2, base - 52, 3, 74);
            for (int x = 3; x < w - 3; x += 5) FillRect(img, x, base - 60, 2, 8, WOOD.mid);
            kit::Beam(img, 2, w - 2, base - 61, 2, 75);
            Window(img, static_cast<int>(cx) - 3, base - 82, 6, 8, false, true);
        }
        // The turning cap, boat-shaped, with the windshaft's housing in front.
        GableRoof(img, cx, top + 2, tall ? 23.0f : 21.0f, tall ? 24 : 18, tall ? Roofing::Slate : Roofing::Shingle, 76);
        if (tall) Flagpole(img, static_cast<int>(cx), top - 22, 8, 0.2f);
    }
    // The windshaft's boss, where the sails' hub sits.
    PaintShaded(img, WOOD, [&](Image& l, Rgba c) { engine::FillEllipse(l, cx, hub + 0.5f, 4.0f, 4.0f, c); });
    return Finish(img);
}

// Four lattice sails with cloth, turned by `angle` degrees (a quarter turn repeats the picture).
Image Sails(float angle) {
    constexpr int S = 106;
    constexpr float C = S * 0.5f, R = 50;
    Image img(S, S);
    for (int arm = 0; arm < 4; ++arm) {
        const float a = (angle + 90.0f * arm) * PI / 180.0f;
        const Vec2 d{std::cos(a), std::sin(a)}, side{-d.y, d.x};
        const Vec2 c{C, C};
        // The sail: a lattice frame on the trailing side of the whip, cloth stretched over it.
        const Vec2 p0 = c + d * 11.0f, p1 = c + d * R;
        PaintShaded(img, CANVAS, [&](Image& l, Rgba col) {
            FillPolygon(l, {p0 + side * 1.5f, p1 + side * 1.5f, p1 + side * 10.0f, p0 + side * 8.0f}, col);
        });
        for (int k = 0; k <= 6; ++k) {
            const Vec2 q = p0 + (p1 - p0) * (k / 6.0f);
            const Vec2 e = q + side * (8.0f + 2.0f * k / 6.0f);
            engine::DrawLine(img, static_cast<int>(q.x), static_cast<int>(q.y), static_cast<int>(e.x), static_cast<int>(e.y), WOOD.mid);
        }
        kit::Strut(img, p0 + side * 9.0f, p1 + side * 10.0f, 1.6f);
        kit::Strut(img, c, c + d * (R + 1.0f), 3.0f);
    }
    PaintShaded(img, kit::IRON, [&](Image& l, Rgba col) { engine::FillEllipse(l, C, C, 4.5f, 4.5f, col); });
    img.Set(static_cast<int>(C) - 1, static_cast<int>(C) - 1, STEEL.light);
    return Finish(img);
}

// Rows [from, to) of `img`.
Image Rows(const Image& img, int from, int to) {
    Image part(img.Width(), to - from);
    for (int y = from; y < to; ++y)
        for (int x = 0; x < img.Width(); ++x) part.At(x, y - from) = img.At(x, y);
    return part;
}

// Where the crowning storey of levels 3, 4 and 5 begins, in pixels above the foot: the timber watch
// on the stone base, the corbelled battlement, the gilded battlement with its roof and spire.
constexpr int STOREY_FROM[3] = {84, 112, 122};

}  // namespace

// Each level whole ("tower/<l>") and as the level shows it in the village ("tower/<l>/body"): from
// level 3 on without its top storey, which is a sprite of its own ("tower/storey/<0..2>") pivoted
// at the tower's foot, so that body and storey drawn at one place make the whole tower.
void AddTowerArt(ArtBuilder& out) {
    for (int l = 1; l <= 5; ++l) {
        Image whole = Tower(l);
        const std::string name = "tower/" + std::to_string(l);
        if (l < 3) {
            out.Grounded(name + "/body", whole);
        } else {
            const int h = whole.Height(), cut = h - 1 - STOREY_FROM[l - 3];
            out.Grounded(name + "/body", Rows(whole, cut, h));
            out.Sprite("tower/storey/" + std::to_string(l - 3), Rows(whole, 0, cut), whole.Width() * 0.5f, float(h));
        }
        out.Grounded(name, std::move(whole));
    }
    for (int l = 1; l <= 3; ++l) out.Grounded("mill/" + std::to_string(l), Mill(l));
    Image sails = Sails(0);
    const float c = sails.Width() * 0.5f;
    out.Sprite("mill/sails", std::move(sails), c, c);
    std::vector<Image> spin;
    for (int i = 0; i < 4; ++i) spin.push_back(Sails(22.5f * i));
    out.Frames("mill/sails/spin", std::move(spin), c, c, 6, true);
}

}  // namespace game::art
