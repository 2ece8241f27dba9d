// The six ordinary enemy kinds, drawn on the figure rig facing right in enemy colours, each with
// its own size, stance and weapon so a player counts them by shape: 0 a small goblin raider with a
// club, 1 a hunched brute with an axe, 2 a hooded archer, 3 a warrior with spear and shield, 4 a
// big ogre with a tree-trunk club, 5 a lean skirmisher with two knives, crouched forward at a run,
// a red scarf streaming behind (the light, quick kind). Walk, attack (wind-up, then the blow on the
// key frame) and a falling death whose key frame is where the coin drops.
#include <algorithm>
#include <cmath>
#include <functional>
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

// What the enemy holds: angle of the weapon (degrees from up, + forward) and, for the bow, the draw.
struct Held {
    float angle = 20;
    float draw = 0;
    bool arrow = false;
    bool dropped = false;  // out of the hands (death)
    bool lying = false;    // with dropped: draw it lying on the ground at the hip's x
};

struct Step {
    Pose pose;
    Held held;
};

using GearFn = std::function<void(Image& back, Image& front, const Joints& j, const Held& h, float scale)>;

struct Kind {
    FigureLook look;
    float scale = 1;
    int w = 72, h = 60;
    Step stand;
    GearFn gear;
    std::vector<Step> attack;
    float walkFps = 10;
    Ramp skinFix = ENEMY_GREEN;  // the skin ramp re-applied after scaling (keeps the eye dark)
};

Image Draw(const Kind& k, const Step& s) {
    const Vec2 offset{k.w * 0.5f - FIGURE_PIVOT_X, k.h - FIGURE_PIVOT_Y};
    const Joints j = people::JointsOf(s.pose, offset, k.scale);
    Image back(k.w, k.h), front(k.w, k.h);
    k.gear(back, front, j, s.held, k.scale);
    engine::Outline(back, OUTLINE);
    Image body = DrawFigure(k.look, s.pose);
    people::RecolorRamp(body, CLOTH, k.look.sleeve);  // no white cuffs or collars on the enemy
    Image fig = rig::ScaledAbout(body, k.scale, k.w, k.h);
    engine::Outline(fig, OUTLINE);
    // The eye: scaling may have dropped the one-pixel dot, so it is set again, glinting red.
    const Vec2 eye = j.head + Vec2{1.5f * k.scale, 0};
    fig.Set(static_cast<int>(eye.x), static_cast<int>(eye.y), Hex(0xffd24a));
    back.Over(fig, 0, 0);
    engine::Outline(front, OUTLINE);
    back.Over(front, 0, 0);
    return back;
}

// --- Weapons -----------------------------------------------------------------------------------

void Club(Image& layer, Vec2 hand, float angle, float len, float fat) {
    const Vec2 d = Along(angle);
    engine::PaintShaded(layer, WOOD, [&](Image& l, Rgba c) {
        engine::FillCapsule(l, hand - d * 2.0f, hand + d * (len * 0.5f), 2.2f, c);
        engine::FillCapsule(l, hand + d * (len * 0.45f), hand + d * len, fat, c);
    });
    // Knots and a nail or two in the head.
    const Vec2 k = hand + d * (len * 0.8f);
    layer.Set(static_cast<int>(k.x), static_cast<int>(k.y), STEEL.light);
}

void Axe(Image& layer, Vec2 hand, float angle) {
    const Vec2 d = Along(angle), side{-d.y, d.x};
    engine::PaintShaded(layer, WOOD, [&](Image& l, Rgba c) { engine::FillCapsule(l, hand - d * 3.0f, hand + d * 13.0f, 2.0f, c); });
    const Vec2 head = hand + d * 11.0f;
    engine::PaintShaded(layer, kit::IRON, [&](Image& l, Rgba c) {
        engine::FillPolygon(l, {head - d * 1.5f, head + d * 2.0f, head + d * 4.5f + side * 6.0f, head - d * 4.0f + side * 6.0f}, c);
    });
    const Vec2 edge = head + side * 6.0f;
    engine::DrawLine(layer, static_cast<int>(edge.x - d.x * 4), static_cast<int>(edge.y - d.y * 4),
                     static_cast<int>(edge.x + d.x * 4), static_cast<int>(edge.y + d.y * 4), STEEL.light);
}

