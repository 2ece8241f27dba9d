/*
 * Builds a person's frame around the rig's drawing. JointsOf works out where a pose puts the head,
 * hands and feet, and Compose hands those points to the caller's gear callback, which can use the
 * weapon and shield painters. Compose then stacks back gear, body, front gear and light, in that
 * order. Topple and MendOutline turn a standing frame into a falling one, the mail and ramp
 * helpers edit pixels by exact colour, and WalkLegs and Kneel only rewrite the pose that the
 * drawing starts from.
 */
#include "game/art/PeopleParts.hpp"

#include <algorithm>
#include <cmath>

#include "game/art/Palette.hpp"

namespace game::art::people {
namespace {

constexpr float PI = 3.14159265f;

// The rig's body measurements (Figure.cpp): gear must land where DrawFigure puts hands and head.
constexpr float CX = FIGURE_WIDTH / 2.0f;
// Rows of the unscaled rig frame, y down, before bob is added: with both leg angles at 0 a foot
// comes out at 43.5 + 7 + 6.5 = 57.
constexpr float HIP_Y = 43.5f, SHOULDER_Y = 32.5f, HEAD_Y = 24.5f;
constexpr float THIGH = 7.0f, SHIN = 6.5f, UPPER_ARM = 6.0f, FOREARM = 5.5f;

// The rig's limb direction: degrees from straight down, + forward.
Vec2 Hanging(float degrees) {
    // 0 degrees gives (0, 1), straight down, and 90 gives (1, 0), level forward. Along counts from
    // straight up instead, so the two agree only for a level limb.
    const float a = degrees * PI / 180.0f;
    return {std::sin(a), std::cos(a)};
}

}  // namespace

Vec2 Along(float degreesFromUp) {
    // 0 degrees gives (0, -1), since y grows down. The length is 1, so the gear painters can
    // multiply it by a distance in pixels.
    const float a = degreesFromUp * PI / 180.0f;
    return {std::sin(a), -std::cos(a)};
}

Joints JointsOf(const Pose& p, Vec2 o, float scale) {
    if (scale != 1) {
        // Scaled about the rig's pivot, which lands on the canvas's pivot.
        const Vec2 pivot{FIGURE_PIVOT_X, FIGURE_PIVOT_Y};
        // The inner call leaves offset and scale at their defaults, so the recursion stops after
        // one level. The offset is added after scaling: at scale 1.5 a joint 10 pixels above the
        // pivot ends 15 above it, then moves by the whole offset.
        Joints j = JointsOf(p);
        for (Vec2* v : {&j.head, &j.hip, &j.frontShoulder, &j.frontElbow, &j.frontHand, &j.backShoulder, &j.backElbow,
                        &j.backHand, &j.frontFoot, &j.backFoot})
            *v = (*v - pivot) * scale + pivot + o;
        return j;
    }
    Joints j;
    // Bob lowers the hip and the legs hanging from it. Lean is left out here, so it shifts the
    // head and shoulders while the feet stay put.
    j.hip = o + Vec2{CX, HIP_Y + p.bob};
    j.head = o + Vec2{CX + 1.5f + p.lean * 1.2f, HEAD_Y + p.bob};
    j.frontShoulder = o + Vec2{CX + 2.0f + p.lean, SHOULDER_Y + p.bob};
    j.backShoulder = o + Vec2{CX - 2.5f + p.lean, SHOULDER_Y + p.bob};
    // Lower angles also count from straight down, not from the upper limb: upper 90 with lower 0
    // puts the elbow 6 pixels forward and the hand 5.5 below it.
    j.frontElbow = j.frontShoulder + Hanging(p.frontArm.upper) * UPPER_ARM;
    j.frontHand = j.frontElbow + Hanging(p.frontArm.lower) * FOREARM;
    j.backElbow = j.backShoulder + Hanging(p.backArm.upper) * UPPER_ARM;
    j.backHand = j.backElbow + Hanging(p.backArm.lower) * FOREARM;
    // The thighs start one pixel either side of the hip. The knees serve only to reach the feet
    // and are not kept in Joints.
    const Vec2 fk = j.hip + Vec2{1, 0} + Hanging(p.frontLeg.upper) * THIGH;
    const Vec2 bk = j.hip + Vec2{-1, 0} + Hanging(p.backLeg.upper) * THIGH;
    j.frontFoot = fk + Hanging(p.frontLeg.lower) * SHIN;
    j.backFoot = bk + Hanging(p.backLeg.lower) * SHIN;
    return j;
}

Image Compose(const FigureLook& look, const Pose& pose, const Canvas& canvas, const GearFn& gear,
              const LightFn& light, const FixFn& fix) {
    // Joints and body get the same offset, so gear drawn at a joint meets the drawn limb. A 96 x
    // 80 canvas gives (12, 20).
    const Vec2 off{static_cast<float>(canvas.ox()), static_cast<float>(canvas.oy())};
    const Joints j = JointsOf(pose, off, canvas.scale);
    // The first image doubles as the layer behind the body; the second waits until the body is in
    // place.
    Image out(canvas.w, canvas.h), front(canvas.w, canvas.h);
    if (gear) gear(out, front, j);
    engine::Outline(out, OUTLINE);
    // A person of another size is drawn at that size (a crisp one-pixel edge), not enlarged.
    Image figure = DrawFigure(look, pose, canvas.scale);
    // Only the rig's drawing is passed, so a recolouring by exact colour cannot reach the gear. An
    // empty callback is skipped, as with gear and light.
    if (fix) fix(figure);
    out.Over(figure, canvas.ox(), canvas.oy());
    engine::Outline(front, OUTLINE);
    out.Over(front, 0, 0);
    if (light) light(out, j);
    return out;
}

void Sword(Image& layer, Vec2 hand, float angle, float length, const Ramp& hilt) {
    // The second vector is the first turned a quarter: for a blade pointing straight up it is (1,
    // 0), the facing side.
    const Vec2 d = Along(angle), side{-d.y, d.x};
    // The blade starts at the guard, so its tip lies length + 2.5 pixels from the hand.
    const Vec2 guard = hand + d * 2.5f, tip = guard + d * length;
    PaintShaded(layer, STEEL, [&](Image& l, Rgba c) {
        FillCapsule(l, guard, tip - d * 1.5f, 2.8f, c);
        FillCapsule(l, tip - d * 1.5f, tip, 1.4f, c);
    });
    PaintShaded(layer, hilt, [&](Image& l, Rgba c) {
        FillCapsule(l, guard - side * 2.6f, guard + side * 2.6f, 1.8f, c);
        FillCapsule(l, hand - d * 2.5f, hand - d * 3.0f, 2.4f, c);  // pommel
    });
    // Painted last, the grip covers 1.5 pixels either side of the hand, between pommel and guard.
    PaintShaded(layer, LEATHER, [&](Image& l, Rgba c) { FillCapsule(l, hand - d * 1.5f, hand + d * 1.5f, 1.6f, c); });
}

void RoundShield(Image& layer, Vec2 c, float r, const Ramp& face, const Ramp& rim, const Ramp& boss) {
    PaintShaded(layer, rim, [&](Image& l, Rgba col) { FillEllipse(l, c.x, c.y, r * 0.8f, r, col); });
    // Inset by 1.2 so the rim shows around it: r = 8 gives a rim of 6.4 by 8 and a face of 5.2 by
    // 6.8. The radius must exceed 1.5 for the face to have any width.
    PaintShaded(layer, face, [&](Image& l, Rgba col) { FillEllipse(l, c.x + 0.3f, c.y + 0.3f, r * 0.8f - 1.2f, r - 1.2f, col); }, 1, 1);
    // Planks: faint seams down the face.
    for (int k = -1; k <= 1; k += 2) {
        const int x = static_cast<int>(c.x + k * r * 0.3f);
        // Only pixels still in the face's middle shade are darkened, which spares the rim and the
        // shaded edges. The boss is painted afterwards and covers the middle of the seams.
        for (int y = static_cast<int>(c.y - r + 2.5f); y < c.y + r - 2; ++y)
            if (layer.Get(x, y) == face.mid) layer.Set(x, y, face.dark);
    }
    PaintShaded(layer, boss, [&](Image& l, Rgba col) { FillEllipse(l, c.x, c.y, r * 0.32f, r * 0.32f, col); });
    layer.Set(static_cast<int>(c.x - r * 0.15f), static_cast<int>(c.y - r * 0.15f), GOLD_SHINE);
}

void KiteShield(Image& layer, Vec2 t, float w, float h, const Ramp& face, const Ramp& trim, bool cross) {
    const float hw = w * 0.5f;
    // The sides run straight down to 38% of the height, then close to a tip one pixel wide. The
    // tip rises by 1.8 times the inset, 2.16 pixels for the face, because the slanted edges meet
    // there.
    auto shape = [&](float inset) {
        return std::vector<Vec2>{{t.x - hw + inset, t.y + inset}, {t.x + hw - inset, t.y + inset},
                                 {t.x + hw - inset, t.y + h * 0.38f}, {t.x + 0.5f, t.y + h - inset * 1.8f},
                                 {t.x - 0.5f, t.y + h - inset * 1.8f}, {t.x - hw + inset, t.y + h * 0.38f}};
    };
    PaintShaded(layer, trim, [&](Image& l, Rgba c) { FillPolygon(l, shape(0), c); });
    PaintShaded(layer, face, [&](Image& l, Rgba c) { FillPolygon(l, shape(1.2f), c); });
    if (cross) {
        // With w = 12 and h = 16 the upright is 9 rows tall from 2 below the top, and the crossbar
        // is 8 wide, 5 rows down. The dark column shades the upright's right half below the
        // crossbar.
        const int cx = static_cast<int>(t.x), cy = static_cast<int>(t.y + h * 0.32f);
        engine::FillRect(layer, cx - 1, static_cast<int>(t.y + 2), 2, static_cast<int>(h * 0.62f), GOLD.mid);
        engine::FillRect(layer, static_cast<int>(t.x - hw + 2), cy, static_cast<int>(w - 4), 2, GOLD.mid);
        layer.Set(cx - 1, static_cast<int>(t.y + 2), GOLD.light);
        engine::FillRect(layer, cx, cy + 2, 1, static_cast<int>(h * 0.3f), GOLD.dark);
    }
}

void GreatAxe(Image& layer, Vec2 hand, float angle, float haft) {
    const Vec2 d = Along(angle), side{-d.y, d.x};
    // The haft runs 8 pixels behind the hand and, as painted below, 2 past the blade's anchor
    // point.
    const Vec2 butt = hand - d * 8.0f, end = hand + d * haft;
    PaintShaded(layer, WOOD, [&](Image& l, Rgba c) { FillCapsule(l, butt, end + d * 2.0f, 2.6f, c); });
    PaintShaded(layer, LEATHER, [&](Image& l, Rgba c) { FillCapsule(l, hand - d * 9.0f, hand - d * 6.5f, 3.0f, c); });
    // A broad bearded blade on the front, a short spike behind.
    PaintShaded(layer, STEEL, [&](Image& l, Rgba c) {
        FillPolygon(l, {end + d * 1.0f, end + d * 4.5f + side * 6.0f, end + side * 9.5f + d * 1.0f,
                        end + side * 10.0f - d * 4.0f, end - d * 11.0f + side * 7.5f, end - d * 6.0f + side * 1.5f,
                        end - d * 5.0f}, c);
        FillPolygon(l, {end - d * 0.5f, end - side * 5.0f - d * 1.5f, end - d * 3.5f}, c);
    }, 1, 1);
    // The cutting edge catches the light.
    for (int k = -3; k <= 3; ++k) {
        // Seven points parallel to the haft, from 4 pixels short of the anchor to 2 beyond it.
        const Vec2 p = end + side * 9.3f + d * (k * 1.0f - 1.0f);
        layer.Set(static_cast<int>(p.x), static_cast<int>(p.y), STEEL.light);
    }
}

void Bow(Image& layer, Vec2 g, float half, float draw, Vec2 stringHand, const Ramp& wood) {
    (void)stringHand;  // the string goes on after the outline: BowString
    // Runs from 2.5 at rest to 5 at full draw. BowString repeats this formula and must keep
    // matching it, or the string misses the tips.
    const float bend = 2.5f + draw * 2.5f;
    PaintShaded(layer, wood, [&](Image& l, Rgba c) {
        // Set inside the lambda so that each painting pass starts again at the upper tip.
        Vec2 prev{g.x - bend, g.y - half};
        for (int i = 1; i <= 12; ++i) {
            // Goes from -1 to 1 in 12 steps. The limb is a parabola through the grip: no bend at
            // 0, the full bend at both tips, and a thicker stroke for the three segments ending at
            // -1/6, 0 and 1/6.
            const float t = -1.0f + 2.0f * i / 12.0f;
            const Vec2 p{g.x - bend * t * t, g.y + t * half};
            FillCapsule(l, prev, p, std::abs(t) < 0.3f ? 2.6f : 2.0f, c);
            prev = p;
        }
    });
    PaintShaded(layer, LEATHER, [&](Image& l, Rgba c) { engine::FillRect(l, static_cast<int>(g.x - 1), static_cast<int>(g.y - 1), 2, 3, c); });
}

void BowString(Image& img, Vec2 g, float half, float draw, Vec2 hand, bool pulled) {
    const float bend = 2.5f + draw * 2.5f;
    const Vec2 top{g.x - bend, g.y - half}, bottom{g.x - bend, g.y + half};
    const Rgba c = CLOTH.mid;
    auto line = [&](Vec2 a, Vec2 b) {
        engine::DrawLine(img, static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x), static_cast<int>(b.y), c);
    };
    // At rest both tips share one x, so the string is a single upright line and the hand is
    // ignored.
    if (pulled) {
        line(top, hand);
        line(hand, bottom);
    } else {
        line(top, bottom);
    }
}

