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
    // Conversions for the window size the renderer last drew (1280x720 until it draws).
    Vec2 WorldToScreenPoint(Vec2 world) const { return Layout(m_screenWidth, m_screenHeight, m_mode).WorldToScreen(world); }
    Vec2 ScreenToWorldPoint(Vec2 screen) const { return Layout(m_screenWidth, m_screenHeight, m_mode).ScreenToWorld(screen); }
    int ScreenWidth() const { return m_screenWidth; }
    int ScreenHeight() const { return m_screenHeight; }
    // Called by the renderer each frame.
    void SetScreen(int width, int height, ScaleMode mode) { m_screenWidth = width, m_screenHeight = height, m_mode = mode; }

private:
    int m_screenWidth = 1280, m_screenHeight = 720;
    ScaleMode m_mode = ScaleMode::WholeNumber;
};

// The pure layout calculation behind Camera::Layout (also used by tests and tools).
ViewLayout ComputeViewLayout(Vec2 eye, float orthographicSize, bool pixelPerfect, ViewportRect viewport,
                             int windowWidth, int windowHeight, ScaleMode mode,
                             int targetWidth = Camera::TARGET_WIDTH, int targetHeight = Camera::TARGET_HEIGHT);

}  // namespace engine
