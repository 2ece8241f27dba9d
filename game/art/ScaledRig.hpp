#pragma once
// What the figures drawn at their own size on the rig share (the enemies, the bosses): the rig's
// frame scaled onto a larger or smaller canvas, and the moves they make alike. Each family keeps
// its own Step: a `pose` (Pose) plus what it holds in `held`, which has at least an `angle`
// (degrees from up, + forward) and `dropped`.
#include <cmath>
#include <vector>

#include "engine/gfx/Image.hpp"
#include "game/art/Figure.hpp"
#include "game/art/PeopleParts.hpp"

namespace game::art::rig {

// The rig's frame scaled about its pivot into a w x h canvas whose pivot is (w / 2, h - lift). The
// rig's own outline is dropped: the caller outlines the result, one pixel thick at every size.
engine::Image ScaledAbout(const engine::Image& fig, float scale, int w, int h, float lift = 0);

// Overhead blow: ready, wind-up behind the head, the blow (the third frame), follow-through.
template <class Step>
std::vector<Step> OverheadBlow(const Step& stand) {
    Step ready = stand, wind = stand, hit = stand, follow = stand;
    ready.pose.frontArm = {60, 100};
    ready.held.angle = 40;
    wind.pose.frontArm = {160, 175};
    wind.pose.lean = -2;
    wind.pose.frontLeg = {18, 8};
    wind.held.angle = -40;
    hit.pose.frontArm = {95, 85};
    hit.pose.lean = 3;
    hit.pose.bob = stand.pose.bob + 1;
    hit.pose.mouthOpen = true;
    hit.pose.frontLeg = {24, 10};
    hit.held.angle = 125;
    follow.pose.frontArm = {45, 30};
    follow.pose.lean = 2;
    follow.held.angle = 160;
    return {ready, wind, hit, follow};
}

// Frame `i` of an `n`-frame walk: the legs stride, the body leans in, the far arm and the weapon swing.
template <class Step>
Step WalkStep(const Step& stand, int i, int n) {
    constexpr float PI = 3.14159265f;
    Step s = stand;
    s.pose = people::WalkLegs(stand.pose, i, n);
    s.pose.lean = stand.pose.lean + 1;
    s.pose.bob += stand.pose.bob;
    const float sw = std::sin(2 * PI * i / n);
    s.pose.backArm = {stand.pose.backArm.upper + 18 * sw, stand.pose.backArm.lower + 18 * sw + 15};
    s.held.angle = stand.held.angle + 5 * sw;
    return s;
}

// The `n` frames of the walk cycle, each step drawn by `draw` (Step -> engine::Image).
template <class Step, class DrawFn>
std::vector<engine::Image> WalkFrames(const Step& stand, int n, const DrawFn& draw) {
    std::vector<engine::Image> frames;
    for (int i = 0; i < n; ++i) frames.push_back(draw(WalkStep(stand, i, n)));
    return frames;
}

// The steps drawn by `draw`, in order.
template <class Step, class DrawFn>
std::vector<engine::Image> DrawSteps(const std::vector<Step>& steps, const DrawFn& draw) {
    std::vector<engine::Image> frames;
    for (const Step& s : steps) frames.push_back(draw(s));
    return frames;
}

// The first frame of a death: struck, thrown back by `lean`, the weapon knocked aside.
template <class Step>
Step StruckStep(const Step& stand, float lean) {
    Step hit = stand;
    hit.pose.lean = lean;
    hit.pose.mouthOpen = true;
    hit.pose.frontArm = {stand.pose.frontArm.upper + 25, stand.pose.frontArm.lower + 25};
    hit.held.angle -= 30;
    return hit;
}

// Down on one knee, arms hanging, the weapon out of the hands.
template <class Step>
Step KneelStep(const Step& stand) {
    Step kneel = stand;
    kneel.pose = people::Kneel(stand.pose);
    kneel.pose.bob = 6;
    kneel.pose.lean = -1;
    kneel.pose.mouthOpen = true;
    kneel.pose.frontArm = {20, 10};
    kneel.pose.backArm = {-10, -5};
    kneel.held.dropped = true;
    return kneel;
}

}  // namespace game::art::rig
