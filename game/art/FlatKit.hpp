#pragma once
// Helpers of the flat pictures (HUD and wheel icons, buildings' props, the story's things): a
// shaded part, the one outline, the greyed look of something not ready, and a sprite added with its
// pivot in the middle.
#include <string>
#include <utility>

#include "engine/gfx/Image.hpp"
#include "engine/gfx/PixelArt.hpp"
#include "game/art/Palette.hpp"

namespace game::art {

class ArtBuilder;

// Paints `draw` as one shaded part (PaintShaded with the usual one-pixel edges).
template <class DrawFn>
void Part(engine::Image& img, const Ramp& ramp, DrawFn&& draw) {
    engine::PaintShaded(img, ramp, std::forward<DrawFn>(draw));
}

// The picture with the one outline round it.
inline engine::Image Outlined(engine::Image img) {
    engine::Outline(img, OUTLINE);
    return img;
}

// The same picture drained of colour and dimmed (a power or a prize that is not ready).
engine::Image Greyed(engine::Image img);

// Adds `img` as the sprite `name`, its pivot in its middle.
void Centred(ArtBuilder& out, const std::string& name, engine::Image img);

}  // namespace game::art
