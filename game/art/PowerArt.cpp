// The summoned powers in the world: the eagle of the "Wrath of Gods" (wings spread in a glide,
// drawn facing right; the particles mirror those flying left), the splinters and dust of the
// arrow rain's impact, and the magic flash where the summoned warrior appears.
#include <cmath>
#include <vector>

#include "game/art/ArtLibrary.hpp"
#include "game/art/Figure.hpp"
#include "game/art/Palette.hpp"

namespace game::art {
namespace {

using engine::FillEllipse;
using engine::FillPolygon;
using engine::Image;
using engine::PaintShaded;
using engine::Rgba;

// An eagle 34 px across, `lift` pixels of wing beat (+ up): brown wings with pale tips, a white
// head, a gold beak, a fanned white tail.
Image Eagle(float lift) {
    Image img(36, 22);
    const float cy = 12;
    PaintShaded(img, Farther(HAIR), [&](Image& l, Rgba c) {  // the far wing, behind the body
        FillPolygon(l, {{16, cy - 1}, {20, cy - 2}, {27, cy - 7 - lift}, {31, cy - 10 - lift * 1.3f}, {27, cy - 4 - lift * 0.5f}, {21, cy + 1}}, c);
    });
    PaintShaded(img, WOOD, [&](Image& l, Rgba c) {  // body
        FillEllipse(l, 17, cy + 1, 7.0f, 2.8f, c);
    });
    PaintShaded(img, CLOTH, [&](Image& l, Rgba c) {  // tail and head
        FillPolygon(l, {{10, cy}, {4, cy - 1.5f}, {3, cy + 2.5f}, {10, cy + 2.5f}}, c);
        FillEllipse(l, 25, cy - 0.5f, 2.8f, 2.4f, c);
    });
    PaintShaded(img, HAIR, [&](Image& l, Rgba c) {  // the near wing, over the body
        FillPolygon(l, {{13, cy}, {18, cy - 1}, {13, cy - 6 - lift}, {6, cy - 10 - lift * 1.4f}, {9, cy - 5 - lift * 0.6f}, {10, cy + 1}}, c);
    });
    FillPolygon(img, {{27.5f, cy - 1.5f}, {30.5f, cy - 0.5f}, {28.0f, cy + 1.0f}}, GOLD.mid);  // beak
    // Pale primaries at the wing tips.
    img.Set(6, static_cast<int>(cy - 10 - lift * 1.4f), CLOTH.mid);
    img.Set(7, static_cast<int>(cy - 9 - lift * 1.4f), CLOTH.mid);
    img.Set(30, static_cast<int>(cy - 10 - lift * 1.3f), CLOTH.dark);
    engine::Outline(img, OUTLINE);
    img.Set(26, static_cast<int>(cy - 1), OUTLINE);  // the eye
    return img;
}

// A shard of a broken arrow or a clod, 3 x 3: the arrow rain's impact particles.
Image Splinter() {
    Image img(4, 4);
    img.Set(0, 2, WOOD.mid), img.Set(1, 1, WOOD.light), img.Set(2, 1, WOOD.mid), img.Set(3, 0, CLOTH.light);
    return img;
}

// The flash where the warrior steps out of the air: a ring of runes' light that opens and fades.
Image Flash(int i) {
    Image img(40, 56);
    const float t = (i + 1) / 6.0f;
    const auto a = static_cast<std::uint8_t>(230 * (1 - t * 0.8f));
    FillEllipse(img, 20, 40, 6 + 12 * t, 4 + 6 * t, engine::WithAlpha(MAGIC_GLOW, static_cast<std::uint8_t>(a / 2)));
    for (int k = 0; k < 10; ++k) {
        const float ang = k * 0.6283f + t * 2;
        const int x = static_cast<int>(20 + std::cos(ang) * (6 + 12 * t));
        const int y = static_cast<int>(40 - t * 30 + std::sin(ang) * 4 - (k % 3) * 4);
        img.Set(x, y, engine::WithAlpha(GOLD_SHINE, a));
        img.Set(x, y - 1, engine::WithAlpha(MAGIC_GLOW, a));
    }
    return img;
}

}  // namespace

void AddPowerArt(ArtBuilder& out) {
    out.Sprite("power/eagle", Eagle(1), 18, 11);
    out.Sprite("power/splinter", Splinter(), 2, 2);
    std::vector<Image> flash;
    for (int i = 0; i < 6; ++i) flash.push_back(Flash(i));
    flash.emplace_back(40, 56);  // gone
    out.Frames("power/summon", std::move(flash), 20, 56, 12, false);
}

}  // namespace game::art
