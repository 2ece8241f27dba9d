// The kingdom's archers (a hooded bowman, then a longbowman with a feathered cap and a cape) and
// the ballista: a wooden bolt-thrower on wheels worked by one crewman.
#include <cmath>
#include <string>
#include <vector>

#include "game/art/ArtLibrary.hpp"
#include "game/art/PeopleMotion.hpp"

namespace game::art {
namespace {

using namespace people;

constexpr float PI = 3.14159265f;
const Rgba FRESH_WOOD = engine::Mix(WOOD.light, CLOTH.light, 0.4f);  // the bolt's planed shaft

struct BowKind {
    float half;  // half the bow's length
    Ramp wood;
};

void Quiver(Image& back, const Joints& j, int arrows) {
    // Slung across the back, its mouth over the far shoulder: the fletchings show behind the head.
    const Vec2 top = j.backShoulder + Vec2{-5.0f, -5.0f}, bottom = j.hip + Vec2{-8.5f, -3.0f};
    for (int i = 0; i < arrows; ++i) {
        const Vec2 f = top + Vec2{-2.0f + i * 1.3f, -3.5f + (i % 2)};
        PaintShaded(back, i % 2 ? CLOTH : BLUE, [&](Image& l, Rgba c) { FillCapsule(l, top, f, 1.5f, c); });
    }
    PaintShaded(back, LEATHER, [&](Image& l, Rgba c) { FillCapsule(l, top, bottom, 4.0f, c); });
    back.Set(static_cast<int>(top.x), static_cast<int>(top.y + 2), GOLD.mid);
}

Character Archer(int level) {
    const BowKind bow = level == 1 ? BowKind{10, WOOD} : BowKind{13, {WOOD.dark, WOOD.light, engine::Mix(WOOD.light, GOLD.light, 0.4f)}};
    Character k;
    k.look = BaseLook();
    if (level == 1) {
        k.look.tunic = LEATHER;
        k.look.sleeve = BLUE;
        k.look.trousers = BLUE_DEEP;
        k.look.belt = HAIR;
        k.look.head = Headgear::Hood;
        k.look.headgear = BLUE;
    } else {
        k.look.tunic = BLUE;
        k.look.sleeve = BLUE;
        k.look.trousers = LEATHER;
        k.look.belt = GOLD;
        k.look.hasCape = true;
        k.look.cape = BLUE_DEEP;
    }
    Pose p;
    p.frontLeg = {5, 2};
    p.backLeg = {-5, -2};
    p.frontArm = {15, 30};
    p.backArm = {-8, 10};
    k.stand = {p, {}};
    k.gear = [level, bow](Image& back, Image& front, const Joints& j, const Held& h) {
        Quiver(back, j, level == 1 ? 3 : 5);
        if (level == 2) {
            // A feathered cap: blue felt, a gold band, a long white plume swept back.
            const Vec2 c = j.head;
            PaintShaded(back, CLOTH, [&](Image& l, Rgba col) {
                FillCapsule(l, c + Vec2{-2.0f, -5.0f}, c + Vec2{-9.0f, -8.5f}, 2.2f, col);
                FillCapsule(l, c + Vec2{-9.0f, -8.5f}, c + Vec2{-12.0f, -7.0f}, 1.5f, col);
            });
            PaintShaded(front, BLUE, [&](Image& l, Rgba col) {
                FillPolygon(l, {c + Vec2{-6.0f, -2.0f}, c + Vec2{7.0f, -3.0f}, c + Vec2{3.0f, -7.0f}, c + Vec2{-4.0f, -6.5f}}, col);
            });
            FillRect(front, static_cast<int>(c.x - 5), static_cast<int>(c.y - 3), 9, 1, GOLD.mid);
        }
        if (h.dropped) return;
        if (h.nocked) ArrowShaft(front, j.backHand, 90, j.frontHand.x - j.backHand.x + 4.0f);
        Bow(front, j.frontHand, bow.half, h.draw, j.backHand, bow.wood);
    };
    k.light = [bow](Image& img, const Joints& j, const Held& h) {
        if (h.dropped) return;
        BowString(img, j.frontHand, bow.half, h.draw, j.backHand, h.nocked && h.draw > 0);
    };
    k.walkArms = [](Pose& p, Held&, float s) {
        p.backArm = {22 * s, 22 * s + 25};
        p.frontArm = {15 - 12 * s, 30 - 12 * s};
    };
    // Nock, half draw, full draw, release (the key frame: the arrow leaves), lower the bow.
    k.action = [](const Frame& stand) {
        Frame nock = stand;
        nock.pose.frontArm = {88, 90};
        nock.pose.backArm = {60, 85};
        nock.pose.frontLeg = {14, 4};
        nock.pose.backLeg = {-12, -6};
        nock.held.nocked = true;
        Frame half = nock;
        half.pose.backArm = {-40, 70};
        half.held.draw = 0.5f;
        Frame full = half;
        full.pose.backArm = {-95, 82};
        full.pose.lean = -1;
        full.held.draw = 1;
        Frame release = full;
        release.pose.backArm = {-105, -60};
        release.held.nocked = false;
        release.held.draw = 0;
        release.pose.mouthOpen = true;
        Frame lower = stand;
        lower.pose.frontArm = {60, 70};
        lower.pose.backArm = {-20, 20};
        return std::vector<Frame>{nock, half, full, release, lower};
    };
    k.actionKey = 3;
    k.lyingWeapon = [bow](Image& layer, Vec2 at) {
        PaintShaded(layer, bow.wood, [&](Image& l, Rgba c) {
            Vec2 prev{at.x - bow.half, at.y};
            for (int i = 1; i <= 10; ++i) {
                const float t = -1.0f + 0.2f * i;
                const Vec2 q{at.x + t * bow.half, at.y - 2.5f * (1 - t * t)};
                FillCapsule(l, prev, q, 2.0f, c);
                prev = q;
            }
        });
    };
    return k;
}

// ---- the ballista ------------------------------------------------------------------------------

constexpr int BALLISTA_W = 92, BALLISTA_H = 58;

struct Machine {
    float wheel = 0;   // wheel turn, degrees
    float bend = 1;    // 1 spanned (arms pulled back), 0 loosed
    bool bolt = true;  // a bolt lies in the groove
    float tilt = 0;    // degrees the machine tips forward about its front foot (breaking)
    int broken = 0;    // 0 whole, 1 a wheel off, 2 a heap of timber
    bool wheels = true;  // false: the wheels are pictures of their own, turned by the machine
};

// The machine's points are laid out level and turned by the tilt about the front foot.
struct Layout {
    float tilt;
    Vec2 Map(Vec2 p) const {
        const Vec2 c{70, 55};
        const float a = tilt * PI / 180.0f, cs = std::cos(a), sn = std::sin(a);
        const Vec2 d = p - c;
        return c + Vec2{d.x * cs - d.y * sn, d.x * sn + d.y * cs};
    }
};

void Wheel(Image& img, Vec2 c, float r, float turn) {
    PaintShaded(img, WOOD, [&](Image& l, Rgba col) { FillEllipse(l, c.x, c.y, r, r, col); }, 1, 2);
    Image hole(img.Width(), img.Height());
    FillEllipse(hole, c.x, c.y, r - 2.2f, r - 2.2f, OUTLINE);
    for (int y = 0; y < img.Height(); ++y)
        for (int x = 0; x < img.Width(); ++x)
            if (hole.At(x, y).Opaque()) img.At(x, y) = engine::TRANSPARENT;
    for (int i = 0; i < 6; ++i) {
        const float a = (turn + 60.0f * i) * PI / 180.0f;
        const Vec2 e = c + Vec2{std::cos(a), std::sin(a)} * (r - 1.5f);
        engine::DrawLine(img, static_cast<int>(c.x), static_cast<int>(c.y), static_cast<int>(e.x), static_cast<int>(e.y),
                         i % 2 ? WOOD.mid : WOOD.light);
    }
    PaintShaded(img, IRON, [&](Image& l, Rgba col) { FillEllipse(l, c.x, c.y, 2.0f, 2.0f, col); });
    // The iron tyre.
    for (int k = 0; k < 24; ++k) {
        const float a = k * PI / 12.0f;
        const Vec2 p = c + Vec2{std::cos(a), std::sin(a)} * (r - 0.5f);
        if (img.Get(static_cast<int>(p.x), static_cast<int>(p.y)).Opaque())
            img.Set(static_cast<int>(p.x), static_cast<int>(p.y), std::sin(a) < -0.3f || std::cos(a) < -0.5f ? STEEL.mid : IRON.dark);
    }
}

Image DrawMachine(const Machine& m) {
    Image img(BALLISTA_W, BALLISTA_H);
    const Layout L{m.tilt};
    auto beam = [&](Vec2 a, Vec2 b, float w, const Ramp& r) {
        PaintShaded(img, r, [&](Image& l, Rgba c) { FillCapsule(l, L.Map(a), L.Map(b), w, c); });
    };
    if (m.broken >= 2) {
        // A heap of timber: the stock across the ground, the arms snapped, the wheel on its side.
        beam({30, 53}, {78, 51}, 4.0f, WOOD);
        beam({44, 55}, {60, 47}, 3.0f, WOOD);
        beam({62, 54}, {70, 44}, 2.6f, WOOD);
        beam({70, 44}, {66, 38}, 2.0f, WOOD);
        PaintShaded(img, WOOD, [&](Image& l, Rgba c) { FillEllipse(l, 40, 54, 9, 2.5f, c); });
        PaintShaded(img, IRON, [&](Image& l, Rgba c) { FillEllipse(l, 40, 53.5f, 2, 1, c); });
        engine::Outline(img, OUTLINE);
        return img;
    }
    // Trail resting on the ground behind, the stock rising forward to the bow.
    beam({30, 54}, {44, 44}, 4.0f, WOOD);
    beam({34, 42}, {80, 36}, 5.0f, WOOD);
    beam({66, 38}, {70, 55}, 3.5f, WOOD);  // the front leg
    // The bow arms: spanned they sweep back, loosed they stand nearly straight.
    const float back = 4.0f + m.bend * 7.0f;
    const Vec2 root{74, 36.5f};
    for (float side : {-1.0f, 1.0f}) {
        const Vec2 mid = root + Vec2{-back * 0.35f, side * 7.0f};
        beam(root, mid, 3.2f, WOOD);
        beam(mid, root + Vec2{-back, side * 12.0f}, 2.4f, WOOD);
    }
    PaintShaded(img, IRON, [&](Image& l, Rgba c) {
        FillPolygon(l, {L.Map(root + Vec2{-2, -3.5f}), L.Map(root + Vec2{3, -3.5f}), L.Map(root + Vec2{3, 3.5f}),
                        L.Map(root + Vec2{-2, 3.5f})}, c);
    });
    // The winch at the rear of the stock.
    PaintShaded(img, IRON, [&](Image& l, Rgba c) {
        const Vec2 w = L.Map({40, 40});
        FillEllipse(l, w.x, w.y, 3.0f, 3.0f, c);
    });
    if (m.bolt) {
        beam({44 + (1 - m.bend) * 20, 33.5f}, {80, 33.5f}, 2.0f, {WOOD.mid, WOOD.light, FRESH_WOOD});
        PaintShaded(img, STEEL, [&](Image& l, Rgba c) {
            FillPolygon(l, {L.Map({80, 31.5f}), L.Map({86, 33.5f}), L.Map({80, 35.5f})}, c);
        });
    }
    if (m.broken == 0 && m.wheels) Wheel(img, L.Map({52, 47}), 8.5f, m.wheel);
    engine::Outline(img, OUTLINE);
    // The string: spanned it runs from the arm tips back to the winch's claw.
    const Vec2 t1 = L.Map(root + Vec2{-back, -12.0f}), t2 = L.Map(root + Vec2{-back, 12.0f});
    const Vec2 claw = m.bend > 0.3f ? L.Map({root.x - back - 9.0f * m.bend, 35}) : (t1 + t2) * 0.5f;
    engine::DrawLine(img, static_cast<int>(t1.x), static_cast<int>(t1.y), static_cast<int>(claw.x), static_cast<int>(claw.y), CLOTH.mid);
    engine::DrawLine(img, static_cast<int>(claw.x), static_cast<int>(claw.y), static_cast<int>(t2.x), static_cast<int>(t2.y), CLOTH.mid);
    return img;
}

FigureLook CrewLook() {
    FigureLook l = BaseLook();
    l.tunic = LEATHER;
    l.sleeve = BLUE;
    l.trousers = BLUE_DEEP;
    l.belt = HAIR;
    return l;
}

// The crewman stands behind the winch; his frame's pivot sits at x = 22 of the machine's frame.
Image WithCrew(const Image& machine, const Pose& pose) {
    Image img(BALLISTA_W, BALLISTA_H);
    img.Over(DrawFigure(CrewLook(), pose), 22 - FIGURE_WIDTH / 2, BALLISTA_H - FIGURE_HEIGHT);
    img.Over(machine, 0, 0);
    return img;
}

Image WithCrew(const Machine& machine, const Pose& pose) { return WithCrew(DrawMachine(machine), pose); }

Pose CrewAtWinch(float reach) {
    Pose p;
    p.frontLeg = {12, 4};
    p.backLeg = {-14, -8};
    p.lean = 2;
    p.frontArm = {70 + reach, 90 + reach};
    p.backArm = {60 + reach, 80};
    return p;
}

// The wheel on its own, centred, for the machine to turn while it rolls.
Image WheelPicture() {
    Image img(21, 21);
    Wheel(img, {10, 10}, 8.5f, 0);
    engine::Outline(img, OUTLINE);
    return img;
}

// A bolt: a heavy planed shaft with an iron head and three vanes, pointing right.
Image BoltPicture() {
    Image img(31, 9);
    PaintShaded(img, {WOOD.mid, WOOD.light, FRESH_WOOD}, [](Image& l, Rgba c) { FillCapsule(l, {4, 4}, {23, 4}, 1.3f, c); });
    PaintShaded(img, STEEL, [](Image& l, Rgba c) { FillPolygon(l, {{22, 1.5f}, {29, 4}, {22, 6.5f}}, c); });
    for (int x = 1; x < 8; ++x) {
        img.Set(x, 2 - (x < 4 ? 1 : 0), x < 4 ? CLOTH.light : CLOTH.mid);
        img.Set(x, 6 + (x < 4 ? 1 : 0), CLOTH.dark);
    }
    engine::Outline(img, OUTLINE);
    return img;
}

void AddBallista(ArtBuilder& out) {
    // The ballista's position is the middle of its stock, about 0.94 units above the ground (it is
    // made there by its factory): the frames hang below it, their bottom on the ground line.
    const float px = BALLISTA_W * 0.5f, py = BALLISTA_H - 30.0f;
    Machine spanned;
    spanned.wheels = false;
    std::vector<Image> idle;
    for (int i = 0; i < 2; ++i) {
        Pose p = CrewAtWinch(0);
        p.bob = static_cast<float>(i);
        idle.push_back(WithCrew(spanned, p));
    }
    out.Frames("ballista/idle", std::move(idle), px, py, 3, true);
    std::vector<Image> roll;
    for (int i = 0; i < 4; ++i) {
        Pose p = WalkLegs(CrewAtWinch(-5), i, 4);
        p.lean = 3;
        roll.push_back(WithCrew(spanned, p));
    }
    out.Frames("ballista/roll", std::move(roll), px, py, 8, true);
    // Loaded and aimed, spanned and aimed, loosed (the key frame: the bolt is gone, the arms snap
    // forward), the crew cranking the empty arms back, spanned and empty, a new bolt laid in.
    Pose aim = CrewAtWinch(0);
    Pose loose = CrewAtWinch(-20);
    loose.lean = -1;
    loose.mouthOpen = true;
    Pose crank = CrewAtWinch(15);
    crank.bob = 1;
    Pose lay = CrewAtWinch(-10);
    lay.lean = 2;
    auto m = [](float bend, bool bolt, float tilt) {
        Machine mm;
        mm.bend = bend;
        mm.bolt = bolt;
        mm.tilt = tilt;
        mm.wheels = false;
        return mm;
    };
    std::vector<Image> shoot{WithCrew(m(1, true, 0), CrewAtWinch(10)), WithCrew(m(1, true, -2), aim),
                             WithCrew(m(0, false, 1), loose),          WithCrew(m(0.5f, false, 0), crank),
                             WithCrew(m(1, false, 0), CrewAtWinch(5)), WithCrew(m(1, true, 0), lay)};
    out.Frames("ballista/shoot", std::move(shoot), px, py, 5, false, 2);
    Pose hit = CrewAtWinch(-10);
    hit.lean = -2;
    hit.mouthOpen = true;
    Pose down = Kneel(hit);
    down.frontArm = {20, 10};
    auto fallen = [&](float degrees) {
        Image img(BALLISTA_W, BALLISTA_H);
        img.Over(Topple(DrawFigure(CrewLook(), down), degrees, 0), 20 - FIGURE_WIDTH / 2, BALLISTA_H - FIGURE_HEIGHT);
        img.Over(DrawMachine({0, 0, false, 0, 2}), 0, 0);
        return img;
    };
    std::vector<Image> death{WithCrew(DrawMachine({0, 1, true, 4, 0}), hit), WithCrew(DrawMachine({0, 0, false, 12, 1}), down),
                             fallen(60), fallen(90)};
    out.Frames("ballista/death", std::move(death), px, py, 6, false);
    const Image wheel = WheelPicture();
    out.Sprite("ballista/wheel", wheel, wheel.Width() * 0.5f, wheel.Height() * 0.5f);
    const Image bolt = BoltPicture();
    out.Sprite("weapon/bolt", bolt, bolt.Width() * 0.5f, bolt.Height() * 0.5f);
}

}  // namespace

void AddArcherArt(ArtBuilder& out) {
    for (int level = 1; level <= 2; ++level) {
        AddFighterFrames(out, "archer/" + std::to_string(level), Archer(level), "shoot", 5);  // one arrow a second
    }
    AddBallista(out);
}

}  // namespace game::art
