#pragma once
// An orthographic camera. The world is drawn into a small pixel target (TARGET_WIDTH x
// TARGET_HEIGHT) that is scaled up to the window inside the camera's viewport; outside the
// viewport the window is black. Screen coordinates are window pixels, (0, 0) top-left, y down;
// the viewport is in fractions of the window with (0, 0) at the BOTTOM-left (y up, as the game's
// aspect fitting writes it: a bar above and below is y = (1 - s) / 2, height s either way).
#include "engine/core/Behaviour.hpp"
#include "engine/core/Vec2.hpp"

namespace engine {

class Scene;

struct ViewportRect {
    float x = 0, y = 0, width = 1, height = 1;  // fractions of the window, 0..1
    constexpr bool operator==(const ViewportRect&) const = default;
};

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;  // window pixels, top-left corner, y down
    constexpr bool operator==(const PixelRect&) const = default;
    bool Contains(float px, float py) const { return px >= x && py >= y && px < x + width && py < y + height; }
};

// How the pixel target reaches the window.
enum class ScaleMode {
    WholeNumber,  // the largest whole factor that fits the viewport, centred, black around
    SharpFill,    // fills the viewport's 16:9 area: a whole-number enlargement, then one smooth step down
};

// Where everything lands for one window size: computed once a frame by the renderer, used for
// drawing and for every world <-> screen conversion.
struct ViewLayout {
    int windowWidth = 1280, windowHeight = 720;
    int targetWidth = 480, targetHeight = 270;
    PixelRect viewport;       // the camera's viewport in window pixels
    PixelRect world;          // where the target is shown in window pixels
    int scale = 1;            // whole-number factor of the target (SharpFill: of the enlargement step)
    float pixelsPerUnit = 32; // target pixels per world unit
    Vec2 eye;                 // camera position used for drawing (snapped to target pixels)

    Vec2 WorldToTarget(Vec2 world) const;
    Vec2 TargetToWorld(Vec2 target) const;
    Vec2 WorldToScreen(Vec2 world) const;
    Vec2 ScreenToWorld(Vec2 screen) const;
    float ScreenPixelsPerUnit() const { return pixelsPerUnit * static_cast<float>(world.width) / targetWidth; }
};

// The window's drawing size in pixels, kept up to date by the window backend and provided to the
// engine (engine.Provide<ScreenInfo>(...)), so the game can read the screen size before anything
// is drawn. Headless there is none and cameras assume 1280x720.
struct ScreenInfo {
    int width = 1280, height = 720;
    ScaleMode mode = ScaleMode::SharpFill;
};

class Camera : public Behaviour {
public:
    static constexpr int TARGET_WIDTH = 480, TARGET_HEIGHT = 270;

    float orthographicSize = 4.2f;  // half the view height, world units
    ViewportRect viewport;          // set by the game's aspect fitting
    Color background{0.35f, 0.55f, 0.8f, 1};  // cleared inside the viewport before the world is drawn
    int priority = 0;               // the active camera with the highest priority is the main one
    // Keeps sprites on whole target pixels: the zoom is rounded so a world unit is a whole number
    // of target pixels, and the eye is snapped to the pixel grid.
    bool pixelPerfect = true;

    // The active, enabled camera with the highest priority (the first of equals); null when none.
    static Camera* Main(const Scene& scene);

    // The layout for a window of the given size, with the camera where its object is.
    ViewLayout Layout(int windowWidth, int windowHeight, ScaleMode mode = ScaleMode::WholeNumber) const;
    // Conversions for the current window (the ScreenInfo service, else what the renderer last drew,
    // else 1280x720).
    Vec2 WorldToScreenPoint(Vec2 world) const { return CurrentLayout().WorldToScreen(world); }
    Vec2 ScreenToWorldPoint(Vec2 screen) const { return CurrentLayout().ScreenToWorld(screen); }
    ViewLayout CurrentLayout() const;
    int ScreenWidth() const { return Screen().width; }
    int ScreenHeight() const { return Screen().height; }
    // Called by the renderer each frame.
    void SetScreen(int width, int height, ScaleMode mode) { m_screen = {width, height, mode}; }

private:
    ScreenInfo Screen() const;
    ScreenInfo m_screen;
};

// The pure layout calculation behind Camera::Layout (also used by tests and tools).
ViewLayout ComputeViewLayout(Vec2 eye, float orthographicSize, bool pixelPerfect, ViewportRect viewport,
                             int windowWidth, int windowHeight, ScaleMode mode,
                             int targetWidth = Camera::TARGET_WIDTH, int targetHeight = Camera::TARGET_HEIGHT);

}  // namespace engine
