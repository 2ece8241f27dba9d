// The arena, raised over many waves in five stages (a staked-out ground, foundations, the first
// ring of arches, the second ring under scaffolding, the finished arena with its banners), and the
// unbuilt plots: a patch of dirt, pegs and a rope, and a signpost showing what will stand there.
#include <algorithm>
#include <cmath>
#include <vector>
#include <string>
#include <string_view>

#include "game/art/ArtLibrary.hpp"
#include "game/art/TownParts.hpp"

namespace game::art {
namespace {

using engine::FillRect;
using namespace town;
using kit::Finish;

constexpr int ARENA_W = 200;
const Rgba ARCH_SHADOW = engine::Darken(STONE.dark, 0.55f);

// A ring of arches over [x0, x1) between rows top and bottom: piers of masonry, dark openings.
void Arcade(Image& img, int x0, int x1, int top, int bottom, int pitch, int opening, std::uint32_t seed, int gateX = -1) {
    kit::Masonry(img, x0, top, x1, bottom, 4, 5, 10, seed);
    const int archTop = top + 5;
    for (int x = x0 + (pitch - opening) / 2; x + opening <= x1; x += pitch) {
        const bool gate = gateX >= x && gateX < x + pitch;
        const int w = gate ? opening + 6 : opening, ax = gate ? x - 3 : x;
        const int r = w / 2;
        for (int y = archTop; y < bottom - (gate ? 0 : 2); ++y) {
            for (int px = ax; px < ax + w; ++px) {
                const float dx = px + 0.5f - (ax + r), dy = y + 0.5f - (archTop + r);
                if (dy < 0 && dx * dx + dy * dy > r * r) continue;
                img.Set(px, y, ARCH_SHADOW);
            }
        }
        // The arch's lit voussoirs on its left, the sill under it.
        for (int y = archTop + r; y < bottom - 2; ++y) img.Set(ax, y, STONE.dark);
        if (!gate) kit::Bevel(img, ax - 1, bottom - 2, w + 2, 2, STONE);
        if (gate) {
            // The portcullis: an iron grid half raised.
            for (int px = ax + 1; px < ax + w; px += 3)
                for (int y = archTop + 2; y < bottom - 8; ++y) img.Set(px, y, kit::IRON.mid);
            for (int y = archTop + 4; y < bottom - 8; y += 4)
                for (int px = ax + 1; px < ax + w - 1; ++px) img.Set(px, y, kit::IRON.dark);
        }
    }
    kit::Bevel(img, x0, top, x1 - x0, 2, STONE);  // the cornice
}

void Scaffold(Image& img, int x0, int x1, int base, int top) {
    for (int x = x0; x <= x1; x += 16) kit::Stake(img, x, 2, top, base, 0, 90 + x);
    for (int y = top + 4; y < base - 4; y += 12) kit::Beam(img, x0 - 2, x1 + 3, y, 2, 91 + y);
    kit::Strut(img, {x0 + 1.0f, base - 4.0f}, {x1 + 1.0f, top + 6.0f}, 1.6f);
}

void Crane(Image& img, int x, int base, int h) {
    kit::Stake(img, x, 3, base - h, base, 0, 95);
    kit::Beam(img, x - 8, x + 26, base - h, 3, 96);
    kit::Strut(img, {x + 1.5f, base - h + 10.0f}, {x + 18.0f, base - h + 2.5f}, 1.6f);
    for (int y = base - h + 3; y < base - h + 20; ++y) img.Set(x + 24, y, kit::ROPE);
    kit::Masonry(img, x + 20, base - h + 20, x + 29, base - h + 26, 6, 9, 9, 97);
}

Image Arena(int stage) {
    static const int H[5] = {24, 30, 60, 96, 118};
    Image img(ARENA_W, H[stage]);
    const int base = img.Height() - 1, w = ARENA_W;
    const int lowTop = base - 44, highTop = base - 80;
    if (stage == 0) {
        // The ground staked out: pegs and a rope round the plan, the first blocks brought in.
        for (int x = 6; x < w - 6; x += 24) kit::Stake(img, x, 2, base - 7, base, 2, 100 + x);
        for (int x = 7; x < w - 6; ++x) img.Set(x, base - 5 + ((x / 6) % 2 == 0 ? 0 : 1), kit::ROPE);
        kit::Masonry(img, 80, base - 12, 104, base, 6, 8, 12, 101);
        kit::Masonry(img, 108, base - 6, 124, base, 6, 8, 8, 102);
        kit::Rubble(img, 140, 10, base, 6, 103);
        return Finish(img);
    }
    if (stage == 1) {
        kit::Masonry(img, 4, base - 12, w - 4, base, 4, 6, 12, 110);
        kit::Masonry(img, 30, base - 24, 60, base - 12, 4, 6, 10, 111);
        Scaffold(img, 28, 60, base - 12, base - 28);
        kit::Rubble(img, 150, 12, base - 11, 7, 112);
        return Finish(img);
    }
    Arcade(img, 4, w - 4, lowTop, base, 20, 12, 120, w / 2);
    if (stage == 2) {
        Scaffold(img, 20, 84, lowTop, 2);
        kit::Rubble(img, 150, 14, lowTop + 1, 5, 121);
        return Finish(img);
    }
    if (stage == 3) {
        // The upper ring rises from the left; scaffolding and a crane stand on the rest.
        Arcade(img, 14, 110, highTop, lowTop, 16, 9, 130);
        kit::BreakTop(img, 80, highTop + 4, 112, lowTop - 10, 3, 131);
        Scaffold(img, 112, 176, lowTop, highTop + 6);
        Crane(img, 150, lowTop, 40);
        return Finish(img);
    }
    Arcade(img, 14, w - 14, highTop, lowTop, 16, 9, 140);
    kit::Masonry(img, 10, highTop - 10, w - 10, highTop, 5, 6, 12, 141);  // the attic
    kit::Bevel(img, 10, highTop - 1, w - 20, 2, GOLD);
    kit::Bevel(img, 4, lowTop - 1, w - 8, 2, GOLD);
    for (int x = 24; x < w - 20; x += 36) kit::Banner(img, x, highTop - 8, 8, 22, 0, 142 + x);
    for (int x = 14; x <= w - 16; x += 42) Flagpole(img, x, highTop - 10, 16, x * 0.05f);
    return Finish(img);
}

// ---- the open arena ---------------------------------------------------------------------------

// Where the finished arena's openings are, for the crowd that fills them.
struct Stands {
    int base, lowTop, highTop;
};
Stands StandsOf(const Image& img) {
    const int base = img.Height() - 1;
    return {base, base - 44, base - 80};
}

const Ramp TUNICS[4] = {BLUE, CLOTH, GOLD, LEATHER};

// One spectator: a head and shoulders in an opening, its tunic one of the kingdom's colours.
void Spectator(Image& img, int x, int y, std::uint32_t seed) {
    const Ramp& t = TUNICS[seed % 4];
    FillRect(img, x - 2, y + 2, 5, 3, t.mid);
    img.Set(x - 2, y + 2, t.light);
    FillRect(img, x - 1, y - 1, 3, 3, SKIN.mid);
    img.Set(x - 1, y - 1, SKIN.light);
    FillRect(img, x - 1, y - 2, 3, 1, seed % 3 == 0 ? GOLD.mid : HAIR.mid);  // hair or a straw hat
}

// The upper ring's openings, left to right: their middles and the row the crowd sits on.
std::vector<int> UpperOpenings(int w) {
    std::vector<int> xs;
    for (int x = 14 + (16 - 9) / 2; x + 9 <= w - 14; x += 16) xs.push_back(x + 4);
    return xs;
}

// Level 1 fills every third opening of the upper ring, level 2 every other one, level 3 all of them
// and the attic's parapet as well; level 3 also spreads the striped awning over the top.
Image OpenArena(int lvl) {
    Image img = Arena(4);
    const Stands st = StandsOf(img);
    const int w = img.Width();
    const std::vector<int> xs = UpperOpenings(w);
    const int step = lvl == 1 ? 3 : lvl == 2 ? 2 : 1;
    for (size_t i = 0; i < xs.size(); ++i) {
        if (int(i) % step != 0) continue;
        Spectator(img, xs[i] - 2, st.lowTop - 9, std::uint32_t(i * 7 + 1));
        Spectator(img, xs[i] + 2, st.lowTop - 7, std::uint32_t(i * 5 + 2));
    }
    if (lvl >= 2) {
        // Pennants of the kingdom along the lower cornice.
        for (int x = 12; x < w - 12; x += 14) {
            FillRect(img, x, st.lowTop + 1, 4, 3, (x / 14) % 2 ? BLUE.mid : GOLD.mid);
            img.Set(x + 1, st.lowTop + 4, (x / 14) % 2 ? BLUE.dark : GOLD.dark);
        }
    }
    if (lvl >= 3) {
        for (int x = 16; x < w - 16; x += 7) Spectator(img, x, st.highTop - 13, std::uint32_t(x));
        // The awning: stripes of blue and white on poles over the attic.
        for (int x = 12; x < w - 12; ++x) {
            const int sag = int(2.5f * std::sin(float(x) * 0.16f));
            for (int y = 0; y < 3; ++y) img.Set(x, 2 + y + std::abs(sag), ((x / 8) % 2 ? BLUE : CLOTH).mid);
        }
    }
    return img;
}

// The crowd's motion over the open arena, on the same canvas: pennants stirring while it waits,
// arms and pennants flung up while gladiators come out.
Image Crowd(bool cheering, int frame) {
    const Image shape = Arena(4);
    Image img(shape.Width(), shape.Height());
    const Stands st = StandsOf(shape);
    const std::vector<int> xs = UpperOpenings(shape.Width());
    for (size_t i = 0; i < xs.size(); i += 3) {
        const int x = xs[i], y = st.lowTop - 9;
        const bool up = cheering && (int(i / 3) + frame) % 2 == 0;
        // Small pennants on sticks, waved higher in a cheer.
        const int top = y - (up ? 8 : 4) - (frame % 2);
        for (int py = top; py < y - 1; ++py) img.Set(x, py, WOOD.light);
        const Ramp& c = (i / 3) % 2 ? BLUE : GOLD;
        const int flap = (frame + int(i)) % 2;
        FillRect(img, x + 1, top, 3 + flap, 2, c.mid);
        img.Set(x + 1, top, c.light);
        if (cheering) {
            // Raised arms either side of the heads.
            img.Set(x - 3, y - 3 - (up ? 1 : 0), SKIN.mid);
            img.Set(x - 3, y - 2, SKIN.mid);
            img.Set(x + 5, y - 3 - (up ? 0 : 1), SKIN.mid);
            img.Set(x + 5, y - 2, SKIN.mid);
        }
    }
    if (cheering && frame % 2 == 0) {
        // Flowers thrown into the air over the gate.
        const int gx = shape.Width() / 2;
        for (int k = 0; k < 6; ++k) img.Set(gx - 15 + k * 6, st.lowTop - 2 - (k * 5 + frame * 3) % 9, k % 2 ? GOLD.light : CLOTH.light);
    }
    return img;
}

// A weathered boulder before the arena, the sort the builders left there.
Image ArenaRock() {
    Image img(40, 24);
    Rock(img, 20, 23, 18, 20, 0xa7e5);
    return Finish(img);
}

// ---- unbuilt plots --------------------------------------------------------------------------

struct PlotKind {
    const char* kind;
    int width;                   // the footprint, pixels
    const char* sign[5];         // the pictogram on the signboard, 7x5
};

const PlotKind PLOTS[] = {
    {"house", 56, {"...x...", "..xxx..", ".xxxxx.", ".x.x.x.", ".xxxxx."}},
    {"barracks", 94, {"......x", ".....x.", "x..xx..", ".xx....", "x.x...."}},
    {"archery", 94, {"..xxx..", ".x...x.", ".x.x.x.", ".x...x.", "..xxx.."}},
    {"balistafact", 100, {"..xxx..", ".x.x.x.", ".xxxxx.", ".x.x.x.", "..xxx.."}},
    {"healertent", 66, {"...x...", "..x.x..", ".x...x.", "x..x..x", "xxxxxxx"}},
    {"tower", 42, {".x.x.x.", ".xxxxx.", "..x.x..", "..xxx..", "..xxx.."}},
    {"mill", 58, {"x.....x", ".x...x.", "...x...", ".x...x.", "x.....x"}},
    {"woodcutter", 66, {"..xxx..", ".xxx...", "..xx...", "...x...", "...x..."}},
    {"stonemine", 66, {".xxxxx.", "x..x..x", "...x...", "...x...", "...x..."}},
    {"blacksmith", 60, {"xxxxxxx", ".xxxxx.", "..xxx..", "..xxx..", ".xxxxx."}},
    {"armory", 62, {".xxxxx.", ".x.x.x.", ".xxxxx.", "..x.x..", "...x..."}},
    {"arena", ARENA_W, {"xxxxxxx", "x.x.x.x", "x.x.x.x", "xxxxxxx", "x.x.x.x"}},
};

Image Plot(const PlotKind& k) {
    const int w = k.width;
    Image img(w, 28);
    const int base = img.Height() - 1;
    // Turned earth, a rope strung between corner pegs.
    for (int x = 3; x < w - 3; ++x) {
        img.Set(x, base - 1, LEATHER.dark);
        img.Set(x, base - 2, (x / 3) % 3 == 0 ? LEATHER.light : LEATHER.mid);
    }
    for (int x : {3, w - 5}) kit::Stake(img, x, 2, base - 7, base, 2, 200 + x);
    // The signpost near the middle, its board showing the building to come.
    const int sx = w / 2 - 6;
    kit::Stake(img, sx + 5, 2, base - 22, base, 0, 201);
    kit::Bevel(img, sx, base - 24, 13, 9, WOOD);
    for (int r = 0; r < 5; ++r)
        for (int c = 0; c < 7; ++c)
            if (k.sign[r][c] == 'x') img.Set(sx + 3 + c, base - 22 + r, GOLD.light);
    Image out = Finish(img);
    // The rope, strung after the outline so it stays a thin line, sagging between the pegs.
    for (int x = 5; x < w - 5; ++x) {
        const float t = static_cast<float>(x - 5) / (w - 10);
        const int sag = static_cast<int>(t * (1 - t) * 4.0f * std::min(3.0f, w / 40.0f));
        if (!out.Get(x, base - 6 + sag).Opaque()) out.Set(x, base - 6 + sag, kit::ROPE);
    }
    return out;
}

}  // namespace

void AddArenaArt(ArtBuilder& out) {
    for (int s = 0; s <= 4; ++s) out.Grounded("arena/" + std::to_string(s), Arena(s));
    for (int l = 1; l <= 3; ++l) out.Grounded("arena/open/" + std::to_string(l), OpenArena(l));
    std::vector<engine::Image> idle, cheer;
    for (int f = 0; f < 2; ++f) idle.push_back(Crowd(false, f));
    for (int f = 0; f < 4; ++f) cheer.push_back(Crowd(true, f));
    const float px = ARENA_W / 2.0f, py = float(idle[0].Height());
    out.Frames("arena/crowd/idle", std::move(idle), px, py, 2, true);
    out.Frames("arena/crowd/cheer", std::move(cheer), px, py, 6, true);
    out.Grounded("arena/rock", ArenaRock());
    for (const PlotKind& k : PLOTS) out.Grounded(std::string("slot/") + k.kind, Plot(k));
}

}  // namespace game::art
