// The ten bosses, drawn on the figure rig at two to two and a half times a soldier's size, each with
// its own silhouette before its colours: the warlord with a great sword and a red plume, the bandit
// chief with two sabres and a scarf, the one-eyed giant with a spiked club, the death knight in black
// plate with a great axe and burning eyes, the stone golem with boulder shoulders and glowing cracks,
// the minotaur with horns and a double axe, the walking tree with a leafy crown and branch arms, the
// hunter with a bow as tall as himself, the warlock with a staff and a violet orb, the necromancer
// with a skull face and a green-glowing skull staff.
//
// Each has a walk (6 frames), a normal attack ("attack1", key frame = the blow or the release), a
// heavy attack ("attack2", a bigger wind-up), a hurt flinch and a death. The bosses' effects follow:
// arrows, ice rocks, the golem's ice, the fire and snow flashes, the warlock's magic, the heal ring,
// the summoning.
#include <algorithm>
#include <cmath>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "game/art/ArtLibrary.hpp"
#include "game/art/BuildingKit.hpp"
#include "game/art/PeopleParts.hpp"
#include "game/art/ScaledRig.hpp"

namespace game::art {
namespace {

using engine::Image;
using engine::Ramp;
using engine::Rgba;
using engine::Vec2;
using people::Along;
using people::Joints;

constexpr float PI = 3.14159265f;

// What the hands carry in one step; the gear and light functions read it, DrawFigure never sees
// it. Several steps fill it by position, as in {80, 0, 0.3f, false}, so the field order is part of
// the contract: a field moved or inserted would silently change those poses.
struct Held {
    // Runs on another scale than the arms' angles: the warlock's raised staff is near 0 and the
    // levelled one at 80, while his arm goes from about 170 raised to 90 level.
    float angle = 20;
    float draw = 0;   // the bow's draw, 0..1
    float glow = 0;   // the magic's strength, 0..1
    // True takes the weapon out of the hand. Most gear functions then lay a weapon or an arrow at
    // the feet on the back layer; the golem and the tree only leave out the stone or twigs on the
    // fist.
    bool dropped = false;
};

// One frame before it is drawn. It is a plain value, and the builders rely on that: a step starts
// as a copy of the stand or of an earlier step and then changes only what differs.
struct Step {
    Pose pose;
    Held held;
};

using GearFn = std::function<void(Image& back, Image& front, const Joints& j, const Held& h, float s)>;
using LightFn = std::function<void(Image& img, const Joints& j, const Held& h, float s)>;

// The recipe for one boss, filled by its builder and only read afterwards. The figure's pivot is
// at the bottom middle of the w by h picture, so half of w must hold the longest swing to either
// side: the warrior has 80 pixels each way for a sword that reaches 58 from the hand.
struct Boss {
    FigureLook look;
    float scale = 2.2f;
    int w = 150, h = 128;
    Step stand;
    // Must be set: Draw calls it without a test, and an empty std::function throws. The functions
    // capture nothing and get joints, held state and scale as arguments, so a Boss can be returned
    // by value and drawn on another thread.
    GearFn gear;
    // May stay empty, since Draw tests it. It paints on the finished picture, after the outlines,
    // so glows and thin lines get none.
    LightFn light;
    std::vector<Step> attack1, attack2;
    // Indexes into attack1 and attack2, counted from 0. The default 3 is the slam in Slam's five
    // steps; a builder whose blow falls elsewhere must set its own.
    int key1 = 2, key2 = 3;
    float walkFps = 8, attackFps = 8;
    Rgba eye = Hex(0xffd24a);
    bool bigEye = false;
    float pivotLift = 0;  // pixels the pivot sits above the soles: the bosses that walk raised stand below it
};

const Ramp PLATE{Hex(0x2a2238), Hex(0x4a3f62), Hex(0x7a6c98)};  // dark, but lit enough to read in a storm
const Ramp BONE{Hex(0x9c9480), Hex(0xd0c8b0), Hex(0xf0ead8)};
const Ramp ICE{Hex(0x5f8fc0), Hex(0x9fd0f0), Hex(0xe8f8ff)};
const Ramp FROST_SKIN{Hex(0x4e5f7a), Hex(0x7c93b0), Hex(0xaec4dc)};
const Ramp BARK{Hex(0x3a2618), Hex(0x5e3e26), Hex(0x86603a)};
const Ramp LEAF{Hex(0x2a4a22), Hex(0x3f7a30), Hex(0x6ab04a)};
const Ramp HIDE{Hex(0x4a2a1a), Hex(0x7a4a2c), Hex(0xa46a40)};
const Ramp ROCK{Hex(0x34303c), Hex(0x5a5262), Hex(0x85798a)};  // warm dark stone: stands out from snow
const Ramp DARK_ROBE{Hex(0x161a1a), Hex(0x2a3430), Hex(0x44524a)};
// Colours come in pairs, a bright core and a deeper halo, handed together to Glow, Burst, Ring and
// Column. The fire flash takes EMBER as the halo round a paler core.
const Rgba FEL = Hex(0x7dff6a), FEL_HALO = Hex(0x2f9a3a);
const Rgba VIOLET = Hex(0xd9a0ff), VIOLET_HALO = Hex(0x7a3ac8);
const Rgba EMBER = Hex(0xff5a2a), EMBER_HALO = Hex(0xa01818);
const Rgba RUNE_ICE = Hex(0xbff4ff), RUNE_ICE_HALO = Hex(0x3a9ad8);

// Builds the picture from three layers: gear behind, the enlarged body with its eyes, gear in
// front. Each layer is outlined before it is laid down, so a weapon keeps its dark edge where it
// crosses the body.
Image Draw(const Boss& b, const Step& s) {
    // Brings the figure's pivot to the bottom middle, (80, 128) in a 160 by 128 picture. The
    // joints and ScaledAbout work from the same scale and picture size, so gear hung on a joint
    // meets the enlarged limb.
    const Vec2 offset{b.w * 0.5f - FIGURE_PIVOT_X, b.h - FIGURE_PIVOT_Y};
    const Joints j = people::JointsOf(s.pose, offset, b.scale);
    Image back(b.w, b.h), front(b.w, b.h);
    b.gear(back, front, j, s.held, b.scale);
    engine::Outline(back, OUTLINE);
    Image body = DrawFigure(b.look, s.pose);
    // Has to come before the eyes: the giant's eye is painted in CLOTH.light, which would
    // otherwise turn into the sleeve's colour.
    people::RecolorRamp(body, CLOTH, b.look.sleeve);
    Image fig = rig::ScaledAbout(body, b.scale, b.w, b.h);
    engine::Outline(fig, OUTLINE);
    // The eyes are painted after scaling, so they stay fine instead of being enlarged with the
    // body. The lights of the death knight, the golem and the necromancer repeat this offset from
    // the head and must follow if it changes.
    const Vec2 eye = j.head + Vec2{1.5f * b.scale, 0};
    if (b.bigEye) {
        engine::FillEllipse(fig, eye.x - 1, eye.y - 1, 2.6f, 2.2f, CLOTH.light);
        engine::FillEllipse(fig, eye.x - 0.5f, eye.y - 0.7f, 1.2f, 1.3f, Hex(0xc02020));
    } else {
        fig.Set(static_cast<int>(eye.x), static_cast<int>(eye.y), b.eye);
        fig.Set(static_cast<int>(eye.x) + 1, static_cast<int>(eye.y), b.eye);
    }
    back.Over(fig, 0, 0);
    engine::Outline(front, OUTLINE);
    back.Over(front, 0, 0);
    if (b.light) b.light(back, j, s.held, b.scale);
    return back;
}

FigureLook Look(Ramp skin, Ramp hair, Ramp tunic, Ramp sleeve, Ramp trousers, Headgear head, Ramp headgear,
                bool cape, Ramp capeRamp) {
    // The belt is the same leather for each boss and the boots are derived from the trousers, so
    // the warrior's red trousers, already passed through Farther, give boots passed through it
    // twice. The cape's ramp is stored even when there is no cape; such callers pass any ramp.
    FigureLook l;
    l.skin = skin, l.hair = hair, l.tunic = tunic, l.sleeve = sleeve, l.trousers = trousers;
    l.boots = Farther(trousers), l.belt = LEATHER, l.cape = capeRamp, l.headgear = headgear;
    l.head = head;
    l.hasCape = cape;
    return l;
}

// The stance each builder copies first and then overrides field by field. A limb is a pair of
// angles, the upper part and then the lower.
Step Base() {
    Step s;
    s.pose.frontLeg = {8, 2};
    s.pose.backLeg = {-8, -3};
    s.pose.frontArm = {30, 70};
    s.pose.backArm = {-10, 10};
    return s;
}

// --- Weapons (sizes are of the enlarged figure, in pixels) --------------------------------------

void Shaded(Image& layer, const Ramp& r, const std::function<void(Image&, Rgba)>& fn) { engine::PaintShaded(layer, r, fn); }

// len runs from the guard, 4 pixels ahead of the hand, so the warrior's blade of 24 * 2.25 = 54
// ends 58 from the hand. The capsule stops 4 short of the tip and a triangle on the same half
// width makes the point. Guard and grip come later and cover the blade's root.
void GreatSword(Image& layer, Vec2 hand, float angle, float len) {
    // side is d turned by a quarter, so widths can be given across the weapon whatever its angle.
    // The other weapons do the same.
    const Vec2 d = Along(angle), side{-d.y, d.x};
    const Vec2 guard = hand + d * 4.0f, tip = guard + d * len;
    Shaded(layer, STEEL, [&](Image& l, Rgba c) {
        engine::FillCapsule(l, guard, tip - d * 4.0f, 3.6f, c);
        engine::FillPolygon(l, {tip - d * 4.0f + side * 3.6f, tip, tip - d * 4.0f - side * 3.6f}, c);
    });
    Shaded(layer, GOLD, [&](Image& l, Rgba c) { engine::FillCapsule(l, guard - side * 6.0f, guard + side * 6.0f, 2.2f, c); });
    Shaded(layer, LEATHER, [&](Image& l, Rgba c) { engine::FillCapsule(l, hand - d * 4.0f, hand + d * 3.0f, 2.2f, c); });
}

// Bends the blade by moving its points sideways along a sine that ends at 0.9 of a half turn: 0 at
// the guard, about 3.5 pixels near the middle, 1.1 at the tip. The six capsules joining the points
// thin from 1.8 to 0.8, so the blade tapers as well.
void Sabre(Image& layer, Vec2 hand, float angle, float len) {
    const Vec2 d = Along(angle), side{-d.y, d.x};
    const Vec2 guard = hand + d * 2.0f;
    std::vector<Vec2> edge;
    for (int i = 0; i <= 6; ++i) {
        const float t = float(i) / 6;
        edge.push_back(guard + d * (len * t) + side * (std::sin(t * PI * 0.9f) * 3.5f));
    }
    Shaded(layer, STEEL, [&](Image& l, Rgba c) {
        for (size_t i = 1; i < edge.size(); ++i) engine::FillCapsule(l, edge[i - 1], edge[i], 2.0f - 0.2f * float(i), c);
    });
    Shaded(layer, GOLD, [&](Image& l, Rgba c) { engine::FillCapsule(l, guard - side * 3.0f, guard + side * 2.0f, 1.4f, c); });
}

// The handle ends at 0.5 of the length and the thick head begins at 0.45; the overlap keeps the
// two joined.
void SpikedClub(Image& layer, Vec2 hand, float angle, float len, float fat, const Ramp& wood) {
    const Vec2 d = Along(angle), side{-d.y, d.x};
    Shaded(layer, wood, [&](Image& l, Rgba c) {
        engine::FillCapsule(l, hand - d * 4.0f, hand + d * (len * 0.5f), 3.0f, c);
        engine::FillCapsule(l, hand + d * (len * 0.45f), hand + d * len, fat, c);
    });
    Shaded(layer, kit::IRON, [&](Image& l, Rgba c) {
        // The spikes sit at 0.55, 0.68, 0.81 and 0.94 of the length on alternating sides. Their
        // bases lie at the head's edge, fat from the axis, and the tips stand 4 pixels further out
        // whatever the boss's scale.
        for (int k = 0; k < 4; ++k) {
            const Vec2 at = hand + d * (len * (0.55f + 0.13f * float(k)));
            const float sgn = k % 2 ? 1.0f : -1.0f;
            engine::FillPolygon(l, {at - d * 1.5f + side * (fat * sgn), at + d * 1.5f + side * (fat * sgn),
                                    at + side * ((fat + 4) * sgn)}, c);
        }
    });
}

// The haft's length comes scaled from the caller, but the blades have a fixed size in pixels. They
// are centred 4 short of the haft's end, 46 from the minotaur's hand on a haft of 50, and widen
// from 6 pixels near the wood to 18 at the cutting edge.
void DoubleAxe(Image& layer, Vec2 hand, float angle, float haft, const Ramp& blade) {
    const Vec2 d = Along(angle), side{-d.y, d.x};
    Shaded(layer, WOOD, [&](Image& l, Rgba c) { engine::FillCapsule(l, hand - d * 8.0f, hand + d * haft, 2.4f, c); });
    const Vec2 head = hand + d * (haft - 4);
    Shaded(layer, blade, [&](Image& l, Rgba c) {
        for (float sgn : {1.0f, -1.0f})
            engine::FillPolygon(l, {head - d * 3.0f + side * (2 * sgn), head + d * 3.0f + side * (2 * sgn),
                                    head + d * 9.0f + side * (13 * sgn), head - d * 9.0f + side * (13 * sgn)}, c);
    });
}

// Each horn is a thick piece going outwards and a thin one turning up from its end, mirrored by
// sgn. At the minotaur's scale of 2.5 the tips end 18.75 pixels beside the head joint and 20 above
// it.
void Horns(Image& layer, const Joints& j, float s) {
    Shaded(layer, BONE, [&](Image& l, Rgba c) {
        for (float sgn : {1.0f, -1.0f}) {
            const Vec2 root = j.head + Vec2{sgn * 1.5f * s, -2.0f * s};
            engine::FillCapsule(l, root, root + Vec2{sgn * 5.0f * s, -2.5f * s}, 1.3f * s, c);
            engine::FillCapsule(l, root + Vec2{sgn * 5.0f * s, -2.5f * s}, root + Vec2{sgn * 6.0f * s, -6.0f * s}, 0.7f * s, c);
        }
    });
}

// --- The bosses --------------------------------------------------------------------------------

// The heavy blow: a long wind-up with both arms high and the body coiled back, a slam to the
// ground (key frame 3) and a slow recovery.
std::vector<Step> Slam(const Step& stand) {
    // Arms and lean are set outright, but bob is counted from the stand's own, so a boss that
    // stands low stays low: the giant's bob of 1 becomes 0, 4 and 2 in the last three steps. Ready
    // and rise keep the stand's back arm.
    Step ready = stand, coil = stand, high = stand, slam = stand, rise = stand;
    ready.pose.frontArm = {80, 120};
    ready.held.angle = 10;
    coil.pose.frontArm = {170, 185};
    coil.pose.backArm = {150, 170};
    coil.pose.lean = -4;
    coil.pose.frontLeg = {22, 10};
    coil.held.angle = -70;
    // Copied only once coil is complete, so high inherits its arms, legs and lean and differs just
    // in bob, mouth and 15 degrees more of wind-up.
    high = coil;
    high.pose.bob = stand.pose.bob - 1;
    high.pose.mouthOpen = true;
    high.held.angle = -85;
    slam.pose.frontArm = {110, 100};
    slam.pose.backArm = {90, 90};
    slam.pose.lean = 5;
    slam.pose.bob = stand.pose.bob + 3;
    slam.pose.frontLeg = {32, 20};
    slam.pose.mouthOpen = true;
    slam.held.angle = 150;
    rise.pose.frontArm = {70, 60};
    rise.pose.lean = 3;
    rise.pose.bob = stand.pose.bob + 1;
    rise.held.angle = 140;
    // The slam has to stay at index 3: the bosses using this list leave key2 at its default.
    return {ready, coil, high, slam, rise};
}

Boss Warrior() {
    Boss b;
    // Green blended with stone, with a larger share of stone in the dark tone (0.4) than in the
    // light one (0.3).
    const Ramp skin{engine::Mix(ENEMY_GREEN.dark, STONE.dark, 0.4f), engine::Mix(ENEMY_GREEN.mid, STONE.mid, 0.35f),
                    engine::Mix(ENEMY_GREEN.light, STONE.light, 0.3f)};
    b.look = Look(skin, HAIR, people::MAIL, people::MAIL, Farther(ENEMY_RED), Headgear::Helmet, kit::IRON, true, ENEMY_RED);
    b.scale = 2.25f;
    b.w = 160, b.h = 128;
    b.stand = Base();
    b.stand.pose.lean = 2;
    b.stand.pose.frontArm = {40, 90};
    b.stand.held.angle = 60;
    b.gear = [](Image& back, Image& front, const Joints& j, const Held& h, float s) {
        // A red plume on the helmet, pauldrons, the great sword.
        Shaded(back, ENEMY_RED, [&](Image& l, Rgba c) {
            // On the back layer, so the helmet covers the plume's root and the rest trails behind
            // the head.
            engine::FillCapsule(l, j.head + Vec2{0, -4 * s}, j.head + Vec2{-7 * s, -2 * s}, 1.6f * s, c);
        });
        Shaded(front, kit::IRON, [&](Image& l, Rgba c) { engine::FillEllipse(l, j.frontShoulder.x, j.frontShoulder.y, 4.5f * s, 3.0f * s, c); });
        // In the hand the sword follows the step's angle. Once dropped it is placed from the hip
        // and the front foot instead, at a fixed angle of 95, which is nearly level.
        if (!h.dropped) GreatSword(front, j.frontHand, h.angle, 24 * s);
        else GreatSword(back, {j.hip.x + 4, j.frontFoot.y - 3}, 95, 24 * s);
    };
    b.attack1 = rig::OverheadBlow(b.stand);
    b.attack2 = Slam(b.stand);
    return b;
}

Boss Bandit() {
    Boss b;
    b.look = Look(people::TAN, HAIR, Farther(LEATHER), ENEMY_PURPLE, Farther(ENEMY_PURPLE), Headgear::Hood, ENEMY_PURPLE,
                  true, ENEMY_RED);
    b.scale = 2.05f;
    b.w = 150, b.h = 118;
    b.stand = Base();
    b.stand.pose.lean = 4;
    b.stand.pose.capeSway = 6;
    b.stand.pose.frontLeg = {16, -6};
    b.stand.pose.backLeg = {-12, -18};
    b.stand.pose.frontArm = {45, 95};
    b.stand.pose.backArm = {-25, 40};
    b.stand.held.angle = 95;
    b.gear = [](Image& back, Image& front, const Joints& j, const Held& h, float s) {
        // A mask over the mouth, a sash, two sabres.
        Shaded(front, ENEMY_RED, [&](Image& l, Rgba c) {
            engine::FillRect(l, int(j.head.x - 1 * s), int(j.head.y + 0.5f * s), int(5 * s), int(2 * s), c);
            engine::FillCapsule(l, j.hip + Vec2{-4 * s, -1 * s}, j.hip + Vec2{4 * s, -2 * s}, 1.2f * s, c);
        });
        // A single sabre on the ground stands for the pair, and the return keeps both hands empty.
        if (h.dropped) {
            Sabre(back, {j.hip.x - 6, j.frontFoot.y - 3}, 92, 14 * s);
            return;
        }
        // Both sabres share one held angle. The rear one is 40 behind it and slightly shorter, so
        // the stand's 95 puts it at 55.
        Sabre(back, j.backHand, h.angle - 40, 13 * s);
        Sabre(front, j.frontHand, h.angle, 14 * s);
    };
    Step ready = b.stand, wind = b.stand, cut = b.stand, back = b.stand;
    ready.pose.frontArm = {70, 110};
    ready.held.angle = 110;
    wind.pose.frontArm = {150, 160};
    wind.pose.backArm = {80, 100};
    wind.held.angle = 0;
    cut.pose.frontArm = {90, 92};
    cut.pose.backArm = {-30, 10};
    cut.pose.lean = 7;
    cut.pose.frontLeg = {30, 10};
    cut.pose.mouthOpen = true;
    cut.held.angle = 120;
    back.pose.frontArm = {40, 60};
    back.held.angle = 150;
    b.attack1 = {ready, wind, cut, back};
    // The heavy: a spinning double cut.
    Step spin = b.stand, spin2 = b.stand, lunge = b.stand;
    // The arms alone suggest the spin: the front one is flung back to -60 while the rear one
    // reaches forward, then both go high to 160, then both strike level at 95 in the lunge.
    spin.pose.frontArm = {-60, -40};
    spin.pose.backArm = {100, 110};
    spin.held.angle = -90;
    spin2.pose.frontArm = {160, 170};
    spin2.pose.backArm = {160, 170};
    spin2.held.angle = -20;
    lunge.pose.frontArm = {95, 95};
    lunge.pose.backArm = {95, 95};
    lunge.pose.lean = 9;
    lunge.pose.frontLeg = {36, 16};
    lunge.pose.mouthOpen = true;
    lunge.held.angle = 100;
    // Ready and back are shared with the light attack. The lunge must stay at index 3 and the cut
    // of attack1 at index 2, since both key frames keep their defaults here.
    b.attack2 = {ready, spin, spin2, lunge, back};
    b.walkFps = 10;
    return b;
}

Boss Cyclop() {
    Boss b;
    b.look = Look(FROST_SKIN, HAIR, people::FUR, FROST_SKIN, FROST_SKIN, Headgear::Hair, people::FUR, false, people::FUR);
    b.scale = 2.65f;
    b.w = 180, b.h = 150;
    // Makes Draw paint one round eye with a red pupil; b.eye is then not read.
    b.bigEye = true;
    b.stand = Base();
    b.stand.pose.lean = 3;
    b.stand.pose.bob = 1;
    b.stand.held.angle = 30;
    b.gear = [](Image& back, Image& front, const Joints& j, const Held& h, float s) {
        // A pot belly, a fur loincloth, a horn on the brow, a spiked club.
        Shaded(front, FROST_SKIN, [&](Image& l, Rgba c) { engine::FillEllipse(l, j.hip.x + 2.5f * s, j.hip.y - 6 * s, 6.5f * s, 6 * s, c); });
        Shaded(front, people::FUR, [&](Image& l, Rgba c) {
            engine::FillPolygon(l, {j.hip + Vec2{-5 * s, -1 * s}, j.hip + Vec2{6 * s, -1 * s}, j.hip + Vec2{4 * s, 5 * s},
                                    j.hip + Vec2{-4 * s, 5 * s}}, c);
        });
        Shaded(front, BONE, [&](Image& l, Rgba c) {
            engine::FillPolygon(l, {j.head + Vec2{0, -3.5f * s}, j.head + Vec2{2 * s, -3.5f * s}, j.head + Vec2{1 * s, -7 * s}}, c);
        });
        if (!h.dropped) SpikedClub(front, j.frontHand, h.angle, 22 * s, 4.5f * s, WOOD);
        else SpikedClub(back, {j.hip.x - 6, j.frontFoot.y - 5}, 95, 22 * s, 4.5f * s, WOOD);
    };
    b.attack1 = rig::OverheadBlow(b.stand);
    b.attack2 = Slam(b.stand);
    b.walkFps = 6;
    return b;
}

Boss DeathKnight() {
    Boss b;
    b.look = Look(PLATE, PLATE, PLATE, PLATE, PLATE, Headgear::Helmet, PLATE, true, ENEMY_PURPLE);
    b.scale = 2.35f;
    b.w = 170, b.h = 132;
    b.eye = EMBER;
    b.stand = Base();
    b.stand.pose.lean = 1;
    b.stand.pose.frontArm = {50, 100};
    b.stand.pose.backArm = {40, 90};
    b.stand.held.angle = 50;
    b.gear = [](Image& back, Image& front, const Joints& j, const Held& h, float s) {
        // Spiked pauldrons, a tattered cape edge, the great axe.
        Shaded(front, PLATE, [&](Image& l, Rgba c) {
            engine::FillEllipse(l, j.frontShoulder.x, j.frontShoulder.y, 5 * s, 3.5f * s, c);
            // The spike's base lies inside the pauldron's ellipse, which joins the two without a
            // gap. Its tip is 8 * s above the shoulder, nearly 19 pixels at this scale.
            engine::FillPolygon(l, {j.frontShoulder + Vec2{-2 * s, -2 * s}, j.frontShoulder + Vec2{0, -8 * s},
                                    j.frontShoulder + Vec2{2 * s, -2 * s}}, c);
        });
        if (!h.dropped) people::GreatAxe(front, j.frontHand, h.angle, 22 * s);
        else people::GreatAxe(back, {j.hip.x - 4, j.frontFoot.y - 4}, 95, 22 * s);
    };
    b.light = [](Image& img, const Joints& j, const Held&, float s) {
        // Takes no account of the held glow, so the eyes burn equally in each frame, the death
        // included.
        people::Glow(img, j.head + Vec2{1.5f * s, 0}, 2.5f, EMBER, EMBER_HALO);
    };
    b.attack1 = rig::OverheadBlow(b.stand);
    b.attack2 = Slam(b.stand);
    b.walkFps = 7;
    return b;
}

Boss Golem() {
    Boss b;
    b.look = Look(ROCK, ROCK, ROCK, ROCK, ROCK, Headgear::Hair, ROCK, false, ROCK);
    b.scale = 2.75f;
    b.w = 190, b.h = 150;
    b.eye = RUNE_ICE;
    b.stand = Base();
    b.stand.pose.lean = 3;
    b.stand.pose.bob = 1;
    b.stand.pose.frontArm = {20, 40};
    b.stand.pose.backArm = {-5, 15};
    b.stand.held.angle = 0;
    b.gear = [](Image& back, Image& front, const Joints& j, const Held& h, float s) {
        // Boulders for shoulders and fists, ice grown on the back.
        Shaded(back, ICE, [&](Image& l, Rgba c) {
            // Three ice spikes stand 2 * s apart, each shorter than the one before: 7, 6 and 5
            // times s, or about 19, 17 and 14 pixels. The boulder painted after them covers their
            // roots.
            for (int k = 0; k < 3; ++k) {
                const Vec2 root = j.backShoulder + Vec2{-3 * s + 2 * s * float(k), -1 * s};
                engine::FillPolygon(l, {root + Vec2{-1.5f * s, 0}, root + Vec2{1.5f * s, 0}, root + Vec2{-1 * s, -7 * s + s * float(k)}}, c);
            }
        });
        Shaded(back, ROCK, [&](Image& l, Rgba c) { engine::FillEllipse(l, j.backShoulder.x, j.backShoulder.y, 5 * s, 4.5f * s, c); });
        Shaded(front, ROCK, [&](Image& l, Rgba c) {
            engine::FillEllipse(l, j.frontShoulder.x, j.frontShoulder.y, 5.5f * s, 5 * s, c);
            engine::FillEllipse(l, j.hip.x + 1 * s, j.hip.y - 5 * s, 6.5f * s, 6.5f * s, c);
            // The golem holds no weapon, so dropped takes away just the stone round its front
            // fist.
            if (!h.dropped) engine::FillEllipse(l, j.frontHand.x, j.frontHand.y, 4 * s, 3.6f * s, c);
        });
    };
    b.light = [](Image& img, const Joints& j, const Held& h, float s) {
        // Glowing cracks across the chest, brighter as it strikes.
        const Vec2 c = j.hip + Vec2{1 * s, -6 * s};
        // Each crack falls by 2 * s from left to right and the cracks are 2 * s apart, so one ends
        // level with the start of the next. They belong to the light because the chest boulder on
        // the front layer would cover them otherwise.
        for (int k = -1; k <= 1; ++k)
            engine::DrawLine(img, int(c.x - 3 * s), int(c.y + float(k) * 2 * s), int(c.x + 3 * s), int(c.y + float(k) * 2 * s + 2 * s),
                             h.glow > 0 ? RUNE_ICE : RUNE_ICE_HALO);
        people::Glow(img, j.head + Vec2{1.5f * s, 0}, 2.0f + 2 * h.glow, RUNE_ICE, RUNE_ICE_HALO);
    };
    b.attack1 = rig::OverheadBlow(b.stand);
    b.attack2 = Slam(b.stand);
    // Must run after both lists are built. The glow is derived from the open mouth, so in Slam it
    // lights steps 2 and 3, the top of the swing and the blow, and a step added to either list
    // gets its glow the same way.
    for (auto* list : {&b.attack1, &b.attack2})
        for (Step& st : *list) st.held.glow = st.pose.mouthOpen ? 1.0f : 0.0f;
    b.walkFps = 5;
    return b;
}

Boss Minotaur() {
    Boss b;
    b.look = Look(HIDE, HAIR, LEATHER, HIDE, Farther(HIDE), Headgear::Hair, HIDE, false, HIDE);
    b.scale = 2.5f;
    b.w = 180, b.h = 142;
    b.eye = EMBER;
    b.stand = Base();
    b.stand.pose.lean = 5;
    b.stand.pose.bob = 1;
    b.stand.pose.frontArm = {40, 80};
    b.stand.held.angle = 40;
    b.gear = [](Image& back, Image& front, const Joints& j, const Held& h, float s) {
        // A bull's snout and horns, a ring in the nose, the double axe.
        Shaded(front, HIDE, [&](Image& l, Rgba c) { engine::FillEllipse(l, j.head.x + 3 * s, j.head.y + 1.5f * s, 3 * s, 2.2f * s, c); });
        // A single pixel just inside the snout's lower edge; set before the snout, it would be
        // painted over.
        front.Set(int(j.head.x + 5 * s), int(j.head.y + 3 * s), GOLD.light);
        Horns(front, j, s);
        if (!h.dropped) DoubleAxe(front, j.frontHand, h.angle, 20 * s, STEEL);
        else DoubleAxe(back, {j.hip.x - 6, j.frontFoot.y - 6}, 95, 20 * s, STEEL);
    };
    b.attack1 = rig::OverheadBlow(b.stand);
    b.attack2 = Slam(b.stand);
    b.walkFps = 9;
    return b;
}

Boss Tree() {
    Boss b;
    b.look = Look(BARK, LEAF, BARK, BARK, BARK, Headgear::Hair, LEAF, false, LEAF);
    b.scale = 2.8f;
    b.w = 200, b.h = 160;
    b.eye = FEL;
    b.stand = Base();
    b.stand.pose.lean = 1;
    b.stand.pose.frontArm = {50, 70};
    b.stand.pose.backArm = {30, 50};
    b.gear = [](Image& back, Image& front, const Joints& j, const Held& h, float s) {
        // A crown of leaves, branches from the shoulders and the fists, roots at the feet.
        Shaded(back, LEAF, [&](Image& l, Rgba c) {
            // The crown is on the back layer, so the face and shoulders stand out in front of the
            // leaves.
            engine::FillEllipse(l, j.head.x - 2 * s, j.head.y - 6 * s, 10 * s, 6.5f * s, c);
            engine::FillEllipse(l, j.head.x + 4 * s, j.head.y - 9 * s, 6 * s, 4.5f * s, c);
            engine::FillEllipse(l, j.head.x - 8 * s, j.head.y - 2 * s, 5 * s, 4 * s, c);
        });
        Shaded(front, BARK, [&](Image& l, Rgba c) {
            engine::FillCapsule(l, j.frontShoulder, j.frontShoulder + Vec2{-4 * s, -9 * s}, 1.2f * s, c);
            if (!h.dropped) {
                // The twigs follow the held angle although nothing is held: at its default of 20
                // they point at 80 and 130, and a blow that changes the angle swings them along.
                engine::FillCapsule(l, j.frontHand, j.frontHand + Along(h.angle + 60) * (7 * s), 1.0f * s, c);
                engine::FillCapsule(l, j.frontHand, j.frontHand + Along(h.angle + 110) * (6 * s), 0.9f * s, c);
            }
            engine::FillCapsule(l, j.frontFoot, j.frontFoot + Vec2{5 * s, 0}, 1.0f * s, c);
            engine::FillCapsule(l, j.backFoot, j.backFoot + Vec2{-5 * s, 0}, 1.0f * s, c);
        });
        Shaded(front, LEAF, [&](Image& l, Rgba c) {
            if (!h.dropped) engine::FillEllipse(l, j.frontHand.x + 2 * s, j.frontHand.y - 4 * s, 3 * s, 2.2f * s, c);
        });
    };
    b.light = [](Image& img, const Joints& j, const Held& h, float s) {
        // Nothing is drawn at glow 0, so the tree is unlit outside the heal. There the size goes
        // 5.2, 6.8, 8 and, as the arms sink, 5.6.
        if (h.glow > 0) people::Glow(img, j.head + Vec2{0, -6 * s}, 4 + 4 * h.glow, FEL, FEL_HALO);
    };
    b.attack1 = rig::OverheadBlow(b.stand);
    // The heal: arms raised, the crown glowing (key frame 3: the heal goes out).
    Step raise = b.stand, up = b.stand, glow = b.stand, peak = b.stand, down = b.stand;
    raise.pose.frontArm = {100, 120};
    raise.pose.backArm = {100, 120};
    up.pose.frontArm = {160, 170};
    up.pose.backArm = {160, 170};
    up.held.glow = 0.3f;
    // Glow and peak are both copied from up, so the arms hold still while the light grows.
    glow = up;
    glow.held.glow = 0.7f;
    peak = up;
    peak.pose.mouthOpen = true;
    peak.held.glow = 1;
    down.pose.frontArm = {90, 100};
    down.pose.backArm = {80, 90};
    down.held.glow = 0.4f;
    b.attack2 = {raise, up, glow, peak, down};
    b.walkFps = 5;
    return b;
}

Boss Hunter() {
    Boss b;
    b.look = Look(people::TAN, HAIR, LEAF, LEAF, Farther(LEATHER), Headgear::Hood, Farther(LEAF), true, Farther(LEAF));
    b.scale = 2.1f;
    b.w = 150, b.h = 122;
    b.stand = Base();
    b.stand.pose.frontArm = {20, 40};
    b.stand.held.angle = 0;
    b.gear = [](Image& back, Image& front, const Joints& j, const Held& h, float s) {
        // Quiver and fletchings are painted ahead of the test for dropped, so they stay on his
        // back when the bow is gone.
        Shaded(back, LEATHER, [&](Image& l, Rgba c) {
            engine::FillCapsule(l, j.backShoulder + Vec2{-4 * s, -2 * s}, j.hip + Vec2{-5 * s, -3 * s}, 3.0f * s, c);
        });
        for (int k = 0; k < 3; ++k)
            back.Set(int(j.backShoulder.x - 5 * s + float(k) * 2), int(j.backShoulder.y - 4 * s), ENEMY_RED.light);
        if (h.dropped) {
            people::ArrowShaft(back, {j.hip.x - 6, j.frontFoot.y - 3}, 95, 14 * s);
            return;
        }
        // With no draw the pull point is the bow hand itself and no arrow is shown. Above 0 it is
        // the rear hand, which then carries both string and arrow. The light function works this
        // out again and has to agree, or the string would leave the arrow.
        const Vec2 pull = h.draw > 0 ? j.backHand : j.frontHand;
        people::Bow(front, j.frontHand, 14 * s, h.draw, pull, WOOD);
        // The arms' angles grow as he aims higher while the shaft's shrinks, hence the
        // subtraction: the straight shot gives 90, and the arched one with an aim of 40 gives 50,
        // against arms at 130.
        if (h.draw > 0) people::ArrowShaft(front, pull, 90 - h.angle, 16 * s);
    };
    b.light = [](Image& img, const Joints& j, const Held& h, float s) {
        if (h.dropped) return;
        const Vec2 pull = h.draw > 0 ? j.backHand : j.frontHand;
        // Drawn with the light, after the outlining, so the string stays a thin line.
        people::BowString(img, j.frontHand, 14 * s, h.draw, pull, h.draw > 0);
    };
    // Straight shot: raise, nock, draw, hold, loose (key 4), lower. The arched shot aims high.
    auto shot = [&](float aim) {
        Step raise = b.stand, nock = b.stand, draw = b.stand, hold = b.stand, loose = b.stand, lower = b.stand;
        raise.pose.frontArm = {85 + aim, 90 + aim};
        raise.pose.backArm = {70, 100};
        nock = raise;
        nock.held.draw = 0.2f;
        nock.held.angle = aim;
        draw.pose.frontArm = {90 + aim, 90 + aim};
        draw.pose.backArm = {80 + aim, 170 + aim};
        draw.pose.lean = -1;
        draw.held = {aim, 1, 0, false};
        hold = draw;
        hold.pose.mouthOpen = true;
        // Loose keeps the stand's held values, so the draw falls from 1 to 0: the arrow leaves the
        // bow and the string goes slack in the very frame that is the key frame.
        loose.pose.frontArm = {90 + aim, 90 + aim};
        loose.pose.backArm = {60, 200};
        lower.pose.frontArm = {70, 80};
        lower.pose.backArm = {20, 40};
        return std::vector<Step>{raise, nock, draw, hold, loose, lower};
    };
    b.attack1 = shot(0);
    b.attack2 = shot(40);
    b.key1 = 4, b.key2 = 4;
    // A quarter of a second a frame puts key frame 4 a full second after the start, the time he
    // needs to raise, nock and draw.
    b.attackFps = 4;
    b.pivotLift = 1.1f * PIXELS_PER_UNIT;
    b.walkFps = 9;
    return b;
}

Boss Warlock() {
    Boss b;
    b.look = Look(people::IVORY, HAIR, ENEMY_PURPLE, ENEMY_PURPLE, ENEMY_PURPLE, Headgear::Hood,
                  Farther(ENEMY_PURPLE), true, Farther(ENEMY_PURPLE));
    b.scale = 2.2f;
    b.w = 150, b.h = 128;
    b.eye = VIOLET;
    b.stand = Base();
    b.stand.pose.frontArm = {30, 80};
    b.stand.held.angle = 5;
    b.gear = [](Image& back, Image& front, const Joints& j, const Held& h, float s) {
        // A long robe to the ankles, a staff with a claw holding the orb.
        Shaded(back, ENEMY_PURPLE, [&](Image& l, Rgba c) {
            // The hem is tied to both feet, so the robe widens and narrows with the stride.
            engine::FillPolygon(l, {j.hip + Vec2{-5 * s, -2 * s}, j.hip + Vec2{5 * s, -2 * s}, j.frontFoot + Vec2{3 * s, -1 * s},
                                    j.backFoot + Vec2{-4 * s, -1 * s}}, c);
        });
        if (h.dropped) {
            people::Staff(back, {j.hip.x - 10, j.frontFoot.y - 3}, 0, 18 * s);
            return;
        }
        const Vec2 d = Along(h.angle);
        Shaded(front, Farther(WOOD), [&](Image& l, Rgba c) { engine::FillCapsule(l, j.frontHand - d * (10 * s), j.frontHand + d * (12 * s), 1.0f * s, c); });
        // The claw at 13 * s overlaps the staff's end at 12 * s. The light function places the
        // orb's glow at the same 13 * s; change both together.
        Shaded(front, PLATE, [&](Image& l, Rgba c) { engine::FillEllipse(l, (j.frontHand + d * (13 * s)).x, (j.frontHand + d * (13 * s)).y, 2.2f * s, 2.2f * s, c); });
    };
    b.light = [](Image& img, const Joints& j, const Held& h, float s) {
        if (h.dropped) return;
        const Vec2 orb = j.frontHand + Along(h.angle) * (13 * s);
        // The orb shines even at rest, with size 3. In the strike it goes to 4.5 while aiming, 8
        // at the cast and 6 after it.
        people::Glow(img, orb, 3 + 5 * h.glow, VIOLET, VIOLET_HALO);
    };
    // The strike: the staff levelled at the target; the blast: raised high, then brought down.
    Step ready = b.stand, aim = b.stand, cast = b.stand, hold = b.stand, lower = b.stand, rest = b.stand;
    ready.pose.frontArm = {60, 90};
    ready.held.angle = 40;
    aim.pose.frontArm = {90, 95};
    aim.held = {80, 0, 0.3f, false};
    // Cast and hold start from the finished aim, so the staff stays level while its glow jumps
    // from 0.3 to 1 and sinks to 0.6.
    cast = aim;
    cast.held.glow = 1;
    cast.pose.mouthOpen = true;
    hold = aim;
    hold.held.glow = 0.6f;
    lower.pose.frontArm = {50, 70};
    lower.held.angle = 30;
    b.attack1 = {ready, aim, cast, hold, lower, rest};
    Step up = b.stand, high = b.stand, slam = b.stand;
    up.pose.frontArm = {150, 170};
    up.held = {-10, 0, 0.4f, false};
    high = up;
    high.held.glow = 1;
    high.pose.mouthOpen = true;
    slam.pose.frontArm = {100, 100};
    slam.pose.lean = 3;
    slam.held = {60, 0, 0.8f, false};
    // High is listed twice to hold the raised staff for half a second at 4 frames a second. This
    // moves the slam to index 4, which key2 must match.
    b.attack2 = {ready, up, high, high, slam, lower};
    b.key1 = 2, b.key2 = 4;
    b.attackFps = 4;
    b.pivotLift = 1.1f * PIXELS_PER_UNIT;
    b.walkFps = 7;
    return b;
}

Boss Necromancer() {
    Boss b;
    b.look = Look(BONE, DARK_ROBE, DARK_ROBE, DARK_ROBE, DARK_ROBE, Headgear::Hood, DARK_ROBE, true, Farther(DARK_ROBE));
    b.scale = 2.3f;
    b.w = 160, b.h = 132;
    b.eye = FEL;
    b.stand = Base();
    b.stand.pose.lean = 2;
    b.stand.pose.frontArm = {30, 80};
    b.stand.held.angle = 0;
    b.gear = [](Image& back, Image& front, const Joints& j, const Held& h, float s) {
        Shaded(back, DARK_ROBE, [&](Image& l, Rgba c) {
            engine::FillPolygon(l, {j.hip + Vec2{-5 * s, -2 * s}, j.hip + Vec2{5 * s, -2 * s}, j.frontFoot + Vec2{4 * s, -1 * s},
                                    j.backFoot + Vec2{-5 * s, -1 * s}}, c);
        });
        // Bones on a cord round the neck.
        Shaded(front, BONE, [&](Image& l, Rgba c) {
            // Beads of radius 0.9 * s set 1.8 * s apart just touch, so they read as one string.
            for (int k = 0; k < 3; ++k) engine::FillEllipse(l, j.frontShoulder.x - 2 * s + float(k) * 1.8f * s, j.frontShoulder.y + 2 * s, 0.9f * s, 0.9f * s, c);
        });
        if (h.dropped) {
            people::Staff(back, {j.hip.x - 10, j.frontFoot.y - 3}, 0, 20 * s);
            return;
        }
        const Vec2 d = Along(h.angle);
        Shaded(front, BONE, [&](Image& l, Rgba c) {
            engine::FillCapsule(l, j.frontHand - d * (12 * s), j.frontHand + d * (12 * s), 0.9f * s, c);
            const Vec2 skull = j.frontHand + d * (14 * s);
            engine::FillEllipse(l, skull.x, skull.y, 2.5f * s, 2.3f * s, c);
        });
        // Worked out again because the skull above is local to the painting lambda. The two dark
        // sockets go on after the bone is filled, or it would cover them.
        const Vec2 skull = j.frontHand + d * (14 * s);
        front.Set(int(skull.x), int(skull.y), OUTLINE);
        front.Set(int(skull.x + 2), int(skull.y), OUTLINE);
    };
    b.light = [](Image& img, const Joints& j, const Held& h, float s) {
        // The eyes keep glowing when the staff is dropped; the lights on staff and hand end with
        // it.
        people::Glow(img, j.head + Vec2{1.5f * s, 0}, 1.8f, FEL, FEL_HALO);
        if (h.dropped) return;
        people::Glow(img, j.frontHand + Along(h.angle) * (14 * s), 2 + 6 * h.glow, FEL, FEL_HALO);
        // The free hand joins in only above 0.5: not in raise at 0.3, but in call at 0.7 with size
        // 4.1 and in peak with size 5.
        if (h.glow > 0.5f) people::Glow(img, j.backHand, 2 + 3 * h.glow, FEL, FEL_HALO);
    };
    // Casting: both arms raised, the skull blazing (no blow; the summons are its attack).
    Step raise = b.stand, call = b.stand, peak = b.stand, hold = b.stand;
    raise.pose.frontArm = {100, 120};
    raise.pose.backArm = {70, 100};
    raise.held = {20, 0, 0.3f, false};
    call.pose.frontArm = {150, 170};
    call.pose.backArm = {120, 150};
    call.held = {0, 0, 0.7f, false};
    peak = call;
    peak.pose.mouthOpen = true;
    peak.held.glow = 1;
    hold = call;
    b.attack1 = {raise, call, peak, hold};
    Step kneel = b.stand;
    kneel.pose.frontArm = {100, 90};
    kneel.pose.backArm = {100, 90};
    kneel.pose.bob = 3;
    kneel.pose.lean = 4;
    kneel.held = {90, 0, 1, false};
    // Kneel is listed twice to keep him down for two frames, and the first of them is the default
    // key frame 3. In attack1 the key frame 2 is the peak.
    b.attack2 = {raise, call, peak, kneel, kneel};
    b.walkFps = 6;
    return b;
}

// --- Animations --------------------------------------------------------------------------------

// Struck: thrown back, a white flash on the first frame.
std::vector<Image> Hurt(const Boss& b) {
    Step hit = b.stand;
    hit.pose.lean = -4;
    hit.pose.mouthOpen = true;
    // Added to the stand's angles, where the attacks set theirs outright, so each boss flinches
    // from its own stance: the warrior's {40, 90} becomes {70, 120}.
    hit.pose.frontArm = {b.stand.pose.frontArm.upper + 30, b.stand.pose.frontArm.lower + 30};
    Image flash = Draw(b, hit);
    for (int y = 0; y < flash.Height(); ++y)
        for (int x = 0; x < flash.Width(); ++x) {
            Rgba& p = flash.At(x, y);
            // Empty pixels stay empty and outline pixels keep their colour, so gear and body
            // whiten while the silhouette stays sharp.
            if (p.a > 0 && !(p == OUTLINE)) p = engine::Mix(p, CLOTH.light, 0.55f);
        }
    // Copied from the hit, so the arm is still up while the lean halves and the mouth closes.
    Step back = hit;
    back.pose.lean = -2;
    back.pose.mouthOpen = false;
    return {flash, Draw(b, back)};
}

// Down on one knee, then toppling back with the weapon dropped.
std::vector<Image> Death(const Boss& b) {
    const Step hit = rig::StruckStep(b.stand, -3);
    Step kneel = rig::KneelStep(b.stand);
    kneel.held.glow = 0;
    // Drawn once and kept: the last three frames tip this finished picture over instead of posing
    // the rig again, so gear, outlines and lights turn with the body.
    const Image kneeling = Draw(b, kneel);
    const float slide = 4 * b.scale;
    // The slide grows with the angle. For the warrior it is 9 pixels in all: 3.6 at 40 degrees,
    // 7.2 at 75 and 9 at 90.
    std::vector<Image> frames{Draw(b, hit), kneeling, people::Topple(kneeling, 40, slide * 0.4f),
                              people::Topple(kneeling, 75, slide * 0.8f), people::Topple(kneeling, 90, slide)};
    return frames;
}

// --- Effects -----------------------------------------------------------------------------------

Image ArrowLeft(int len, const Ramp& shaft) {
    // The tip is at x = 1 and the feathers end at len + 2, which leaves room for the outline at
    // both ends; a len of 30 gives a picture 34 wide.
    Image img(len + 4, 9);
    engine::PaintShaded(img, shaft, [&](Image& l, Rgba c) { engine::FillRect(l, 6, 4, len - 8, 2, c); });
    engine::PaintShaded(img, kit::IRON, [&](Image& l, Rgba c) { engine::FillPolygon(l, {{1, 5}, {7, 1.5f}, {7, 8.5f}}, c); });
    engine::PaintShaded(img, ENEMY_RED, [&](Image& l, Rgba c) {
        engine::FillPolygon(l, {{float(len - 6), 5}, {float(len + 1), 1}, {float(len + 2), 5}}, c);
        engine::FillPolygon(l, {{float(len - 6), 5}, {float(len + 1), 9}, {float(len + 2), 5}}, c);
    });
    engine::Outline(img, OUTLINE);
    return img;
}

Image Rotated90(const Image& src) {  // pointing left -> pointing down
    // Swaps the axes and counts both backwards, so the left edge becomes the bottom and the top
    // edge the right. A 26 by 9 arrow becomes 9 by 26, and its tip at (1, 5) lands at (3, 24).
    Image out(src.Height(), src.Width());
    for (int y = 0; y < src.Height(); ++y)
        for (int x = 0; x < src.Width(); ++x) out.At(src.Height() - 1 - y, src.Width() - 1 - x) = src.Get(x, y);
    return out;
}

// The square picture leaves 3 pixels round the radius for the outline, so r = 10 gives 26. crack
// is the share of r that the lines from the middle cover, and 0 draws none.
Image IceRock(float r, int spin, float crack) {
    const int n = int(r * 2 + 6);
    Image img(n, n);
    const float c = n / 2.0f;
    std::vector<Vec2> pts;
    for (int k = 0; k < 7; ++k) {
        // One step of spin turns the corners by 0.07 of a circle, about 25 degrees. A corner's
        // distance, 0.6 to 1 times r, depends on k and not on the angle, so the bumps travel round
        // with the rock instead of changing shape.
        const float a = 2 * PI * (float(k) / 7 + 0.07f * float(spin));
        const float rr = r * (0.8f + 0.2f * std::sin(float(k) * 2.3f));
        pts.push_back({c + std::cos(a) * rr, c + std::sin(a) * rr});
    }
    engine::PaintShaded(img, ROCK, [&](Image& l, Rgba col) { engine::FillPolygon(l, pts, col); }, 1, 2);
    // Takes no part in the spin: the ice stays on the upper side while the corners turn beneath
    // it.
    engine::PaintShaded(img, ICE, [&](Image& l, Rgba col) {
        engine::FillPolygon(l, {{c - r * 0.6f, c - r * 0.5f}, {c + r * 0.2f, c - r * 0.9f}, {c + r * 0.5f, c - r * 0.2f}, {c - r * 0.1f, c}}, col);
    });
    if (crack > 0)
        for (int k = 0; k < 3; ++k)
            engine::DrawLine(img, int(c), int(c), int(c + std::cos(float(k) * 2.1f) * r * crack), int(c + std::sin(float(k) * 2.1f) * r * crack), OUTLINE);
    engine::Outline(img, OUTLINE);
    return img;
}

Image Shards(int frame) {
    Image img(48, 30);
    for (int k = 0; k < 7; ++k) {
        // Spreads seven shards in a fan from 18 to 162 degrees; the distance d then grows by 6
        // each frame.
        const float a = PI * (0.1f + 0.8f * float(k) / 6);
        const float d = 4 + 6 * float(frame);
        // The squared term is the fall. The middle shard shows it: y is 22, 17.5, 16 and 17.5 in
        // frames 0 to 3, so it rises, slows and drops.
        const float x = 24 + std::cos(a) * d * 1.4f, y = 26 - std::sin(a) * d + 1.5f * float(frame * frame);
        engine::PaintShaded(img, ICE, [&](Image& l, Rgba c) { engine::FillPolygon(l, {{x - 2, y}, {x, y - 3}, {x + 2, y + 1}}, c); });
    }
    // The patch shrinks from 10 to 4 over the four frames and would be gone at frame 5, so a
    // longer effect needs another rate.
    engine::PaintShaded(img, STONE, [&](Image& l, Rgba c) { engine::FillEllipse(l, 24, 27, 10.0f - 2 * float(frame), 2.5f, c); });
    engine::Outline(img, OUTLINE);
    return img;
}

Image IceSpikes(int frame) {
    const int w = 4 * PIXELS_PER_UNIT, h = 40;
    Image img(w, h);
    for (int k = 0; k < 9; ++k) {
        // Spaces nine spikes evenly, the outer two 6 pixels from the edges, so that their half
        // bases of 5 leave a pixel for the outline.
        const float x = 6 + float(k) * (w - 12) / 8.0f;
        // The sine gives a fixed, uneven row of heights between 14 and 24, and the frame scales
        // them to 0.6, 0.8 and 1 of that. The tallest stays well inside the 40 pixels.
        const float tall = (14 + 10 * std::fabs(std::sin(float(k) * 1.7f))) * (0.6f + 0.2f * float(frame));
        engine::PaintShaded(img, ICE, [&](Image& l, Rgba c) {
            engine::FillPolygon(l, {{x - 5, float(h - 1)}, {x + 1, float(h) - tall - 1}, {x + 5, float(h - 1)}}, c);
        }, 1, 2);
    }
    engine::Outline(img, OUTLINE);
    // Set after the outlining, so the sparkles remain single pixels. They move 5 to the right each
    // frame, at two heights in turn.
    for (int k = 0; k < 4; ++k) img.Set(10 + k * 31 + frame * 5, h - 12 - (k % 2) * 6, CLOTH.light);
    return img;
}

Image Burst(int size, int frame, Rgba core, Rgba halo, int rays) {
    Image img(size, size);
    // The radius grows to 0.45, 0.7 and 0.95 of the half size, which is 12.6, 19.6 and 26.6 in a
    // picture of 56. A fourth frame would come to 1.2 and run over the edge.
    const float c = size / 2.0f, r = c * (0.45f + 0.25f * float(frame));
    for (int k = 0; k < rays; ++k) {
        const float a = 2 * PI * float(k) / float(rays) + 0.3f * float(frame);
        engine::FillCapsule(img, {c, c}, {c + std::cos(a) * r, c + std::sin(a) * r}, 1.6f, halo);
    }
    people::Glow(img, {c, c}, r * 0.55f, core, halo);
    // The last of the three frames fades by halving the alpha, 255 to 127, and leaves the colours
    // alone.
    if (frame == 2)
        for (int y = 0; y < size; ++y)
            for (int x = 0; x < size; ++x)
                if (img.At(x, y).a > 0) img.At(x, y).a = static_cast<uint8_t>(img.At(x, y).a / 2);
    return img;
}

Image Ring(int w, int h, int frame, Rgba core, Rgba halo) {
    Image img(w, h);
    const float cx = w / 2.0f, cy = h / 2.0f;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            // Distances are divided by the half width and half height, so d is 1 on the ellipse
            // that touches the picture's edges, and one formula serves both the flat heal ring and
            // the rounder blast.
            const float dx = (float(x) + 0.5f - cx) / (w / 2.0f), dy = (float(y) + 0.5f - cy) / (h / 2.0f);
            const float d = std::sqrt(dx * dx + dy * dy);
            if (d > 1) continue;
            // The bright band is strongest at d = 0.92 and falls to 0 about 0.083 to either side,
            // so it ends almost exactly at the rim.
            const float edge = 1 - std::fabs(d - 0.92f) * 12;
            const float inner = 0.18f * (1 - d);
            // The ripples run outwards as the frame rises. Three frames advance the phase by 6.6,
            // close to a full turn of 6.28, so the loop closes almost without a jump.
            const float wave = 0.5f + 0.5f * std::sin(d * 18 - float(frame) * 2.2f);
            const float a = std::max(edge, inner * wave);
            if (a <= 0.05f) continue;
            Rgba p = edge > 0.4f ? core : halo;
            // Full strength is 200 and not 255, so the ground shows through even the band. The
            // ripples reach at most 0.18, an alpha of 36.
            p.a = static_cast<uint8_t>(std::clamp(a, 0.0f, 1.0f) * 200);
            img.At(x, y) = p;
        }
    return img;
}

Image Column(int frame) {
    const int w = 40, h = 5 * PIXELS_PER_UNIT;
    Image img(w, h);
    const float cx = w / 2.0f;
    float x = cx;
    for (int y = 0; y < h; y += 6) {
        // Each piece starts at x, where the last one ended, which keeps the bolt unbroken; the
        // swing widens from 6 to 10 pixels over the frames.
        const float nx = cx + std::sin(float(y) * 0.21f + float(frame) * 1.7f) * (6 + 2 * float(frame));
        // The halo thins from 3.5 to 2.7 and 1.9 round a core that stays at 1.4. At a fourth frame
        // it would be 1.1 and vanish behind the core.
        engine::FillCapsule(img, {x, float(y)}, {nx, float(y + 6)}, 3.5f - 0.8f * float(frame), VIOLET_HALO);
        engine::FillCapsule(img, {x, float(y)}, {nx, float(y + 6)}, 1.4f, VIOLET);
        x = nx;
    }
    people::Glow(img, {cx, float(h - 8)}, 10.0f - 2 * float(frame), VIOLET, VIOLET_HALO);
    return img;
}

Image Vortex(int frame) {
    Image img(64, 48);
    for (int k = 0; k < 3; ++k) {
        const float rx = 26.0f - 7 * float(k), ry = 7.0f - 2 * float(k);
        for (int t = 0; t < 40; ++t) {
            const float a = 2 * PI * float(t) / 40 + float(frame) * 0.8f + float(k);
            // Leaves out one point in three, and the gaps shift with the frame, so the rings look
            // broken and turning.
            if ((t + frame) % 3 == 0) continue;
            img.Set(int(32 + std::cos(a) * rx), int(40 + std::sin(a) * ry), k == 1 ? FEL : FEL_HALO);
        }
    }
    for (int k = 0; k < 6; ++k) {
        // The sparks climb 7 pixels a frame and wrap within 30, with 11 between neighbours so they
        // don't rise in a row. The one with k = 2 goes from y = 14 to 7 and then starts again at
        // 30.
        const int x = 14 + k * 7, y = 36 - ((frame * 7 + k * 11) % 30);
        people::Glow(img, {float(x), float(y)}, 1.5f, FEL, FEL_HALO);
    }
    return img;
}

}  // namespace

