#pragma once
// Painting helpers for the front end's full-screen pictures (the title scene, the intro's panels):
// a valley between two ridges with the village in its middle, seen from afar at one time of day.
// Landscape pictures: no outline, far things hazier; small figures get the dark outline colour as
// their body, since at this distance they are silhouettes.
#include <cstdint>

#include "engine/gfx/Image.hpp"
#include "engine/gfx/PixelArt.hpp"

namespace game::art::front {

// The light of one picture.
struct Daylight {
    engine::Rgba sky[4];     // top to horizon
    engine::Rgba far[2];     // the far range: body, lit face
    engine::Rgba ridge[3];   // the valley's sides: dark, mid, light
    engine::Rgba field[3];   // the valley floor: dark, mid, light
    engine::Rgba wall;       // house walls (lit side)
    engine::Rgba roof;       // house roofs (lit side)
    engine::Rgba window;     // window light; alpha 0 for none (day)
    float shade = 0.25f;     // how much darker the sides away from the light are
};

Daylight Day();
Daylight Dusk();
Daylight Night();
Daylight Dawn();

// The sky gradient over the whole picture.
void PaintSky(engine::Image& img, const Daylight& light);
// A few stars in the upper half (night).
void PaintStars(engine::Image& img, std::uint32_t seed);
// A round light (sun or moon) with a soft halo.
void PaintOrb(engine::Image& img, int cx, int cy, int radius, engine::Rgba core, engine::Rgba halo);
// The far mountains along the horizon line `horizonY`.
void PaintFarRange(engine::Image& img, int horizonY, const Daylight& light, std::uint32_t seed);
// The valley: both sides rise towards the picture's edges, the floor is lowest in the middle at
// `floorY`.
void PaintValley(engine::Image& img, int floorY, const Daylight& light, std::uint32_t seed);
// The first ground row at column x, as PaintValley drew it with the same floor and seed.
int ValleyGround(const engine::Image& img, int x, int floorY, std::uint32_t seed);
// A house standing on `groundY` with its left edge at x: walls, a pitched roof, maybe a window.
void PaintHouse(engine::Image& img, int x, int groundY, int w, int h, const Daylight& light, bool window);
// The village: houses round a keep with a banner, between columns x0 and x1.
void PaintVillage(engine::Image& img, int x0, int x1, int floorY, const Daylight& light, std::uint32_t seed);
// A raider on a ridge: a small hunched figure with a spear, facing the middle; a torch when asked.
void PaintRaider(engine::Image& img, int x, int groundY, bool facingRight, bool torch, std::uint32_t seed);
// A banner on a pole, the raiders' colour.
void PaintWarBanner(engine::Image& img, int x, int groundY, bool facingRight, engine::Rgba cloth);
// A glow of `c` round (cx, cy), fading over `radius` pixels (torches, fires, lit windows).
void PaintGlow(engine::Image& img, int cx, int cy, int radius, engine::Rgba c);
// Darkens the picture towards its edges (a vignette, `amount` 0..1 at the corners).
void PaintVignette(engine::Image& img, float amount);

}  // namespace game::art::front
