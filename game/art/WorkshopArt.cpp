// The village's workplaces, three levels each: the woodcutter's (a lean-to and a chopping block,
// a cabin, a saw-yard), the stone mine (a timbered adit in a rock, then with a cart and a hoist),
// the blacksmith (an open hearth, a smithy, a stone forge-house; the fire glows) and the armory
// (a store with spears and shields, then stone with banners and battlements).
#include <string>

#include "game/art/ArtLibrary.hpp"
#include "game/art/TownParts.hpp"

namespace game::art {
namespace {

using engine::FillEllipse;
using engine::FillPolygon;
using engine::FillRect;
using engine::PaintShaded;
using namespace town;
using kit::Finish;

const Rgba DARK_INSIDE = engine::Darken(WOOD.dark, 0.5f);

void Axe(Image& img, int x, int y) {
    kit::Strut(img, {x + 0.5f, y + 0.5f}, {x + 6.5f, y - 7.5f}, 1.8f, WOOD);
    FillPolygon(img, {{x + 5.0f, y - 8.0f}, {x + 9.5f, y - 9.5f}, {x + 9.5f, y - 4.5f}, {x + 6.5f, y - 5.5f}}, STEEL.mid);
    img.Set(x + 9, y - 8, STEEL.light);
}

void Anvil(Image& img, int x, int base) {
    PaintShaded(img, kit::IRON, [&](Image& l, Rgba c) {
        FillPolygon(l, {{x + 0.0f, base - 9.0f}, {x + 13.0f, base - 9.0f}, {x + 10.0f, base - 6.0f}, {x + 9.0f, base - 3.0f},
                        {x + 11.0f, base + 0.0f}, {x + 2.0f, base + 0.0f}, {x + 4.0f, base - 3.0f}, {x + 3.0f, base - 6.0f}}, c);
    });
}

// ---- woodcutter ---------------------------------------------------------------------------------

Image Woodcutter(int level) {
    if (level == 1) {
        Image img(66, 52);
        const int base = 51;
        // A plank hut with a lean-to over the firewood, the block with the axe in it.
        Planks(img, 6, base - 20, 24, 20, 1);
        Door(img, 13, base, 8, 13);
        GableRoof(img, 18, base - 19, 16, 22, Roofing::Thatch, 3);
        kit::Stake(img, 48, 3, base - 16, base, 0, 2);
        HipRoof(img, 30, 53, base - 15, 6, 3, Roofing::Thatch, 4);
        LogPile(img, 31, base, 3, 2);
        kit::Bevel(img, 55, base - 7, 8, 7, WOOD, kit::FRESH_WOOD);
        Axe(img, 57, base - 7);
        return Finish(img);
    }
    if (level == 2) {
        Image img(78, 62);
        const int base = 61;
        Planks(img, 6, base - 24, 36, 24, 11, {WOOD.dark, engine::Mix(WOOD.mid, WOOD.dark, 0.3f), WOOD.mid});
        for (int y = base - 21; y < base; y += 5) kit::Beam(img, 6, 42, y, 2, 12 + y);  // a log cabin's courses
        Door(img, 18, base, 9, 15);
        GableRoof(img, 24, base - 23, 22, 26, Roofing::Shingle, 13);
        LogPile(img, 46, base, 4, 3);
        kit::Bevel(img, 68, base - 6, 7, 6, WOOD, kit::FRESH_WOOD);
        Axe(img, 70, base - 6);
        return Finish(img);
    }
    Image img(100, 78);
    const int base = 77;
    TimberFrame(img, 6, base - 30, 44, 30, 11, 21);
    Door(img, 22, base, 11, 18);
    Window(img, 10, base - 24, 7, 7, true, false);
    GableRoof(img, 28, base - 29, 26, 24, Roofing::Shingle, 22);
    Chimney(img, 38, base - 56, 5, base - 44, 23);
    // The saw-yard: a covered log store and a sawhorse with a long two-man saw.
    kit::Stake(img, 54, 3, base - 28, base, 0, 24);
    kit::Stake(img, 94, 3, base - 28, base, 0, 25);
    HipRoof(img, 51, 99, base - 27, 7, 4, Roofing::Shingle, 26);
    LogPile(img, 56, base, 6, 3);
    for (int x = 58; x < 92; ++x) img.Set(x, base - 20, kit::FRESH_WOOD);
    kit::Bevel(img, 58, base - 23, 34, 3, WOOD, kit::FRESH_WOOD);  // sawn planks stacked on the pile
    Axe(img, 44, base - 1);
    return Finish(img);
}

// ---- stone mine ---------------------------------------------------------------------------------

void Adit(Image& img, int cx, int base, int w, int h) {
    FillRect(img, cx - w / 2, base - h, w, h, DARK_INSIDE);
    kit::Stake(img, cx - w / 2 - 3, 3, base - h, base, 0, 31);
    kit::Stake(img, cx + w / 2, 3, base - h, base, 0, 32);
    kit::Beam(img, cx - w / 2 - 5, cx + w / 2 + 5, base - h - 3, 3, 33);
}

Image StoneMine(int level) {
    if (level == 1) {
        Image img(66, 50);
        const int base = 49;
        Rock(img, 32, base + 1, 28, 40, 41);
        Adit(img, 34, base, 10, 16);
        kit::Rubble(img, 10, 7, base, 5, 42);
        // A pick leaning on the rock.
        kit::Strut(img, {50.5f, base - 0.5f}, {46.5f, base - 13.5f}, 1.8f, WOOD);
        FillPolygon(img, {{42.0f, base - 12.0f}, {47.0f, base - 15.0f}, {52.0f, base - 14.0f}, {47.0f, base - 13.0f}}, STEEL.mid);
        return Finish(img);
    }
    const bool big = level == 3;
    Image img(big ? 104 : 80, big ? 62 : 54);
    const int base = img.Height() - 1;
    Rock(img, big ? 40.0f : 34.0f, base + 1, big ? 36.0f : 30.0f, big ? 50.0f : 44.0f, 51);
    Rock(img, big ? 66.0f : 56.0f, base + 1, 16, 12, 52);
    Adit(img, big ? 42 : 36, base, 14, 20);
    // Rails out of the adit and an ore cart full of stone.
    for (int x = big ? 30 : 24; x < img.Width() - 6; ++x) img.Set(x, base - 1, kit::IRON.mid);
    const int cart = big ? 58 : 52;
    PaintShaded(img, WOOD, [&](Image& l, Rgba c) {
        FillPolygon(l, {{cart + 0.0f, base - 12.0f}, {cart + 16.0f, base - 12.0f}, {cart + 14.0f, base - 4.0f}, {cart + 2.0f, base - 4.0f}}, c);
    });
    kit::Rubble(img, cart + 8.0f, 7, base - 11, 5, 53);
    CartWheel(img, {cart + 4.0f, base - 3.5f}, 3.2f);
    CartWheel(img, {cart + 12.0f, base - 3.5f}, 3.2f);
    if (big) {
        // A hoist: a tripod of poles over dressed blocks, and a lamp by the adit.
        kit::Strut(img, {80.5f, base - 0.5f}, {89.5f, base - 44.5f}, 2.6f);
        kit::Strut(img, {99.5f, base - 0.5f}, {89.5f, base - 44.5f}, 2.6f);
        for (int y = base - 43; y < base - 18; ++y) img.Set(89, y, kit::ROPE);
        kit::Masonry(img, 83, base - 18, 96, base - 10, 8, 13, 13, 54);
        kit::Masonry(img, 78, base - 8, 102, base, 8, 7, 12, 55);
        kit::Stake(img, 26, 2, base - 24, base, 0, 56);
        FillRect(img, 25, base - 28, 4, 4, GOLD.mid);
    }
    Image out = Finish(img);
    if (big) Glow(out, 27, base - 26.0f, 3.0f, GOLD.light);
    return out;
}

// ---- blacksmith ---------------------------------------------------------------------------------

Image Blacksmith(int level) {
    const int W[4] = {0, 60, 78, 94}, H[4] = {0, 52, 68, 90};
    Image img(W[level], H[level]);
    const int base = img.Height() - 1;
    int hearthX = 0, hearthY = 0;
    if (level == 1) {
        kit::Stake(img, 6, 3, base - 30, base, 0, 61);
        kit::Stake(img, 40, 3, base - 30, base, 0, 62);
        HipRoof(img, 3, 46, base - 29, 10, 4, Roofing::Shingle, 63);
        Chimney(img, 12, base - 48, 6, base - 38, 65);
        kit::Masonry(img, 10, base - 12, 30, base, 3, 4, 7, 64);
        FillRect(img, 14, base - 12, 12, 3, DARK_INSIDE);
        hearthX = 20, hearthY = base - 11;
        Anvil(img, 42, base);
    } else {
        const bool big = level == 3;
        const int right = big ? 66 : 54, wallH = big ? 40 : 28;
        if (big) kit::Masonry(img, 6, base - wallH, right, base, 4, 5, 10, 71);
        else Planks(img, 6, base - wallH, right - 6, wallH, 72);
        // The forge's mouth: a stone arch with the coals burning inside.
        const int fx = big ? 14 : 12, fw = big ? 18 : 14;
        kit::Masonry(img, fx - 3, base - 18, fx + fw + 3, base, 3, 4, 6, 73);
        FillRect(img, fx, base - 13, fw, 9, DARK_INSIDE);
        for (int x = fx + 1; x < fx + fw - 1; ++x) img.Set(x, base - 5, x % 2 ? HEARTH_GLOW : GOLD.mid);
        hearthX = fx + fw / 2, hearthY = base - 8;
        Door(img, right - 20, base, 10, big ? 20 : 16);
        if (big) {
            Window(img, 40, base - 34, 7, 8, false, true);
            GableRoof(img, (6 + right) / 2.0f, base - wallH + 1, (right - 6) / 2.0f + 3, 22, Roofing::Slate, 74);
            Chimney(img, 16, base - 86, 9, base - 50, 75);
        } else {
            GableRoof(img, (6 + right) / 2.0f, base - wallH + 1, (right - 6) / 2.0f + 3, 18, Roofing::Shingle, 76);
            Chimney(img, 14, base - 64, 7, base - 40, 77);
        }
        // Tongs and hammers hung on the wall, the anvil outside, a sign with a horseshoe.
        Anvil(img, right + 2, base);
        kit::Beam(img, right - 2, right + 10, base - wallH + 4, 2, 78);
        kit::Bevel(img, right + 3, base - wallH + 6, 8, 7, WOOD);
        for (int i = -2; i <= 2; ++i) img.Set(right + 7 + i, base - wallH + 8 + (i * i) / 2, kit::IRON.mid);
    }
    Image out = Finish(img);
    Glow(out, static_cast<float>(hearthX), static_cast<float>(hearthY), level == 1 ? 4.0f : 5.5f, HEARTH_GLOW);
    return out;
}

// ---- armory -------------------------------------------------------------------------------------

void Kite(Image& img, int x, int y) {
    PaintShaded(img, BLUE, [&](Image& l, Rgba c) {
        FillPolygon(l, {{x + 0.0f, y + 0.0f}, {x + 7.0f, y + 0.0f}, {x + 7.0f, y + 4.0f}, {x + 3.5f, y + 10.0f}, {x + 0.0f, y + 4.0f}}, c);
    });
    FillRect(img, x + 3, y + 1, 1, 7, GOLD.mid);
    FillRect(img, x + 1, y + 3, 5, 1, GOLD.mid);
}

// The armory's forge stack: its middle (pixels from the left) and its top (pixels above the ground
// line). The level puts the armory at x 89.6, so the smoke of each level rises from the stack's top:
// (88.92, 3.1) at the first level, (88.92, 5.2) at the second, (90.1, 5.2) at the third.
constexpr int STACK_X[4] = {0, 9, 18, 64}, STACK_TOP[4] = {0, 77, 144, 144};

Image Armory(int level) {
    const int W[4] = {0, 62, 80, 96}, H[4] = {0, 80, 148, 148};
    Image img(W[level], H[level]);
    const int base = img.Height() - 1, w = img.Width();
    const int wallH = level == 1 ? 26 : (level == 2 ? 32 : 48);
    // The stack first: the store leans against it, the halls later build round it.
    const int sw = level == 1 ? 8 : 11, sx = STACK_X[level] - sw / 2;
    Chimney(img, sx, base - STACK_TOP[level], sw, base, 88 + level);
    if (level == 1) Planks(img, 8, base - wallH, w - 16, wallH, 81);
    else kit::Masonry(img, 8, base - wallH, w - 8, base, 4, 5, 10, 82 + level);
    Door(img, w / 2 - 6, base, 12, level == 3 ? 22 : 16);
    // Shields on the front and a rack of spears outside.
    Kite(img, 12, base - wallH + 5);
    Kite(img, w - 20, base - wallH + 5);
    if (level >= 2) {
        kit::Banner(img, w / 2 - 4, base - wallH + 1, 8, 12, 0, 85);
        for (int i = 0; i < 3; ++i) {
            const float x = 14.0f + i * 4;
            kit::Strut(img, {x, base - 1.0f}, {x + 2.0f, base - 20.0f}, 1.6f);
            FillPolygon(img, {{x + 1.0f, base - 19.0f}, {x + 2.5f, base - 24.0f}, {x + 3.5f, base - 18.5f}}, STEEL.light);
        }
    }
    if (level == 3) {
        Merlons(img, 6, w - 6, base - wallH, 6, 86);
        Kite(img, w / 2 - 16, base - wallH - 16);
        Flagpole(img, w / 2 - 12, base - wallH - 8 - 14, 14, 0.6f);
        Window(img, 14, base - 26, 7, 9, false, true);
        Window(img, w - 21, base - 26, 7, 9, false, true);
        kit::Bevel(img, 8, base - 2, w - 16, 2, GOLD);
    } else {
        GableRoof(img, w / 2.0f, base - wallH + 1, w / 2.0f - 3, level == 1 ? 20 : 22, level == 1 ? Roofing::Thatch : Roofing::Slate, 87);
    }
    // Above the roofs the stack shows again, with an iron band and the glow of the forge at its mouth.
    if (level >= 2) {
        Chimney(img, sx, base - STACK_TOP[level], sw, base - wallH - (level == 2 ? 18 : 4), 95 + level);
        FillRect(img, sx, base - STACK_TOP[level] + 14, sw, 2, kit::IRON.mid);
    }
    Image out = Finish(img);
    Glow(out, static_cast<float>(STACK_X[level]), static_cast<float>(base - STACK_TOP[level] + 1), 2.5f, HEARTH_GLOW);
    return out;
}

}  // namespace

void AddWorkshopArt(ArtBuilder& out) {
    for (int l = 1; l <= 3; ++l) {
        const std::string n = std::to_string(l);
        out.Grounded("woodcutter/" + n, Woodcutter(l));
        out.Grounded("stonemine/" + n, StoneMine(l));
        out.Grounded("blacksmith/" + n, Blacksmith(l));
        out.Grounded("armory/" + n, Armory(l));
    }
}

}  // namespace game::art
