#pragma once
// Everyone in the village is drawn facing right and mirrored (a negative x scale) to face left;
// `flipLeft` remembers which way the picture looks now.
#include "engine/core/GameObject.hpp"

namespace game {

// Turns `object` towards world x (x at or left of it: left). Returns true when it now faces right.
inline bool FaceTowards(engine::GameObject& object, bool& flipLeft, float x) {
    const bool faceRight = x > object.Position().x;
    if (faceRight == flipLeft) {
        engine::Vec2 s = object.LocalScale();
        s.x = -s.x;
        object.SetLocalScale(s);
        flipLeft = !faceRight;
    }
    return faceRight;
}

}  // namespace game
