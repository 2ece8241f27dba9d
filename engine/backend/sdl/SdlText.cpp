/*
 * Measures and draws text with TrueType fonts. Open notes the paths; the first measurement or
 * drawing goes through Font, which has them loaded and then opens one face per pixel size and
 * weight. Width caches its results and DrawRun its textures under the same kind of key, so both
 * work at the same rounded size. The texture cache is a list in order of use with a map into it,
 * and the two must change together.
 */
#include "engine/backend/sdl/SdlText.hpp"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.hpp"

namespace engine {

namespace {

constexpr const char* REGULAR_CANDIDATES[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans.ttf",
    "/usr/local/share/fonts/DejaVuSans.ttf",
    "/System/Library/Fonts/Supplemental/Arial.ttf",
};
constexpr const char* BOLD_CANDIDATES[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/dejavu/DejaVuSans-Bold.ttf",
    "/usr/local/share/fonts/DejaVuSans-Bold.ttf",
};

bool Readable(const std::string& path) {
    if (path.empty()) return false;
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fclose(f);
    return true;
}

// Nearby sizes share a face and cache entries: 15.6 becomes 16. The limits turn 2 into 4 and 300
// into 256.
int PixelSize(float size) { return std::clamp(static_cast<int>(std::lround(size)), 4, 256); }

// The separator keeps text and size apart: without it, "a1" at 6 and "a" at 16 would both give
// a16r.
std::string Key(std::string_view text, int px, bool bold) {
    std::string k(text);
    k += '\x1f';
    k += std::to_string(px);
    k += bold ? 'b' : 'r';
    return k;
}

}  // namespace

SdlText::SdlText() = default;

// Faces must be closed before TTF_Quit shuts the library down.
SdlText::~SdlText() {
    ClearCache();
    for (auto& [key, font] : m_fonts)
        if (font) TTF_CloseFont(font);
    if (m_initialised) TTF_Quit();
}

void SdlText::Open(const std::string& regularPath, const std::string& boldPath) {
    m_wantRegular = regularPath;
    m_wantBold = boldPath;
    // Lets the next use run Load again with the new paths.
    m_tried = false;
}

bool SdlText::Available() {
    if (!m_tried) {
        // Set before loading, so a failure is not repeated for each text until Open is called
        // again.
        m_tried = true;
        Load();
    }
    return !m_regularPath.empty();
}

bool SdlText::Load() {
    const std::string& regularPath = m_wantRegular;
    const std::string& boldPath = m_wantBold;
    if (!m_initialised) {
        if (TTF_Init() != 0) {
            if (!m_reportedMissing) LogError(std::string("text: SDL_ttf failed to start: ") + TTF_GetError() + "; texts are not drawn");
            m_reportedMissing = true;
            return false;
        }
        m_initialised = true;
    }
    std::string regular = regularPath;
    // The search is for an empty path; a given path that cannot be read is a failure, not a reason
    // to search.
    if (regular.empty())
        for (const char* c : REGULAR_CANDIDATES)
            if (Readable(c)) {
                regular = c;
                break;
            }
    // One trial opening tells a broken file from a good one before any frame relies on it.
    TTF_Font* probe = Readable(regular) ? TTF_OpenFont(regular.c_str(), 16) : nullptr;
    if (!probe) {
        if (!m_reportedMissing)
            LogError("text: no usable font (" + (regular.empty() ? std::string("DejaVuSans.ttf not found") : regular) +
                     "); install fonts-dejavu-core; texts are not drawn");
        m_reportedMissing = true;
        m_regularPath.clear();
        return false;
    }
    TTF_CloseFont(probe);
    m_regularPath = regular;
    m_boldPath = boldPath;
    if (m_boldPath.empty())
        for (const char* c : BOLD_CANDIDATES)
            if (Readable(c)) {
                m_boldPath = c;
                break;
            }
    if (!Readable(m_boldPath)) m_boldPath = m_regularPath;
    LogInfo("text: font " + m_regularPath);
    return true;
}

TTF_Font* SdlText::Font(float size, bool bold) {
    if (!Available()) return nullptr;
    const int px = PixelSize(size);
    auto key = std::make_pair(px, bold);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end()) return it->second;
    TTF_Font* font = TTF_OpenFont((bold ? m_boldPath : m_regularPath).c_str(), px);
    if (!font) LogError("text: cannot open the font at size " + std::to_string(px) + ": " + TTF_GetError());
    else TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    // A failed opening is stored as null too, so its error is logged once per size and weight.
    m_fonts[key] = font;
    return font;
}

