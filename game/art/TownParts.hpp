#pragma once
// Pieces of the village's buildings, on top of the shared building kit (BuildingKit.hpp): plank and
// half-timbered walls, roofs of thatch, shingle and slate, windows, doors, chimneys, straw targets,
// log piles, rocks and glows. Everything draws unoutlined; the building outlines once at the end
// (kit::Finish) and puts its glows on after that. Coordinates are pixels, y down; `base` is the row
// under the building's bottom.
#include <cstdint>

#include "game/art/BuildingKit.hpp"

namespace game::art::town {

using engine::Image;
using engine::Ramp;
using engine::Rgba;
using engine::Vec2;

enum class Roofing { Thatch, Shingle, Slate };

inline const Ramp PLASTER{engine::Mix(CLOTH.dark, WOOD.light, 0.25f), engine::Mix(CLOTH.mid, GOLD.light, 0.15f), CLOTH.light};
inline const Ramp THATCH{engine::Mix(GOLD.dark, WOOD.mid, 0.5f), engine::Mix(GOLD.mid, WOOD.light, 0.45f),
                         engine::Mix(GOLD.light, CLOTH.mid, 0.3f)};
inline const Ramp SHINGLE{WOOD.dark, engine::Mix(WOOD.mid, LEATHER.mid, 0.5f), WOOD.mid};
inline const Ramp CANVAS{engine::Mix(CLOTH.dark, GOLD.dark, 0.15f), CLOTH.mid, CLOTH.light};
inline const Rgba GLASS = engine::Mix(BLUE_DEEP.dark, BLUE.dark, 0.5f);
inline const Rgba HEARTH_GLOW = engine::Mix(GOLD.mid, Hex(0xff6a20), 0.45f);

// Vertical planks over [x, x + w) x [y, y + h), each a bevelled board.
void Planks(Image& img, int x, int y, int w, int h, std::uint32_t seed, const Ramp& r = WOOD);
// Plaster panels between dark beams: posts every `bay` pixels, a rail at mid height, braces.
void TimberFrame(Image& img, int x, int y, int w, int h, int bay, std::uint32_t seed);
// A gable roof seen end-on: a triangle from (cx - halfW, eave) to the ridge `height` above; the
// left slope faces the light. Roof courses run along the slopes.
void GableRoof(Image& img, float cx, int eave, float halfW, int height, Roofing kind, std::uint32_t seed);
// A roof seen from the long side: a band from the eave up to the ridge, slanting in by `slant` px.
void HipRoof(Image& img, int x0, int x1, int eave, int height, int slant, Roofing kind, std::uint32_t seed);
// A window with a frame, panes and (if `shutters`) blue shutters; `lit` shows a warm light inside.
void Window(Image& img, int x, int y, int w, int h, bool shutters, bool lit);
// A round-topped plank door with iron bands and a ring.
void Door(Image& img, int x, int base, int w, int h);
void Chimney(Image& img, int x, int top, int w, int bottom, std::uint32_t seed);
// A straw butt with painted rings on an A-frame, an arrow in it; `cx` its middle, `r` its radius.
void Target(Image& img, float cx, int base, float r, std::uint32_t seed);
// Logs stacked in a pyramid, cut ends towards us.
void LogPile(Image& img, int x, int base, int columns, int rows);
// A lumpy rock face lit from the upper left.
void Rock(Image& img, float cx, int base, float rx, float ry, std::uint32_t seed);
// A soft light (fire, forge, lamp) drawn after the outline.
void Glow(Image& img, float cx, float cy, float r, Rgba core);
// A wooden fence of posts and two rails across [x0, x1).
void Fence(Image& img, int x0, int x1, int base, int h, std::uint32_t seed);
// A spoked wooden wheel with an iron tyre, face on.
void CartWheel(Image& img, Vec2 c, float r);
// Battlements along [x0, x1) standing on row `top`: merlons `h` tall with gaps between.
void Merlons(Image& img, int x0, int x1, int top, int h, std::uint32_t seed);
// A flag on a pole whose foot is at (x, foot), `h` tall; the cloth waves by `wave`.
void Flagpole(Image& img, int x, int foot, int h, float wave);

}  // namespace game::art::town