void Spear(Image& layer, Vec2 hand, float angle) {
    const Vec2 d = Along(angle), side{-d.y, d.x};
    const Vec2 butt = hand - d * 12.0f, neck = hand + d * 18.0f, tip = neck + d * 6.0f;
    engine::PaintShaded(layer, WOOD, [&](Image& l, Rgba c) { engine::FillCapsule(l, butt, neck, 1.8f, c); });
    engine::PaintShaded(layer, kit::IRON, [&](Image& l, Rgba c) {
        engine::FillPolygon(l, {neck + side * 2.0f, tip, neck - side * 2.0f, neck - d * 1.0f}, c);
    });
    // A red rag tied under the head.
    engine::PaintShaded(layer, ENEMY_RED, [&](Image& l, Rgba c) {
        engine::FillPolygon(l, {neck - d * 1.0f, neck - d * 3.0f, neck - d * 5.0f - side * 3.0f, neck - d * 2.0f - side * 3.0f}, c);
    });
}

// --- The kinds ---------------------------------------------------------------------------------

Step Base() {
    Step s;
    s.pose.frontLeg = {6, 2};
    s.pose.backLeg = {-6, -3};
    s.pose.frontArm = {30, 70};
    s.pose.backArm = {-10, 10};
    return s;
}

FigureLook Look(Ramp skin, Ramp hair, Ramp tunic, Ramp sleeve, Ramp trousers, Headgear head, Ramp headgear) {
    FigureLook l;
    l.skin = skin, l.hair = hair, l.tunic = tunic, l.sleeve = sleeve, l.trousers = trousers;
    l.boots = LEATHER, l.belt = WOOD, l.cape = Farther(tunic), l.headgear = headgear;
    l.head = head;
    l.hasCape = false;
    return l;
}

void Ears(Image& front, const Joints& j, float s, const Ramp& skin) {
    engine::PaintShaded(front, skin, [&](Image& l, Rgba c) {
        engine::FillPolygon(l, {{j.head.x - 1.5f * s, j.head.y - 2.5f * s}, {j.head.x - 10 * s, j.head.y - 6 * s},
                                {j.head.x - 1.5f * s, j.head.y + 2.5f * s}}, c);
    });
}

Kind Goblin() {
    Kind k;
    k.look = Look(ENEMY_GREEN, LEATHER, LEATHER, ENEMY_GREEN, Farther(LEATHER), Headgear::Hair, LEATHER);
    k.scale = 0.8f;
    k.w = 60, k.h = 50;
    k.stand = Base();
    k.stand.pose.lean = 2;
    k.stand.pose.bob = 1;
    k.stand.held.angle = 30;
    k.gear = [](Image& back, Image& front, const Joints& j, const Held& h, float s) {
        (void)back;
        Ears(front, j, s, ENEMY_GREEN);
        if (h.dropped) { if (h.lying) Club(back, {j.hip.x + 2, j.frontFoot.y - 2}, 95, 12, 4.5f); }
        else Club(front, j.frontHand, h.angle, 12, 4.5f);
    };
    k.attack = rig::OverheadBlow(k.stand);
    return k;
}