float SdlText::Width(std::string_view text, float size, bool bold) {
    TTF_Font* font = Font(size, bold);
    if (!font) return TextMeasure::Fallback().width(text, size, bold);
    const std::string key = Key(text, PixelSize(size), bold);
    if (auto it = m_widths.find(key); it != m_widths.end()) return it->second;
    int w = 0, h = 0;
    // The key begins with the text, so this substring is a null-terminated copy of it, which a
    // string_view does not promise.
    if (TTF_SizeUTF8(font, key.substr(0, text.size()).c_str(), &w, &h) != 0) w = 0;
    if (m_widths.size() > 8192) m_widths.clear();  // a crude bound; refilled within a frame
    m_widths[key] = static_cast<float>(w);
    return static_cast<float>(w);
}

float SdlText::LineHeight(float size, bool bold) {
    TTF_Font* font = Font(size, bold);
    if (!font) return TextMeasure::Fallback().lineHeight(size, bold);
    return static_cast<float>(TTF_FontLineSkip(font));
}

TextMeasure SdlText::Measure() {
    TextMeasure m;
    m.width = [this](std::string_view t, float size, bool bold) { return Width(t, size, bold); };
    m.lineHeight = [this](float size, bool bold) { return LineHeight(size, bold); };
    return m;
}

int SdlText::DrawRun(SDL_Renderer* renderer, std::string_view text, float size, bool bold, float x, float y, Color color) {
    if (text.empty() || !renderer || color.a <= 0) return 0;
    TTF_Font* font = Font(size, bold);
    if (!font) return 0;
    // Textures belong to the renderer that made them, so another renderer starts with an empty
    // cache.
    if (renderer != m_renderer) {
        ClearCache();
        m_renderer = renderer;
    }
    const std::string key = Key(text, PixelSize(size), bold);
    auto it = m_index.find(key);
    if (it != m_index.end()) {
        // Moves the entry to the front without invalidating the iterator that m_index holds.
        m_lru.splice(m_lru.begin(), m_lru, it->second);
    } else {
        SDL_Surface* surface = TTF_RenderUTF8_Blended(font, key.substr(0, text.size()).c_str(), SDL_Color{255, 255, 255, 255});
        if (!surface) return 0;
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
        Entry e{key, texture, surface->w, surface->h};
        SDL_FreeSurface(surface);
        if (!texture) return 0;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        m_lru.push_front(std::move(e));
        m_index[key] = m_lru.begin();
        // The new entry is at the front and the limit is at least 1, so this cannot drop the
        // texture about to be drawn.
        while (m_lru.size() > m_limit) {
            SDL_DestroyTexture(m_lru.back().texture);
            // Before pop_back, which destroys the key.
            m_index.erase(m_lru.back().key);
            m_lru.pop_back();
        }
    }
    // Both paths above leave the wanted entry at the front.
    const Entry& e = m_lru.front();
    const auto byte = [](float f) { return static_cast<Uint8>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255)); };
    // Set on each draw, as the last user of this shared texture may have left another colour.
    SDL_SetTextureColorMod(e.texture, byte(color.r), byte(color.g), byte(color.b));
    SDL_SetTextureAlphaMod(e.texture, byte(color.a));
    const SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(e.width), static_cast<float>(e.height)};
    SDL_RenderCopyF(renderer, e.texture, nullptr, &dst);
    return 1;
}

// Faces and widths stay, since they do not depend on the renderer.
void SdlText::ClearCache() {
    for (Entry& e : m_lru)
        if (e.texture) SDL_DestroyTexture(e.texture);
    m_lru.clear();
    m_index.clear();
}

}  // namespace engine
