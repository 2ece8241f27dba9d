// The village walls: five levels that grow from a low wooden palisade to a fortified stone wall
// with a gate-tower, each in four stages (intact, cracked, holed, fallen), and the empty slot.
// All stages of one level share the canvas, so swapping pictures never moves the wall.
#include <algorithm>
#include <cmath>
#include <string>

#include "game/art/ArtLibrary.hpp"
#include "game/art/BuildingKit.hpp"

namespace game::art {
namespace {

using engine::Hash01;
using engine::Image;
using engine::Rgba;
using engine::Vec2;
using namespace kit;

enum Stage { INTACT = 0, CRACKED = 1, HOLED = 2, FALLEN = 3 };

// An enemy arrow stuck in the wood, its red fletching sticking out to the left.
void StuckArrow(Image& img, int x, int y, bool fromRight) {
    const int d = fromRight ? 1 : -1;
    for (int k = 0; k < 6; ++k) img.Set(x + d * k, y - k / 3, k < 2 ? WOOD.dark : WOOD.light);
    img.Set(x + d * 6, y - 2, ENEMY_RED.light);
    img.Set(x + d * 6, y - 1, ENEMY_RED.mid);
    img.Set(x + d * 5, y - 3, ENEMY_RED.mid);
}

// --- Level 1: a low palisade of sharpened stakes on two lashed rails. --------------------------

Image Palisade1(int stage) {
    Image img(42, 52);
    const int base = img.Height() - 1, n = 6, w = 6, x0 = 3;
    const int heights[n] = {42, 46, 40, 45, 43, 39};
    if (stage == FALLEN) {
        for (int i = 0; i < n; ++i)
            BrokenStake(img, x0 + i * w, w, base - 5 - static_cast<int>(Hash01(i, 0, 11) * 8), base, 30 + i);
        Strut(img, {2.5f, base - 3.5f}, {31.5f, base - 2.5f}, 4.0f);  // a stake lying where it fell
        Strut(img, {16.5f, base - 9.5f}, {39.5f, base - 2.5f}, 3.0f);  // the rail, snapped
        img.Set(2, base - 4, FRESH_WOOD), img.Set(2, base - 3, FRESH_WOOD);
        Debris(img, 2, 40, base, 5);
        return Finish(img);
    }
    for (int i = 0; i < n; ++i) {
        const int x = x0 + i * w, top = base - heights[i];
        const bool snapped = (stage == CRACKED && i == 2) || (stage == HOLED && (i == 1 || i == 2 || i == 4));
        if (!snapped) {
            Stake(img, x, w, top, base, 5, 20 + i);
        } else {
            const int h = stage == CRACKED ? 35 : (i == 2 ? 34 : (i == 1 ? 17 : 24));
            BrokenStake(img, x, w, base - h, base, 20 + i);
        }
    }
    Beam(img, 2, 40, base - 15, 3, 3);
    if (stage == HOLED) {
        // The upper rail snapped over the broken stakes; its free end hangs down.
        Beam(img, 2, 14, base - 33, 3, 4);
        Strut(img, {13.5f, base - 31.5f}, {18.5f, base - 22.5f}, 2.6f);
        Beam(img, 26, 40, base - 33, 3, 6);
        Debris(img, 4, 38, base, 9);
    } else {
        Beam(img, 2, 40, base - 33, 3, 4);
    }
    for (int i = 0; i < n; ++i) {
        const int x = x0 + i * w + 2;
        Lashing(img, x, base - 15, 3);
        if (stage != HOLED || i == 0 || i >= 4) Lashing(img, x, base - 33, 3);
    }
    if (stage >= CRACKED) {
        // Splits along the grain and arrows that stuck.
        for (int y = base - 38; y < base - 26; ++y) img.Set(x0 + 4 * w + 3 + (y / 5) % 2, y, engine::Darken(WOOD.dark, 0.3f));
        for (int y = base - 12; y < base - 3; ++y) img.Set(x0 + 1 * w + 2, y, engine::Darken(WOOD.dark, 0.3f));
        StuckArrow(img, x0 + 3, base - 24, false);
        StuckArrow(img, x0 + 3 * w + 2, base - 39, false);
        if (stage == HOLED) StuckArrow(img, x0 + 5 * w + 1, base - 22, false);
    }
    return Finish(img);
}

// --- Level 2: a taller palisade on a stone footing, with a fighting walkway and a pennant. ------

Image Palisade2(int stage) {
    Image img(50, 76);
    const int base = img.Height() - 1, n = 7, w = 6, x0 = 4, foot = 6;
    const int heights[n] = {58, 62, 56, 61, 59, 63, 57};
    Masonry(img, 2, base - foot, 48, base, foot, 6, 9, 21);
    if (stage == FALLEN) {
        for (int i = 0; i < n; ++i)
            BrokenStake(img, x0 + i * w, w, base - foot - 4 - static_cast<int>(Hash01(i, 1, 12) * 10), base - foot, 40 + i);
        Strut(img, {1.5f, base - foot - 2.5f}, {36.5f, base - foot - 1.5f}, 4.0f);
        Strut(img, {12.5f, base - foot - 12.5f}, {47.5f, base - 2.5f}, 3.0f);  // the walkway plank
        Debris(img, 2, 48, base, 6);
        ShadeRight(img, base - foot, base, 3, 0.3f);
        return Finish(img);
    }
    for (int i = 0; i < n; ++i) {
        const int x = x0 + i * w, top = base - heights[i];
        const bool snapped = (stage == CRACKED && i == 5) || (stage == HOLED && (i == 2 || i == 3 || i == 5));
        if (snapped) {
            const int h = stage == CRACKED ? 50 : (i == 2 ? 30 : (i == 3 ? 22 : 46));
            BrokenStake(img, x, w, base - h, base - foot, 50 + i);
        } else {
            Stake(img, x, w, top, base - foot, 6, 50 + i);
        }
    }
    ShadeRight(img, base - 64, base - foot, 2, 0.25f);
    // Rails with iron straps.
    Beam(img, 3, 47, base - 20, 3, 7);
    const bool railBroken = stage == HOLED;
    if (!railBroken) Beam(img, 3, 47, base - 38, 3, 8);
    else Beam(img, 3, 16, base - 38, 3, 8), Beam(img, 34, 47, base - 38, 3, 9);
    for (int i = 0; i < n; ++i) {
        Lashing(img, x0 + i * w + 2, base - 20, 3);
        if (!railBroken || i < 2 || i > 4) Lashing(img, x0 + i * w + 2, base - 38, 3);
    }
    // The walkway: a plank on brackets, jutting out on both sides, with a rail post at each end.
    const int walk = base - 48;
    if (stage != HOLED) {
        Beam(img, 1, 49, walk, 3, 10);
    } else {
        Beam(img, 1, 20, walk, 3, 10);
        Strut(img, {19.5f, walk + 1.5f}, {26.5f, walk + 8.5f}, 2.6f);  // the broken plank's end
    }
    for (int side = 0; side < 2; ++side) {
        const float xa = side == 0 ? 2.5f : 46.5f, xb = side == 0 ? 8.5f : 40.5f;
        if (side == 1 && stage == HOLED) continue;
        Strut(img, {xa, walk + 2.5f}, {xb, walk + 10.5f}, 2.0f, LEATHER);
        Stake(img, side == 0 ? 1 : 46, 3, walk - 8, walk, 0, 60 + side, WOOD);
    }
    // The pennant on a pole lashed to the first stake.
    Stake(img, 7, 2, base - 72, base - 50, 0, 70);
    img.Set(7, base - 73, GOLD.light), img.Set(8, base - 73, GOLD.mid);
    if (stage != HOLED) Pennant(img, 8, base - 72, 12, 5, stage == CRACKED ? 1.5f : 0.0f);
    if (stage >= CRACKED) {
        for (int y = base - 30; y < base - 22; ++y) img.Set(x0 + 1 * w + 3, y, engine::Darken(WOOD.dark, 0.3f));
        for (int y = base - 56; y < base - 44; ++y) img.Set(x0 + 4 * w + 2 + (y / 4) % 2, y, engine::Darken(WOOD.dark, 0.3f));
        StuckArrow(img, x0 + 3, base - 30, false);
        StuckArrow(img, x0 + 4 * w + 2, base - 52, false);
        Crack(img, 14, base - foot + 1, 4, 3);
    }
    if (stage == HOLED) {
        StuckArrow(img, x0 + 6 * w + 1, base - 28, false);
        Debris(img, 14, 46, base - foot + 2, 13);
    }
    return Finish(img);
}

// --- The unbuilt slot: marker stakes with a rope, a pennant on a pole, stones and planks ready. --

Image Slot() {
    Image img(46, 34);
    const int base = img.Height() - 1;
    Stake(img, 13, 2, base - 31, base, 0, 80);
    img.Set(13, base - 32, GOLD.light), img.Set(14, base - 32, GOLD.mid);
    Pennant(img, 14, base - 31, 14, 7, 0.4f);
    const int stakes[3] = {4, 23, 39};
    for (int i = 0; i < 3; ++i) Stake(img, stakes[i], 3, base - 11 + (i % 2) * 2, base, 2, 81 + i);
    // The rope sags between the stakes' heads.
    for (int i = 0; i + 1 < 3; ++i) {
        const float xa = stakes[i] + 1.5f, xb = stakes[i + 1] + 1.5f;
        for (int x = static_cast<int>(xa); x <= xb; ++x) {
            const float t = (x - xa) / (xb - xa);
            img.Set(x, base - 8 + static_cast<int>(t * (1 - t) * 8) + (i == 0 ? -1 : 0), ROPE);
        }
    }
    Bevel(img, 27, base - 4, 6, 4, STONE);
    Bevel(img, 32, base - 3, 5, 3, STONE, engine::Mix(STONE.mid, STONE.light, 0.3f));
    Bevel(img, 29, base - 7, 5, 3, STONE);
    Beam(img, 1, 12, base - 2, 2, 82);
    Beam(img, 3, 11, base - 4, 2, 83);
    return Finish(img);
}

}  // namespace

void AddWallArt(ArtBuilder& out) {
    static const char* STAGES[4] = {"intact", "damage1", "damage2", "fallen"};
    for (int level = 1; level <= 5; ++level) {
        for (int stage = INTACT; stage <= FALLEN; ++stage) {
            Image img = level == 1 ? Palisade1(stage) : (level == 2 ? Palisade2(stage) : StoneWall(level, stage));
            out.Grounded("wall/" + std::to_string(level) + "/" + STAGES[stage], std::move(img));
        }
    }
    out.Grounded("wall/slot", Slot());
}

}  // namespace game::art
