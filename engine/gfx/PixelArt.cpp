/*
 * Builds and alters small RGBA images entirely on the CPU. A picture starts either as a text grid
 * looked up through a palette or as shapes filled pixel by pixel, where a pixel is wholly in or
 * out by its centre, so edges stay hard. Shading and outlining come afterwards and decide from a
 * copy of the image, never from pixels they have just written. Dithering and noise depend only on
 * coordinates and arguments, so the same call gives the same picture on each run.
 */
#include "engine/gfx/PixelArt.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

// Takes ints so that b - a can go negative. It rounds to nearest and saturates when t leaves 0..1:
// from 0 to 255 at t = 0.5 is 127.5, stored as 128.
std::uint8_t Lerp8(int a, int b, float t) {
    return static_cast<std::uint8_t>(std::clamp(std::lround(a + (b - a) * t), 0L, 255L));
}

// Holds each rank 0..15 once, with neighbouring ranks far apart, so a partly covered area fills
// evenly instead of in clumps.
constexpr int BAYER4[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Unsigned arithmetic makes negative coordinates and overflow wrap in a defined way. Separate
// multipliers for x and y keep (x, y) and (y, x) from hashing alike.
std::uint32_t HashInts(int x, int y, std::uint32_t seed) {
    std::uint32_t h = seed * 0x9E3779B9u ^ static_cast<std::uint32_t>(x) * 0x85EBCA6Bu ^
                      static_cast<std::uint32_t>(y) * 0xC2B2AE35u;
    // The shifts fold high bits into low ones between multiplications; Hash01 keeps only the low
    // 24 bits, so those must depend on the whole input.
    h ^= h >> 16;
    h *= 0x7FEB352Du;
    h ^= h >> 15;
    h *= 0x846CA68Bu;
    h ^= h >> 16;
    return h;
}

}  // namespace

Rgba Mix(Rgba a, Rgba b, float t) {
    return {Lerp8(a.r, b.r, t), Lerp8(a.g, b.g, t), Lerp8(a.b, b.b, t), Lerp8(a.a, b.a, t)};
}
Rgba Darken(Rgba c, float amount) { return Mix(c, Rgba{0, 0, 0, c.a}, amount); }
Rgba Lighten(Rgba c, float amount) { return Mix(c, Rgba{255, 255, 255, c.a}, amount); }
Rgba WithAlpha(Rgba c, std::uint8_t a) { return {c.r, c.g, c.b, a}; }

GridPalette::GridPalette(std::initializer_list<std::pair<char, Rgba>> entries) {
    // The blanks are set before the entries, so a caller's own entry for '.' or ' ' replaces them.
    Set('.', TRANSPARENT);
    Set(' ', TRANSPARENT);
    for (const auto& [c, colour] : entries) Set(c, colour);
}

void GridPalette::Set(char c, Rgba colour) {
    // char may be signed; without this cast a character above 127 could index before the start of
    // the tables.
    const auto i = static_cast<unsigned char>(c);
    m_colours[i] = colour;
    m_defined[i] = true;
}

// Leaves `out` untouched on failure, so the result must be checked before the colour is used.
bool GridPalette::Lookup(char c, Rgba& out) const {
    const auto i = static_cast<unsigned char>(c);
    if (!m_defined[i]) return false;
    out = m_colours[i];
    return true;
}

Image ImageFromGrid(std::span<const std::string_view> rows, const GridPalette& palette, std::string_view what) {
    std::size_t width = 0;
    // The longest row sets the width; pixels past the end of a shorter row are not written and
    // stay as the new Image made them.
    for (std::string_view r : rows) width = std::max(width, r.size());
    Image img(static_cast<int>(width), static_cast<int>(rows.size()));
    bool reported = false;
    for (std::size_t y = 0; y < rows.size(); ++y) {
        for (std::size_t x = 0; x < rows[y].size(); ++x) {
            Rgba c;
            if (palette.Lookup(rows[y][x], c)) {
                img.At(static_cast<int>(x), static_cast<int>(y)) = c;
            } else if (!reported) {
                reported = true;
                LogError("sprite grid " + std::string(what) + ": unknown colour character '" +
                         std::string(1, rows[y][x]) + "' at row " + std::to_string(y) + " column " +
                         std::to_string(x) + ", drawn transparent");
            }
        }
    }
    return img;
}