void AddBossArt(ArtBuilder& out) {
    // The id becomes part of the animation names and need not match the builder: "archer" is built
    // by Hunter.
    const std::pair<const char*, Boss (*)()> bosses[] = {
        {"warrior", Warrior}, {"bandit", Bandit}, {"cyclop", Cyclop}, {"deathknight", DeathKnight},
        {"golem", Golem},     {"minotaur", Minotaur}, {"tree", Tree}, {"archer", Hunter},
        {"warlock", Warlock}, {"necromancer", Necromancer},
    };
    // Each rig is drawn on its own thread (they are the largest pictures of the game) and added in
    // this order: the same pictures as one after the other.
    std::vector<std::future<ArtBuilder>> rigs;
    for (const auto& boss : bosses)
        rigs.push_back(std::async(std::launch::async, [id = boss.first, make = boss.second] {
            ArtBuilder sheet(2048);
            const Boss b = make();
            const std::string name = std::string("boss/") + id;
            // Matches the bottom middle where Draw stands the figure. A lift moves the pivot up in
            // the picture, so the boss is shown that many pixels lower than its position.
            const float px = b.w * 0.5f, py = static_cast<float>(b.h) - b.pivotLift;
            // Refers to the local b, which is enough because the frames are drawn before the task
            // returns.
            const auto draw = [&b](const Step& s) { return Draw(b, s); };
            sheet.Frames(name + "/walk", rig::WalkFrames(b.stand, 6, draw), px, py, b.walkFps, true);
            sheet.Frames(name + "/attack1", rig::DrawSteps(b.attack1, draw), px, py, b.attackFps, false, b.key1);
            sheet.Frames(name + "/attack2", rig::DrawSteps(b.attack2, draw), px, py, b.attackFps, false, b.key2);
            sheet.Frames(name + "/hurt", Hurt(b), px, py, 10, false);
            // Key frame 3 is the topple at 75 degrees, half a second in at 6 frames a second.
            sheet.Frames(name + "/death", Death(b), px, py, 6, false, 3);
            return sheet;
        }));
    // get waits for each task in turn and passes on an exception thrown in it. Taking them in list
    // order fixes the order of the sheets, whichever thread is done first.
    for (auto& sheet : rigs) out.Append(sheet.get());

    // Projectiles (pivots in their middles).
    const Image arrow = ArrowLeft(30, WOOD);
    out.Frames("boss/fx/arrow", {arrow}, arrow.Width() / 2.0f, arrow.Height() / 2.0f, 1, true);
    out.Frames("boss/fx/arrow/hit", {arrow}, arrow.Width() / 2.0f, arrow.Height() / 2.0f, 1, false);
    const Image down = Rotated90(ArrowLeft(22, WOOD));
    out.Frames("boss/fx/arrowdown", {down}, down.Width() / 2.0f, down.Height() / 2.0f, 1, true);
    out.Frames("boss/fx/arrowdown/hit", {down}, down.Width() / 2.0f, down.Height() / 2.0f, 1, false);
    std::vector<Image> rock;
    for (int i = 0; i < 4; ++i) rock.push_back(IceRock(10, i, 0));
    // Read before the list is moved away. One value serves both axes and all four frames, since
    // each rock is the same square.
    const float rc = rock[0].Width() / 2.0f;
    out.Frames("boss/fx/rock", std::move(rock), rc, rc, 10, true);
    std::vector<Image> shards;
    for (int i = 0; i < 4; ++i) shards.push_back(Shards(i));
    // The pivot is the centre of the stone patch, so the shards fly up from the point of impact.
    out.Frames("boss/fx/rock/hit", std::move(shards), 24, 27, 10, false);

    // Areas and flashes (grounded ones have their pivot at the bottom middle).
    std::vector<Image> ice;
    for (int i = 0; i < 3; ++i) ice.push_back(IceSpikes(i));
    // The pivot is the lower left corner, so the row of spikes stretches four units to the right
    // of its position.
    out.Frames("boss/fx/ice", std::move(ice), 0, 40, 10, true);
    std::vector<Image> snow, fire, burst;
    for (int i = 0; i < 3; ++i) {
        snow.push_back(Burst(56, i, RUNE_ICE, RUNE_ICE_HALO, 9));
        fire.push_back(Burst(56, i, Hex(0xffe08a), EMBER, 11));
        burst.push_back(Burst(72, i, VIOLET, VIOLET_HALO, 12));
    }
    out.Frames("boss/fx/snowflash", std::move(snow), 28, 28, 14, true);
    out.Frames("boss/fx/fireflash", std::move(fire), 28, 28, 14, true);
    // The pivot is 14 pixels below the middle of the 72 pixel picture, so the burst hangs above
    // its position.
    out.Frames("boss/fx/magicburst", std::move(burst), 36, 50, 10, true);
    std::vector<Image> blast, heal, column, summon;
    for (int i = 0; i < 3; ++i) {
        blast.push_back(Ring(5 * PIXELS_PER_UNIT, 40, i, VIOLET, VIOLET_HALO));
        heal.push_back(Ring(13 * PIXELS_PER_UNIT, 26, i, FEL, FEL_HALO));
        column.push_back(Column(i));
        summon.push_back(Vortex(i));
    }
    // Here the pivot is 10 pixels below the ring's middle, while the heal ring next to it is
    // placed by its exact middle.
    out.Frames("boss/fx/blast", std::move(blast), 2.5f * PIXELS_PER_UNIT, 30, 10, true);
    out.Frames("boss/fx/healarea", std::move(heal), 6.5f * PIXELS_PER_UNIT, 13, 4, true);
    out.Frames("boss/fx/magicstrike", std::move(column), 20, 5.0f * PIXELS_PER_UNIT, 12, true);
    out.Frames("boss/fx/summon", std::move(summon), 32, 44, 10, true);
}

}  // namespace game::art
