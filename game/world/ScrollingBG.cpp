/*
 * Keeps a row of tiles under the camera by treating the child list as a ring. leftInd and rightInd
 * mark the two ends of the row, so moving a tile to the other end shifts these indexes and leaves
 * the list as it was. OnStart has to run first, since it fills the list and sets both ends.
 */
#include "game/world/ScrollingBG.hpp"

#include "game/world/SceneryCamera.hpp"

namespace game {

void ScrollingBG::OnStart() {
    if (!cameraTransform) cameraTransform = MainCameraOf(GetScene());
    CameraX(cameraTransform, lastCameraX);
    layers = Object().Children();
    leftInd = 0;
    // With no children this is -1, so the empty checks must come before any indexing.
    rightInd = int(layers.size()) - 1;
}

void ScrollingBG::OnAfterUpdate() {
    float cameraX = 0;
    if (layers.empty() || !CameraX(cameraTransform, cameraX)) return;
    if (cameraX < layers[size_t(leftInd)]->Position().x) ScrollLeft();
    engine::Vec3 p = Object().Position();
    p.x += (cameraX - lastCameraX) * paralaxSpeed;
    Object().SetPosition(p);
    lastCameraX = cameraX;
    if (cameraX > layers[size_t(rightInd)]->Position().x) ScrollRight();
}

void ScrollingBG::ScrollLeft() {
    if (layers.empty()) return;
    engine::GameObject& left = *layers[size_t(leftInd)];
    engine::GameObject& right = *layers[size_t(rightInd)];
    const engine::Vec3 at = left.Position();
    right.SetPosition(engine::Vec3{at.x - backgroundSize, at.y, right.Position().z});
    // With three tiles, ends 0 and 2 become 2 and 1: the moved tile is the new left end, its ring
    // neighbour the new right.
    leftInd = rightInd;
    rightInd = rightInd - 1 < 0 ? int(layers.size()) - 1 : rightInd - 1;
}

void ScrollingBG::ScrollRight() {
    if (layers.empty()) return;
    engine::GameObject& left = *layers[size_t(leftInd)];
    engine::GameObject& right = *layers[size_t(rightInd)];
    const engine::Vec3 at = right.Position();
    left.SetPosition(engine::Vec3{at.x + backgroundSize, at.y, left.Position().z});
    rightInd = leftInd;
    leftInd = leftInd + 1 >= int(layers.size()) ? 0 : leftInd + 1;
}

}  // namespace game