Image ImageFromGrid(std::initializer_list<std::string_view> rows, const GridPalette& palette, std::string_view what) {
    // The span only views the list's array, which lives until the caller's full expression ends,
    // so it must not be kept beyond this call.
    return ImageFromGrid(std::span<const std::string_view>(rows.begin(), rows.size()), palette, what);
}

void FillRect(Image& img, int x, int y, int w, int h, Rgba c) {
    // Intersects the rectangle with the image before looping: x = -2, w = 5 fills columns 0 to 2.
    // A zero or negative size leaves an empty range and draws nothing.
    const int x0 = std::max(0, x), y0 = std::max(0, y);
    const int x1 = std::min(img.Width(), x + w), y1 = std::min(img.Height(), y + h);
    for (int py = y0; py < y1; ++py)
        for (int px = x0; px < x1; ++px) img.At(px, py) = c;
}

void DrawLine(Image& img, int x0, int y0, int x1, int y1, Rgba c) {
    // dy is kept negative so that one error term serves both axes and all directions. From (0, 0)
    // to (3, 1), err starts at 2 and the pixels are (0, 0), (1, 0), (2, 1), (3, 1).
    const int dx = std::abs(x1 - x0), dy = -std::abs(y1 - y0);
    const int sx = x0 < x1 ? 1 : -1, sy = y0 < y1 ? 1 : -1;
    int err = dx + dy;
    for (;;) {
        // The walk visits points outside the image too, so this goes through Set instead of At.
        // The end test follows the write, which draws the last point and makes a zero-length line
        // one pixel.
        img.Set(x0, y0, c);
        if (x0 == x1 && y0 == y1) break;
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x0 += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y0 += sy;
        }
    }
}

void FillCapsule(Image& img, Vec2 a, Vec2 b, float width, Rgba c) {
    const float r = width * 0.5f;
    const int x0 = static_cast<int>(std::floor(std::min(a.x, b.x) - r)), x1 = static_cast<int>(std::ceil(std::max(a.x, b.x) + r));
    const int y0 = static_cast<int>(std::floor(std::min(a.y, b.y) - r)), y1 = static_cast<int>(std::ceil(std::max(a.y, b.y) + r));
    const Vec2 ab = b - a;
    const float len2 = ab.x * ab.x + ab.y * ab.y;
    for (int y = std::max(0, y0); y <= std::min(img.Height() - 1, y1); ++y) {
        for (int x = std::max(0, x0); x <= std::min(img.Width() - 1, x1); ++x) {
            const Vec2 p{x + 0.5f, y + 0.5f};
            const Vec2 ap = p - a;
            // Position along the segment of the point nearest to this pixel centre. Clamping to
            // 0..1 measures pixels beyond an end from that end, which rounds it. When a and b
            // coincide, t stays 0, avoiding a division by zero, and the shape is a disc.
            const float t = len2 > 0 ? std::clamp((ap.x * ab.x + ap.y * ab.y) / len2, 0.0f, 1.0f) : 0.0f;
            const Vec2 d = ap - ab * t;
            if (d.x * d.x + d.y * d.y <= r * r) img.At(x, y) = c;
        }
    }
}

void FillEllipse(Image& img, float cx, float cy, float rx, float ry, Rgba c) {
    // Rejects flat ellipses before the radii are used as divisors below.
    if (rx <= 0 || ry <= 0) return;
    const int y0 = std::max(0, static_cast<int>(std::floor(cy - ry))), y1 = std::min(img.Height() - 1, static_cast<int>(std::ceil(cy + ry)));
    const int x0 = std::max(0, static_cast<int>(std::floor(cx - rx))), x1 = std::min(img.Width() - 1, static_cast<int>(std::ceil(cx + rx)));
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            const float u = (x + 0.5f - cx) / rx, v = (y + 0.5f - cy) / ry;
            if (u * u + v * v <= 1.0f) img.At(x, y) = c;
        }
    }
}