void ArrowShaft(Image& layer, Vec2 nock, float angle, float length) {
    const Vec2 d = Along(angle), side{-d.y, d.x};
    const Vec2 tip = nock + d * length;
    engine::DrawLine(layer, static_cast<int>(nock.x), static_cast<int>(nock.y), static_cast<int>(tip.x), static_cast<int>(tip.y), WOOD.light);
    // The head reaches 3 pixels past the shaft, so the whole arrow is length + 3 long.
    PaintShaded(layer, STEEL, [&](Image& l, Rgba c) { FillPolygon(l, {tip + d * 3.0f, tip + side * 1.6f, tip - side * 1.6f}, c); });
    for (int k = 0; k < 3; ++k) {
        const Vec2 f = nock + d * static_cast<float>(k);
        layer.Set(static_cast<int>(f.x + side.x), static_cast<int>(f.y + side.y), CLOTH.light);
        layer.Set(static_cast<int>(f.x - side.x), static_cast<int>(f.y - side.y), BLUE.mid);
    }
}

void Hammer(Image& layer, Vec2 hand, float angle) {
    const Vec2 d = Along(angle), side{-d.y, d.x};
    const Vec2 head = hand + d * 7.0f;
    PaintShaded(layer, WOOD, [&](Image& l, Rgba c) { FillCapsule(l, hand - d * 2.0f, head, 2.0f, c); });
    PaintShaded(layer, STEEL, [&](Image& l, Rgba c) {
        // The head spans 6 pixels across the handle and 3 along it, and sticks out further on the
        // facing side.
        FillPolygon(l, {head - side * 2.5f + d * 2.0f, head + side * 3.5f + d * 2.0f, head + side * 3.5f - d * 1.0f,
                        head - side * 2.5f - d * 1.0f}, c);
    });
}

