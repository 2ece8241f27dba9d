#pragma once
// Draws a scene with SDL's 2D renderer. The atlas pages are static textures sampled nearest; the
// world goes into a TARGET_WIDTH x TARGET_HEIGHT target texture, which is shown enlarged inside
// the main camera's viewport (engine/gfx/Camera.hpp); the screen list (texts, panels, buttons,
// touch buttons) is drawn over it at the window's own resolution. Neighbouring quads of one page
// are one SDL_RenderGeometry call, so a frame is a handful of draw calls.
//
// Per frame: Draw(scene), then the app presents (SdlApp::Present calls BeforePresent()).
#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/Camera.hpp"
#include "engine/gfx/Renderer.hpp"
#include "engine/gfx/Text.hpp"
#include "engine/gfx/Ui.hpp"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Atlas;
class Scene;
class SdlText;
class TouchLayer;

struct RenderStats {
    int drawCalls = 0;   // clears, geometry batches, copies and text runs of the last frame
    int quads = 0;       // world and screen quads drawn
    int culled = 0;      // world quads left out as off-screen
    int textRuns = 0;
};

class SdlRenderer {
public:
    // `text` may be null (no texts drawn). Neither is owned.
    SdlRenderer(SDL_Renderer* renderer, SdlText* text);
    ~SdlRenderer();
    SdlRenderer(const SdlRenderer&) = delete;
    SdlRenderer& operator=(const SdlRenderer&) = delete;

    // Uploads the pages (replacing earlier ones); false, logged, when a texture cannot be made.
    // The atlas must outlive the renderer's use of its frames.
    bool UploadAtlas(const Atlas& atlas);
    // Uploads only the pages after those uploaded so far (an atlas that gained pages); the same result.
    bool UploadNewAtlasPages(const Atlas& atlas);
    int UploadedAtlasPages() const { return static_cast<int>(m_pages.size()); }
    void SetSpriteTags(const SpriteTagTable* tags) { m_tags = tags; }
    // Texts in this pixel font (its glyphs on the uploaded atlas); without one, or with an
    // incomplete one, they fall back to the TrueType text renderer.
    void SetFont(const BitmapFont* font);
    // The touch layer drawn over everything, with its icon ids mapped by `icons`.
    void SetTouchLayer(const TouchLayer* layer, const SpriteTagTable* icons) { m_touch = layer, m_touchIcons = icons; }
    // SharpFill by default: at 1280x720 a whole factor (2) would leave a quarter of the window black.
    void SetScaleMode(ScaleMode mode) { m_mode = m_screen.mode = mode; }
    ScaleMode GetScaleMode() const { return m_mode; }
    // The drawing size, refreshed by RefreshScreen() (SdlApp::PumpEvents calls it) and by Draw;
    // give it to the engine: engine.Provide<ScreenInfo>(&renderer.Screen()).
    ScreenInfo& Screen() { return m_screen; }
    // Also puts SDL's viewport back over the whole output when it no longer covers it.
    void RefreshScreen();
    // Whether SDL's viewport of the window (`viewport`) misses the output of that size: the frame
    // is drawn over the whole output, and the letterbox is ours (ComputeViewLayout).
    static bool ViewportStale(PixelRect viewport, int outputWidth, int outputHeight);
    WorldDrawOptions& WorldOptions() { return m_worldOptions; }

    // The whole frame into the back buffer. With no camera the window is black, the screen list
    // still drawn.
    void Draw(Scene& scene);

    // The layout of the last frame. GameRect() is the world picture's rectangle in window pixels
    // (inside the viewport): the UI canvas, and the rectangle the input layer's normalized
    // coordinates (touch buttons, scripts) should refer to.
    const ViewLayout& Layout() const { return m_layout; }
    PixelRect GameRect() const;
    UiCanvas Canvas() const { return UiCanvas::For(GameRect()); }
    const RenderStats& Stats() const { return m_stats; }
    int DrawCalls() const { return m_stats.drawCalls; }

    // Writes what has been drawn so far this frame as PNG (call after Draw, before presenting).
    bool SaveScreenshot(const std::string& path);
    // Saves a screenshot just before the present of the frame `afterFrames` presents from now.
    void RequestScreenshot(std::string path, int afterFrames = 0);
    bool ScreenshotPending() const { return !m_shotPath.empty(); }
    // Called by the app right before it presents a frame.
    void BeforePresent();

private:
    void DrawList(const engine::DrawList& list);
    void DrawQuads(const engine::DrawList& list, int first, int count);
    void DrawTextItem(const DrawText& t);
    bool EnsureTargets();
    SDL_Texture* PageTexture(int page) const;

    SDL_Renderer* m_renderer;
    SdlText* m_text;
    std::vector<SDL_Texture*> m_pages;
    std::vector<std::pair<int, int>> m_pageSizes;
    SDL_Texture* m_world = nullptr;
    SDL_Texture* m_enlarged = nullptr;  // SharpFill's whole-number step
    int m_enlargedScale = 0;
    const SpriteTagTable* m_tags = nullptr;
    const BitmapFont* m_font = nullptr;
    const TouchLayer* m_touch = nullptr;
    const SpriteTagTable* m_touchIcons = nullptr;
    ScaleMode m_mode = ScaleMode::SharpFill;
    WorldDrawOptions m_worldOptions;
    ViewLayout m_layout;
    ScreenInfo m_screen;
    RenderStats m_stats;
    engine::DrawList m_worldList, m_screenList;
    struct Scratch;
    std::unique_ptr<Scratch> m_scratch;  // vertex and index buffers reused every frame
    std::string m_shotPath;
    int m_shotFrames = 0;
};

}  // namespace engine