Kind Brute() {
    Kind k;
    const Ramp skin{engine::Mix(ENEMY_GREEN.dark, STONE.dark, 0.4f), engine::Mix(ENEMY_GREEN.mid, STONE.mid, 0.35f),
                    engine::Mix(ENEMY_GREEN.light, STONE.light, 0.3f)};
    k.look = Look(skin, HAIR, ENEMY_RED, skin, Farther(LEATHER), Headgear::Helmet, kit::IRON);
    k.skinFix = skin;
    k.scale = 1.0f;
    k.w = 80, k.h = 62;
    k.stand = Base();
    k.stand.pose.lean = 3;
    k.stand.pose.bob = 1;
    k.stand.held.angle = 20;
    k.gear = [skin](Image& back, Image& front, const Joints& j, const Held& h, float s) {
        // Broad shoulders: an iron pauldron, and horns on the helmet.
        engine::PaintShaded(front, kit::IRON, [&](Image& l, Rgba c) { engine::FillEllipse(l, j.frontShoulder.x, j.frontShoulder.y, 4.0f * s, 3.0f * s, c); });
        engine::PaintShaded(front, CLOTH, [&](Image& l, Rgba c) {
            engine::FillPolygon(l, {{j.head.x - 5, j.head.y - 3}, {j.head.x - 9, j.head.y - 9}, {j.head.x - 3, j.head.y - 5}}, c);
        });
        (void)skin;
        if (h.dropped) { if (h.lying) Axe(back, {j.hip.x, j.frontFoot.y - 3}, 95); }
        else Axe(front, j.frontHand, h.angle);
    };
    k.attack = rig::OverheadBlow(k.stand);
    k.walkFps = 8;
    return k;
}

Kind Archer() {
    Kind k;
    k.look = Look(ENEMY_GREEN, HAIR, ENEMY_PURPLE, ENEMY_PURPLE, Farther(LEATHER), Headgear::Hood, ENEMY_PURPLE);
    k.look.hasCape = true;
    k.look.cape = Farther(ENEMY_PURPLE);
    k.scale = 0.9f;
    k.w = 68, k.h = 56;
    k.stand = Base();
    k.stand.pose.frontArm = {20, 40};
    k.stand.held.angle = 0;
    k.gear = [](Image& back, Image& front, const Joints& j, const Held& h, float s) {
        (void)s;
        if (h.dropped) {
            if (h.lying) people::ArrowShaft(back, {j.hip.x - 4, j.frontFoot.y - 2}, 95, 12);
            return;
        }
        const Vec2 grip = j.frontHand;
        const Vec2 pull = h.draw > 0 ? j.backHand : grip;
        people::Bow(front, grip, 10, h.draw, pull, WOOD);
        if (h.arrow) people::ArrowShaft(front, pull, 90, 14);
        // A quiver on the back.
        engine::PaintShaded(back, LEATHER, [&](Image& l, Rgba c) {
            engine::FillCapsule(l, j.backShoulder + Vec2{-4, -2}, j.hip + Vec2{-5, -3}, 3.5f, c);
        });
        back.Set(static_cast<int>(j.backShoulder.x - 5), static_cast<int>(j.backShoulder.y - 4), ENEMY_RED.light);
    };
    // Raise the bow, draw (wind-up), loose the arrow (key frame), lower.
    Step raise = k.stand, draw = k.stand, loose = k.stand, follow = k.stand;
    raise.pose.frontArm = {85, 90};
    raise.pose.backArm = {70, 100};
    raise.held.arrow = true;
    draw.pose.frontArm = {90, 90};
    draw.pose.backArm = {80, 170};
    draw.pose.lean = -1;
    draw.held = {0, 1, true, false};
    loose.pose.frontArm = {90, 90};
    loose.pose.backArm = {60, 200};
    loose.held = {0, 0, false, false};
    follow.pose.frontArm = {70, 80};
    follow.pose.backArm = {20, 40};
    k.attack = {raise, draw, loose, follow};
    return k;
}

