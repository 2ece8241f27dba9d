#include "engine/gfx/Atlas.hpp"

#include <algorithm>
#include <numeric>
#include <optional>

#include "engine/core/Log.hpp"

namespace engine {
namespace {

// One page being filled: shelves stacked top to bottom, each filled left to right.
struct PageCursor {
    int shelfY = 0;       // top of the current shelf
    int shelfHeight = 0;  // tallest item on it (padded)
    int x = 0;            // next free x on it
};

}  // namespace

const SpriteFrame* Atlas::Find(std::string_view name) const {
    auto it = m_frames.find(std::string(name));
    return it == m_frames.end() ? nullptr : &it->second;
}

Image Atlas::Extract(std::string_view name) const {
    const SpriteFrame* f = Find(name);
    if (!f || m_pages[f->page].Empty()) return {};
    if (f->fillW < 0) return m_pages[f->page].Crop(f->x, f->y, f->w, f->h);
    Image whole(f->w, f->h);
    whole.Blit(m_pages[f->page].Crop(f->x + f->fillX, f->y + f->fillY, f->fillW, f->fillH), f->fillX, f->fillY);
    return whole;
}

void Atlas::ReleasePixels() {
    for (Image& page : m_pages) page = Image();
    m_hasPixels = false;
}

void Atlas::Append(Atlas&& later) {
    const int offset = static_cast<int>(m_pages.size());
    for (Image& page : later.m_pages) m_pages.push_back(std::move(page));
    for (const std::string& name : later.m_names) {
        auto node = later.m_frames.extract(name);
        if (node.empty()) continue;
        node.mapped().page += offset;
        if (m_frames.count(name)) {
            LogWarning("atlas append " + name + ": name already taken, the first picture stays");
            m_shadowed.push_back(std::move(node));  // kept: something may point at it
            continue;
        }
        m_frames.insert(std::move(node));
        m_names.push_back(name);
    }
    m_pageBytes += later.m_pageBytes;
    m_hasPixels = m_hasPixels && later.m_hasPixels;
    later = Atlas();
}

AtlasBuilder::AtlasBuilder(int pageSize, int padding) : m_pageSize(pageSize), m_padding(std::max(0, padding)) {}

void AtlasBuilder::Add(std::string name, Image image, float pivotX, float pivotY) {
    const int limit = m_pageSize - 2 * m_padding;
    if (image.Empty() || image.Width() > limit || image.Height() > limit) {
        LogError("atlas add " + name + ": picture " + std::to_string(image.Width()) + "x" +
                 std::to_string(image.Height()) + " is empty or does not fit a page of " +
                 std::to_string(m_pageSize) + " px");
        return;
    }
    if (auto it = m_index.find(name); it != m_index.end()) {
        LogWarning("atlas add " + name + ": name added twice, the later picture wins");
        m_items[it->second] = {std::move(name), std::move(image), pivotX, pivotY};
        return;
    }
    m_index.emplace(name, m_items.size());
    m_items.push_back({std::move(name), std::move(image), pivotX, pivotY});
}

void AtlasBuilder::Append(AtlasBuilder&& other) {
    for (Item& item : other.m_items) Add(std::move(item.name), std::move(item.image), item.pivotX, item.pivotY);
    other.m_items.clear();
    other.m_index.clear();
}

void AtlasBuilder::Derive(const std::function<std::string(const std::string&)>& rename,
                          const std::function<Image(const Image&)>& make) {
    const std::size_t count = m_items.size();  // the variants themselves are not derived again
    for (std::size_t i = 0; i < count; ++i) {
        std::string name = rename(m_items[i].name);
        if (name.empty()) continue;
        Image variant = make(m_items[i].image);
        const float px = m_items[i].pivotX, py = m_items[i].pivotY;  // Add may move m_items
        Add(std::move(name), std::move(variant), px, py);
    }
}

void AtlasBuilder::AddGrounded(std::string name, Image image) {
    const float px = image.Width() * 0.5f, py = static_cast<float>(image.Height());
    Add(std::move(name), std::move(image), px, py);
}

namespace {
// The box of a picture's non-transparent pixels, when leaving out the rest is worth it: large
// pictures with wide transparent margins (figures in motion). Small ones (glyphs, icons, which
// the interface may draw scaled) and nearly full ones (panels, tiles) are kept whole.
struct Fill {
    int x, y, w, h;
};
std::optional<Fill> WorthTrimming(const Image& img, int padding) {
    const int w = img.Width(), h = img.Height();
    if (w * h < 4096) return std::nullopt;
    int x0 = w, x1 = -1, y0 = h, y1 = -1;
    for (int y = 0; y < h; ++y) {
        const Rgba* row = &img.At(0, y);
        int first = -1, last = -1;
        for (int x = 0; x < w; ++x)
            if (row[x].a) {
                if (first < 0) first = x;
                last = x;
            }
        if (first < 0) continue;
        x0 = std::min(x0, first);
        x1 = std::max(x1, last);
        y0 = std::min(y0, y);
        y1 = y;
    }
    if (x1 < 0) return std::nullopt;
    const Fill f{x0, y0, x1 - x0 + 1, y1 - y0 + 1};
    const long whole = long(w + 2 * padding) * (h + 2 * padding), kept = long(f.w + 2 * padding) * (f.h + 2 * padding);
    if (kept * 4 > whole * 3) return std::nullopt;
    return f;
}
}  // namespace

Atlas AtlasBuilder::Build() {
    Atlas atlas;
    // Large pictures keep only the box their pixels fill.
    std::vector<Fill> fills(m_items.size());
    for (std::size_t i = 0; i < m_items.size(); ++i) {
        Item& item = m_items[i];
        fills[i] = {0, 0, -1, -1};
        if (const std::optional<Fill> f = WorthTrimming(item.image, m_padding)) {
            fills[i] = *f;
            item.fullW = item.image.Width();
            item.fullH = item.image.Height();
            item.image = item.image.Crop(f->x, f->y, f->w, f->h);
        }
    }
    // Tallest first keeps shelves nearly full; ties by width then name so the layout is reproducible.
    std::vector<std::size_t> order(m_items.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        const Image &ia = m_items[a].image, &ib = m_items[b].image;
        if (ia.Height() != ib.Height()) return ia.Height() > ib.Height();
        if (ia.Width() != ib.Width()) return ia.Width() > ib.Width();
        return m_items[a].name < m_items[b].name;
    });

