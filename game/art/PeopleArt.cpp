// The kingdom's foot soldiers, five levels that each look stronger than the last: a militiaman with
// a spear and a leather cap, a man-at-arms with sword and round shield, a knight in mail with a kite
// shield, a knight in plate with a plume and a cape, and the summoned northern warrior with a great
// axe and glowing runes. Archers and the ballista are in ArcherArt.cpp, villagers in VillagerArt.cpp.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "game/art/ArtLibrary.hpp"
#include "game/art/PeopleMotion.hpp"

namespace game::art {
namespace {

using namespace people;

// The stance of the three sword levels, and the middle of their walk: SwordWalkArms at s = 0 gives
// these same arm angles, so change both together or the arms jump between standing and walking.
Pose SwordStand() {
    Pose p;
    p.frontLeg = {6, 2};
    p.backLeg = {-6, -2};
    p.frontArm = {25, 80};
    p.backArm = {40, 120};  // the sword raised at the ready over the shield's rim
    return p;
}

// Sets absolute angles rather than adding to the stance. The arms swing against each other: s = 1
// brings the back arm to 48/126 and the front arm to 19/76, with the blade at 46 degrees. At s = 0
// the blade is at 40, the angle the sword characters stand with.
void SwordWalkArms(Pose& p, Held& h, float s) {
    p.backArm = {40 + 8 * s, 120 + 6 * s};
    p.frontArm = {25 - 6 * s, 80 - 4 * s};
    h.weapon = 40 + 6 * s;
}

// Three frames, each copied from the one before, so whatever is not set again carries over: the
// follow-through keeps the hit's legs, bob and front arm.
std::vector<Frame> SwordAttack(const Frame& stand) {
    Frame wind = stand;
    wind.pose.backArm = {160, 200};
    wind.pose.frontArm = {40, 85};
    wind.pose.lean = -1;
    wind.pose.frontLeg = {16, 6};
    wind.pose.backLeg = {-14, -6};
    // Negative angles lean back from upright, so the blade starts behind the shoulder and sweeps
    // 135 degrees to reach 100 in the hit.
    wind.held.weapon = -35;
    Frame hit = wind;
    hit.pose.backArm = {95, 100};
    hit.pose.frontArm = {10, 60};
    hit.pose.lean = 3;
    hit.pose.bob = 1;
    hit.pose.frontLeg = {30, 10};
    hit.pose.backLeg = {-24, -14};
    hit.pose.mouthOpen = true;
    // Must stay between 90 and 120, the window in which SwordMoves draws the arc of light. The
    // wind-up at -35 and the follow-through at 140 lie outside it.
    hit.held.weapon = 100;
    Frame follow = hit;
    follow.pose.backArm = {55, 75};
    follow.pose.lean = 2;
    follow.pose.mouthOpen = false;
    follow.held.weapon = 140;
    // The hit has to stay second, because Character::actionKey defaults to 1 and the sword
    // characters leave it so.
    return {wind, hit, follow};
}

// A swept arc of light behind the blade in the hit frame.
void SwingArc(Image& img, Vec2 shoulder, float from, float to, float radius) {
    // Walks the arc in 4-degree steps, about 1.1 pixels apart at radius 16 and 1.4 at radius 20,
    // so a much larger radius would leave gaps. From -20 to 90 this gives 28 steps, the last at
    // 88. The second, fainter point one pixel further in softens the inner edge. Nothing is drawn
    // when `from` is beyond `to`.
    for (float a = from; a <= to; a += 4) {
        const Vec2 p = shoulder + Along(a) * radius;
        img.Blend(static_cast<int>(p.x), static_cast<int>(p.y), engine::WithAlpha(CLOTH.light, 150));
        const Vec2 q = shoulder + Along(a) * (radius - 1);
        img.Blend(static_cast<int>(q.x), static_cast<int>(q.y), engine::WithAlpha(CLOTH.light, 80));
    }
}

// The sword is drawn from its grip, so starting half a length to the left centres it on `at`; 90
// degrees lays it flat, pointing forward.
void LyingSword(Image& layer, Vec2 at, float length) { Sword(layer, at - Vec2{length * 0.5f, 0}, 90, length, GOLD); }

// The sword fighters' moves: the walk and the cut, an arc of light from `arcFrom` degrees at
// `arcRadius` behind the blade as it lands, and a sword `swordLength` long beside the fallen.
void SwordMoves(Character& k, float arcFrom, float arcRadius, float swordLength) {
    // Replaces walkArms, action, light and lyingWeapon, so a character that wants its own version
    // of one must set it after this call. Gear and fix are left alone.
    k.walkArms = SwordWalkArms;
    k.action = SwordAttack;
    // Captures by value because the function is stored in the character and runs long after these
    // parameters are gone.
    k.light = [arcFrom, arcRadius](Image& img, const Joints& j, const Held& h) {
        // The angle alone tells the hit frame apart: standing, walking, flinching and dying keep
        // the blade well below 90. Ending 10 degrees short keeps the light behind the blade, so
        // the hit at 100 is lit up to 90.
        if (h.weapon > 90 && h.weapon < 120) SwingArc(img, j.backShoulder, arcFrom, h.weapon - 10, arcRadius);
    };
    k.lyingWeapon = [swordLength](Image& layer, Vec2 at) { LyingSword(layer, at, swordLength); };
}

// The spear belongs to the pose and is drawn by the rig, not by the gear. That is why the gear
// ignores Held, and why Death takes the spear away by clearing pose.spear.
Character Militia() {
    Character k;
    k.look = BaseLook();
    k.look.tunic = LEATHER;
    k.look.sleeve = BLUE;
    k.look.trousers = BLUE_DEEP;
    k.look.boots = LEATHER;
    k.look.belt = HAIR;
    k.look.head = Headgear::Hair;
    Pose p;
    p.frontLeg = {4, 2};
    p.backLeg = {-4, -2};
    p.frontArm = {20, 70};
    p.backArm = {-8, 10};
    p.spear = true;
    p.spearAngle = 4;
    p.spearGrip = 0.3f;
    k.stand = {p, {}};
    k.gear = [](Image&, Image& front, const Joints& j, const Held&) {
        // A round leather cap with a rolled brim.
        const Vec2 c = j.head;
        PaintShaded(front, TAN, [&](Image& l, Rgba col) {
            FillEllipse(l, c.x - 0.5f, c.y - 3.0f, 5.5f, 3.5f, col);
            FillCapsule(l, {c.x - 5.5f, c.y - 2.0f}, {c.x + 5.0f, c.y - 2.0f}, 2.0f, col);
        });
    };
    // The back arm swings freely, from -22/3 at s = -1 to 22/47 at s = 1, while the spear arm
    // moves less and the other way. The spear tips between 16 and 8 degrees with it.
    k.walkArms = [](Pose& p, Held&, float s) {
        p.backArm = {22 * s, 22 * s + 25};
        p.frontArm = {20 - 10 * s, 75 - 10 * s};
        p.spearAngle = 12 - 4 * s;
    };
    // A thrust instead of a cut: the spear drops to 88 degrees, almost level, in the wind-up and
    // keeps that angle in the next frame. The stab comes from the front arm going from -25 to 82,
    // the lean and the longer stride.
    k.action = [](const Frame& stand) {
        Frame wind = stand;
        wind.pose.frontArm = {-25, 60};
        wind.pose.backArm = {30, 80};
        wind.pose.spearAngle = 88;
        wind.pose.spearGrip = 0.5f;
        wind.pose.lean = -1;
        wind.pose.frontLeg = {16, 6};
        wind.pose.backLeg = {-16, -8};
        Frame thrust = wind;
        thrust.pose.frontArm = {82, 88};
        thrust.pose.backArm = {70, 85};
        // Moves the grip along the shaft from the wind-up's 0.5; the recovery frame inherits this
        // value.
        thrust.pose.spearGrip = 0.38f;
        thrust.pose.lean = 3;
        thrust.pose.bob = 1;
        thrust.pose.frontLeg = {32, 12};
        thrust.pose.backLeg = {-26, -16};
        thrust.pose.mouthOpen = true;
        Frame back = thrust;
        back.pose.frontArm = {40, 75};
        back.pose.spearAngle = 70;
        back.pose.lean = 1;
        back.pose.mouthOpen = false;
        // The type is spelled out because a lambda cannot deduce its return type from a bare brace
        // list.
        return std::vector<Frame>{wind, thrust, back};
    };
    k.lyingWeapon = [](Image& layer, Vec2 at) {
        const Image spear = DrawSpear();
        Image s = spear;
        // DrawSpear is outlined already; strip it so the caller's outline pass treats it like gear.
        engine::Recolor(s, OUTLINE, engine::TRANSPARENT);
        // `at` is the middle of the spear's picture, so half its size is taken off both ways.
        layer.Over(s, static_cast<int>(at.x - s.Width() * 0.5f), static_cast<int>(at.y - s.Height() * 0.5f));
    };
    return k;
}

Character ManAtArms() {
    Character k;
    k.look = BaseLook();
    k.look.tunic = BLUE;
    k.look.sleeve = BLUE;
    k.look.trousers = LEATHER;
    k.look.belt = LEATHER;
    k.look.head = Headgear::Hair;
    // 40 degrees is the blade's resting angle, the one SwordWalkArms swings around.
    k.stand = {SwordStand(), {40, false}};
    k.gear = [](Image& back, Image& front, const Joints& j, const Held& h) {
        // Kettle hat: a steel dome with a wide brim.
        PaintShaded(front, STEEL, [&](Image& l, Rgba c) {
            FillEllipse(l, j.head.x - 0.5f, j.head.y - 3.5f, 5.5f, 3.8f, c);
            FillCapsule(l, j.head + Vec2{-7.5f, -2.5f}, j.head + Vec2{7.0f, -2.5f}, 2.0f, c);
        });
        // The sword is in the far hand, so it goes on the back layer and the body covers it. Once
        // it is dropped, the lying sword from SwordMoves takes its place; drawing it here too
        // would show two.
        if (!h.dropped) Sword(back, j.backHand, h.weapon, 11, IRON);
        const Vec2 mid = (j.frontElbow + j.frontHand) * 0.5f;
        // Centred near the middle of the forearm, so the shield follows the arm through every pose
        // without angles of its own.
        RoundShield(front, mid + Vec2{1.5f, 0.5f}, 7.0f, BLUE, IRON, GOLD);
    };
    // The last number repeats the blade length passed to Sword in the gear, so the fallen sword
    // matches the carried one. In all three sword levels the arc's radius is that length plus 5.
    SwordMoves(k, -20, 16, 11);
    return k;
}

Character MailKnight() {
    Character k;
    k.look = BaseLook();
    k.look.tunic = CLOTH;
    k.look.sleeve = MAIL;
    k.look.trousers = MAIL;
    k.look.belt = LEATHER;
    k.look.head = Headgear::Hair;
    k.stand = {SwordStand(), {40, false}};
    k.gear = [](Image& back, Image& front, const Joints& j, const Held& h) {
        // A pointed nasal helm over a mail coif that covers the back of the head and the neck.
        const Vec2 c = j.head;
        // The coif comes in two parts: this one on the back layer shows behind the head, the next
        // on the front layer covers its side and the neck.
        PaintShaded(back, MAIL, [&](Image& l, Rgba col) { FillEllipse(l, c.x - 1.5f, c.y + 1.0f, 6.5f, 6.5f, col); });
        PaintShaded(front, MAIL, [&](Image& l, Rgba col) {
            FillPolygon(l, {c + Vec2{-6.0f, -2.0f}, c + Vec2{1.5f, -2.0f}, c + Vec2{0.5f, 3.0f}, c + Vec2{-1.5f, 6.5f},
                            c + Vec2{-6.0f, 5.0f}}, col);
        });
        PaintShaded(front, STEEL, [&](Image& l, Rgba col) {
            FillPolygon(l, {c + Vec2{-6.0f, -2.0f}, c + Vec2{6.0f, -2.0f}, c + Vec2{4.0f, -6.0f}, c + Vec2{0.5f, -10.5f},
                            c + Vec2{-4.0f, -6.5f}}, col);
            // The nasal, a strip one pixel wide running down from the helm's brim over the face.
            FillRect(l, static_cast<int>(c.x + 4), static_cast<int>(c.y - 2), 1, 4, col);
        });
        if (!h.dropped) Sword(back, j.backHand, h.weapon, 13, GOLD);
        // The surcoat's skirt flares to the knees, split in front for riding.
        const float sway = (j.frontFoot.x - j.backFoot.x) * 0.25f;
        // The hem follows the stride. With the front foot 12 pixels ahead, sway is 3, so the front
        // corner moves out from 7.5 to 10.5 and the rear one from -8 to -9.5. When the feet cross,
        // sway turns negative and the skirt narrows.
        PaintShaded(front, CLOTH, [&](Image& l, Rgba col) {
            FillPolygon(l, {j.hip + Vec2{-5.5f, -1.0f}, j.hip + Vec2{5.5f, -1.0f}, j.hip + Vec2{7.5f + sway, 8.0f},
                            j.hip + Vec2{-8.0f - sway * 0.5f, 8.5f}}, col);
        });
        // The belt is painted after the skirt, whose top edge starts on the same row and would
        // otherwise cover it.
        FillRect(front, static_cast<int>(j.hip.x - 5), static_cast<int>(j.hip.y - 1), 11, 2, LEATHER.mid);
        // Last on the front layer, so the shield lies over the skirt and belt.
        KiteShield(front, j.frontElbow + Vec2{2.5f, -2.0f}, 10, 17, BLUE, STEEL, true);
    };
    // Takes the same ramp that the sleeves, trousers and coif are painted in; giving those another
    // ramp means changing it here as well.
    k.fix = [](Image& fig) { MailTexture(fig, MAIL); };
    SwordMoves(k, -20, 18, 13);
    return k;
}

Character PlateKnight() {
    Character k;
    k.look = BaseLook();
    k.look.tunic = STEEL;
    k.look.sleeve = STEEL;
    k.look.trousers = STEEL;
    k.look.boots = IRON;
    k.look.belt = GOLD;
    k.look.cape = BLUE_DEEP;
    k.look.hasCape = true;
    k.look.head = Headgear::Helmet;
    Frame stand{SwordStand(), {40, false}};
    // The idle, flinch and walk start from this stance, so the slight sway is the cape's resting
    // position: breathing moves it between 1 and 2, and the flinch takes it to 4.
    stand.pose.capeSway = 1;
    k.stand = stand;
    k.gear = [](Image& back, Image& front, const Joints& j, const Held& h) {
        // A closed helm with a visor slit, and a blue and white plume streaming back.
        const Vec2 c = j.head;
        // Three capsules, each starting where the last one ended and thinner than it, make one
        // tapering curve. On the back layer the helm hides the plume's root.
        PaintShaded(back, BLUE, [&](Image& l, Rgba col) {
            FillCapsule(l, c + Vec2{0.0f, -6.0f}, c + Vec2{-5.0f, -10.0f}, 3.5f, col);
            FillCapsule(l, c + Vec2{-5.0f, -10.0f}, c + Vec2{-10.0f, -7.5f}, 3.0f, col);
            FillCapsule(l, c + Vec2{-10.0f, -7.5f}, c + Vec2{-12.0f, -3.5f}, 2.2f, col);
        });
        PaintShaded(back, CLOTH, [&](Image& l, Rgba col) { FillCapsule(l, c + Vec2{-1.0f, -8.5f}, c + Vec2{-6.0f, -11.5f}, 1.6f, col); });
        PaintShaded(front, STEEL, [&](Image& l, Rgba col) {
            FillPolygon(l, {c + Vec2{-5.5f, -5.0f}, c + Vec2{1.5f, -7.0f}, c + Vec2{6.0f, -4.0f}, c + Vec2{6.5f, 4.0f},
                            c + Vec2{3.0f, 6.0f}, c + Vec2{-5.5f, 5.0f}}, col);
        });
        // Drawn after the steel, or the helm would fill the slit again.
        engine::FillRect(front, static_cast<int>(c.x + 1), static_cast<int>(c.y - 1), 5, 1, OUTLINE);
        front.Set(static_cast<int>(c.x + 3), static_cast<int>(c.y + 2), STEEL.dark);
        front.Set(static_cast<int>(c.x + 4), static_cast<int>(c.y + 3), STEEL.dark);
        front.Set(static_cast<int>(c.x - 1), static_cast<int>(c.y - 5), GOLD.light);
        if (!h.dropped) Sword(back, j.backHand, h.weapon, 15, GOLD);
        KiteShield(front, j.frontElbow + Vec2{2.5f, -3.0f}, 11, 19, BLUE, GOLD, true);
    };
    // Plate all over: the rig's white cuff and collar become steel too.
    k.fix = [](Image& fig) { RecolorRamp(fig, CLOTH, STEEL); };
    SwordMoves(k, -25, 20, 15);
    return k;
}

// Draws a 3 by 3 sign centred on `at`. The string is read row by row: index 5 is column 2 of row
// 1, one pixel right of the centre. The remainder wraps large kinds, but a negative kind would
// index outside the table.
void Rune(Image& img, Vec2 at, int kind) {
    static const char* glyphs[3] = {"x.x.x.xx.", ".x.xxx.x.", "xx.x..xx."};
    for (int i = 0; i < 9; ++i) {
        if (glyphs[kind % 3][i] != 'x') continue;
        const int x = static_cast<int>(at.x) - 1 + i % 3, y = static_cast<int>(at.y) - 1 + i / 3;
        img.Set(x, y, RUNE);
        img.Blend(x + 1, y, engine::WithAlpha(RUNE_HALO, 90));
        img.Blend(x - 1, y, engine::WithAlpha(RUNE_HALO, 90));
    }
}

Character NorthernWarrior() {
    Character k;
    k.look = BaseLook();
    k.look.hair = GINGER;
    k.look.tunic = MAIL;
    k.look.sleeve = SKIN;
    k.look.trousers = LEATHER;
    k.look.boots = FUR;
    k.look.belt = GOLD;
    k.look.head = Headgear::Hair;
    k.look.cape = BLUE_DEEP;
    k.look.hasCape = true;
    // Larger than the default canvas to make room for him and his axe. The 1.25 is repeated as S
    // in the gear, which scales the helm's offsets by it, so change both together.
    k.canvas = {100, 76, 1.25f};
    Pose p;
    p.frontLeg = {12, 4};
    p.backLeg = {-12, -6};
    p.frontArm = {30, 75};
    p.backArm = {10, 60};
    p.capeSway = 2;
    k.stand = {p, {8, false}};
    k.gear = [](Image& back, Image& front, const Joints& j, const Held& h) {
        constexpr float S = 1.25f;
        const Vec2 c = j.head;
        // Turns an offset from the head, given at normal size, into a canvas position: at(4, -4)
        // lies 5 right of and 5 above the head's centre. Capsule thicknesses do not pass through
        // it.
        auto at = [&](float x, float y) { return c + Vec2{x * S, y * S}; };
        // A round steel helm with a brow band, horns sweeping up and out, a forked beard.
        PaintShaded(back, IVORY, [&](Image& l, Rgba col) {
            // The far horn goes on the back layer behind the helm; the near one is painted on the
            // front layer after helm and brow band, so it stands before them.
            FillCapsule(l, at(-4, -4), at(-8, -7.5f), 3.2f, col);
            FillCapsule(l, at(-8, -7.5f), at(-8.5f, -12), 2.2f, col);
        });
        PaintShaded(front, STEEL, [&](Image& l, Rgba col) { FillEllipse(l, c.x - 0.5f, c.y - 3.0f * S, 5.8f * S, 4.2f * S, col); });
        PaintShaded(front, GOLD, [&](Image& l, Rgba col) { FillCapsule(l, at(-5.5f, -2), at(5.5f, -2), 2.0f, col); });
        PaintShaded(front, IVORY, [&](Image& l, Rgba col) {
            FillCapsule(l, at(3, -4.5f), at(6.5f, -8), 3.2f, col);
            FillCapsule(l, at(6.5f, -8), at(6.5f, -12.5f), 2.2f, col);
        });
        PaintShaded(front, GINGER, [&](Image& l, Rgba col) {
            FillPolygon(l, {at(0.5f, 3.2f), at(2.0f, 4.0f), at(5.5f, 3.0f), at(5.0f, 7.0f), at(3.5f, 10.0f), at(2.5f, 7.5f),
                            at(0.5f, 6.5f)}, col);
        });
        front.Set(static_cast<int>(c.x + 3.5f * S), static_cast<int>(c.y + 3.2f * S), SKIN.dark);  // the mouth in the beard
        PaintShaded(front, FUR, [&](Image& l, Rgba col) {
            FillEllipse(l, j.backShoulder.x - 1.0f, j.backShoulder.y - 0.5f, 5.0f, 3.0f, col);
        }, 1, 1);
        // Unlike the swords, the axe is in the front hand and on the front layer, painted last so
        // it passes before the body. Its length of 24 is used again for the runes and the lying
        // axe.
        if (!h.dropped) GreatAxe(front, j.frontHand, h.weapon, 24);
        (void)back;
    };
    // A mail shirt over bare, tattooed arms: the rig's white cuff and collar become skin.
    k.fix = [](Image& fig) {
        RecolorRamp(fig, CLOTH, SKIN);
        MailTexture(fig, MAIL);
    };
    k.light = [](Image& img, const Joints& j, const Held& h) {
        Rune(img, (j.frontElbow + j.frontHand) * 0.5f, 1);
        // The arm's rune keeps glowing as he falls, but the two on the axe must go with it or they
        // would hang in the air by the empty hand.
        if (h.dropped) return;
        // `side` is the shaft's direction turned a quarter. For an axe held straight up, d is (0,
        // -1) and side is (1, 0), so the blade's rune lands 5.5 pixels in front of the hand and
        // 20.5 above it.
        const Vec2 d = Along(h.weapon), side{-d.y, d.x};
        const Vec2 blade = j.frontHand + d * 24.0f + side * 5.5f - d * 3.5f;
        Rune(img, blade, 0);
        Rune(img, j.frontHand + d * 9.0f, 2);
    };
    k.walkArms = [](Pose& p, Held& h, float s) {
        p.backArm = {10 + 20 * s, 60 + 20 * s};
        p.frontArm = {30 - 8 * s, 75 - 8 * s};
        h.weapon = 12 - 5 * s;
    };
    // An overhead chop with both arms raised. As in SwordAttack, each frame starts as a copy of
    // the last and the blow is second, where the default actionKey expects it.
    k.action = [](const Frame& stand) {
        Frame wind = stand;
        wind.pose.frontArm = {165, 195};
        wind.pose.backArm = {175, 205};
        wind.pose.lean = -2;
        wind.pose.frontLeg = {20, 6};
        wind.pose.backLeg = {-18, -8};
        wind.pose.capeSway = 4;
        wind.held.weapon = -45;
        Frame hit = wind;
        hit.pose.frontArm = {95, 100};
        hit.pose.backArm = {85, 95};
        hit.pose.lean = 3;
        hit.pose.bob = 2;
        hit.pose.frontLeg = {36, 14};
        hit.pose.backLeg = {-28, -18};
        hit.pose.mouthOpen = true;
        hit.pose.capeSway = 1;
        hit.held.weapon = 112;
        Frame follow = hit;
        follow.pose.frontArm = {55, 60};
        follow.pose.backArm = {50, 60};
        follow.pose.mouthOpen = false;
        follow.held.weapon = 150;
        return std::vector<Frame>{wind, hit, follow};
    };
    // 12 is half the axe's length, which centres it on `at`.
    k.lyingWeapon = [](Image& layer, Vec2 at) { GreatAxe(layer, at - Vec2{12, 0}, 90, 24); };
    return k;
}

}  // namespace

// The number in each name is the soldier's level. With the default deed, each level gets idle,
// walk, attack, hurt and death under its name, as in "infantry/3/attack".
void AddPeopleArt(ArtBuilder& out) {
    AddFighterFrames(out, "infantry/1", Militia());
    AddFighterFrames(out, "infantry/2", ManAtArms());
    AddFighterFrames(out, "infantry/3", MailKnight());
    AddFighterFrames(out, "infantry/4", PlateKnight());
    AddFighterFrames(out, "infantry/5", NorthernWarrior());
    AddArcherArt(out);
    AddVillagerArt(out);
}

}  // namespace game::art
