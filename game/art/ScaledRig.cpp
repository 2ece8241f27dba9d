/*
 * Redraws a rig frame at another size by asking, for canvas pixels, which source pixel lies there.
 */
#include "game/art/ScaledRig.hpp"

#include "game/art/Palette.hpp"

namespace game::art::rig {

engine::Image ScaledAbout(const engine::Image& fig, float scale, int w, int h, float lift) {
    engine::Image bare = fig;
    engine::Recolor(bare, OUTLINE, engine::TRANSPARENT);
    engine::Image out(w, h);
    for (int y = 0; y < h; ++y) {
        // At scale 2, h = 120 and lift 0, row 119 gives -0.5 / 2 = -0.25, just above the pivot.
        // Floor keeps rows slightly above the rig from landing on row 0.
        const int sy = static_cast<int>(std::floor((y + 0.5f - (h - lift)) / scale + FIGURE_PIVOT_Y));
        if (sy < 0 || sy >= FIGURE_HEIGHT) continue;  // rows above or below the rig stay clear
        for (int x = 0; x < w; ++x) {
            const int sx = static_cast<int>(std::floor((x + 0.5f - w * 0.5f) / scale + FIGURE_PIVOT_X));
            out.At(x, y) = bare.Get(sx, sy);
        }
    }
    return out;
}

}  // namespace game::art::rig
