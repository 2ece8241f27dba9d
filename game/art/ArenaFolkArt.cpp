// The arena's people and the hero's companions: three gladiators (a heavy-shielded fighter with a
// crested bronze helmet, a net-and-trident fighter, a quick fighter with a curved blade and a broad
// brimmed helmet), the hero's dog (roaming, sitting, running, biting, hurt, falling and getting up
// again), the kid archers who throw rocks from the emperor's dais, and their rock.
#include <cmath>
#include <string>
#include <vector>

#include "game/art/ArtLibrary.hpp"
#include "game/art/PeopleMotion.hpp"

namespace game::art {
namespace {

using namespace people;

// Builds the pictures of the arena's people, the dog and the rock, and hands them to an ArtBuilder
// under fixed names. A gladiator is a Character filled with a look, a stance and callbacks for
// gear, walking arms, attack frames, a swing of light and the weapon on the ground;
// AddFighterFrames receives the finished Character. The kid uses the same structure but registers
// only an idle and a throw. The dog shares none of this: DogPose values go through DrawDog, one
// picture per pose. AddArenaFolkArt is the entry point and calls all the rest.
constexpr float TAU = 6.2831853f;
// The brightest bronze is only gold's middle tone, so gold trim still stands out against bronze
// armour.
const Ramp BRONZE{engine::Darken(GOLD.dark, 0.2f), engine::Mix(GOLD.dark, GOLD.mid, 0.5f), GOLD.mid};
const Ramp CREST{engine::Darken(BLUE.dark, 0.1f), BLUE.mid, BLUE.light};

// ---- gladiators ------------------------------------------------------------------------------

FigureLook GladiatorLook(const Ramp& loincloth) {
    FigureLook l = BaseLook();
    l.tunic = SKIN;  // bare-chested
    l.sleeve = SKIN;
    // The loincloth is painted through the trousers ramp, which is the one part of the look that
    // differs between callers.
    l.trousers = loincloth;
    l.boots = LEATHER;
    l.belt = GOLD;
    return l;
}

// Shared guard stance. The walkArms callbacks of the two blade fighters repeat these arm angles as
// their centre values, so a change here has to be made there too or the arms jump when walking
// starts.
Pose FighterStand() {
    Pose p;
    p.frontLeg = {8, 2};
    p.backLeg = {-8, -2};
    p.frontArm = {30, 85};
    p.backArm = {45, 115};
    return p;
}

// Three frames, each copied from the one before, so a field that is not set carries over: follow
// keeps the legs, bob and front arm of hit. The weapon angle runs -30, 105, 145, and the light
// callbacks pick out the hit frame by that number alone.
std::vector<Frame> SlashAttack(const Frame& stand) {
    Frame wind = stand;
    wind.pose.backArm = {155, 195};
    wind.pose.frontArm = {45, 90};
    wind.pose.lean = -1;
    wind.pose.frontLeg = {18, 6};
    wind.pose.backLeg = {-16, -6};
    wind.held.weapon = -30;
    Frame hit = wind;
    hit.pose.backArm = {95, 100};
    hit.pose.frontArm = {20, 65};
    hit.pose.lean = 3;
    hit.pose.bob = 1;
    hit.pose.frontLeg = {32, 10};
    hit.pose.backLeg = {-26, -14};
    hit.pose.mouthOpen = true;
    hit.held.weapon = 105;
    Frame follow = hit;
    follow.pose.backArm = {55, 75};
    follow.pose.lean = 2;
    follow.pose.mouthOpen = false;
    follow.held.weapon = 145;
    return {wind, hit, follow};
}

void Arc(Image& img, Vec2 shoulder, float from, float to, float radius) {
    // At radius 15 a step of 4 degrees moves about one pixel (15 * 4 * TAU / 360 = 1.05), so the
    // dots read as a line. A much larger radius would leave gaps. Nothing is drawn when to is
    // below from.
    for (float a = from; a <= to; a += 4) {
        const Vec2 p = shoulder + Along(a) * radius;
        img.Blend(int(p.x), int(p.y), engine::WithAlpha(CLOTH.light, 150));
    }
}

// A tall rectangular shield, curved (lit edge on the left), with a boss and a gold rim.
void TowerShield(Image& layer, Vec2 centre, float w, float h) {
    PaintShaded(layer, BLUE, [&](Image& l, Rgba c) {
        FillRect(l, int(centre.x - w / 2), int(centre.y - h / 2), int(w), int(h), c);
    });
    // The rim is painted over the finished fill. Its right column matches the fill's last one
    // because w is a whole number: with centre.x 20 and w 9 the fill covers 15 to 23, and
    // int(24.5) - 1 is 23.
    for (int y = int(centre.y - h / 2); y < int(centre.y + h / 2); ++y) {
        layer.Set(int(centre.x - w / 2), y, GOLD.mid);
        layer.Set(int(centre.x + w / 2) - 1, y, GOLD.dark);
    }
    // Running after the sides, the top and bottom rows decide the colour of the corners.
    for (int x = int(centre.x - w / 2); x < int(centre.x + w / 2); ++x) {
        layer.Set(x, int(centre.y - h / 2), GOLD.light);
        layer.Set(x, int(centre.y + h / 2) - 1, GOLD.dark);
    }
    PaintShaded(layer, GOLD, [&](Image& l, Rgba c) { FillEllipse(l, centre.x, centre.y, 1.8f, 1.8f, c); });
}

// A bronze helmet with a visor grille and a crest from brow to nape.
void CrestedHelmet(Image& front, Vec2 c, bool brim) {
    PaintShaded(front, BRONZE, [&](Image& l, Rgba col) {
        FillEllipse(l, c.x - 0.5f, c.y - 1.5f, 6.0f, 6.0f, col);
        // The dome spans 6.5 px behind to 5.5 px ahead of c.x; the brim's capsule, with its
        // radius, sticks out 3.6 px further on both sides.
        if (brim) FillCapsule(l, c + Vec2{-8.5f, -0.5f}, c + Vec2{7.5f, -0.5f}, 1.6f, col);
    });
    // Every second row is darkened, and only on the forward half of the face, which leaves bronze
    // bars between the slits.
    for (int y = int(c.y - 2); y < int(c.y + 3); y += 2)
        for (int x = int(c.x + 1); x < int(c.x + 5); ++x) front.Set(x, y, BRONZE.dark);
    PaintShaded(front, CREST, [&](Image& l, Rgba col) {
        FillPolygon(l, {c + Vec2{-7.0f, -4.0f}, c + Vec2{-3.0f, -10.0f}, c + Vec2{3.0f, -11.0f}, c + Vec2{4.0f, -7.0f},
                        c + Vec2{-4.0f, -5.5f}}, col);
    });
}

// A short broad sword (the first look) or a curved blade (the third).
void Blade(Image& layer, Vec2 hand, float angle, float length, bool curved) {
    PaintShaded(layer, GOLD, [&](Image& l, Rgba c) {
        // The grip runs through the hand, from 2 px behind to 1 px ahead; the second capsule is
        // the guard set square across it.
        FillCapsule(l, hand - Along(angle) * 2.0f, hand + Along(angle) * 1.0f, 1.3f, c);
        FillCapsule(l, hand + Along(angle + 90) * 2.5f, hand - Along(angle + 90) * 2.5f, 0.8f, c);
    });
    PaintShaded(layer, STEEL, [&](Image& l, Rgba c) {
        Vec2 p = hand + Along(angle) * 1.5f;
        // The blade grows in one-pixel steps, each starting where the last ended, so the bend adds
        // up to a smooth curve. At length 10 the last step is turned by 18 * 9 / 10 = 16.2
        // degrees. Without the bend the steps fall on one line. A fractional length is cut to
        // whole steps.
        for (int i = 0; i < int(length); ++i) {
            const float bend = curved ? 18.0f * float(i) / length : 0;
            const Vec2 q = p + Along(angle + bend) * 1.0f;
            FillCapsule(l, p, q, curved ? 1.0f : 1.4f, c);
            p = q;
        }
    });
}

// The shaft reaches 9 px behind the hand and 14 ahead; the middle tine adds 6 more and the outer
// two 5, so the tip is 20 px from the hand.
void Trident(Image& layer, Vec2 hand, float angle) {
    const Vec2 dir = Along(angle), side = Along(angle + 90);
    PaintShaded(layer, WOOD, [&](Image& l, Rgba c) { FillCapsule(l, hand - dir * 9.0f, hand + dir * 14.0f, 0.9f, c); });
    PaintShaded(layer, STEEL, [&](Image& l, Rgba c) {
        const Vec2 head = hand + dir * 14.0f;
        FillCapsule(l, head - side * 3.0f, head + side * 3.0f, 0.8f, c);
        for (float s : {-3.0f, 0.0f, 3.0f}) FillCapsule(l, head + side * s, head + side * s + dir * (s == 0 ? 6.0f : 5.0f), 0.7f, c);
    });
}

// The net hangs in folds from the back hand.
void Net(Image& layer, Vec2 hand) {
    // Integer division narrows the net in steps, from nine columns (-4 to 4) in the top row to
    // four (-1 to 2) in row 11. Painting every other pixel leaves holes that show what is behind,
    // and each third row is dark for a fold.
    for (int y = 0; y < 12; ++y)
        for (int x = -4 + y / 3; x <= 4 - y / 4; ++x)
            if ((x + y) % 2 == 0) layer.Set(int(hand.x) + x, int(hand.y) + y, y % 3 ? CLOTH.mid : CLOTH.dark);
}

Character Murmillo() {
    Character k;
    k.look = GladiatorLook(CLOTH);
    k.stand = {FighterStand(), {45, false}};
    k.gear = [](Image& back, Image& front, const Joints& j, const Held& h) {
        CrestedHelmet(front, j.head, false);
        // The sword goes on the back layer with the arm that holds it, while the shield goes on
        // the front one. Once dropped it must not be drawn in the hand; lyingWeapon draws it on
        // the ground.
        if (!h.dropped) Blade(back, j.backHand, h.weapon, 9, false);
        // The shield follows the middle of the forearm, so it moves with the front arm in every
        // pose without angles of its own.
        const Vec2 mid = (j.frontElbow + j.frontHand) * 0.5f;
        TowerShield(front, mid + Vec2{2.0f, 1.0f}, 9, 16);
        // A leather guard on the sword arm.
        PaintShaded(back, LEATHER, [&](Image& l, Rgba c) { FillCapsule(l, j.backShoulder, j.backElbow, 1.8f, c); });
    };
    // At s = 0 these are exactly the stance's angles, so the walk swings around the stand. The
    // shield arm takes the opposite sign and moves against the sword arm.
    k.walkArms = [](Pose& p, Held& h, float s) {
        p.backArm = {45 + 8 * s, 115 + 6 * s};
        p.frontArm = {30 - 6 * s, 85 - 4 * s};
        h.weapon = 45 + 6 * s;
    };
    k.action = SlashAttack;
    k.light = [](Image& img, const Joints& j, const Held& h) {
        // Only the hit frame of SlashAttack (105) falls inside this window; the stand's 45 and the
        // attack's -30 and 145 do not. Changing the hit angle beyond 95 to 120 would lose the
        // streak. It stops 10 degrees short of the blade.
        if (h.weapon > 95 && h.weapon < 120) Arc(img, j.backShoulder, -20, h.weapon - 10, 15);
    };
    k.lyingWeapon = [](Image& layer, Vec2 at) { Blade(layer, at - Vec2{5, 0}, 90, 9, false); };
    return k;
}

Character Retiarius() {
    Character k;
    k.look = GladiatorLook(BLUE);
    // He wears no helmet, so his head shows hair, with the gold band from gear drawn over it.
    k.look.head = Headgear::Hair;
    Pose p = FighterStand();
    p.frontArm = {60, 95};  // the trident levelled forward
    p.backArm = {-10, 20};  // the net hanging behind
    k.stand = {p, {70, false}};
    k.gear = [](Image& back, Image& front, const Joints& j, const Held& h) {
        // A bronze shoulder guard on the trident arm, a headband.
        PaintShaded(front, BRONZE, [&](Image& l, Rgba c) {
            FillPolygon(l, {j.frontShoulder + Vec2{-3.0f, -3.0f}, j.frontShoulder + Vec2{4.0f, -5.0f},
                            j.frontShoulder + Vec2{4.0f, 2.0f}, j.frontShoulder + Vec2{-2.0f, 3.0f}}, c);
        });
        FillRect(front, int(j.head.x - 5), int(j.head.y - 3), 10, 1, GOLD.mid);
        if (!h.dropped) {
            // The weapon hand is the front one here, the reverse of the two blade fighters, so the
            // trident is on the front layer and the net on the back.
            Trident(front, j.frontHand, h.weapon);
            Net(back, j.backHand);
        }
    };
    // The centre values repeat the stance set above; keep the two in step.
    k.walkArms = [](Pose& p, Held& h, float s) {
        p.backArm = {-10 + 14 * s, 20 + 10 * s};
        p.frontArm = {60 - 6 * s, 95 - 4 * s};
        h.weapon = 70 + 4 * s;
    };
    // A thrust instead of a slash: the front arm does the work and the weapon angle stays between
    // 75 and 88. The back arm is never set, so the net hangs as in the stand.
    k.action = [](const Frame& stand) {
        Frame wind = stand;
        wind.pose.frontArm = {20, 70};
        wind.pose.lean = -1;
        wind.pose.frontLeg = {16, 6};
        wind.pose.backLeg = {-16, -8};
        wind.held.weapon = 80;
        Frame thrust = wind;
        thrust.pose.frontArm = {85, 90};
        thrust.pose.lean = 3;
        thrust.pose.bob = 1;
        thrust.pose.frontLeg = {32, 12};
        thrust.pose.backLeg = {-26, -16};
        thrust.pose.mouthOpen = true;
        thrust.held.weapon = 88;
        Frame back = thrust;
        back.pose.frontArm = {55, 90};
        back.pose.lean = 1;
        back.pose.mouthOpen = false;
        back.held.weapon = 75;
        return std::vector<Frame>{wind, thrust, back};
    };
    // The trident extends 9 px behind the hand and 20 ahead, so moving the hand back 6 px roughly
    // centres it on the given point.
    k.lyingWeapon = [](Image& layer, Vec2 at) { Trident(layer, at - Vec2{6, 0}, 90); };
    return k;
}

Character Thraex() {
    Character k;
    k.look = GladiatorLook(LEATHER);
    k.stand = {FighterStand(), {50, false}};
    k.gear = [](Image& back, Image& front, const Joints& j, const Held& h) {
        CrestedHelmet(front, j.head, true);
        if (!h.dropped) Blade(back, j.backHand, h.weapon, 10, true);
        const Vec2 mid = (j.frontElbow + j.frontHand) * 0.5f;
        // A small shield of 7 x 8 px; the blue panel, starting 2 px in from the left and the top,
        // sits in its middle.
        PaintShaded(front, GOLD, [&](Image& l, Rgba c) { FillRect(l, int(mid.x - 1), int(mid.y - 4), 7, 8, c); });
        FillRect(front, int(mid.x + 1), int(mid.y - 2), 3, 4, BLUE.mid);
        // Tall greaves.
        PaintShaded(front, BRONZE, [&](Image& l, Rgba c) {
            FillCapsule(l, j.frontFoot + Vec2{0, -7}, j.frontFoot + Vec2{0, -2}, 1.6f, c);
        });
    };
    k.walkArms = [](Pose& p, Held& h, float s) {
        p.backArm = {45 + 10 * s, 115 + 8 * s};
        p.frontArm = {30 - 8 * s, 85 - 6 * s};
        h.weapon = 50 + 8 * s;
    };
    k.action = SlashAttack;
    k.light = [](Image& img, const Joints& j, const Held& h) {
        // The same test for the hit frame as the first gladiator's, but the streak starts further
        // back, has a wider radius for the longer blade, and runs right up to it.
        if (h.weapon > 95 && h.weapon < 120) Arc(img, j.backShoulder, -30, h.weapon, 16);
    };
    k.lyingWeapon = [](Image& layer, Vec2 at) { Blade(layer, at - Vec2{5, 0}, 90, 10, true); };
    return k;
}

// ---- the dog ---------------------------------------------------------------------------------

constexpr int DOG_W = 44, DOG_H = 30;
const Ramp FUR_COAT{engine::Mix(LEATHER.dark, HAIR.mid, 0.5f), engine::Mix(LEATHER.light, GOLD.dark, 0.35f),
                    engine::Mix(LEATHER.light, GOLD.mid, 0.45f)};
const Ramp FUR_PALE{engine::Mix(CLOTH.dark, GOLD.mid, 0.3f), engine::Mix(CLOTH.mid, GOLD.light, 0.3f), CLOTH.light};

// The defaults give a dog standing still, so callers set only what differs. DrawDog combines the
// fields: sitting makes it ignore bob at the hip and the swing of both hind legs, and lying
// gradually overrides the swing of the legs that are drawn.
struct DogPose {
    float bob = 0;          // body down, pixels
    float stretch = 0;      // longer body (a gallop)
    float legs[4] = {};     // swing of front-near, front-far, hind-near, hind-far, degrees (+ forward)
    float tuck = 0;         // legs folded under (sitting, lying), 0..1
    float headDown = 0;     // pixels the head drops (sniffing, biting)
    float headForward = 0;  // pixels the head reaches forward (a lunge)
    bool mouthOpen = false;
    float tail = 40;        // degrees from straight back, + up
    bool sitting = false;
    float lying = 0;        // 0 standing, 1 on its side
};

// Drawn facing right, the feet on the bottom row; pivot at the bottom middle.
Image DrawDog(const DogPose& p) {
    // Two layers, so that the far legs and the tail can be outlined on their own and then covered
    // by the body.
    Image body(DOG_W, DOG_H), far(DOG_W, DOG_H);
    const float ground = DOG_H - 2.0f;
    const float lie = p.lying;
    // Standing, the chest is at 28 - 12 = 16 and a straight leg from 2 px below it ends at 16 + 2
    // + 11 = 29, the bottom row. Lying adds 7, which puts the 5-px-thick body's underside at 23 +
    // 5 = 28, on the ground line.
    const float chestY = ground - 12 + p.bob + lie * 7, hipY = (p.sitting ? ground - 6 : ground - 12 + p.bob) + lie * 7;
    // Stretch is shared between both ends: 6 moves the chest from 28 to 31 and the hip from 14 to
    // 11. Sitting brings the hip forward under the body.
    const float chestX = 28 + p.stretch * 0.5f, hipX = (p.sitting ? 18 : 14) - p.stretch * 0.5f;
    auto leg = [&](Image& img, const Ramp& r, Vec2 top, float swing, float len) {
        // 90 degrees points straight down because y grows downward; a positive swing lowers the
        // angle and sends the foot forward. Lying blends towards 10 degrees, nearly flat.
        const float a = (90 - swing) * (1 - lie) + (lie > 0 ? 10.0f * lie : 0);
        const float fold = p.tuck;
        // The thigh takes 55% of the length and the shin 45%. Folding fades out their swing and
        // replaces it with a fixed forward offset, 4 px for the knee and 3 for the foot.
        const Vec2 knee = top + Vec2{std::cos(a * TAU / 360) * len * 0.55f * (1 - fold) + fold * 4.0f,
                                     std::sin(a * TAU / 360) * len * 0.55f * (1 - fold * 0.6f)};
        Vec2 foot = knee + Vec2{std::cos(a * TAU / 360) * len * 0.45f * (1 - fold) + fold * 3.0f,
                                std::sin(a * TAU / 360) * len * 0.45f * (1 - fold)};
        // This replaces the foot worked out above, so in a lying pose the tuck affects only the
        // knee. The shin lies level, 5.95 px long when fully down.
        if (lie > 0) foot = knee + Vec2{len * 0.45f * lie + 1, 0};
        PaintShaded(img, r, [&](Image& l, Rgba c) {
            FillCapsule(l, top, knee, 1.7f, c);
            FillCapsule(l, knee, foot, 1.3f, c);
        });
    };
    const float legLen = 11;
    // The far legs, a shade darker, behind the body.
    leg(far, Farther(FUR_COAT), {chestX - 1, chestY + 2}, p.legs[1], legLen);
    // A sitting dog has no far hind leg drawn: the haunch hides that place.
    if (!p.sitting) leg(far, Farther(FUR_COAT), {hipX + 1, hipY + 2}, p.legs[3], legLen);
    // The tail.
    const float ta = (180 + p.tail) * TAU / 360;
    const Vec2 tailRoot{hipX - 3, hipY - 2};
    PaintShaded(far, FUR_COAT, [&](Image& l, Rgba c) {
        // The two sign flips cancel out, leaving (cos, sin) * 7. A tail of 40 gives 220 degrees,
        // about (-5.4, -4.5): backwards and, as y grows downward, up.
        FillCapsule(l, tailRoot, tailRoot + Vec2{std::cos(ta) * -7.0f, -std::sin(ta) * 7.0f} * -1.0f, 1.4f, c);
    });
    // Body: chest and haunch, the belly pale.
    PaintShaded(body, FUR_COAT, [&](Image& l, Rgba c) {
        FillCapsule(l, {hipX, hipY}, {chestX, chestY}, 5.0f, c);
        FillEllipse(l, hipX, hipY + (p.sitting ? 1.0f : 0.0f), 5.0f, p.sitting ? 6.0f : 5.0f, c);
    });
    PaintShaded(body, FUR_PALE, [&](Image& l, Rgba c) { FillEllipse(l, chestX + 1, chestY + 2.5f, 3.0f, 2.5f, c); });
    leg(body, FUR_COAT, {chestX + 1, chestY + 2}, p.legs[0], legLen);
    if (p.sitting) {
        // Sitting, the near hind leg is a single stroke from the haunch forward to the ground, and
        // legs[2] is not read.
        PaintShaded(body, FUR_COAT, [&](Image& l, Rgba c) { FillCapsule(l, {hipX + 2, hipY + 3}, {hipX + 7, ground}, 1.8f, c); });
    } else {
        leg(body, FUR_COAT, {hipX - 1, hipY + 2}, p.legs[2], legLen);
    }
    // Head: skull, snout, ear; the collar in the kingdom's blue with a gold tag.
    const Vec2 neck{chestX + 2, chestY - 3};
    // The head hangs off the neck and the neck off the chest, so bob, stretch and lying carry it
    // along. A negative headDown raises it.
    const Vec2 head = neck + Vec2{4 + p.headForward, -5 + p.headDown + lie * 4};
    PaintShaded(body, FUR_COAT, [&](Image& l, Rgba c) {
        FillCapsule(l, neck, head, 3.5f, c);
        FillEllipse(l, head.x, head.y, 4.0f, 3.5f, c);
        FillCapsule(l, head + Vec2{2, 1}, head + Vec2{7, 2}, 2.0f, c);  // snout
        FillPolygon(l, {head + Vec2{-3, -2}, head + Vec2{-1, -2}, head + Vec2{-4, 4}}, c);  // ear
    });
    if (p.mouthOpen) {
        FillRect(body, int(head.x + 4), int(head.y + 3), 4, 1, engine::Darken(ENEMY_RED.dark, 0.2f));
        body.Set(int(head.x + 6), int(head.y + 4), CLOTH.light);
    }
    body.Set(int(head.x + 8), int(head.y + 1), OUTLINE);  // nose
    body.Set(int(head.x + 1), int(head.y - 1), lie > 0.5f ? FUR_COAT.dark : OUTLINE);  // eye (shut when down)
    // Painted after the head and neck, or the fur would cover the collar.
    FillCapsule(body, neck + Vec2{-1, 0}, neck + Vec2{2, 3}, 1.2f, BLUE.mid);
    body.Set(int(neck.x + 2), int(neck.y + 4), GOLD.light);
    // Each layer gets its outline before they are merged, so a dark edge separates the near legs
    // from the far ones.
    engine::Outline(far, OUTLINE);
    engine::Outline(body, OUTLINE);
    Image out(DOG_W, DOG_H);
    out.Over(far, 0, 0);
    out.Over(body, 0, 0);
    return out;
}

// Diagonal legs move together: front-near with hind-far, the other two opposite. Frame n would
// equal frame 0 and is not drawn, so the loop closes without a repeated picture. The body dips
// twice per cycle, deepest as the legs pass each other, while it lengthens and shortens once.
std::vector<Image> DogGait(int n, float swing, float stretch, float bobAmp, bool mouth) {
    std::vector<Image> frames;
    for (int i = 0; i < n; ++i) {
        const float s = std::sin(TAU * i / n);
        DogPose p;
        p.legs[0] = swing * s;
        p.legs[1] = -swing * s;
        p.legs[2] = -swing * s;
        p.legs[3] = swing * s;
        p.stretch = stretch * (0.5f + 0.5f * s);
        p.bob = bobAmp * std::abs(std::cos(TAU * i / n));
        p.tail = 30 + 10 * s;
        p.mouthOpen = mouth;
        frames.push_back(DrawDog(p));
    }
    return frames;
}

void AddDogArt(ArtBuilder& out) {
    // The bottom middle of the canvas, the same for all the dog's animations, so it does not shift
    // when one replaces another.
    const float px = DOG_W * 0.5f, py = DOG_H;
    std::vector<Image> idle;
    for (int i = 0; i < 4; ++i) {
        DogPose p;
        p.bob = i >= 2 ? 1 : 0;
        // The tail changes on every frame but the body and mouth only every second, so it wags
        // twice as fast as the dog pants.
        p.tail = 35 + (i % 2 ? 20 : 0);  // wagging
        p.mouthOpen = i >= 2;            // panting
        idle.push_back(DrawDog(p));
    }
    out.Frames("dog/idle", std::move(idle), px, py, 4, true);
    std::vector<Image> sit;
    for (int i = 0; i < 2; ++i) {
        DogPose p;
        p.sitting = true;
        p.tail = 5 + 15 * i;
        p.headDown = -1;
        sit.push_back(DrawDog(p));
    }
    out.Frames("dog/sit", std::move(sit), px, py, 2, true);
    out.Frames("dog/walk", DogGait(6, 25, 0, 1, false), px, py, 9, true);
    out.Frames("dog/run", DogGait(6, 45, 6, 2, true), px, py, 14, true);
    std::vector<Image> bite;
    // The head's reach peaks at 5 px in frame 2, which is also the key frame passed to Frames
    // below; move both together.
    const float lunge[4] = {0, 3, 5, 1};
    for (int i = 0; i < 4; ++i) {
        DogPose p;
        p.headForward = lunge[i];
        p.headDown = i == 2 ? 2 : 1;
        p.mouthOpen = i == 1 || i == 2;
        p.legs[0] = i == 2 ? 20 : 5;
        p.legs[2] = -15;
        p.bob = 1;
        p.tail = 50;
        bite.push_back(DrawDog(p));
    }
    out.Frames("dog/bite", std::move(bite), px, py, 8, true, 2);
    std::vector<Image> hurt;
    for (int i = 0; i < 2; ++i) {
        DogPose p;
        p.bob = 2 - i;
        p.headDown = 2 - i;
        p.tail = -10 + 20 * i;
        p.legs[0] = -10;
        hurt.push_back(DrawDog(p));
    }
    out.Frames("dog/hurt", std::move(hurt), px, py, 10, false);
    std::vector<Image> death;
    // Frame 1 buckles the legs and sinks the body before the dog tips over; the last frame is
    // fully on its side.
    const float lying[4] = {0.0f, 0.35f, 0.75f, 1.0f};
    for (int i = 0; i < 4; ++i) {
        DogPose p;
        p.lying = lying[i];
        p.tuck = i == 1 ? 0.5f : 0;
        p.bob = i == 1 ? 3 : 0;
        p.tail = i == 0 ? 10 : -20;
        p.mouthOpen = i == 0;
        death.push_back(DrawDog(p));
    }
    // Getting up is the fall played backwards. The copy has to be taken before death is moved into
    // Frames, which would leave nothing to reverse.
    std::vector<Image> revive(death.rbegin(), death.rend());
    out.Frames("dog/death", std::move(death), px, py, 8, false);
    out.Frames("dog/revive", std::move(revive), px, py, 6, false);
}

// ---- kid archers and their rock ----------------------------------------------------------------

Image Rock() {
    Image img(9, 8);
    // The ellipse covers 1 to 8 across and 1 to 7 down, leaving a pixel all round for the outline.
    PaintShaded(img, STONE, [&](Image& l, Rgba c) { FillEllipse(l, 4.5f, 4.0f, 3.5f, 3.0f, c); });
    engine::Outline(img, OUTLINE);
    return img;
}

Character Kid() {
    Character k;
    k.look = BaseLook();
    k.look.hair = {engine::Mix(GOLD.dark, HAIR.light, 0.4f), GOLD.mid, GOLD.light};
    k.look.tunic = BLUE;
    k.look.sleeve = BLUE;
    k.look.trousers = LEATHER;
    k.look.boots = LEATHER;
    k.look.belt = GOLD;
    k.canvas.scale = 0.88f;
    Pose p;
    p.frontLeg = {4, 2};
    p.backLeg = {-4, -2};
    p.frontArm = {10, 25};
    p.backArm = {-10, 0};
    k.stand = {p, {0, false}};
    k.gear = [](Image&, Image& front, const Joints& j, const Held& h) {
        // A satchel of rocks at the hip; a rock in the hand until it leaves.
        PaintShaded(front, LEATHER, [&](Image& l, Rgba c) { FillEllipse(l, j.hip.x - 4, j.hip.y + 1, 3.0f, 2.5f, c); });
        // The nocked flag means a rock in the hand here; the satchel is drawn in any case.
        if (h.nocked) PaintShaded(front, STONE, [&](Image& l, Rgba c) { FillEllipse(l, j.frontHand.x, j.frontHand.y - 1, 2.0f, 2.0f, c); });
    };
    k.action = [](const Frame& stand) {
        Frame reach = stand;
        reach.pose.frontArm = {60, 100};
        reach.held.nocked = true;
        // Starts again from the stand, not from reach, so the rock has to be put back in the hand.
        // The throw is then copied from this frame and clears it, and follow inherits the empty
        // hand.
        Frame back = stand;
        back.pose.frontArm = {-120, -80};
        back.pose.lean = -2;
        back.pose.frontLeg = {14, 4};
        back.pose.backLeg = {-12, -6};
        back.held.nocked = true;
        Frame throwIt = back;
        throwIt.pose.frontArm = {120, 130};
        throwIt.pose.lean = 3;
        throwIt.pose.mouthOpen = true;
        throwIt.held.nocked = false;
        Frame follow = throwIt;
        follow.pose.frontArm = {70, 80};
        follow.pose.lean = 1;
        follow.pose.mouthOpen = false;
        return std::vector<Frame>{reach, back, throwIt, follow};
    };
    // Index of throwIt in the list above, the first frame without the rock; adding a frame before
    // it means raising this.
    k.actionKey = 2;
    return k;
}

}  // namespace

void AddArenaFolkArt(ArtBuilder& out) {
    AddFighterFrames(out, "gladiator/1", Murmillo());
    AddFighterFrames(out, "gladiator/2", Retiarius());
    AddFighterFrames(out, "gladiator/3", Thraex());
    AddDogArt(out);
    const Character kid = Kid();
    const float px = kid.canvas.w * 0.5f, py = float(kid.canvas.h);
    out.Frames("kid/idle", Idle(kid), px, py, 4, true);
    // At 3 frames a second the release comes 2 / 3 of a second after the throw begins.
    out.Frames("kid/throw", Action(kid), px, py, 3, true, kid.actionKey);
    // The pivot is the centre of the ellipse, not the bottom, since the rock flies rather than
    // stands.
    out.Sprite("weapon/rock", Rock(), 4.5f, 4.0f);
}

}  // namespace game::art
