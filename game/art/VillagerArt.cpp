// The village's people: three villagers who carry a hammer to mend the walls (a farmer in a straw
// hat, a woman in a headscarf and apron, a young lad) and the healer in a white robe with a staff
// whose crystal glows as she heals.
#include <cmath>
#include <string>
#include <vector>

#include "game/art/ArtLibrary.hpp"
#include "game/art/PeopleMotion.hpp"

namespace game::art {
namespace {

using namespace people;

const Ramp WOOL{engine::Mix(CLOTH.dark, WOOD.mid, 0.45f), engine::Mix(CLOTH.mid, WOOD.light, 0.4f),
                engine::Mix(CLOTH.light, WOOD.light, 0.25f)};
const Ramp BLOND{engine::Mix(GOLD.dark, HAIR.light, 0.4f), GOLD.mid, GOLD.light};

// A skirt or robe from the waist to `length` pixels below the hip, its hem following the feet.
void Skirt(Image& front, const Joints& j, float length, const Ramp& r) {
    const float lo = std::min(j.frontFoot.x, j.backFoot.x), hi = std::max(j.frontFoot.x, j.backFoot.x);
    PaintShaded(front, r, [&](Image& l, Rgba c) {
        FillPolygon(l, {j.hip + Vec2{-5.0f, -2.0f}, j.hip + Vec2{5.0f, -2.0f}, {std::max(hi + 2.0f, j.hip.x + 6.5f), j.hip.y + length},
                        {std::min(lo - 3.0f, j.hip.x - 7.0f), j.hip.y + length}}, c);
    });
}

// The villager's stand: the hammer hangs from the front hand.
Pose VillagerStand() {
    Pose p;
    p.frontLeg = {4, 2};
    p.backLeg = {-4, -2};
    p.frontArm = {10, 20};
    p.backArm = {-8, 5};
    return p;
}

Character Villager(int look) {
    Character k;
    k.look = BaseLook();
    k.look.boots = LEATHER;
    if (look == 0) {
        k.look.tunic = WOOL;
        k.look.sleeve = WOOL;
        k.look.trousers = BLUE_DEEP;
        k.look.belt = LEATHER;
    } else if (look == 1) {
        k.look.tunic = BLUE;
        k.look.sleeve = CLOTH;
        k.look.trousers = BLUE_DEEP;
        k.look.belt = LEATHER;
        k.look.head = Headgear::Hood;
        k.look.headgear = GOLD;
    } else {
        k.look.hair = BLOND;
        k.look.tunic = TAN;
        k.look.sleeve = TAN;
        k.look.trousers = LEATHER;
        k.look.belt = HAIR;
        k.canvas.scale = 0.88f;  // still growing
    }
    k.stand = {VillagerStand(), {150, false}};
    k.gear = [look](Image&, Image& front, const Joints& j, const Held& h) {
        const Vec2 c = j.head;
        if (look == 0) {
            // A wide straw hat with a band.
            PaintShaded(front, STRAW, [&](Image& l, Rgba col) {
                FillEllipse(l, c.x - 0.5f, c.y - 4.5f, 4.5f, 3.0f, col);
                FillCapsule(l, c + Vec2{-8.5f, -2.5f}, c + Vec2{8.0f, -2.5f}, 2.2f, col);
            });
            FillRect(front, static_cast<int>(c.x - 4), static_cast<int>(c.y - 4), 8, 1, BLUE.mid);
        } else if (look == 1) {
            Skirt(front, j, 13.0f, BLUE_DEEP);
            // A white apron over the skirt, the scarf's knot at the nape.
            PaintShaded(front, CLOTH, [&](Image& l, Rgba col) {
                FillPolygon(l, {j.hip + Vec2{0.0f, -2.0f}, j.hip + Vec2{5.5f, -2.0f}, j.hip + Vec2{7.0f, 10.0f}, j.hip + Vec2{1.0f, 10.0f}}, col);
            });
            PaintShaded(front, GOLD, [&](Image& l, Rgba col) { FillCapsule(l, c + Vec2{-6.0f, 2.0f}, c + Vec2{-8.0f, 5.0f}, 2.0f, col); });
        }
        if (!h.dropped) Hammer(front, j.frontHand, h.weapon);
    };
    k.walkArms = [](Pose& p, Held& h, float s) {
        p.backArm = {22 * s, 22 * s + 20};
        p.frontArm = {-18 * s, -18 * s + 20};
        h.weapon = 150 - 18 * s;
    };
    // Raise, over the head, the stroke (the key frame: the hammer meets the wall), the rebound.
    k.action = [](const Frame& stand) {
        Frame raise = stand;
        raise.pose.frontArm = {120, 150};
        raise.pose.backArm = {40, 70};
        raise.pose.frontLeg = {14, 4};
        raise.pose.backLeg = {-10, -6};
        raise.pose.lean = -1;
        raise.held.weapon = 10;
        Frame high = raise;
        high.pose.frontArm = {165, 190};
        high.held.weapon = -40;
        Frame strike = raise;
        strike.pose.frontArm = {85, 95};
        strike.pose.lean = 2;
        strike.pose.bob = 1;
        strike.held.weapon = 110;
        strike.pose.mouthOpen = true;
        Frame rebound = strike;
        rebound.pose.frontArm = {95, 120};
        rebound.pose.bob = 0;
        rebound.pose.mouthOpen = false;
        rebound.held.weapon = 70;
        return std::vector<Frame>{raise, high, strike, rebound};
    };
    k.actionKey = 2;
    k.light = [](Image& img, const Joints& j, const Held& h) {
        if (h.weapon < 100 || h.weapon > 120) return;
        // Sparks where the hammer lands.
        const Vec2 hit = j.frontHand + Along(h.weapon) * 9.0f + Vec2{3, 0};
        for (int i = 0; i < 5; ++i) {
            const Vec2 s = hit + Along(20.0f + 35.0f * i) * (3.0f + i % 2);
            img.Set(static_cast<int>(s.x), static_cast<int>(s.y), i % 2 ? GOLD.light : GOLD_SHINE);
        }
    };
    return k;
}

Character Healer() {
    Character k;
    k.look = BaseLook();
    k.look.tunic = CLOTH;
    k.look.sleeve = CLOTH;
    k.look.trousers = CLOTH;
    k.look.boots = LEATHER;
    k.look.belt = GOLD;
    k.look.head = Headgear::Hood;
    k.look.headgear = CLOTH;
    k.look.hasCape = true;
    k.look.cape = BLUE;
    Pose p = VillagerStand();
    p.frontArm = {30, 110};
    k.stand = {p, {0, false, 0.3f}};  // `draw` carries the glow's strength
    k.gear = [](Image&, Image& front, const Joints& j, const Held&) {
        Skirt(front, j, 15.0f, CLOTH);
        FillRect(front, static_cast<int>(j.hip.x - 6), static_cast<int>(j.hip.y + 12), 14, 1, GOLD.mid);  // the hem's trim
        Staff(front, j.frontHand, 21.0f, 11.0f);
    };
    k.light = [](Image& img, const Joints& j, const Held& h) {
        const Vec2 crystal = j.frontHand - Vec2{-0.5f, 15.5f};
        Glow(img, crystal, 1.5f + 3.0f * h.draw, MAGIC_GLOW, GOLD.light);
        if (h.draw > 0.6f)
            for (int i = 0; i < 6; ++i) {
                const Vec2 s = crystal + Along(30.0f + 60.0f * i) * (4.0f + 5.0f * h.draw);
                img.Set(static_cast<int>(s.x), static_cast<int>(s.y), GOLD_SHINE);
            }
    };
    k.walkArms = [](Pose& p, Held&, float s) {
        p.backArm = {18 * s, 18 * s + 20};
        p.frontArm = {30 - 6 * s, 110 - 6 * s};
    };
    // The staff rises, the crystal flares (the key frame: the healing goes out), the light fades.
    k.action = [](const Frame& stand) {
        std::vector<Frame> frames;
        const float glow[4] = {0.4f, 0.7f, 1.0f, 0.6f};
        for (int i = 0; i < 4; ++i) {
            Frame f = stand;
            f.pose.frontArm = {60.0f + 25.0f * std::min(i, 2), 150};
            f.pose.backArm = {40.0f + 20.0f * std::min(i, 2), 80};
            f.pose.lean = -1;
            f.pose.mouthOpen = i == 2;
            f.pose.capeSway = 1.0f + i;
            f.held.draw = glow[i];
            frames.push_back(f);
        }
        return frames;
    };
    k.actionKey = 2;
    return k;
}

}  // namespace

void AddVillagerArt(ArtBuilder& out) {
    for (int look = 0; look < 3; ++look) {
        const Character k = Villager(look);
        const std::string name = "villager/" + std::to_string(look);
        const float px = k.canvas.w * 0.5f, py = static_cast<float>(k.canvas.h);
        out.Frames(name + "/idle", Idle(k), px, py, 4, true);
        out.Frames(name + "/walk", Walk(k), px, py, 10, true);
        out.Frames(name + "/repair", Action(k), px, py, 8, true, k.actionKey);
    }
    const Character h = Healer();
    const float px = h.canvas.w * 0.5f, py = static_cast<float>(h.canvas.h);
    out.Frames("healer/idle", Idle(h), px, py, 4, true);
    out.Frames("healer/walk", Walk(h), px, py, 10, true);
    out.Frames("healer/heal", Action(h), px, py, 8, false, h.actionKey);
}

}  // namespace game::art
