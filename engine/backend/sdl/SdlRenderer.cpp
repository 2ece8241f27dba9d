/*
 * Turns a scene into one frame. Draw computes the view layout, renders the world list into an
 * offscreen target, copies that into the layout's world rectangle and then draws the screen list
 * straight onto the window. Both lists go through DrawList, which has quads batched by atlas page
 * and texts drawn run by run. The targets and the game rectangle depend on m_layout, so it is set
 * before either is used. Screenshots read the window between Draw and the present.
 */
#include "engine/backend/sdl/SdlRenderer.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/backend/sdl/SdlText.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Scene.hpp"
#include "engine/gfx/Atlas.hpp"
#include "engine/gfx/PngWriter.hpp"

namespace engine {

// Defined here to keep SDL's vertex type out of the header. Clearing the vectors keeps their
// capacity.
struct SdlRenderer::Scratch {
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
};

namespace {
// Clamped before scaling, so 1.2 gives 255 instead of wrapping round; 0.5 gives 127.5, which
// rounds to 128.
Uint8 Byte(float f) { return static_cast<Uint8>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255)); }
}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, SdlText* text)
    : m_renderer(renderer), m_text(text), m_scratch(std::make_unique<Scratch>()) {
    m_screen.mode = m_mode;
    RefreshScreen();
}

bool SdlRenderer::ViewportStale(PixelRect viewport, int outputWidth, int outputHeight) {
    return viewport.x != 0 || viewport.y != 0 || viewport.width != outputWidth || viewport.height != outputHeight;
}

void SdlRenderer::RefreshScreen() {
    int w = 0, h = 0;
    if (!m_renderer || SDL_GetRendererOutputSize(m_renderer, &w, &h) != 0 || w <= 0 || h <= 0) return;
    m_screen.width = w;
    m_screen.height = h;
    // SDL keeps its own viewport of the window and refreshes it on its resize events only; a size
    // that changed without one (a fullscreen switch, a move to another display) would leave the
    // frame drawn for the old size. We draw the whole output and letterbox ourselves.
    SDL_Texture* target = SDL_GetRenderTarget(m_renderer);
    // SDL's viewport calls act on the current render target, so the window is made current for the
    // check and the caller's target is put back afterwards.
    if (target) SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_Rect v{};
    SDL_RenderGetViewport(m_renderer, &v);
    if (ViewportStale({v.x, v.y, v.w, v.h}, w, h)) SDL_RenderSetViewport(m_renderer, nullptr);
    if (target) SDL_SetRenderTarget(m_renderer, target);
}

// The textures belong to the SDL renderer, which must still exist here: destroying it first would
// free them and leave these pointers dangling.
SdlRenderer::~SdlRenderer() {
    for (SDL_Texture* t : m_pages)
        if (t) SDL_DestroyTexture(t);
    if (m_world) SDL_DestroyTexture(m_world);
    if (m_enlarged) SDL_DestroyTexture(m_enlarged);
}

bool SdlRenderer::UploadAtlas(const Atlas& atlas) {
    for (SDL_Texture* t : m_pages)
        if (t) SDL_DestroyTexture(t);
    m_pages.clear();
    m_pageSizes.clear();
    return UploadNewAtlasPages(atlas);
}

// Starts at the number of slots already filled: with 2 pages uploaded and 3 in the atlas, page 2
// alone is made. A page that fails still takes a slot, as null, so that indices keep matching the
// atlas's.
bool SdlRenderer::UploadNewAtlasPages(const Atlas& atlas) {
    bool ok = true;
    for (std::size_t p = m_pages.size(); p < atlas.Pages().size(); ++p) {
        const Image& page = atlas.Pages()[p];
        SDL_Texture* t = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, page.Width(),
                                           page.Height());
        if (!t) {
            LogError("renderer: cannot make a " + std::to_string(page.Width()) + "x" + std::to_string(page.Height()) +
                     " atlas texture: " + SDL_GetError());
            ok = false;
        } else {
            SDL_UpdateTexture(t, nullptr, page.Data(), page.Width() * 4);
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeNearest);
        }
        m_pages.push_back(t);
        // At least 1, so the reciprocals taken in DrawQuads stay finite.
        m_pageSizes.emplace_back(std::max(1, page.Width()), std::max(1, page.Height()));
    }
    return ok;
}

