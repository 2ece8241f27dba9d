/*
 * Turns a Character into finished animations. Each motion copies the standing frame, bends the
 * copy's pose and held weapon, and passes it to Draw, which composes the picture with the
 * character's gear, light and fix. AddFighterFrames runs all five motions and hands the pictures
 * to the ArtBuilder. The character's action must be set, since Action calls it unchecked.
 */
#include "game/art/PeopleMotion.hpp"

#include <cmath>

#include "game/art/ArtLibrary.hpp"
#include "game/art/Palette.hpp"

namespace game::art::people {

constexpr float TAU = 6.2831853f;

// The rig's callbacks know the joints but not what is held, so these wrappers add f.held. A
// missing light is passed on as an empty LightFn, because a wrapper around it would throw when
// called.
Image Draw(const Character& k, const Frame& f) {
    return Compose(k.look, f.pose, k.canvas,
                   [&](Image& back, Image& front, const Joints& j) {
                       if (k.gear) k.gear(back, front, j, f.held);
                   },
                   k.light ? LightFn([&](Image& img, const Joints& j) { k.light(img, j, f.held); }) : LightFn{}, k.fix);
}

std::vector<Image> Idle(const Character& k) {
    std::vector<Image> frames;
    for (int i = 0; i < 4; ++i) {
        Frame f = k.stand;
        // The body sits one pixel lower in the last two frames, while the cape changes every
        // frame.
        f.pose.bob += (i >= 2) ? 1.0f : 0.0f;
        f.pose.capeSway += i % 2;
        f.pose.backArm.lower += (i >= 2) ? 4.0f : 0.0f;
        frames.push_back(Draw(k, f));
    }
    return frames;
}

std::vector<Image> Walk(const Character& k) {
    std::vector<Image> frames;
    constexpr int N = 6;
    for (int i = 0; i < N; ++i) {
        Frame f = k.stand;
        f.pose = WalkLegs(k.stand.pose, i, N);
        // Runs after WalkLegs so that its arm angles win. The six samples are 0, 0.87, 0.87, 0,
        // -0.87 and -0.87.
        if (k.walkArms) k.walkArms(f.pose, f.held, std::sin(TAU * i / N));
        frames.push_back(Draw(k, f));
    }
    return frames;
}

std::vector<Image> Hurt(const Character& k) {
    Frame f = k.stand;
    f.pose.lean = -2;
    f.pose.bob = 1;
    f.pose.mouthOpen = true;
    f.pose.frontLeg = {14, 4};
    f.pose.backLeg = {-8, -12};
    f.pose.capeSway += 3;
    f.held.weapon -= 25;
    Frame g = k.stand;
    g.pose.lean = -1;
    g.pose.capeSway += 1;
    g.held.weapon -= 10;
    return {Draw(k, f), Draw(k, g)};
}

// Staggers, drops to the knees and falls back; the weapon ends up on the ground in front.
std::vector<Image> Death(const Character& k) {
    Frame hit = k.stand;
    hit.pose.lean = -2;
    hit.pose.mouthOpen = true;
    hit.pose.frontArm.upper += 20;
    hit.held.weapon -= 30;
    Frame kneel = k.stand;
    kneel.pose = Kneel(k.stand.pose);
    kneel.pose.lean = -1;
    kneel.pose.mouthOpen = true;
    kneel.pose.spear = false;
    kneel.held.dropped = true;
    kneel.pose.frontArm = {20, 10};
    kneel.pose.backArm = {-10, -5};
    const Image kneeling = Draw(k, kneel);
    // One kneeling picture is turned for the whole fall.
    std::vector<Image> frames{Draw(k, hit), kneeling, Topple(kneeling, 40, 3), Topple(kneeling, 75, 6), Topple(kneeling, 90, 8)};
    // Starts at 1 because the first frame still holds its weapon.
    for (std::size_t i = 1; k.lyingWeapon && i < frames.size(); ++i) {
        Image weapon(frames[i].Width(), frames[i].Height());
        k.lyingWeapon(weapon, {frames[i].Width() * 0.5f + 6.0f, frames[i].Height() - 3.0f});
        engine::Outline(weapon, OUTLINE);
        Image both = weapon;
        // The figure goes over the weapon, which stays flat while the body turns.
        both.Over(frames[i], 0, 0);
        frames[i] = std::move(both);
    }
    return frames;
}

std::vector<Image> Action(const Character& k) {
    std::vector<Image> frames;
    for (const Frame& f : k.action(k.stand)) frames.push_back(Draw(k, f));
    return frames;
}

FigureLook BaseLook() {
    FigureLook l;
    l.skin = SKIN;
    l.hair = HAIR;
    l.boots = HAIR;
    l.hasCape = false;
    l.headgear = STEEL;
    return l;
}

void AddFighterFrames(ArtBuilder& out, const std::string& name, const Character& k, const std::string& deed, float deedFps) {
    // For a canvas of 100 by 76 the pivot is (50, 76), at the feet.
    const float px = k.canvas.w * 0.5f, py = static_cast<float>(k.canvas.h);
    out.Frames(name + "/idle", Idle(k), px, py, 4, true);
    out.Frames(name + "/walk", Walk(k), px, py, 10, true);
    out.Frames(name + "/" + deed, Action(k), px, py, deedFps, false, k.actionKey);
    out.Frames(name + "/hurt", Hurt(k), px, py, 10, false);
    out.Frames(name + "/death", Death(k), px, py, 8, false);
}

}  // namespace game::art::people
