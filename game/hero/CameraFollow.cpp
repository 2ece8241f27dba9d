/*
 * Eases the camera towards the hero after each frame's updates, then holds it between the level's
 * left bound and a point 6 units short of the finish. The viewport is worked out separately, and
 * again only when the screen size differs from the one last used.
 */
#include "game/hero/CameraFollow.hpp"

#include <algorithm>
#include <cmath>

#include "game/hero/PlayerControl.hpp"

namespace game {

void CameraFollow::OnCreate() {
    if (!player)
        if (auto* hero = GetScene().FindObjectOfType<PlayerControl>()) player = &hero->Object();
    if (!finishLevel) finishLevel = GetScene().Find("finish_level");
    targetY = Object().Position().y;
}

bool CameraFollow::CheckXMargin() const {
    return player && std::fabs(Object().Position().x - player->Position().x) > xMargin;
}

// With no finish object the right bound equals the left one, so the camera stays at minXAndY.x.
float CameraFollow::MaxX() const { return finishLevel ? finishLevel->Position().x - 6 : minXAndY.x; }

void CameraFollow::TrackPlayer() {
    const engine::Vec3 at = Object().Position();
    float x = at.x;
    if (CheckXMargin()) {
        const float t = std::clamp(xSmooth * float(GetTime().FrameTime()), 0.0f, 1.0f);
        x = at.x + (player->Position().x - at.x) * t;
    }
    x = std::clamp(x, minXAndY.x, std::max(minXAndY.x, MaxX()));
    Object().SetPosition(engine::Vec3{x, targetY, at.z});
}

// A 4:3 screen gives s = 0.75: full width, 0.75 of the height, starting at 0.125.
engine::ViewportRect CameraAspect::FitViewport(int width, int height) {
    const float s = (float(width) / float(height)) / (16.0f / 9.0f);
    if (s < 1) return {0, (1 - s) / 2, 1, s};  // narrower than 16:9: bars above and below
    return {(1 - 1 / s) / 2, 0, 1 / s, 1};
}

void CameraAspect::RescaleCamera() {
    auto* camera = TryGet<engine::Camera>();
    if (!camera) return;
    const int width = camera->ScreenWidth(), height = camera->ScreenHeight();
    if (width <= 0 || height <= 0) return;
    if (width == ScreenSizeX && height == ScreenSizeY) return;
    camera->viewport = FitViewport(width, height);
    ScreenSizeX = width;
    ScreenSizeY = height;
}

}  // namespace game