void SdlRenderer::SetFont(const BitmapFont* font) {
    if (font && !font->Complete()) {
        LogError("text: the pixel font lacks glyphs; texts use the TrueType fallback");
        font = nullptr;
    }
    m_font = font;
}

// The overlap of world picture and viewport: a world from x = -100, 1480 wide, in a viewport from
// 0, 1280 wide, gives 0 to min(1380, 1280) = 1280. Rectangles that do not meet give size 0.
PixelRect SdlRenderer::GameRect() const {
    const PixelRect& w = m_layout.world;
    const PixelRect& v = m_layout.viewport;
    const int x0 = std::max(w.x, v.x), y0 = std::max(w.y, v.y);
    const int x1 = std::min(w.x + w.width, v.x + v.width), y1 = std::min(w.y + w.height, v.y + v.height);
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

SDL_Texture* SdlRenderer::PageTexture(int page) const {
    return page >= 0 && page < static_cast<int>(m_pages.size()) ? m_pages[page] : nullptr;
}

// Makes the textures on first need, from the current m_layout. Only a missing world target counts
// as failure; without the enlarged one Draw copies the world in one step.
bool SdlRenderer::EnsureTargets() {
    if (!m_world) {
        m_world = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, m_layout.targetWidth,
                                    m_layout.targetHeight);
        if (!m_world) {
            LogError(std::string("renderer: cannot make the world target: ") + SDL_GetError());
            return false;
        }
        SDL_SetTextureScaleMode(m_world, SDL_ScaleModeNearest);
        SDL_SetTextureBlendMode(m_world, SDL_BLENDMODE_NONE);
    }
    // With a target 640 wide at scale 2, a world rectangle 1280 wide is reached by the whole
    // factor alone, while one 1400 wide needs the second step.
    const bool wantEnlarged = m_mode == ScaleMode::SharpFill &&
                              m_layout.world.width != m_layout.targetWidth * m_layout.scale;
    if (wantEnlarged && m_enlargedScale != m_layout.scale) {
        if (m_enlarged) SDL_DestroyTexture(m_enlarged);
        m_enlarged = SDL_CreateTexture(m_renderer, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET,
                                       m_layout.targetWidth * m_layout.scale, m_layout.targetHeight * m_layout.scale);
        // 0 after a failure differs from a nonzero scale, so the next frame that wants the texture
        // tries again.
        m_enlargedScale = m_enlarged ? m_layout.scale : 0;
        if (m_enlarged) {
            // Whole-number enlargement keeps pixels square; only the last small step is smoothed.
            SDL_SetTextureScaleMode(m_enlarged, SDL_ScaleModeLinear);
            SDL_SetTextureBlendMode(m_enlarged, SDL_BLENDMODE_NONE);
        }
    }
    return true;
}

