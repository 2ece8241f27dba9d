#pragma once
// A small rig for people drawn in code: joints placed by angles, each body part painted as its
// own shaded shape, then one outline around the whole. The hero uses it; soldiers, archers,
// villagers and human-shaped enemies can too, with their own FigureLook and poses.
//
// Coordinates are pixels of the frame, y down, the figure facing RIGHT (mirror with a negative x
// scale to face left). Limb angles are degrees from straight down, positive towards the facing
// side: 0 hangs down, 90 points forward, 180 points up, -90 points backward.
#include "engine/gfx/Image.hpp"
#include "engine/gfx/PixelArt.hpp"

namespace game::art {

enum class Headgear { Hair, Circlet, Helmet, Hood };

struct FigureLook {
    engine::Ramp skin, hair, tunic, sleeve, trousers, boots, belt, cape, headgear;
    bool hasCape = true;
    Headgear head = Headgear::Hair;
};

struct LimbPose {
    float upper = 0;  // thigh or upper arm
    float lower = 0;  // shin or forearm
};

struct Pose {
    float bob = 0;   // body offset in pixels, + down
    float lean = 0;  // torso tilt in pixels at the shoulders, + forward
    LimbPose frontLeg, backLeg, frontArm, backArm;
    float capeSway = 0;    // pixels the cape's hem swings back
    bool spear = false;    // a spear in the front hand
    float spearAngle = 0;  // degrees from straight up, + forward (90: level, tip forward)
    float spearGrip = 0.3f;  // where the hand holds it: 0 butt end, 1 tip
    bool mouthOpen = false;
    float glow = 0;  // radius in pixels of the magic glow at the hands, 0 for none
};

constexpr int FIGURE_WIDTH = 72;
constexpr int FIGURE_HEIGHT = 60;
// The frame's pivot: the middle of the line under the soles' outline (the figure stands on it).
constexpr float FIGURE_PIVOT_X = FIGURE_WIDTH / 2.0f;
constexpr float FIGURE_PIVOT_Y = FIGURE_HEIGHT;

// One frame, outlined, FIGURE_WIDTH x FIGURE_HEIGHT. `size` draws a bigger (or smaller) person
// standing on the same pivot: every measurement of the body times `size`, each part still painted
// and outlined at one pixel (up to about 1.3, the frame still holds the whole body).
engine::Image DrawFigure(const FigureLook& look, const Pose& pose, float size = 1);
// The spear on its own, level, tip to the right (the thrown projectile).
engine::Image DrawSpear();
// A ramp one step darker, for limbs on the far side of the body.
engine::Ramp Farther(const engine::Ramp& r);

}  // namespace game::art
