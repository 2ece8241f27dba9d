/*
 * Stores a picture as one flat row-by-row vector and does the copying and compositing on it. Blit
 * and Over first clip the source rectangle to this picture, because the pixel access after that is
 * unchecked. Crop is built on Blit, and Over passes partly transparent pixels to Blend.
 */
#include "engine/gfx/Image.hpp"

#include <algorithm>

namespace engine {

Image::Image(int width, int height, Rgba fill)
    : m_width(std::max(0, width)), m_height(std::max(0, height)) {
    // One zero side clears both, so an empty picture has neither rows nor columns.
    if (m_width == 0 || m_height == 0) m_width = m_height = 0;
    const std::size_t n = static_cast<std::size_t>(m_width) * m_height;
    if (fill == TRANSPARENT) {
        // Pages are large: let the allocator hand out zeroed memory instead of filling it.
        m_pixels.resize(n);
    } else {
        m_pixels.assign(n, fill);
    }
}

void Image::Blend(int x, int y, Rgba c) {
    if (!Contains(x, y) || c.a == 0) return;
    Rgba& d = At(x, y);
    if (c.a == 255 || d.a == 0) {
        d = c;
        return;
    }
    // Straight-alpha "over" in integers; exact for the fully opaque and fully clear cases above.
    const int sa = c.a, da = d.a * (255 - sa) / 255, oa = sa + da;
    // oa is at least 1 here, as c.a is not 0. Red 200 at alpha 128 over opaque 100: (25600 + 12700
    // + 127) / 255 = 150.
    auto mix = [&](int s, int t) { return static_cast<std::uint8_t>((s * sa + t * da + oa / 2) / oa); };
    d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), static_cast<std::uint8_t>(oa)};
}

void Image::Fill(Rgba c) { std::fill(m_pixels.begin(), m_pixels.end(), c); }

void Image::Blit(const Image& src, int x, int y) {
    // Bounds are in source pixels: x = -3 skips the first three source columns.
    const int x0 = std::max(0, -x), y0 = std::max(0, -y);
    const int x1 = std::min(src.m_width, m_width - x), y1 = std::min(src.m_height, m_height - y);
    for (int sy = y0; sy < y1; ++sy)
        std::copy_n(&src.At(x0, sy), std::max(0, x1 - x0), &At(x + x0, y + sy));
}

void Image::Over(const Image& src, int x, int y) {
    const int x0 = std::max(0, -x), y0 = std::max(0, -y);
    const int x1 = std::min(src.m_width, m_width - x), y1 = std::min(src.m_height, m_height - y);
    for (int sy = y0; sy < y1; ++sy) {
        for (int sx = x0; sx < x1; ++sx) {
            const Rgba c = src.At(sx, sy);
            if (c.a == 255)
                At(x + sx, y + sy) = c;
            else if (c.a != 0)
                Blend(x + sx, y + sy, c);
        }
    }
}

Image Image::Crop(int x, int y, int w, int h) const {
    Image out(w, h);
    // The negative offset brings (x, y) to the new picture's corner; pixels Blit clips away stay
    // transparent.
    out.Blit(*this, -x, -y);
    return out;
}

Image Image::FlippedH() const {
    Image out(m_width, m_height);
    for (int y = 0; y < m_height; ++y)
        for (int x = 0; x < m_width; ++x) out.At(m_width - 1 - x, y) = At(x, y);
    return out;
}

Image Image::Scaled(int factor) const {
    if (factor <= 1) return *this;
    Image out(m_width * factor, m_height * factor);
    // Integer division repeats pixels: at factor 3, output columns 0 to 2 all read column 0.
    for (int y = 0; y < out.m_height; ++y)
        for (int x = 0; x < out.m_width; ++x) out.At(x, y) = At(x / factor, y / factor);
    return out;
}

}  // namespace engine