void SdlRenderer::Draw(Scene& scene) {
    m_stats = {};
    RefreshScreen();
    const int w = m_screen.width, h = m_screen.height;
    Camera* camera = Camera::Main(scene);
    if (camera) {
        camera->SetScreen(w, h, m_mode);
        m_layout = camera->Layout(w, h, m_mode);
    } else {
        m_layout = ComputeViewLayout({0, 0}, 4.2f, true, {}, w, h, m_mode);
    }

    SDL_SetRenderTarget(m_renderer, nullptr);
    // Untextured quads (panels, particles) blend by the renderer's draw mode.
    SDL_SetRenderDrawBlendMode(m_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(m_renderer, 0, 0, 0, 255);
    SDL_RenderClear(m_renderer);
    ++m_stats.drawCalls;

    if (camera && EnsureTargets()) {
        BuildWorldDrawList(scene, m_layout, m_worldList, m_worldOptions);
        m_stats.culled = m_worldList.culled;
        SDL_SetRenderTarget(m_renderer, m_world);
        const Color bg = camera->background;
        SDL_SetRenderDrawColor(m_renderer, Byte(bg.r), Byte(bg.g), Byte(bg.b), 255);
        SDL_RenderClear(m_renderer);
        ++m_stats.drawCalls;
        DrawList(m_worldList);

        const SDL_Rect dst{m_layout.world.x, m_layout.world.y, m_layout.world.width, m_layout.world.height};
        // m_enlarged outlives the frames that need it, so its existence does not decide: it must
        // match this layout's scale, and the world must not fit the whole factor exactly.
        const bool sharp = m_mode == ScaleMode::SharpFill && m_enlarged && m_enlargedScale == m_layout.scale &&
                           m_layout.world.width != m_layout.targetWidth * m_layout.scale;
        if (sharp) {
            SDL_SetRenderTarget(m_renderer, m_enlarged);
            SDL_RenderCopy(m_renderer, m_world, nullptr, nullptr);
            SDL_SetRenderTarget(m_renderer, nullptr);
            SDL_RenderCopy(m_renderer, m_enlarged, nullptr, &dst);
            m_stats.drawCalls += 2;
        } else {
            SDL_SetRenderTarget(m_renderer, nullptr);
            SDL_RenderCopy(m_renderer, m_world, nullptr, &dst);
            ++m_stats.drawCalls;
        }
    }

    const TextMeasure measure =
        m_font ? TextMeasure::For(*m_font) : m_text ? m_text->Measure() : TextMeasure::Fallback();
    BuildScreenDrawList(scene, m_layout, Canvas(), measure, m_tags, m_screenList);
    if (m_touch) AddTouchButtons(*m_touch, GameRect(), m_touchIcons, measure, m_screenList);
    DrawList(m_screenList);
}

// Commands run in list order, so what comes later covers what came before. For a text command,
// first is an index into texts.
void SdlRenderer::DrawList(const engine::DrawList& list) {
    for (const DrawCommand& c : list.commands) {
        if (c.kind == DrawCommand::Kind::Quads) DrawQuads(list, c.first, c.count);
        else DrawTextItem(list.texts[c.first]);
    }
}

void SdlRenderer::DrawQuads(const engine::DrawList& list, int first, int count) {
    auto& verts = m_scratch->vertices;
    auto& idx = m_scratch->indices;
    // The inner loop advances i, and runs at least once because page comes from quad i itself.
    // Quads are not sorted by page, which would change what overlaps what: pages 0, 0, 1, 0 make
    // three batches.
    for (int i = first; i < first + count;) {
        const int page = list.quads[i].page;
        SDL_Texture* tex = PageTexture(page);
        // Turns texture coordinates from page pixels into the 0 to 1 range SDL expects: u = 64 on
        // a page 256 wide becomes 0.25.
        const float iw = tex ? 1.0f / m_pageSizes[page].first : 0, ih = tex ? 1.0f / m_pageSizes[page].second : 0;
        verts.clear();
        idx.clear();
        for (; i < first + count && list.quads[i].page == page; ++i) {
            const int base = static_cast<int>(verts.size());
            for (const DrawVertex& v : list.quads[i].v)
                verts.push_back({{v.x, v.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.u * iw, v.v * ih}});
            // Two triangles that share corners 0 and 2; the second quad of a batch has base 4 and
            // gives 4, 5, 6, 4, 6, 7.
            for (int k : {0, 1, 2, 0, 2, 3}) idx.push_back(base + k);
        }
        // A page that failed to upload draws nothing rather than solid blocks.
        if (page != SOLID_PAGE && !tex) continue;
        SDL_RenderGeometry(m_renderer, tex, verts.data(), static_cast<int>(verts.size()), idx.data(),
                           static_cast<int>(idx.size()));
        ++m_stats.drawCalls;
        m_stats.quads += static_cast<int>(verts.size() / 4);
    }
}

void SdlRenderer::DrawTextItem(const DrawText& t) {
    for (const TextRun& run : t.layout.runs) {
        const float x = t.origin.x + std::round(run.x), y = t.origin.y + std::round(run.y);
        if (run.kind == TextRun::Kind::Icon) {
            SDL_Texture* tex = PageTexture(run.icon->page);
            if (!tex) continue;
            // The icon's picture sits on the line a little smaller than the line, as a capital would.
            const float side = std::round(run.height * 0.86f);
            const float iw = std::round(side * run.icon->w / std::max(1, run.icon->h));
            SpritePiece p{x + std::round((run.width - iw) / 2), y + std::round((run.height - side) / 2), iw, side,
                          0, 0, static_cast<float>(run.icon->w), static_cast<float>(run.icon->h)};
            if (!ClipToStored(*run.icon, p)) continue;
            const SDL_Rect src{static_cast<int>(p.u), static_cast<int>(p.v), static_cast<int>(p.uw), static_cast<int>(p.vh)};
            const SDL_FRect dst{p.dx, p.dy, p.dw, p.dh};
            // Colour and alpha modulation are state of the page's texture: the icon keeps its own
            // colours and follows the text's alpha alone.
            SDL_SetTextureColorMod(tex, 255, 255, 255);
            SDL_SetTextureAlphaMod(tex, Byte(t.color.a));
            SDL_RenderCopyF(m_renderer, tex, &src, &dst);
            // Put back, or other copies from this page would inherit the fade.
            SDL_SetTextureAlphaMod(tex, 255);
            ++m_stats.drawCalls;
            continue;
        }
        if (!m_text) continue;
        // Outline and shadow go first so that the text covers them. Their alpha is multiplied by
        // the text's, so a rim of 0.8 on a text at 0.5 is drawn at 0.4 and fades along with it.
        if (t.outline.a > 0) {
            const Color rim{t.outline.r, t.outline.g, t.outline.b, t.outline.a * t.color.a};
            const float d = t.shadowOffset;
            for (const Vec2 o : {Vec2{-d, 0}, Vec2{d, 0}, Vec2{0, -d}, Vec2{0, d}})
                m_stats.drawCalls += m_text->DrawRun(m_renderer, run.text, t.size, t.bold, x + o.x, y + o.y, rim);
        }
        if (t.shadow.a > 0)
            m_stats.drawCalls += m_text->DrawRun(m_renderer, run.text, t.size, t.bold, x + t.shadowOffset,
                                                 y + t.shadowOffset, {t.shadow.r, t.shadow.g, t.shadow.b, t.shadow.a * t.color.a});
        m_stats.drawCalls += m_text->DrawRun(m_renderer, run.text, t.size, t.bold, x, y, t.color);
        ++m_stats.textRuns;
    }
}

bool SdlRenderer::SaveScreenshot(const std::string& path) {
    int w = 0, h = 0;
    SDL_SetRenderTarget(m_renderer, nullptr);
    SDL_GetRendererOutputSize(m_renderer, &w, &h);
    std::vector<std::uint8_t> pixels(static_cast<size_t>(std::max(0, w)) * std::max(0, h) * 4);
    if (w <= 0 || h <= 0 || SDL_RenderReadPixels(m_renderer, nullptr, SDL_PIXELFORMAT_RGBA32, pixels.data(), w * 4) != 0) {
        LogError("screenshot " + path + ": cannot read the frame: " + SDL_GetError());
        return false;
    }
    Image shot(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const std::uint8_t* p = &pixels[(static_cast<size_t>(y) * w + x) * 4];
            // Opaque whatever alpha the back buffer holds.
            shot.At(x, y) = {p[0], p[1], p[2], 255};
        }
    if (!WritePng(path, shot)) return false;
    LogInfo("screenshot written: " + path);
    return true;
}

void SdlRenderer::RequestScreenshot(std::string path, int afterFrames) {
    m_shotPath = std::move(path);
    m_shotFrames = std::max(0, afterFrames);
}

void SdlRenderer::BeforePresent() {
    if (m_shotPath.empty()) return;
    // Counts down one per present: with 2, the calls see 2, 1 and 0, and the third one saves.
    if (m_shotFrames-- > 0) return;
    SaveScreenshot(m_shotPath);
    // Cleared even when saving failed, so a request is tried once.
    m_shotPath.clear();
}

}  // namespace engine