Kind Warrior() {
    Kind k;
    k.look = Look(ENEMY_GREEN, HAIR, ENEMY_RED, ENEMY_RED, Farther(ENEMY_RED), Headgear::Helmet, kit::IRON);
    k.scale = 1.0f;
    k.w = 84, k.h = 62;
    k.stand = Base();
    k.stand.pose.frontArm = {40, 100};
    k.stand.pose.backArm = {60, 90};
    k.stand.held.angle = 60;
    k.gear = [](Image& back, Image& front, const Joints& j, const Held& h, float s) {
        (void)s;
        if (h.dropped) {
            if (h.lying) Spear(back, {j.hip.x, j.frontFoot.y - 2}, 92);
            return;
        }
        Spear(front, j.frontHand, h.angle);
        // The shield on the far arm, in front of the body.
        people::KiteShield(front, j.backHand + Vec2{2, -6}, 11, 15, ENEMY_RED, kit::IRON, false);
    };
    Step ready = k.stand, pull = k.stand, thrust = k.stand, back = k.stand;
    ready.held.angle = 80;
    ready.pose.frontArm = {50, 90};
    pull.pose.frontArm = {-10, 60};
    pull.pose.lean = -2;
    pull.held.angle = 88;
    thrust.pose.frontArm = {85, 90};
    thrust.pose.lean = 3;
    thrust.pose.frontLeg = {26, 12};
    thrust.pose.mouthOpen = true;
    thrust.held.angle = 92;
    back.pose.frontArm = {60, 90};
    back.pose.lean = 1;
    back.held.angle = 85;
    k.attack = {ready, pull, thrust, back};
    return k;
}

Kind Ogre() {
    Kind k;
    const Ramp hide{engine::Mix(ENEMY_GREEN.dark, WOOD.dark, 0.45f), engine::Mix(ENEMY_GREEN.mid, WOOD.mid, 0.4f),
                    engine::Mix(ENEMY_GREEN.light, WOOD.light, 0.35f)};
    k.look = Look(hide, HAIR, LEATHER, hide, hide, Headgear::Hair, LEATHER);
    k.skinFix = hide;
    k.scale = 1.45f;
    k.w = 110, k.h = 88;
    k.stand = Base();
    k.stand.pose.lean = 2;
    k.stand.held.angle = 35;
    k.gear = [hide](Image& back, Image& front, const Joints& j, const Held& h, float s) {
        // A big belly over the belt and a tree-trunk club.
        engine::PaintShaded(front, hide, [&](Image& l, Rgba c) { engine::FillEllipse(l, j.hip.x + 2.5f * s, j.hip.y - 6 * s, 6.5f * s, 6 * s, c); }, 1, 2);
        engine::FillRect(front, static_cast<int>(j.hip.x - 4 * s), static_cast<int>(j.hip.y - 1 * s), static_cast<int>(10 * s), 2, LEATHER.mid);
        if (h.dropped) { if (h.lying) Club(back, {j.hip.x - 4, j.frontFoot.y - 4}, 95, 24, 7); }
        else Club(front, j.frontHand, h.angle, 24, 8);
    };
    k.attack = rig::OverheadBlow(k.stand);
    k.walkFps = 6;
    return k;
}

// A short, slightly curved blade with a leather grip.
void Knife(Image& layer, Vec2 hand, float angle) {
    const Vec2 d = Along(angle), side{-d.y, d.x};
    const Vec2 guard = hand + d * 1.5f, tip = guard + d * 7.0f;
    engine::PaintShaded(layer, STEEL, [&](Image& l, Rgba c) {
        engine::FillPolygon(l, {guard + side * 1.4f, tip + side * 0.6f, tip - side * 0.4f, guard - side * 1.0f}, c);
    });
    engine::PaintShaded(layer, LEATHER, [&](Image& l, Rgba c) { engine::FillCapsule(l, hand - d * 1.5f, hand + d * 1.0f, 1.4f, c); });
}

