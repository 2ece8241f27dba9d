/*
 * Computes where a small fixed-size pixel target lands in the window and converts points between
 * world, target and window pixels. ComputeViewLayout turns the eye, zoom, viewport and window size
 * into a ViewLayout, and the four conversions read only that struct, so they match whatever is
 * drawn from the same layout. Camera supplies its object's position and its own settings.
 * CurrentLayout computes everything anew on each call, so it follows a moved object at once.
 */
#include "engine/gfx/Camera.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.hpp"
#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"

namespace engine {

// The eye lands on the middle of the target. World y runs up and target y down, hence the
// subtraction for y.
Vec2 ViewLayout::WorldToTarget(Vec2 w) const {
    return {(w.x - eye.x) * pixelsPerUnit + targetWidth * 0.5f, targetHeight * 0.5f - (w.y - eye.y) * pixelsPerUnit};
}

Vec2 ViewLayout::TargetToWorld(Vec2 t) const {
    return {eye.x + (t.x - targetWidth * 0.5f) / pixelsPerUnit, eye.y + (targetHeight * 0.5f - t.y) / pixelsPerUnit};
}

Vec2 ViewLayout::WorldToScreen(Vec2 w) const {
    const Vec2 t = WorldToTarget(w);
    return {world.x + t.x * world.width / targetWidth, world.y + t.y * world.height / targetHeight};
}

Vec2 ViewLayout::ScreenToWorld(Vec2 s) const {
    // A rectangle without area would divide by zero below, so the eye stands in.
    if (world.width <= 0 || world.height <= 0) return eye;
    return TargetToWorld({(s.x - world.x) * targetWidth / world.width, (s.y - world.y) * targetHeight / world.height});
}

namespace {

PixelRect ViewportPixels(ViewportRect v, int windowWidth, int windowHeight) {
    const auto clamp01 = [](float f) { return std::clamp(f, 0.0f, 1.0f); };
    const float x0 = clamp01(v.x), x1 = clamp01(v.x + v.width);
    // The viewport's y runs up from the bottom of the window; pixels run down from the top.
    const float y0 = clamp01(v.y), y1 = clamp01(v.y + v.height);
    // Edges are rounded, not sizes, so viewports sharing an edge value meet without a gap or
    // overlap.
    const int left = static_cast<int>(std::lround(x0 * windowWidth));
    const int right = static_cast<int>(std::lround(x1 * windowWidth));
    const int top = static_cast<int>(std::lround((1 - y1) * windowHeight));
    const int bottom = static_cast<int>(std::lround((1 - y0) * windowHeight));
    return {left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

}  // namespace

ViewLayout ComputeViewLayout(Vec2 eye, float orthographicSize, bool pixelPerfect, ViewportRect viewport,
                             int windowWidth, int windowHeight, ScaleMode mode, int targetWidth, int targetHeight) {
    ViewLayout l;
    l.windowWidth = std::max(0, windowWidth);
    l.windowHeight = std::max(0, windowHeight);
    l.targetWidth = std::max(1, targetWidth);
    l.targetHeight = std::max(1, targetHeight);
    l.viewport = ViewportPixels(viewport, l.windowWidth, l.windowHeight);

    const float size = orthographicSize > 0.01f ? orthographicSize : 0.01f;
    l.pixelsPerUnit = l.targetHeight / (2 * size);
    // With the default size 4.2 and 270 rows, 270 / 8.4 = 32.14 becomes 32, so slightly more than
    // 8.4 units are visible.
    if (pixelPerfect) l.pixelsPerUnit = std::max(1.0f, std::round(l.pixelsPerUnit));
    l.eye = eye;
    // Needs the final pixelsPerUnit: at 32, an eye x of 1.01 gives 32.32, rounds to 32 and becomes
    // 1.0.
    if (pixelPerfect) l.eye = {std::round(eye.x * l.pixelsPerUnit) / l.pixelsPerUnit,
                               std::round(eye.y * l.pixelsPerUnit) / l.pixelsPerUnit};

    const PixelRect& v = l.viewport;
    int w = 0, h = 0;
    if (mode == ScaleMode::WholeNumber) {
        // A window smaller than the target still shows it, at factor 1, cropped by the viewport.
        l.scale = std::max(1, std::min(v.width / l.targetWidth, v.height / l.targetHeight));
        w = l.targetWidth * l.scale;
        h = l.targetHeight * l.scale;
    } else {
        // The largest rectangle of the target's proportions inside the viewport.
        const double fit = std::min(double(v.width) / l.targetWidth, double(v.height) / l.targetHeight);
        // The small epsilons keep floating-point error from losing a pixel here or adding a step
        // to scale. A 1280x720 viewport over 480x270 fits 2.67 times: 1280x720 shown, scale 3.
        w = std::max(1, static_cast<int>(std::floor(l.targetWidth * fit + 1e-6)));
        h = std::max(1, static_cast<int>(std::floor(l.targetHeight * fit + 1e-6)));
        l.scale = std::max(1, static_cast<int>(std::ceil(fit - 1e-6)));
    }
    // A target larger than the viewport gets a negative margin, so it stays centred and sticks out
    // on both sides.
    l.world = {v.x + (v.width - w) / 2, v.y + (v.height - h) / 2, w, h};
    return l;
}

Camera* Camera::Main(const Scene& scene) {
    Camera* best = nullptr;
    for (Camera* c : scene.FindObjectsOfType<Camera>())
        if (c->Enabled() && (!best || c->priority > best->priority)) best = c;
    return best;
}

ScreenInfo Camera::Screen() const {
    if (const ScreenInfo* s = GetEngine().Service<ScreenInfo>()) return *s;
    return m_screen;
}

ViewLayout Camera::CurrentLayout() const {
    const ScreenInfo s = Screen();
    return Layout(s.width, s.height, s.mode);
}

ViewLayout Camera::Layout(int windowWidth, int windowHeight, ScaleMode mode) const {
    return ComputeViewLayout(Object().Position().XY(), orthographicSize, pixelPerfect, viewport, windowWidth,
                             windowHeight, mode);
}

}  // namespace engine
