#pragma once
// The level's camera: follows the hero along x with a dead zone and a lag, within the level's bounds,
// at the height it was placed at; CameraAspect keeps the picture at 16:9 with black bars.
#include "engine/core/Engine.hpp"
#include "engine/gfx/Camera.hpp"

namespace game {

class CameraFollow final : public engine::Behaviour {
public:
    float xMargin = 1;
    float xSmooth = 1.4f;
    engine::Vec2 minXAndY;
    engine::GameObject* player = nullptr;       // found at creation (the hero)
    engine::GameObject* finishLevel = nullptr;  // the object named "finish_level"
    float targetY = 0;

    void OnCreate() override;
    void OnAfterUpdate() override { TrackPlayer(); }
    bool CheckXMargin() const;
    void TrackPlayer();
    float MaxX() const;
};

class CameraAspect final : public engine::Behaviour {
public:
    int ScreenSizeX = 0, ScreenSizeY = 0;
    void OnStart() override { RescaleCamera(); }
    void RescaleCamera();
    // The 16:9 viewport (fractions of the screen) for a screen of that size.
    static engine::ViewportRect FitViewport(int width, int height);
};

}  // namespace game