    // First the places, then pages just large enough for what they hold, then the pixels.
    struct Place {
        int page, x, y;
    };
    std::vector<Place> places(m_items.size());
    std::vector<PageCursor> cursors;
    std::vector<std::pair<int, int>> used;  // each page's right and bottom edges so far
    for (std::size_t idx : order) {
        const Item& item = m_items[idx];
        const int w = item.image.Width() + 2 * m_padding, h = item.image.Height() + 2 * m_padding;
        int page = -1, px = 0, py = 0;
        // First fit over the open pages: the current shelf, else a new shelf below it. Items come
        // tallest first, so an item is never taller than the shelf it joins.
        for (std::size_t p = 0; p < cursors.size() && page < 0; ++p) {
            PageCursor& c = cursors[p];
            if (c.x + w > m_pageSize || h > c.shelfHeight) {
                if (c.shelfY + c.shelfHeight + h > m_pageSize) continue;
                c.shelfY += c.shelfHeight;
                c.shelfHeight = h;
                c.x = 0;
            }
            page = static_cast<int>(p);
            px = c.x;
            py = c.shelfY;
            c.x += w;
        }
        if (page < 0) {
            cursors.push_back({0, h, w});
            used.emplace_back(0, 0);
            page = static_cast<int>(cursors.size()) - 1;
        }
        used[page].first = std::max(used[page].first, px + w);
        used[page].second = std::max(used[page].second, py + h);
        places[idx] = {page, px, py};
    }
    for (const auto& [right, bottom] : used) atlas.m_pages.emplace_back(right, bottom);
    for (std::size_t idx : order) {
        const Item& item = m_items[idx];
        const Place& at = places[idx];
        atlas.m_pages[at.page].Blit(item.image, at.x + m_padding, at.y + m_padding);
        const Fill& fill = fills[idx];
        if (fill.w < 0) {
            atlas.m_frames[item.name] = {at.page, at.x + m_padding, at.y + m_padding, item.image.Width(),
                                         item.image.Height(), item.pivotX, item.pivotY};
        } else {
            atlas.m_frames[item.name] = {at.page, at.x + m_padding - fill.x, at.y + m_padding - fill.y, item.fullW,
                                         item.fullH, item.pivotX, item.pivotY, fill.x, fill.y, fill.w, fill.h};
        }
    }
    for (const Item& item : m_items) atlas.m_names.push_back(item.name);
    for (const Image& p : atlas.m_pages) atlas.m_pageBytes += static_cast<std::size_t>(p.Width()) * p.Height() * 4;
    m_items.clear();
    m_index.clear();
    return atlas;
}

}  // namespace engine
