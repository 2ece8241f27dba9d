// The village in winter: every building picture gets snow on the tops the sky can reach, icicles
// under its eaves and a colder light, derived from its summer picture so that each level and damage
// stage of every building has its winter look without being drawn twice by hand. Same size and pivot
// as the summer picture: swapping one for the other never moves a building.
#include <algorithm>
#include <array>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/art/ArtLibrary.hpp"
#include "game/art/Palette.hpp"

namespace game::art {
namespace {

using engine::Image;
using engine::Rgba;

// Buildings, walls, towers, the throne and the signs; not the animations (scaffold, sails).
constexpr std::string_view DRESSED[] = {"wall/",      "house/",     "barracks/",  "archery/",   "balistafact/",
                                        "healertent/", "tower/",     "mill/",      "woodcutter/", "stonemine/",
                                        "blacksmith/", "armory/",    "arena/",     "slot/",      "building/",
                                        "sign/board"};
constexpr std::string_view UNDRESSED[] = {"mill/sails"};

constexpr Rgba FROST = Hex(0xb4c6e2);   // the cold light the whole picture leans towards
constexpr Rgba ICE = Hex(0xd8ecff, 210);
constexpr float FROST_AMOUNT = 0.16f;
constexpr std::uint32_t SEED = 9157;

int TopOf(const std::vector<int>& top, int x) { return x < 0 || x >= int(top.size()) ? -1 : top[size_t(x)]; }

}  // namespace

std::string WinterName(std::string_view name) {
    for (std::string_view no : UNDRESSED)
        if (name.substr(0, no.size()) == no) return {};
    for (std::string_view yes : DRESSED)
        if (name.substr(0, yes.size()) == yes) return "winter/" + std::string(name);
    return {};
}

Image WinterDress(const Image& summer) {
    Image img = summer;
    const int w = img.Width(), h = img.Height();
    const engine::Ramp snow = LandscapeFor(Season::Winter).grass;
    // Colder light first, so the snow stays the brightest thing; the outline keeps its colour.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            Rgba& c = img.At(x, y);
            if (c.Opaque() && !(c.r == OUTLINE.r && c.g == OUTLINE.g && c.b == OUTLINE.b))
                c = engine::WithAlpha(engine::Mix(c, FROST, FROST_AMOUNT), c.a);
        }
    // The top each column shows the sky: its first opaque pixel (-1: none).
    std::vector<int> top(size_t(w), -1);
    for (int x = 0; x < w; ++x)
        for (int y = 0; y < h; ++y)
            if (summer.At(x, y).Opaque()) {
                top[size_t(x)] = y;
                break;
            }
    for (int x = 0; x < w; ++x) {
        const int y0 = top[size_t(x)];
        if (y0 < 0 || y0 >= h - 3) continue;  // nothing there, or the ground line itself
        // Snow lies deep on flat tops, thin on slopes and not at all down walls.
        const int l = TopOf(top, x - 1), r = TopOf(top, x + 1);
        const int slope = std::max(l < 0 ? 99 : std::abs(l - y0), r < 0 ? 99 : std::abs(r - y0));
        int depth = slope <= 1 ? 3 : (slope <= 3 ? 2 : (slope <= 6 ? 1 : 0));
        if (slope > 6 && l >= 0 && r >= 0) depth = 1;  // a peak or a spike: a dusting
        // Thin things (poles, flags, spikes) keep their look: snow needs a body to lie on.
        int body = 0;
        while (y0 + body < h && summer.At(x, y0 + body).Opaque()) ++body;
        depth = std::min(depth, body - 2);
        for (int d = 1; d <= depth; ++d) {
            const Rgba shade = d == depth && depth > 1 ? snow.mid : snow.light;
            img.At(x, y0 + d) = engine::WithAlpha(shade, 255);
        }
        if (depth >= 2 && engine::Hash01(x, y0, SEED) > 0.8f) img.At(x, y0 + 1) = Hex(0xffffff);  // glints
    }
    // Icicles under overhangs: a run of bottom edges high above the foot, each a pixel or three long.
    for (int y = 1; y < h - 8; ++y)
        for (int x = 1; x < w - 1; ++x) {
            const bool edge = summer.At(x, y).Opaque() && !summer.Get(x, y + 1).Opaque();
            if (!edge || !summer.At(x - 1, y).Opaque() || !summer.At(x + 1, y).Opaque()) continue;
            if (summer.Get(x - 1, y + 1).Opaque() || summer.Get(x + 1, y + 1).Opaque()) continue;
            const float roll = engine::Hash01(x, y, SEED + 1);
            if (roll > 0.28f) continue;
            const int length = 1 + int(roll * 9) % 3;
            for (int k = 1; k <= length && !summer.Get(x, y + k).Opaque(); ++k)
                img.Set(x, y + k, k == length ? engine::WithAlpha(ICE, 150) : ICE);
        }
    return img;
}

void AddWinterDress(ArtBuilder& out) { out.Derive([](const std::string& n) { return WinterName(n); }, WinterDress); }

}  // namespace game::art
