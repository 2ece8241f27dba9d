#pragma once
// Drawing helpers shared by the building, effect and enemy generators: bevelled blocks, stakes and
// beams of wood, masonry, banners, and the marks of damage (cracks, holes, broken tops, rubble).
// Everything draws into an unoutlined picture; the caller outlines once at the end. Coordinates are
// pixels, y down; `base` is the row under a building's bottom (its outline row, the pivot line).
#include <cstdint>

#include "engine/gfx/Image.hpp"
#include "engine/gfx/PixelArt.hpp"
#include "game/art/Palette.hpp"

namespace game::art {

class ArtBuilder;

namespace kit {

using engine::Image;
using engine::Ramp;
using engine::Rgba;

// Materials mixed from the palette's ramps.
inline const Rgba MORTAR = engine::Darken(STONE.dark, 0.35f);
inline const Rgba ROPE = engine::Mix(WOOD.light, CLOTH.mid, 0.55f);
inline const Rgba FRESH_WOOD = engine::Mix(WOOD.light, CLOTH.light, 0.4f);  // cut and split faces
inline const Rgba CRACK = engine::Darken(STONE.dark, 0.5f);
inline const Ramp IRON{engine::Darken(STEEL.dark, 0.35f), STEEL.dark, STEEL.mid};
inline const Ramp SLATE{BLUE_DEEP.dark, BLUE_DEEP.mid, BLUE.mid};  // roof tiles

// A rectangle lit from the upper left: light top row and left column, dark bottom row and right
// column (a corner both lit and shaded stays mid).
void Bevel(Image& img, int x, int y, int w, int h, const Ramp& r);
// The same with the face colour `face` in place of the ramp's mid.
void Bevel(Image& img, int x, int y, int w, int h, const Ramp& r, Rgba face);

// Rows of staggered stone blocks filling [x0, x1) x [y0, y1), built up from y1; mortar between.
void Masonry(Image& img, int x0, int y0, int x1, int y1, int rowH, int minW, int maxW, std::uint32_t seed,
             const Ramp& stone = STONE);
// Darkens the rightmost `w` opaque columns of each row in [y0, y1): the face turning from the light.
void ShadeRight(Image& img, int y0, int y1, int w, float amount);

// A vertical stake or post of `w` columns from `top` down to base - 1, rounded by shading, with a
// sharpened tip of `tipH` rows (0: flat top). `seed` places grain and knots.
void Stake(Image& img, int x, int w, int top, int base, int tipH, std::uint32_t seed, const Ramp& r = WOOD);
// A stake snapped off at about `top`: a splintered, freshly split end.
void BrokenStake(Image& img, int x, int w, int top, int base, std::uint32_t seed, const Ramp& r = WOOD);
// A horizontal beam of `h` rows across [x0, x1) with log ends.
void Beam(Image& img, int x0, int x1, int y, int h, std::uint32_t seed, const Ramp& r = WOOD);
// A beam from a to b (any slope), `width` pixels thick, shaded as one piece.
void Strut(Image& img, engine::Vec2 a, engine::Vec2 b, float width, const Ramp& r = WOOD);
// Rope wound round a beam of `h` rows at column x.
void Lashing(Image& img, int x, int y, int h);

// A hanging banner in the kingdom's blue: a rod at `top`, gold trim, a crest and a swallow-tail
// hem. `torn` 0 whole, 1 notched, 2 ripped and hanging from one corner.
void Banner(Image& img, int x, int top, int w, int len, int torn, std::uint32_t seed);
// A pennant flying to the right from a pole whose top is (poleX, top).
void Pennant(Image& img, int poleX, int top, int len, int h, float wave);

// A meandering crack from (x, y) downwards over `len` rows, on opaque pixels only.
void Crack(Image& img, int x, int y, int len, std::uint32_t seed);
// A hole through a thick wall: see-through in the middle, the shaded inner face on its upper left,
// lit broken edges on its lower right.
void Hole(Image& img, float cx, float cy, float rx, float ry, std::uint32_t seed, const Ramp& r = STONE);
// Clears everything above a jagged line running from (x0, y0) to (x1, y1) and lights the new top.
void BreakTop(Image& img, int x0, int y0, int x1, int y1, int jag, std::uint32_t seed, const Ramp& r = STONE);
// A heap of broken blocks on the ground, centred at cx, `halfW` wide each side, `height` tall.
void Rubble(Image& img, float cx, float halfW, int base, int height, std::uint32_t seed, const Ramp& r = STONE);
// Broken planks and splinters lying on the ground across [x0, x1).
void Debris(Image& img, int x0, int x1, int base, std::uint32_t seed);

// Outlines the picture and returns it (the last step of every prop).
Image Finish(Image img);

}  // namespace kit

// The walls of every level and damage stage, and the unbuilt slot (WallArt.cpp).
void AddWallArt(ArtBuilder& out);
// A stone wall of level 3 to 5 in stage 0 intact, 1 cracked, 2 holed, 3 fallen (StoneWallArt.cpp).
engine::Image StoneWall(int level, int stage);
// Construction scaffold, dust and smoke (EffectArt.cpp).
void AddEffectArt(ArtBuilder& out);

}  // namespace game::art