void Staff(Image& layer, Vec2 hand, float below, float above) {
    PaintShaded(layer, WOOD, [&](Image& l, Rgba c) {
        FillCapsule(l, hand + Vec2{0, below}, hand - Vec2{0, above}, 2.2f, c);
        // A hooked head that cradles the crystal.
        FillCapsule(l, hand - Vec2{0, above}, hand - Vec2{-2.5f, above + 3.5f}, 2.0f, c);
        // Subtracting a negative x moves forward: the hook goes 2.5 pixels forward, then curls
        // back to 1.
        FillCapsule(l, hand - Vec2{-2.5f, above + 3.5f}, hand - Vec2{-1.0f, above + 6.5f}, 2.0f, c);
    });
}

void Glow(Image& img, Vec2 at, float radius, Rgba core, Rgba halo) {
    // Lets a caller shrink a glow down to nothing without a special case.
    if (radius <= 0) return;
    // The three ellipses are built on a clear layer of their own, largest first, and blended onto
    // the picture together.
    Image glow(img.Width(), img.Height());
    FillEllipse(glow, at.x, at.y, radius + 1.5f, radius + 1.5f, engine::WithAlpha(halo, 110));
    FillEllipse(glow, at.x, at.y, radius, radius, engine::WithAlpha(core, 220));
    FillEllipse(glow, at.x, at.y, radius * 0.45f, radius * 0.45f, Hex(0xffffff));
    img.Over(glow, 0, 0);
}