Kind Skirmisher() {
    Kind k;
    k.look = Look(ENEMY_GREEN, HAIR, Farther(LEATHER), ENEMY_GREEN, Farther(ENEMY_PURPLE), Headgear::Hair, ENEMY_RED);
    k.look.hasCape = true;  // the scarf, streaming behind at the run
    k.look.cape = ENEMY_RED;
    k.scale = 0.9f;
    k.w = 70, k.h = 54;
    k.stand = Base();
    // Crouched at a run: leaning far forward, knees bent, both blades held low and ready.
    k.stand.pose.lean = 5;
    k.stand.pose.bob = 2;
    k.stand.pose.capeSway = 7;
    k.stand.pose.frontLeg = {20, -10};
    k.stand.pose.backLeg = {-12, -24};
    k.stand.pose.frontArm = {45, 95};
    k.stand.pose.backArm = {-25, 40};
    k.stand.held.angle = 100;
    k.gear = [](Image& back, Image& front, const Joints& j, const Held& h, float s) {
        // A red band round the head, its two tails flying back.
        engine::PaintShaded(front, ENEMY_RED, [&](Image& l, Rgba c) {
            engine::FillRect(l, static_cast<int>(j.head.x - 3 * s), static_cast<int>(j.head.y - 3 * s), static_cast<int>(7 * s), 2, c);
            engine::FillPolygon(l, {{j.head.x - 3 * s, j.head.y - 3 * s}, {j.head.x - 10 * s, j.head.y - 5 * s},
                                    {j.head.x - 9 * s, j.head.y - 1 * s}, {j.head.x - 3 * s, j.head.y - 1 * s}}, c);
        });
        if (h.dropped) {
            if (h.lying) {
                Knife(back, {j.hip.x - 3, j.frontFoot.y - 2}, 92);
                Knife(back, {j.hip.x + 6, j.frontFoot.y - 2}, 88);
            }
            return;
        }
        Knife(back, j.backHand, h.angle - 40);  // the far blade
        Knife(front, j.frontHand, h.angle);
    };
    // Two quick cuts: blades back, the far one slashes, the near one stabs (key frame), recover.
    Step ready = k.stand, wind = k.stand, stab = k.stand, back = k.stand;
    ready.pose.frontArm = {70, 110};
    ready.held.angle = 110;
    wind.pose.frontArm = {-20, 40};
    wind.pose.backArm = {80, 100};
    wind.pose.lean = 3;
    wind.held.angle = 40;
    stab.pose.frontArm = {90, 92};
    stab.pose.backArm = {-30, 10};
    stab.pose.lean = 7;
    stab.pose.frontLeg = {30, 10};
    stab.pose.mouthOpen = true;
    stab.held.angle = 95;
    back.pose.frontArm = {55, 90};
    back.pose.lean = 5;
    back.held.angle = 105;
    k.attack = {ready, wind, stab, back};
    k.walkFps = 12;
    return k;
}

// --- Animations --------------------------------------------------------------------------------

// Struck, down on one knee, then toppling onto the back with the weapon dropped beside.
std::vector<Image> Death(const Kind& k) {
    const Step hit = rig::StruckStep(k.stand, -2);
    const Step kneel = rig::KneelStep(k.stand);
    const Image kneeling = Draw(k, kneel);
    std::vector<Image> frames{Draw(k, hit), kneeling, people::Topple(kneeling, 40, 3), people::Topple(kneeling, 75, 6),
                              people::Topple(kneeling, 90, 8)};
    // The dropped weapon lies beside the body once it is down.
    Joints ground{};
    ground.hip = {k.w * 0.5f + 4, k.h - 8.0f};
    ground.frontFoot = {k.w * 0.5f + 4, k.h - 1.0f};
    Held lying = kneel.held;
    lying.lying = true;
    for (std::size_t i = 2; i < frames.size(); ++i) {
        Image weapon(k.w, k.h), unused(k.w, k.h);
        k.gear(weapon, unused, ground, lying, k.scale);
        engine::Outline(weapon, OUTLINE);
        weapon.Over(frames[i], 0, 0);
        frames[i] = std::move(weapon);
    }
    return frames;
}

}  // namespace

void AddEnemyArt(ArtBuilder& out) {
    const Kind kinds[6] = {Goblin(), Brute(), Archer(), Warrior(), Ogre(), Skirmisher()};
    for (int i = 0; i < 6; ++i) {
        const Kind& k = kinds[i];
        const std::string name = "enemy/" + std::to_string(i);
        const float px = k.w * 0.5f, py = static_cast<float>(k.h);
        const auto draw = [&k](const Step& s) { return Draw(k, s); };
        out.Frames(name + "/walk", rig::WalkFrames(k.stand, 6, draw), px, py, k.walkFps, true);
        out.Frames(name + "/attack", rig::DrawSteps(k.attack, draw), px, py, 8, false, 2);
        out.Frames(name + "/death", Death(k), px, py, 8, false, 3);
    }
}

}  // namespace game::art
