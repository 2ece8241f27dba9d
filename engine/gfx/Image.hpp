#pragma once
// An RGBA8 picture in memory: rows top to bottom, pixels left to right, straight (not premultiplied) alpha.
#include <cstdint>
#include <vector>

namespace engine {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 0;
    constexpr bool operator==(const Rgba&) const = default;
    constexpr bool Opaque() const { return a != 0; }
};

constexpr Rgba TRANSPARENT{0, 0, 0, 0};

// Builds a colour from 0xRRGGBB (fully opaque).
constexpr Rgba Hex(std::uint32_t rgb, std::uint8_t alpha = 255) {
    return {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
            static_cast<std::uint8_t>(rgb), alpha};
}

class Image {
public:
    Image() = default;
    // A width x height picture filled with `fill`; negative sizes give an empty picture.
    Image(int width, int height, Rgba fill = TRANSPARENT);

    int Width() const { return m_width; }
    int Height() const { return m_height; }
    bool Empty() const { return m_width == 0 || m_height == 0; }
    bool Contains(int x, int y) const { return x >= 0 && y >= 0 && x < m_width && y < m_height; }

    // Unchecked access; the caller keeps (x, y) inside.
    Rgba& At(int x, int y) { return m_pixels[static_cast<std::size_t>(y) * m_width + x]; }
    const Rgba& At(int x, int y) const { return m_pixels[static_cast<std::size_t>(y) * m_width + x]; }
    // Checked access: reads outside give TRANSPARENT, writes outside are dropped.
    Rgba Get(int x, int y) const { return Contains(x, y) ? At(x, y) : TRANSPARENT; }
    void Set(int x, int y, Rgba c) {
        if (Contains(x, y)) At(x, y) = c;
    }
    // Alpha-blends `c` over the pixel (dropped outside).
    void Blend(int x, int y, Rgba c);

    void Fill(Rgba c);
    // Copies `src` with its top-left at (x, y), replacing pixels (clipped to this picture).
    void Blit(const Image& src, int x, int y);
    // Alpha-composites `src` over this picture with its top-left at (x, y).
    void Over(const Image& src, int x, int y);
    // The region (x, y, w, h), clipped; outside parts come back transparent.
    Image Crop(int x, int y, int w, int h) const;
    Image FlippedH() const;
    // Nearest-neighbour enlargement by a whole factor (for previews of pixel art).
    Image Scaled(int factor) const;

    const std::vector<Rgba>& Pixels() const { return m_pixels; }
    const std::uint8_t* Data() const { return reinterpret_cast<const std::uint8_t*>(m_pixels.data()); }

private:
    int m_width = 0;
    int m_height = 0;
    std::vector<Rgba> m_pixels;
};

static_assert(sizeof(Rgba) == 4, "Rgba must pack to 4 bytes so Image::Data() is a plain RGBA8 buffer");

}  // namespace engine
