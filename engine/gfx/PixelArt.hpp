#pragma once
// Helpers for drawing pixel art in code: colour ramps, text-grid sprites, shape primitives that
// stay crisp (no anti-aliasing), ordered dithering, shading with the light from the upper left,
// and the dark outline pass. Every call clips to the image; nothing here allocates per pixel.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <utility>

#include "engine/core/Vec2.hpp"
#include "engine/gfx/Image.hpp"

namespace engine {

// Three shades of one material; light comes from the upper left.
struct Ramp {
    Rgba dark, mid, light;
};

Rgba Mix(Rgba a, Rgba b, float t);  // t = 0 gives a, 1 gives b (alpha mixed too)
Rgba Darken(Rgba c, float amount);  // towards black, amount 0..1
Rgba Lighten(Rgba c, float amount);  // towards white, amount 0..1
Rgba WithAlpha(Rgba c, std::uint8_t a);

// Character-to-colour table for text-grid sprites. '.' and ' ' are transparent unless redefined.
class GridPalette {
public:
    GridPalette() = default;
    GridPalette(std::initializer_list<std::pair<char, Rgba>> entries);
    void Set(char c, Rgba colour);
    // False when the character has no colour.
    bool Lookup(char c, Rgba& out) const;

private:
    Rgba m_colours[256]{};
    bool m_defined[256]{};
};

// One row a string, one character a pixel. Rows may differ in length (short rows are padded with
// transparency). An unknown character is logged once per grid, naming `what`, and drawn transparent.
Image ImageFromGrid(std::span<const std::string_view> rows, const GridPalette& palette, std::string_view what);
Image ImageFromGrid(std::initializer_list<std::string_view> rows, const GridPalette& palette, std::string_view what);

void FillRect(Image& img, int x, int y, int w, int h, Rgba c);
// One-pixel Bresenham line, both ends included.
void DrawLine(Image& img, int x0, int y0, int x1, int y1, Rgba c);
// A line `width` pixels thick with round ends (limbs, sticks, spear shafts); coordinates are pixel
// centres, so (2.5, 3.5) is the middle of pixel (2, 3).
void FillCapsule(Image& img, Vec2 a, Vec2 b, float width, Rgba c);
// Pixels whose centre lies inside the ellipse.
void FillEllipse(Image& img, float cx, float cy, float rx, float ry, Rgba c);
// Pixels whose centre lies inside the polygon (even-odd rule); any winding.
void FillPolygon(Image& img, std::span<const Vec2> points, Rgba c);
void FillPolygon(Image& img, std::initializer_list<Vec2> points, Rgba c);

// Ordered 4x4 dithering: true where a pixel at (x, y) takes the second colour for coverage t (0..1).
bool Dither(int x, int y, float t);
// Fills the rectangle with a checker of a and b, fraction t of b.
void DitherRect(Image& img, int x, int y, int w, int h, Rgba a, Rgba b, float t);
// Vertical gradient through `stops` (top to bottom): solid bands, each dithered into the next over
// the last 40% of its height.
void DitherGradientV(Image& img, int x, int y, int w, int h, std::span<const Rgba> stops);

// Smooth value noise in 0..1 at (x, y) with the given feature size in pixels; `periodX` > 0 makes it
// tile horizontally with that period (use a multiple of cell), so layers can repeat seamlessly.
float ValueNoise(float x, float y, float cell, std::uint32_t seed, int periodX = 0);
// A hash in 0..1 of integer coordinates: per-pixel speckle.
float Hash01(int x, int y, std::uint32_t seed);

// Recolours every opaque pixel of `layer` with the ramp: light where the shape's edge faces the
// upper left (within lightDepth pixels of a transparent pixel above or to the left), dark where it
// faces the lower right (within darkDepth), mid elsewhere; 1-pixel slivers that are both stay mid.
void ShadeLayer(Image& layer, const Ramp& ramp, int lightDepth = 1, int darkDepth = 1);
// Draws a shape into a scratch layer the size of `dst`, shades it with the ramp and composites it
// over `dst`: each part of a figure gets its own light and dark edge. `draw(Image& layer, Rgba c)`.
template <class DrawFn>
void PaintShaded(Image& dst, const Ramp& ramp, DrawFn&& draw, int lightDepth = 1, int darkDepth = 1) {
    Image layer(dst.Width(), dst.Height());
    draw(layer, ramp.mid);
    ShadeLayer(layer, ramp, lightDepth, darkDepth);
    dst.Over(layer, 0, 0);
}

// Adds a one-pixel outline in `colour` on the transparent pixels that touch an opaque one (sides
// only, or sides and corners). Leave a 1-pixel transparent margin around a figure for it.
void Outline(Image& img, Rgba colour, bool corners = false);
// A copy with `margin` transparent pixels added on every side.
Image Padded(const Image& img, int margin);
void Recolor(Image& img, Rgba from, Rgba to);
inline Image FlipH(const Image& img) { return img.FlippedH(); }

}  // namespace engine
