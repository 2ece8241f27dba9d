/*
 * Lays a scene out for one window size, builds its draw list and gathers the quads by the
 * behaviour that made them, all in the constructor. Tests then ask whether an element was drawn
 * and where, and compare rectangles with the helpers. The result is a snapshot: later changes to
 * the scene do not reach it.
 */
#pragma once
// The screen of a scene as a window of a given size draws it, built headless with the game's pixel
// font: every interface element's rectangle is the union of the quads it put there.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "engine/gfx/Camera.hpp"
#include "engine/gfx/Renderer.hpp"
#include "engine/gfx/Text.hpp"
#include "engine/gfx/Ui.hpp"
#include "game/scenes/Assets.hpp"

namespace test {

// Strict comparisons: rectangles that only share an edge, such as 0 to 10 and 10 to 20, do not
// overlap.
inline bool Overlap(const engine::UiRect& a, const engine::UiRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Allows half a pixel on each side for rounding: within 0 to 100, a span from -0.5 to 100.5 still
// counts.
inline bool Inside(const engine::UiRect& in, const engine::UiRect& out) {
    return in.x >= out.x - 0.5f && in.y >= out.y - 0.5f && in.x + in.width <= out.x + out.width + 0.5f &&
           in.y + in.height <= out.y + out.height + 0.5f;
}

inline std::string Describe(const engine::UiRect& r) {
    return "(" + std::to_string(int(r.x)) + "," + std::to_string(int(r.y)) + " " + std::to_string(int(r.width)) + "x" +
           std::to_string(int(r.height)) + ")";
}

struct ScreenRects {
    engine::DrawList list;
    engine::UiCanvas canvas;
    std::map<const engine::Behaviour*, engine::UiRect> rects;

    ScreenRects(engine::Scene& scene, int width, int height) {
        engine::Camera* camera = engine::Camera::Main(scene);
        const engine::ViewLayout layout = camera->Layout(width, height, engine::ScaleMode::SharpFill);
        const engine::PixelRect& p = layout.world;
        const engine::PixelRect& v = layout.viewport;
        // The canvas covers only the part of the world inside the viewport: a world from -40 to
        // 360 in a viewport from 0 to 320 gives x0 = 0 and a width of 320.
        const int x0 = std::max(p.x, v.x), y0 = std::max(p.y, v.y);
        const int x1 = std::min(p.x + p.width, v.x + v.width), y1 = std::min(p.y + p.height, v.y + v.height);
        canvas = engine::UiCanvas::For({x0, y0, x1 - x0, y1 - y0});
        const game::GameAssets& assets = game::Assets();
        engine::BuildScreenDrawList(scene, layout, canvas, engine::TextMeasure::For(assets.font), &assets.spriteTags, list);
        std::map<const engine::Behaviour*, std::vector<const engine::DrawQuad*>> quads;
        for (const engine::DrawQuad& q : list.quads) quads[q.source].push_back(&q);
        for (const auto& [b, qs] : quads) {
            float l = 1e9f, t = 1e9f, r = -1e9f, d = -1e9f;
            for (const engine::DrawQuad* q : qs)
                for (const engine::DrawVertex& vx : q->v)
                    l = std::min(l, vx.x), t = std::min(t, vx.y), r = std::max(r, vx.x), d = std::max(d, vx.y);
            rects[b] = {l, t, r - l, d - t};
        }
    }
    bool Drawn(const engine::Behaviour* b) const { return rects.count(b) > 0; }
    // Throws std::out_of_range for an element without quads, so ask Drawn first.
    engine::UiRect Of(const engine::Behaviour* b) const { return rects.at(b); }
};

}  // namespace test
