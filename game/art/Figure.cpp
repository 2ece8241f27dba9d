/*
 * Draws a person, or a spear alone, into a small pixel image. A pose's angles become joints in an
 * unscaled 72 x 60 frame, and a Size scales points about the pivot as the painters fill them in.
 * Paint order stands in for depth: cape, far arm, far leg, near leg, torso, head, spear, near arm.
 * The outline waits for the last body part because it must see the finished silhouette, and the
 * glow follows it.
 */
#include "game/art/Figure.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "game/art/Palette.hpp"

namespace game::art {
namespace {

using engine::Image;
using engine::PaintShaded;
using engine::Ramp;
using engine::Rgba;
using engine::Vec2;

constexpr float PI = 3.14159265f;
constexpr float CX = FIGURE_WIDTH / 2.0f;

// Body measurements in pixels (the hero is ~45 px, 1.4 world units, from soles to crown).
constexpr float HIP_Y = 43.5f;
// Hip at 43.5 plus 7 and 6.5 puts a straight leg's ankle at 57. The boot and the outline need the
// three pixels left above the pivot line at 60.
constexpr float THIGH = 7.0f, SHIN = 6.5f;
constexpr float SHOULDER_Y = 32.5f;
constexpr float UPPER_ARM = 6.0f, FOREARM = 5.5f;
constexpr float SPEAR_LENGTH = 40.0f;

// The figure's size: every point is taken about the pivot (the middle of the line under the
// soles) and every length multiplied, so a bigger person is drawn with as crisp an edge as the
// hero, not enlarged pixel by pixel.
struct Size {
    float s = 1;
    // At size 1.3 the hip's 43.5 becomes 60 + (43.5 - 60) * 1.3 = 38.55, while a point on the
    // pivot stays put. Feed it unscaled points, since a second pass would scale them again.
    Vec2 P(Vec2 v) const { return {CX + (v.x - CX) * s, FIGURE_PIVOT_Y + (v.y - FIGURE_PIVOT_Y) * s}; }
    Vec2 P(float x, float y) const { return P(Vec2{x, y}); }
    float L(float v) const { return v * s; }
    std::vector<Vec2> P(std::initializer_list<Vec2> points) const {
        std::vector<Vec2> out;
        for (Vec2 v : points) out.push_back(P(v));
        return out;
    }
    // Scales the pixel's centre, then rounds down, so at size 1 column 40 goes through 40.5 and
    // returns to 40. At 1.3 it lands in column 41 and is still a single pixel.
    void Set(Image& img, float x, float y, Rgba c) const {
        const Vec2 q = P(x + 0.5f, y + 0.5f);
        img.Set(static_cast<int>(std::floor(q.x)), static_cast<int>(std::floor(q.y)), c);
    }
    // A rectangle of whole pixels at (x, y), w x h, in the unscaled frame.
    void Rect(Image& img, float x, float y, float w, float h, Rgba c) const {
        const Vec2 a = P(x, y);
        engine::FillRect(img, static_cast<int>(std::floor(a.x + 0.5f)), static_cast<int>(std::floor(a.y + 0.5f)),
                         std::max(1, static_cast<int>(std::lround(w * s))), std::max(1, static_cast<int>(std::lround(h * s))), c);
    }
};

// Unit vector for an angle from straight down, with y growing downward: 0 gives (0, 1), 90 gives
// (1, 0) and 180 gives (0, -1), within float rounding.
Vec2 Dir(float degrees) {
    const float a = degrees * PI / 180.0f;
    return {std::sin(a), std::cos(a)};
}

struct Limb {
    Vec2 root, joint, end;
};

// The lower angle is also measured from straight down, not from the upper part: an arm with upper
// 90 and lower 0 reaches 6 px forward and then drops 5.5.
Limb Place(Vec2 root, const LimbPose& p, float upperLen, float lowerLen) {
    const Vec2 joint = root + Dir(p.upper) * upperLen;
    return {root, joint, joint + Dir(p.lower) * lowerLen};
}

void PaintLeg(Image& img, const Size& z, const Limb& leg, const Ramp& trousers, const Ramp& boots) {
    PaintShaded(img, trousers, [&](Image& l, Rgba c) {
        engine::FillCapsule(l, z.P(leg.root), z.P(leg.joint), z.L(4.2f), c);
    });
    PaintShaded(img, boots, [&](Image& l, Rgba c) {
        // Dividing by SHIN makes this a unit vector, which holds because DrawFigure places legs
        // with SHIN as the lower length. The boot begins 1.5 px below the knee to leave trousers
        // showing there.
        const Vec2 shinDir = (leg.end - leg.joint) / SHIN;
        engine::FillCapsule(l, z.P(leg.joint + shinDir * 1.5f), z.P(leg.end), z.L(4.0f), c);
        // The foot points forward, whatever the shin does.
        engine::FillCapsule(l, z.P(leg.end), z.P(leg.end + Vec2{3.0f, 0.3f}), z.L(3.4f), c);
    });
}

void PaintArm(Image& img, const Size& z, const Limb& arm, const Ramp& sleeve, const Ramp& cuff, const Ramp& skin) {
    PaintShaded(img, sleeve, [&](Image& l, Rgba c) { engine::FillCapsule(l, z.P(arm.root), z.P(arm.joint), z.L(3.8f), c); });
    PaintShaded(img, cuff, [&](Image& l, Rgba c) { engine::FillCapsule(l, z.P(arm.joint), z.P(arm.end), z.L(3.2f), c); });
    const Vec2 hand = z.P(arm.end);
    PaintShaded(img, skin, [&](Image& l, Rgba c) { engine::FillEllipse(l, hand.x, hand.y, z.L(1.9f), z.L(1.9f), c); });
}

void PaintSpear(Image& img, const Size& z, Vec2 hand, float angle, float grip) {
    const Vec2 up = Dir(180.0f - angle);  // angle is measured from straight up
    // A grip of 0.3 puts the butt 12 px behind the hand and the tip 28 px ahead.
    const Vec2 butt = hand - up * (SPEAR_LENGTH * grip);
    const Vec2 neck = butt + up * (SPEAR_LENGTH - 6.0f);
    const Vec2 tip = butt + up * SPEAR_LENGTH;
    PaintShaded(img, WOOD, [&](Image& l, Rgba c) { engine::FillCapsule(l, z.P(butt), z.P(neck), z.L(2.0f), c); });
    const Vec2 side{-up.y, up.x};
    PaintShaded(img, STEEL, [&](Image& l, Rgba c) {
        engine::FillPolygon(l, z.P({neck + side * 2.0f, tip, neck - side * 2.0f, neck - up * 1.0f}), c);
    });
    // A blue pennant just under the head: the kingdom's colour on the hero's weapon.
    PaintShaded(img, BLUE, [&](Image& l, Rgba c) {
        const Vec2 a = neck - up * 1.0f, b = neck - up * 5.0f;
        // The free end is offset in the frame, not along the spear, so the cloth trails to the
        // left at any angle. With the spear upright it narrows from 4 px at the shaft to 2 px at
        // its end, 5 px out.
        engine::FillPolygon(l, z.P({a, b, b - side * 1.0f + up * 1.0f - Vec2{4.0f, 0}, a - Vec2{5.0f, -1.0f}}), c);
    });
}

void PaintTorso(Image& img, const Size& z, const FigureLook& look, float bob, float lean) {
    const float top = SHOULDER_Y - 1.5f + bob, waist = HIP_Y - 1.5f + bob, hem = HIP_Y + 3.5f + bob;
    // The lean moves the shoulders in full, the waist by 0.3 and the hem not at all: a lean of 4
    // shifts them 4, 1.2 and 0 px, so the torso tilts over planted hips.
    const float sx = CX + lean;
    PaintShaded(img, look.tunic, [&](Image& l, Rgba c) {
        engine::FillPolygon(l, z.P({{sx - 4.5f, top}, {sx + 4.5f, top}, {CX + 5.0f + lean * 0.3f, waist},
                                    {CX + 6.5f, hem}, {CX - 6.0f, hem}, {CX - 4.5f + lean * 0.3f, waist}}), c);
    }, 2, 1);
    PaintShaded(img, look.belt, [&](Image& l, Rgba c) {
        z.Rect(l, std::floor(CX - 5 + lean * 0.3f), std::floor(waist), 11, 2, c);
    });
    // Buckle and a white collar give the torso two landmarks that read at 1x.
    z.Set(img, std::floor(CX + 2 + lean * 0.3f), std::floor(waist), GOLD_SHINE);
    const Vec2 collar = z.P(sx + 1.0f, top + 0.5f);
    PaintShaded(img, CLOTH, [&](Image& l, Rgba c) {
        engine::FillEllipse(l, collar.x, collar.y, z.L(3.5f), z.L(1.6f), c);
    });
}

// An ellipse of the unscaled frame at (x, y) with radii rx, ry.
void Oval(Image& l, const Size& z, float x, float y, float rx, float ry, Rgba c) {
    const Vec2 m = z.P(x, y);
    engine::FillEllipse(l, m.x, m.y, z.L(rx), z.L(ry), c);
}

void PaintHead(Image& img, const Size& z, const FigureLook& look, Vec2 c, bool mouthOpen) {
    // Hair sits back and high, the face forward and low, so a rim of hair is left behind the face.
    PaintShaded(img, look.hair, [&](Image& l, Rgba col) { Oval(l, z, c.x - 1.0f, c.y - 1.0f, 5.5f, 5.5f, col); });
    PaintShaded(img, look.skin, [&](Image& l, Rgba col) { Oval(l, z, c.x + 1.0f, c.y + 0.5f, 4.5f, 5.0f, col); });
    // Fringe over the brow and hair down the back of the head.
    PaintShaded(img, look.hair, [&](Image& l, Rgba col) {
        engine::FillPolygon(l, z.P({{c.x - 5.5f, c.y - 2}, {c.x - 2, c.y - 6.5f}, {c.x + 4, c.y - 6}, {c.x + 5.8f, c.y - 2.5f},
                                    {c.x + 2, c.y - 3.5f}, {c.x - 1, c.y - 2}, {c.x - 2.5f, c.y + 3}, {c.x - 5.5f, c.y + 3.5f}}), col);
    });
    const float ex = std::floor(c.x + 3), ey = std::floor(c.y);
    z.Set(img, ex, ey, OUTLINE);
    z.Set(img, ex, ey - 1, OUTLINE);
    z.Set(img, ex - 1, ey - 2, look.hair.dark);  // brow
    z.Set(img, ex, ey - 2, look.hair.dark);
    z.Set(img, std::floor(c.x + 5.5f), ey + 1, look.skin.mid);  // nose
    if (mouthOpen) {
        z.Set(img, ex, ey + 3, OUTLINE);
        z.Set(img, ex, ey + 4, OUTLINE);
    } else {
        z.Set(img, ex, ey + 3, look.skin.dark);
    }
    switch (look.head) {
        case Headgear::Circlet:
            PaintShaded(img, look.headgear, [&](Image& l, Rgba col) { z.Rect(l, std::floor(c.x - 5), std::floor(c.y - 4), 11, 2, col); });
            z.Set(img, std::floor(c.x + 3), std::floor(c.y - 4), Hex(0x5b90d6));
            break;
        case Headgear::Helmet:
            PaintShaded(img, look.headgear, [&](Image& l, Rgba col) {
                Oval(l, z, c.x, c.y - 2.0f, 6.0f, 5.0f, col);
                z.Rect(l, std::floor(c.x - 6), std::floor(c.y - 2), 12, 1, col);
            });
            z.Rect(img, std::floor(c.x + 2), std::floor(c.y - 3), 2, 5, look.headgear.dark);
            break;
        case Headgear::Hood:
            PaintShaded(img, look.headgear, [&](Image& l, Rgba col) { Oval(l, z, c.x - 1.0f, c.y - 1.5f, 6.0f, 6.0f, col); });
            PaintShaded(img, look.skin, [&](Image& l, Rgba col) { Oval(l, z, c.x + 2.0f, c.y + 0.5f, 3.5f, 4.0f, col); });
            // The smaller face has just covered the eye, so its lower pixel is set again.
            z.Set(img, ex, ey, OUTLINE);
            break;
        case Headgear::Hair:
            break;
    }
}

void PaintCape(Image& img, const Size& z, const FigureLook& look, float bob, float lean, float sway) {
    const float top = SHOULDER_Y - 1.0f + bob;
    PaintShaded(img, look.cape, [&](Image& l, Rgba c) {
        // The front hem corner ignores the sway while the two behind it swing: a sway of 4 moves
        // them 4 and 5.2 px back.
        engine::FillPolygon(l, z.P({{CX - 4.0f + lean, top - 0.5f}, {CX + 2.0f + lean, top}, {CX - 1.0f, HIP_Y + 4.0f + bob},
                                    {CX - 6.0f - sway, HIP_Y + 5.0f + bob}, {CX - 9.0f - sway * 1.3f, HIP_Y + 3.0f + bob},
                                    {CX - 6.0f + lean * 0.5f, top + 4.0f}}), c);
    }, 1, 2);
}

// `at` and `radius` in the drawn frame (already sized).
void PaintGlow(Image& img, Vec2 at, float radius) {
    if (radius <= 0) return;
    Image glow(img.Width(), img.Height());
    // Widest disc first, so the white core ends on top. The discs gather on a layer of their own,
    // and Over lays the result on the figure in one go.
    engine::FillEllipse(glow, at.x, at.y, radius + 1.5f, radius + 1.5f, engine::WithAlpha(GOLD.light, 110));
    engine::FillEllipse(glow, at.x, at.y, radius, radius, engine::WithAlpha(MAGIC_GLOW, 220));
    engine::FillEllipse(glow, at.x, at.y, radius * 0.45f, radius * 0.45f, Hex(0xffffff));
    img.Over(glow, 0, 0);
    // Four sparkles on a ring that widens with the glow.
    const float r = radius + 3.0f;
    for (int i = 0; i < 4; ++i) {
        // The radius also turns the ring by 20 degrees a pixel, so a growing glow spins its
        // sparkles: radius 4 starts at 125 degrees, 7 px out.
        const Vec2 s = at + Dir(45.0f + 90.0f * i + radius * 20.0f) * r;
        img.Set(static_cast<int>(s.x), static_cast<int>(s.y), GOLD_SHINE);
    }
}

}  // namespace

// Moves the shades down a place: mid becomes the light, dark becomes the mid, and a new dark is
// made. The old light is dropped.
Ramp Farther(const Ramp& r) { return {engine::Darken(r.dark, 0.25f), r.dark, r.mid}; }

Image DrawFigure(const FigureLook& look, const Pose& pose, float size) {
    Image img(FIGURE_WIDTH, FIGURE_HEIGHT);
    // Zero or a negative size falls back to 1, because it would collapse or flip the figure about
    // the pivot.
    const Size z{size > 0 ? size : 1};
    const float bob = pose.bob;
    const Vec2 hip{CX, HIP_Y + bob};
    const Vec2 frontShoulder{CX + 2.0f + pose.lean, SHOULDER_Y + bob}, backShoulder{CX - 2.5f + pose.lean, SHOULDER_Y + bob};
    const Limb backArm = Place(backShoulder, pose.backArm, UPPER_ARM, FOREARM);
    const Limb frontArm = Place(frontShoulder, pose.frontArm, UPPER_ARM, FOREARM);
    const Limb backLeg = Place(hip + Vec2{-1.0f, 0}, pose.backLeg, THIGH, SHIN);
    const Limb frontLeg = Place(hip + Vec2{1.0f, 0}, pose.frontLeg, THIGH, SHIN);

    if (look.hasCape) PaintCape(img, z, look, bob, pose.lean, pose.capeSway);
    PaintArm(img, z, backArm, Farther(look.sleeve), Farther(look.sleeve), Farther(look.skin));
    PaintLeg(img, z, backLeg, Farther(look.trousers), Farther(look.boots));
    PaintLeg(img, z, frontLeg, look.trousers, look.boots);
    PaintTorso(img, z, look, bob, pose.lean);
    PaintHead(img, z, look, {CX + 1.5f + pose.lean * 1.2f, 24.5f + bob}, pose.mouthOpen);
    // The spear goes in ahead of the near arm so that the hand closes over the shaft.
    if (pose.spear) PaintSpear(img, z, frontArm.end, pose.spearAngle, pose.spearGrip);
    PaintArm(img, z, frontArm, look.tunic, CLOTH, look.skin);
    engine::Outline(img, OUTLINE);
    // The glow is light, not a thing: it goes on after the outline.
    PaintGlow(img, z.P(frontArm.end), z.L(pose.glow));
    PaintGlow(img, z.P(backArm.end), z.L(pose.glow * 0.7f));
    return img;
}

Image DrawSpear() {
    Image img(static_cast<int>(SPEAR_LENGTH) + 4, 9);
    // Held at its middle, the 40 px spear runs from x = 2 to x = 42 in a 44 px image, which leaves
    // two pixels at both ends for the outline.
    PaintSpear(img, Size{}, {2.0f + SPEAR_LENGTH * 0.5f, 4.5f}, 90.0f, 0.5f);
    engine::Outline(img, OUTLINE);
    return img;
}

}  // namespace game::art
