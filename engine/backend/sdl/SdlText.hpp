#pragma once
// Glyphs with SDL2_ttf: measuring for the layout (engine/gfx/Text.hpp) and drawing text runs.
// Runs are rendered white once (TTF_RenderUTF8_Blended) and kept as textures, keyed by text, size
// and weight, least recently used dropped past a limit; the colour is applied when drawing, so one
// texture serves a text in every colour and its shadow.
//
// This is the fallback behind the game's pixel font (engine/gfx/Text.hpp, BitmapFont): the font
// files are opened on the first text that needs them, so a game that never does never loads them.
// Without a usable font the game still runs: that is logged once, Measure() falls back to an
// estimate and nothing is drawn.
#include <cstddef>
#include <list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/Vec2.hpp"
#include "engine/gfx/Text.hpp"

struct SDL_Renderer;
struct SDL_Texture;
typedef struct _TTF_Font TTF_Font;

namespace engine {

class SdlText {
public:
    SdlText();
    ~SdlText();
    SdlText(const SdlText&) = delete;
    SdlText& operator=(const SdlText&) = delete;

    // Chooses the fonts, opened when first needed; empty paths search the usual places for DejaVu
    // Sans (and its bold face, which falls back to the regular one).
    void Open(const std::string& regularPath = {}, const std::string& boldPath = {});
    // Opens them now if not yet tried. False, logged once, when there is no usable font.
    bool Available();

    // Measures with the font (or the estimate without one). Valid while this object lives.
    TextMeasure Measure();

    // Draws one run with its top-left at (x, y) in `color`; returns the draw calls made (0 or 1).
    int DrawRun(SDL_Renderer* renderer, std::string_view text, float size, bool bold, float x, float y, Color color);

    void SetCacheLimit(std::size_t textures) { m_limit = textures < 1 ? 1 : textures; }
    std::size_t CachedTextures() const { return m_lru.size(); }
    // Drops every texture (the renderer they belong to is going away).
    void ClearCache();

private:
    struct Entry {
        std::string key;
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };
    TTF_Font* Font(float size, bool bold);
    float Width(std::string_view text, float size, bool bold);
    float LineHeight(float size, bool bold);

    bool Load();

    bool m_initialised = false;
    bool m_tried = false;
    std::string m_wantRegular, m_wantBold;
    bool m_reportedMissing = false;
    std::string m_regularPath, m_boldPath;
    std::map<std::pair<int, bool>, TTF_Font*> m_fonts;
    std::list<Entry> m_lru;  // most recent first
    std::unordered_map<std::string, std::list<Entry>::iterator> m_index;
    std::unordered_map<std::string, float> m_widths;
    SDL_Renderer* m_renderer = nullptr;
    std::size_t m_limit = 384;
};

}  // namespace engine
