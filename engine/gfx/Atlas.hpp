#pragma once
// Many small pictures packed into a few large pages, so the renderer uploads a handful of textures
// and draws every sprite as a region of one of them.
//
// Pivot convention: SpriteFrame::pivotX/pivotY are in PIXELS measured from the frame's top-left
// corner, x to the right and y DOWN (image space). (0, 0) is the top-left corner of the first
// pixel, (w, h) the bottom-right corner of the last; a character standing on the ground has its
// pivot at (w / 2, h), the line under its feet. The sprite's world position is its pivot.
#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/gfx/Image.hpp"

namespace engine {

struct SpriteFrame {
    int page = 0;               // index into Atlas::Pages()
    int x = 0, y = 0, w = 0, h = 0;  // region of the page, in pixels
    float pivotX = 0, pivotY = 0;    // pixels from the region's top-left, y down (see above)
    // The part of the region the picture's pixels fill, from the region's top-left; only it is
    // stored on the page (a large picture's transparent margins are left out, and other sprites may
    // lie there). Negative sizes: the whole region. Drawing goes through ClipToStored.
    int fillX = 0, fillY = 0, fillW = -1, fillH = -1;

    int FillW() const { return fillW < 0 ? w : fillW; }
    int FillH() const { return fillH < 0 ? h : fillH; }
};

// A part of a sprite drawn into a rectangle: `src` in the sprite's own pixels (0..w, 0..h) onto
// `dst` (any units). Narrows both to the stored part of the sprite and turns src into page pixels;
// false when none of it is stored (nothing to draw).
struct SpritePiece {
    float dx, dy, dw, dh;  // destination
    float u, v, uw, vh;    // source
};
inline bool ClipToStored(const SpriteFrame& f, SpritePiece& p) {
    if (p.uw <= 0 || p.vh <= 0) return false;
    const float kx = p.dw / p.uw, ky = p.dh / p.vh;
    const float u0 = std::max(p.u, float(f.fillX)), u1 = std::min(p.u + p.uw, float(f.fillX + f.FillW()));
    const float v0 = std::max(p.v, float(f.fillY)), v1 = std::min(p.v + p.vh, float(f.fillY + f.FillH()));
    if (u1 <= u0 || v1 <= v0) return false;
    p.dx += (u0 - p.u) * kx;
    p.dy += (v0 - p.v) * ky;
    p.dw = (u1 - u0) * kx;
    p.dh = (v1 - v0) * ky;
    p.u = float(f.x) + u0;
    p.v = float(f.y) + v0;
    p.uw = u1 - u0;
    p.vh = v1 - v0;
    return true;
}

class Atlas {
public:
    const std::vector<Image>& Pages() const { return m_pages; }
    // nullptr (and no log) when the name is unknown; callers that need the sprite log the miss.
    const SpriteFrame* Find(std::string_view name) const;
    // Every sprite name, in the order they were added.
    const std::vector<std::string>& Names() const { return m_names; }
    std::size_t Size() const { return m_names.size(); }
    // The sprite's pixels copied out of its page (empty when the name is unknown or the pixels were
    // released).
    Image Extract(std::string_view name) const;
    // Bytes of the pages' pixels as packed (RGBA8), also after they were released: what the
    // textures made from them take.
    std::size_t PageBytes() const { return m_pageBytes; }
    // Frees the pages' pixels (once they are uploaded). The sprites' regions and names stay; the
    // pages become empty images.
    void ReleasePixels();
    // False once any page's pixels were released.
    bool HasPixels() const { return m_hasPixels; }
    // Moves the pages and sprites of `later` in after this atlas's own: its pages get the next
    // indices, and pointers to its sprites stay valid (they now belong to this atlas and name the
    // moved pages). A name this atlas already has keeps its first picture (logged as a warning).
    // `later` is left empty.
    void Append(Atlas&& later);

private:
    friend class AtlasBuilder;
    std::vector<Image> m_pages;
    std::vector<std::string> m_names;
    std::unordered_map<std::string, SpriteFrame> m_frames;
    std::vector<std::unordered_map<std::string, SpriteFrame>::node_type> m_shadowed;  // appended under taken names
    std::size_t m_pageBytes = 0;
    bool m_hasPixels = true;
};

// Collects pictures, then packs them with shelves (tallest first) into pages of at most
// pageSize x pageSize, each cut down to the part its pictures fill, with `padding` transparent
// pixels around each picture so linear or nearest sampling never bleeds.
class AtlasBuilder {
public:
    explicit AtlasBuilder(int pageSize = 2048, int padding = 1);

    // A second picture under the same name replaces the first (logged as a warning). An empty
    // picture or one larger than a page is logged as an error and left out.
    void Add(std::string name, Image image, float pivotX, float pivotY);
    // Same, with the pivot at the bottom middle (w / 2, h): the usual anchor of things on the ground.
    void AddGrounded(std::string name, Image image);
    // Moves every picture of `other` in, in its order, as if each had been added here.
    void Append(AtlasBuilder&& other);
    // For every picture added so far for which `rename` gives a name (an empty one skips it), adds
    // `make` of it under that name with the same pivot: variants of pictures drawn elsewhere.
    void Derive(const std::function<std::string(const std::string&)>& rename,
                const std::function<Image(const Image&)>& make);
    std::size_t Count() const { return m_items.size(); }
    // Packs everything added so far; the builder is left empty.
    Atlas Build();

private:
    struct Item {
        std::string name;
        Image image;
        float pivotX, pivotY;
        int fullW = 0, fullH = 0;  // the picture's size before its margins were left out
    };
    int m_pageSize;
    int m_padding;
    std::vector<Item> m_items;
    std::unordered_map<std::string, std::size_t> m_index;
};

}  // namespace engine
