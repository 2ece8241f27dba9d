/*
 * Turns a picture grey and dim, and hands pictures to the builder with a centred pivot.
 */
#include "game/art/FlatKit.hpp"

#include <cstdint>

#include "game/art/ArtLibrary.hpp"

namespace game::art {

engine::Image Greyed(engine::Image img) {
    for (int y = 0; y < img.Height(); ++y) {
        for (int x = 0; x < img.Width(); ++x) {
            Rgba& c = img.At(x, y);
            if (!c.Opaque()) continue;
            // The weights add up to 100, so white (255, 255, 255) gives 255 and the result fits in
            // a byte.
            const auto l = static_cast<std::uint8_t>((c.r * 30 + c.g * 59 + c.b * 11) / 100);
            const Rgba grey = engine::Mix(Rgba{l, l, l, c.a}, OUTLINE, 0.35f);
            c = Rgba{grey.r, grey.g, grey.b, c.a};
        }
    }
    return img;
}

void Centred(ArtBuilder& out, const std::string& name, engine::Image img) {
    const float x = img.Width() * 0.5f, y = img.Height() * 0.5f;
    out.Sprite(name, std::move(img), x, y);
}

}  // namespace game::art