void FillPolygon(Image& img, std::span<const Vec2> pts, Rgba c) {
    if (pts.size() < 3) return;
    float minY = pts[0].y, maxY = pts[0].y;
    for (const Vec2& p : pts) minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    std::vector<float> xs;
    for (int y = std::max(0, static_cast<int>(std::floor(minY))); y <= std::min(img.Height() - 1, static_cast<int>(std::ceil(maxY))); ++y) {
        const float sy = y + 0.5f;
        xs.clear();
        for (std::size_t i = 0; i < pts.size(); ++i) {
            const Vec2 a = pts[i], b = pts[(i + 1) % pts.size()];
            // Each edge owns its lower-y end but not its higher one, so a vertex exactly on the
            // scanline is not counted twice and crossings come in pairs. Horizontal edges fail
            // both tests, so the division by b.y - a.y never meets zero.
            if ((a.y <= sy && b.y > sy) || (b.y <= sy && a.y > sy))
                xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        // Edges are visited in outline order, so crossings must be sorted before each pair can be
        // read as entering and leaving the shape.
        std::sort(xs.begin(), xs.end());
        for (std::size_t i = 0; i + 1 < xs.size(); i += 2) {
            // Pixel centres inside [xs[i], xs[i+1]).
            const int xa = std::max(0, static_cast<int>(std::ceil(xs[i] - 0.5f)));
            // For crossings at 1.5 and 4.5 this fills pixels 1 to 3; the centre at 4.5 belongs to
            // the next span, so spans that meet share no pixel.
            const int xb = std::min(img.Width() - 1, static_cast<int>(std::ceil(xs[i + 1] - 0.5f)) - 1);
            for (int x = xa; x <= xb; ++x) img.At(x, y) = c;
        }
    }
}

void FillPolygon(Image& img, std::initializer_list<Vec2> points, Rgba c) {
    FillPolygon(img, std::span<const Vec2>(points.begin(), points.size()), c);
}

// Masking repeats the table every four pixels. The half step keeps thresholds strictly between 0
// and 1, so t = 0 selects no pixel, t = 1 selects all, and t = 0.5 selects ranks 0 to 7, half of
// them.
bool Dither(int x, int y, float t) { return (BAYER4[y & 3][x & 3] + 0.5f) / 16.0f < t; }

void DitherRect(Image& img, int x, int y, int w, int h, Rgba a, Rgba b, float t) {
    // The pattern is keyed to image coordinates, not to the rectangle's corner, so adjoining
    // rectangles continue it without a seam.
    for (int py = std::max(0, y); py < std::min(img.Height(), y + h); ++py)
        for (int px = std::max(0, x); px < std::min(img.Width(), x + w); ++px)
            img.At(px, py) = Dither(px, py, t) ? b : a;
}

void DitherGradientV(Image& img, int x, int y, int w, int h, std::span<const Rgba> stops) {
    if (stops.empty() || h <= 0) return;
    for (int row = 0; row < h; ++row) {
        // Position measured in stops. With 3 stops and h = 10, row 4 is at 0.8, so t below is 0.5
        // and half its pixels take the second stop.
        const float pos = stops.size() == 1 ? 0.0f : row * (stops.size() - 1) / static_cast<float>(h);
        const std::size_t i = std::min(stops.size() - 1, static_cast<std::size_t>(pos));
        // Clamped so that the last stop, or a single one, blends with itself instead of reading
        // past the span.
        const std::size_t j = std::min(stops.size() - 1, i + 1);
        // Solid colour through most of a band; the dither only bridges the last stretch before the
        // next stop, so wide areas stay calm instead of a checkerboard.
        const float t = std::clamp((pos - static_cast<float>(i) - 0.6f) / 0.4f, 0.0f, 1.0f);
        for (int px = x; px < x + w; ++px) img.Set(px, y + row, Dither(px, y + row, t) ? stops[j] : stops[i]);
    }
}

// 24 bits fit a float exactly, so the result reaches 0 but stays below 1.
float Hash01(int x, int y, std::uint32_t seed) { return (HashInts(x, y, seed) & 0xFFFFFF) / 16777216.0f; }

// Hashes the four lattice corners around the point and blends them, first along x, then along y.
// The smoothstep weights flatten the slope at lattice lines, hiding the grid. `cell` must not be
// zero.
float ValueNoise(float x, float y, float cell, std::uint32_t seed, int periodX) {
    const float fx = x / cell, fy = y / cell;
    // floor, not a plain cast, keeps tx and ty in 0..1 for negative coordinates as well.
    const int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
    const float tx = fx - ix, ty = fy - iy;
    const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
    const int cells = periodX > 0 ? std::max(1, static_cast<int>(std::lround(periodX / cell))) : 0;
    auto at = [&](int cx, int cy) {
        // The second modulo brings negative columns into range: with a period of 64 and a cell of
        // 16 there are 4 columns, so column 4 reads 0 and column -1 reads 3.
        if (cells > 0) cx = ((cx % cells) + cells) % cells;
        return Hash01(cx, cy, seed);
    };
    const float top = at(ix, iy) + (at(ix + 1, iy) - at(ix, iy)) * sx;
    const float bottom = at(ix, iy + 1) + (at(ix + 1, iy + 1) - at(ix, iy + 1)) * sx;
    return top + (bottom - top) * sy;
}

void ShadeLayer(Image& layer, const Ramp& ramp, int lightDepth, int darkDepth) {
    const Image src = layer;
    auto clear = [&](int x, int y) { return !src.Get(x, y).Opaque(); };
    for (int y = 0; y < src.Height(); ++y) {
        for (int x = 0; x < src.Width(); ++x) {
            if (!src.At(x, y).Opaque()) continue;
            bool lit = false, shaded = false;
            for (int k = 1; k <= lightDepth && !lit; ++k) lit = clear(x - k, y) || clear(x, y - k);
            for (int k = 1; k <= darkDepth && !shaded; ++k) shaded = clear(x + k, y) || clear(x, y + k);
            // Both or neither gives mid. On an isolated 3x3 square with depths of 1, the top left
            // corner is light, the bottom right dark, and the top right, open above and to the
            // right, mid.
            const Rgba c = lit == shaded ? ramp.mid : (lit ? ramp.light : ramp.dark);
            layer.At(x, y) = WithAlpha(c, src.At(x, y).a);
        }
    }
}

void Outline(Image& img, Rgba colour, bool corners) {
    // Neighbours are read from this copy; otherwise a freshly drawn opaque outline pixel would
    // count as part of the figure and the outline would spread right and down.
    const Image src = img;
    for (int y = 0; y < src.Height(); ++y) {
        for (int x = 0; x < src.Width(); ++x) {
            if (src.At(x, y).Opaque()) continue;
            bool touches = src.Get(x - 1, y).Opaque() || src.Get(x + 1, y).Opaque() ||
                           src.Get(x, y - 1).Opaque() || src.Get(x, y + 1).Opaque();
            if (corners && !touches)
                touches = src.Get(x - 1, y - 1).Opaque() || src.Get(x + 1, y - 1).Opaque() ||
                          src.Get(x - 1, y + 1).Opaque() || src.Get(x + 1, y + 1).Opaque();
            if (touches) img.At(x, y) = colour;
        }
    }
}

Image Padded(const Image& img, int margin) {
    // The content moves by `margin` both ways, giving Outline room, since it only colours pixels
    // inside the image.
    Image out(img.Width() + 2 * margin, img.Height() + 2 * margin);
    out.Blit(img, margin, margin);
    return out;
}

void Recolor(Image& img, Rgba from, Rgba to) {
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x)
            if (img.At(x, y) == from) img.At(x, y) = to;
}

}  // namespace engine
