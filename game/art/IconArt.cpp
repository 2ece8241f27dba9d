// Coins and small icons: the gold coin (HUD icon, the `<sprite=0>` glyph and the spinning pick-up),
// the life heart and the spear count icon.
#include <cmath>
#include <vector>

#include "game/art/ArtLibrary.hpp"
#include "game/art/Palette.hpp"

namespace game::art {
namespace {

using engine::Image;
using engine::Rgba;

// A coin `size` pixels across turned so its face is `width` (1 facing us, 0 edge-on, < 0 the back).
Image Coin(int size, float width) {
    Image img(size + 2, size + 2);
    const float c = (size + 2) * 0.5f, r = size * 0.5f;
    const float rx = std::max(0.5f, r * std::abs(width));
    if (std::abs(width) < 0.2f) {
        // Edge-on: a thin bar, its rim ridged.
        engine::PaintShaded(img, GOLD, [&](Image& l, Rgba col) {
            engine::FillRect(l, static_cast<int>(c) - 1, 1, 2, size, col);
        });
    } else {
        engine::PaintShaded(img, GOLD, [&](Image& l, Rgba col) { engine::FillEllipse(l, c, c, rx, r, col); }, 1, 2);
        // A raised inner ring and a crown stamp on the front; the back shows a plain ring.
        if (rx >= 2.5f) {
            Image ring(img.Width(), img.Height());
            engine::FillEllipse(ring, c, c, rx - 2.0f, r - 2.0f, GOLD.dark);
            engine::FillEllipse(ring, c + 0.4f, c + 0.4f, std::max(0.5f, rx - 2.8f), r - 2.8f, engine::TRANSPARENT);
            img.Over(ring, 0, 0);
            if (width > 0.6f && size >= 12) {
                const int x = static_cast<int>(c) - 2, y = static_cast<int>(c) - 1;
                engine::FillRect(img, x, y + 1, 5, 2, GOLD.dark);
                img.Set(x, y, GOLD.dark);
                img.Set(x + 2, y - 1, GOLD.dark);
                img.Set(x + 4, y, GOLD.dark);
            }
        }
        // The glint on the upper left.
        const int gx = static_cast<int>(c - rx * 0.45f), gy = static_cast<int>(c - r * 0.55f);
        img.Set(gx, gy, GOLD_SHINE);
        if (rx > 3) img.Set(gx + 1, gy - 1, GOLD_SHINE), img.Set(gx - 1, gy + 1, GOLD.light);
    }
    engine::Outline(img, OUTLINE);
    return img;
}

Image Heart() {
    static const engine::GridPalette pal{{'k', OUTLINE}, {'w', Hex(0xffd0d0)}, {'r', Hex(0xd83a44)}, {'d', Hex(0x8e1f2c)}};
    return engine::ImageFromGrid({".kkk.kkk.",
                                  "kwwrkrrrk",
                                  "kwrrrrrdk",
                                  "krrrrrrdk",
                                  ".krrrrdk.",
                                  "..krrdk..",
                                  "...kdk...",
                                  "....k...."},
                                 pal, "icon/heart");
}

Image SpearIcon() {
    static const engine::GridPalette pal{{'k', OUTLINE}, {'s', STEEL.light}, {'m', STEEL.mid}, {'w', WOOD.light},
                                         {'b', WOOD.mid}, {'u', BLUE.mid}};
    return engine::ImageFromGrid({"........kk",
                                  ".......ksk",
                                  "......ksmk",
                                  ".....kmmk.",
                                  "....kwuk..",
                                  "...kwuuk..",
                                  "..kwbkk...",
                                  ".kwbk.....",
                                  "kwbk......",
                                  "kbk.......",
                                  ".k........"},
                                 pal, "icon/spear");
}

}  // namespace

void AddIconArt(ArtBuilder& out) {
    Image coin = Coin(14, 1.0f);
    const float c = coin.Width() * 0.5f;
    out.Sprite("icon/coin", std::move(coin), c, c);
    out.Grounded("icon/heart", Heart());
    out.Grounded("icon/spear", SpearIcon());
    // The pick-up coin spins: eight frames of one turn (the back shows on the far half).
    std::vector<Image> spin;
    constexpr int N = 8;
    for (int i = 0; i < N; ++i) spin.push_back(Coin(10, std::cos(6.2831853f * i / N)));
    const float s = spin[0].Width() * 0.5f;
    out.Frames("coin/spin", std::move(spin), s, s, 12, true);
}

}  // namespace game::art