Image Topple(const Image& src, float degrees, float slide) {
    const int w = src.Width(), h = src.Height();
    const float a = degrees * PI / 180.0f, cs = std::cos(a), sn = std::sin(a);
    const Vec2 c{w * 0.5f, h - 1.0f};
    // As large as the source, so whatever turns past its edges is lost before the settling below.
    Image turned(w, h);
    int minX = w, maxX = -1, maxY = -1;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Inverse of the turn: where in the standing frame this pixel comes from.
            const float qx = x + 0.5f - c.x, qy = y + 0.5f - c.y;
            // Adding half a pixel samples at pixel centres, and floor sends -0.3 to -1 where a
            // cast alone would give column 0. Looking backwards from each target pixel leaves no
            // holes in the turned body.
            const int sx = static_cast<int>(std::floor(qx * cs - qy * sn + c.x));
            const int sy = static_cast<int>(std::floor(qx * sn + qy * cs + c.y));
            const Rgba p = src.Get(sx, sy);
            // Pixels that are not opaque are dropped and do not count towards the bounds.
            if (!p.Opaque()) continue;
            turned.At(x, y) = p;
            minX = std::min(minX, x), maxX = std::max(maxX, x), maxY = std::max(maxY, y);
        }
    }
    // Without an opaque pixel the bounds are meaningless, so the empty frame goes back as it is.
    if (maxX < 0) return turned;
    Image out(w, h);
    // Centres the occupied columns on w / 2 - slide: for w = 72, slide 10 and columns 8 to 40 the
    // shift is 36 - 10 - 24 = 2.
    const int dx = static_cast<int>(std::lround(w * 0.5f - slide - (minX + maxX) * 0.5f));
    out.Blit(turned, dx, h - 1 - maxY);
    MendOutline(out);
    return out;
}

void MendOutline(Image& img) {
    // Decisions rest on this copy, the picture as it was passed in. Only the four direct
    // neighbours count, and outline pixels are not body, so an existing outline does not grow
    // thicker.
    const Image src = img;
    auto body = [&](int x, int y) {
        const Rgba p = src.Get(x, y);
        return p.Opaque() && !(p == OUTLINE);
    };
    for (int y = 0; y < src.Height(); ++y)
        for (int x = 0; x < src.Width(); ++x)
            if (!src.At(x, y).Opaque() && (body(x - 1, y) || body(x + 1, y) || body(x, y - 1) || body(x, y + 1)))
                img.At(x, y) = OUTLINE;
}

void MailTexture(Image& img, const Ramp& mail) {
    // Works on even rows with the start shifted by one each time: row 0 takes x = 0, 2, 4, row 2
    // takes 1, 3, 5.
    for (int y = 0; y < img.Height(); y += 2)
        for (int x = (y / 2) & 1; x < img.Width(); x += 2)
            if (img.At(x, y) == mail.mid) img.At(x, y) = mail.dark;
}

void RecolorRamp(Image& img, const Ramp& from, const Ramp& to) {
    // A fourth shade, a quarter darker than the dark one, goes first. The passes run one after
    // another, so a shade just written must not equal a source shade still to come, or it is
    // changed twice.
    engine::Recolor(img, engine::Darken(from.dark, 0.25f), engine::Darken(to.dark, 0.25f));
    engine::Recolor(img, from.dark, to.dark);
    engine::Recolor(img, from.mid, to.mid);
    engine::Recolor(img, from.light, to.light);
}

Pose WalkLegs(Pose p, int i, int n) {
    // n must not be 0. Frame n would equal frame 0, so frames 0 to n - 1 loop. The cosine tells
    // which way the thighs swing: positive means the front one is moving forward.
    const float ph = 2 * PI * i / n, s = std::sin(ph), c = std::cos(ph);
    p.frontLeg.upper = 30 * s;
    p.backLeg.upper = -30 * s;
    // The leg swinging forward lifts its foot: the shin trails behind the thigh.
    p.frontLeg.lower = p.frontLeg.upper - 50 * std::max(0.0f, c);
    p.backLeg.lower = p.backLeg.upper - 50 * std::max(0.0f, -c);
    // The body sinks a pixel when the legs are wide apart. For n = 8, frame 0 has upright thighs
    // and bob 0, while frame 2 has thighs at 30 and -30 and bob 1.
    p.bob = std::abs(s) > 0.6f ? 1.0f : 0.0f;
    // Bob and lean are overwritten, not added to; WalkStep puts the standing pose's own values
    // back in afterwards.
    p.lean = 1;
    p.capeSway = 3 + 1.5f * c;
    return p;
}

Pose Kneel(Pose p) {
    // The drop matches the bent legs: the hip falls to 49.5, and the front foot lands at 49.5 +
    // 1.2 + 6.5, about 57.2, close to its standing 57. The back knee comes to about 56.1 with its
    // shin level behind.
    p.bob = 6;
    p.frontLeg = {80, 0};
    p.backLeg = {-20, -90};
    return p;
}

}  // namespace game::art::people
