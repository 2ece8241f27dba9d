// The village's animals and their pen: birds flapping across the sky (swallows in summer, crows in
// winter), three hens walking and pecking, and the pen's fence and coop in both seasons.
// Birds face right (the level mirrors them to fly left); hens face LEFT, as the chickens' behaviour
// expects of an unmirrored picture.
#include <string>
#include <vector>

#include "game/art/ArtLibrary.hpp"
#include "game/art/Palette.hpp"

namespace game::art {
namespace {

using engine::Image;
using engine::Ramp;
using engine::Rgba;
using engine::Vec2;

struct BirdLook {
    Ramp back;    // head, back and wings
    Rgba belly;
    Rgba beak;
    bool forkedTail;
};

constexpr BirdLook SWALLOW{{Hex(0x141a3a), Hex(0x26336a), Hex(0x3f58a0)}, Hex(0xf0e6d8), Hex(0x2a1a14), true};
constexpr BirdLook CROW{{Hex(0x121018), Hex(0x24222e), Hex(0x46465a)}, Hex(0x2e2c3a), Hex(0x3a3440), false};

// One frame of a bird in flight; `wing` runs 0 (raised) .. 3 (lowered).
Image Bird(const BirdLook& look, int wing) {
    Image img(19, 15);
    const float cx = 9, cy = 8;
    // The far wing first, a shade darker and shorter, so the flap reads in depth.
    const float tipY[4] = {1.5f, 4.5f, 12.5f, 8.0f};
    const float farY[4] = {3.0f, 5.5f, 11.0f, 8.0f};
    engine::FillPolygon(img, {Vec2{cx + 1, cy - 1}, Vec2{cx - 1.5f, farY[wing]}, Vec2{cx - 3, farY[wing] + 1}, Vec2{cx - 1, cy}},
                        look.back.dark);
    // Tail, body and head.
    if (look.forkedTail) {
        engine::DrawLine(img, int(cx - 4), int(cy), int(cx - 8), int(cy - 2), look.back.mid);
        engine::DrawLine(img, int(cx - 4), int(cy + 1), int(cx - 8), int(cy + 2), look.back.mid);
    } else {
        engine::FillPolygon(img, {Vec2{cx - 3, cy - 1}, Vec2{cx - 8, cy - 1}, Vec2{cx - 8, cy + 2}, Vec2{cx - 3, cy + 1.5f}},
                            look.back.mid);
    }
    engine::PaintShaded(img, look.back, [&](Image& l, Rgba c) { engine::FillEllipse(l, cx, cy + 0.5f, 4.5f, 2.0f, c); });
    engine::FillRect(img, int(cx - 2), int(cy + 1), 5, 1, look.belly);
    engine::PaintShaded(img, look.back, [&](Image& l, Rgba c) { engine::FillEllipse(l, cx + 4, cy - 0.5f, 2.0f, 1.8f, c); });
    img.Set(int(cx + 6), int(cy - 0), look.beak);
    img.Set(int(cx + 7), int(cy - 0), look.beak);
    // The near wing over the body, lit along its leading edge.
    const std::vector<Vec2> wingShape = {Vec2{cx + 2, cy - 0.5f}, Vec2{cx - 1, tipY[wing]}, Vec2{cx - 4, tipY[wing] + 1.5f},
                                         Vec2{cx - 1, cy + 0.5f}};
    engine::PaintShaded(img, look.back, [&](Image& l, Rgba c) { engine::FillPolygon(l, wingShape, c); });
    engine::Outline(img, OUTLINE);
    return img;
}

struct HenLook {
    Ramp body;
    Ramp tail;
    bool rooster;
};

constexpr Rgba COMB = Hex(0xd6303a);
constexpr Rgba LEG = Hex(0xe8a030);
constexpr Rgba BEAK = Hex(0xf0b83a);
constexpr Rgba EYE = Hex(0x1b1526);

const HenLook HENS[3] = {
    {CLOTH, CLOTH, false},                                                            // white hen
    {{Hex(0x6e3a1e), Hex(0xa8602e), Hex(0xd08c48)}, {Hex(0x4a2414), Hex(0x6e3a1e), Hex(0x8e5028)}, false},  // brown hen
    {{Hex(0x7a2a1a), Hex(0xb8482a), Hex(0xe0803a)}, {Hex(0x10241e), Hex(0x1e4a3a), Hex(0x2e7a5a)}, true},   // rooster
};

// A hen facing left, standing on the frame's bottom row. `headX, headY`: where the head is;
// `step` moves the legs (0: together, 1 and 2: apart either way); `bob` lifts the body a pixel.
Image Hen(const HenLook& look, float headX, float headY, int step, int bob) {
    Image img(24, 22);
    const float bx = 13, by = 12.5f - bob;
    // Legs first: the body hides their tops.
    const int legL[3] = {11, 10, 12}, legR[3] = {14, 15, 13};
    engine::DrawLine(img, 12, int(by + 3), legL[step], 20, LEG);
    engine::DrawLine(img, 14, int(by + 3), legR[step], 20, engine::Darken(LEG, 0.25f));
    img.Set(legL[step] - 1, 20, LEG);
    img.Set(legR[step] - 1, 20, engine::Darken(LEG, 0.25f));
    // Tail feathers up and back (to the right), taller on the rooster.
    const float tailTop = look.rooster ? 1.5f : 5.0f;
    engine::PaintShaded(img, look.tail, [&](Image& l, Rgba c) {
        engine::FillPolygon(l, {Vec2{bx + 2, by - 2}, Vec2{bx + 6.5f, tailTop}, Vec2{bx + 8.5f, tailTop + 3}, Vec2{bx + 6, by + 2}}, c);
    });
    engine::PaintShaded(img, look.body, [&](Image& l, Rgba c) {
        engine::FillEllipse(l, bx, by, 6.0f, 4.2f, c);
        engine::FillCapsule(l, Vec2{bx - 3.5f, by - 1.5f}, Vec2{headX + 0.5f, headY + 0.5f}, 3.0f, c);  // the neck
        engine::FillEllipse(l, headX, headY, 2.3f, 2.2f, c);
    });
    // The folded wing, a shade darker, with a lit top edge.
    engine::FillEllipse(img, bx + 1, by + 0.5f, 3.5f, 2.2f, look.body.mid);
    for (int x = int(bx - 2); x <= int(bx + 3); ++x) img.Set(x, int(by - 1.5f), look.body.light);
    engine::FillRect(img, int(bx), int(by + 1), 4, 1, look.body.dark);
    // Comb, wattle, beak and eye.
    const int hx = int(headX), hy = int(headY);
    img.Set(hx, hy - 3, COMB);
    img.Set(hx + 1, hy - 3, COMB);
    if (look.rooster) {
        img.Set(hx - 1, hy - 3, COMB);
        img.Set(hx, hy - 4, COMB);
        img.Set(hx + 2, hy - 4, COMB);
        img.Set(hx - 1, hy + 3, COMB);
    }
    img.Set(hx - 1, hy + 2, COMB);
    img.Set(hx - 3, hy, BEAK);
    img.Set(hx - 4, hy + 1, BEAK);
    img.Set(hx - 3, hy + 1, engine::Darken(BEAK, 0.3f));
    img.Set(hx - 1, hy - 1, EYE);
    engine::Outline(img, OUTLINE);
    return img;
}

void AddHens(ArtBuilder& out) {
    for (int i = 0; i < 3; ++i) {
        const HenLook& look = HENS[i];
        const std::string name = "critter/chicken/" + std::to_string(i);
        // Walking: the head bobs forward and back with the steps.
        std::vector<Image> walk;
        const float walkHead[4][2] = {{5.5f, 6.5f}, {4.5f, 7.0f}, {5.5f, 6.5f}, {6.5f, 6.0f}};
        const int steps[4] = {1, 0, 2, 0}, bobs[4] = {0, 1, 0, 1};
        for (int f = 0; f < 4; ++f) walk.push_back(Hen(look, walkHead[f][0], walkHead[f][1], steps[f], bobs[f]));
        out.Frames(name + "/walk", std::move(walk), 12, 21, 8, true);
        // Pecking: look about, dip, peck at the ground twice, come up.
        std::vector<Image> peck;
        const float peckHead[6][2] = {{6.0f, 6.0f}, {5.0f, 9.5f}, {4.0f, 16.5f}, {4.5f, 15.0f}, {4.0f, 16.5f}, {5.0f, 9.5f}};
        for (const auto& h : peckHead) peck.push_back(Hen(look, h[0], h[1], 0, 0));
        out.Frames(name + "/peck", std::move(peck), 12, 21, 8, true);
    }
}

// The pen's fence, drawn across its whole width: posts every unit, two rails at the back, a low
// rail at the front, so the hens show over it. In winter snow lies on the rails and post tops.
Image Fence(int width, int height, const int* rails, int railCount, bool winter) {
    Image img(width + 2, height + 2);
    const Ramp snow = LandscapeFor(Season::Winter).grass;
    for (int r = 0; r < railCount; ++r)
        engine::PaintShaded(img, WOOD, [&](Image& l, Rgba c) { engine::FillRect(l, 1, 1 + rails[r], width, 3, c); });
    for (int x = 3; x + 4 <= width; x += PIXELS_PER_UNIT) {
        engine::PaintShaded(img, WOOD, [&](Image& l, Rgba c) {
            engine::FillRect(l, 1 + x, 2, 4, height - 1, c);
            engine::FillRect(l, 2 + x, 1, 2, 1, c);  // a rounded top
        });
    }
    if (winter) {
        for (int r = 0; r < railCount; ++r)
            for (int x = 1; x <= width; ++x)
                if (engine::Hash01(x, r, 31) > 0.15f) img.Set(x, rails[r], x % 5 == 0 ? snow.mid : snow.light);
        for (int x = 3; x + 4 <= width; x += PIXELS_PER_UNIT) engine::FillRect(img, 1 + x, 0, 4, 2, snow.light);
    }
    engine::Outline(img, OUTLINE);
    return img;
}

// A small hen house on legs with a ramp to its door, lit from the upper left.
Image Coop() {
    Image img(46, 42);
    engine::PaintShaded(img, WOOD, [](Image& l, Rgba c) {
        engine::FillRect(l, 7, 32, 3, 9, c);
        engine::FillRect(l, 34, 32, 3, 9, c);
    });
    engine::PaintShaded(img, WOOD, [](Image& l, Rgba c) { engine::FillRect(l, 4, 16, 36, 17, c); });
    for (int y = 19; y < 32; y += 4) engine::DrawLine(img, 5, y, 38, y, WOOD.dark);  // planks
    engine::PaintShaded(img, Ramp{Hex(0x6a2a22), Hex(0x9a3c2c), Hex(0xc85a3c)}, [](Image& l, Rgba c) {
        engine::FillPolygon(l, {Vec2{1, 18}, Vec2{22, 3}, Vec2{44, 18}, Vec2{44, 20}, Vec2{1, 20}}, c);
    });
    engine::FillRect(img, 17, 22, 8, 10, Hex(0x24140e));  // the door
    engine::DrawLine(img, 24, 32, 34, 40, WOOD.light);    // the ramp
    engine::DrawLine(img, 24, 33, 34, 41, WOOD.dark);
    engine::FillEllipse(img, 10, 38, 4, 2, Hex(0xe8c860));  // straw
    engine::FillEllipse(img, 41, 39, 3, 1.5f, Hex(0xd8b048));
    engine::Outline(img, OUTLINE);
    return img;
}

}  // namespace

void AddCritterArt(ArtBuilder& out) {
    for (const auto& [name, look] : {std::pair{"summer", SWALLOW}, std::pair{"winter", CROW}}) {
        std::vector<Image> frames;
        for (int w : {0, 1, 2, 3}) frames.push_back(Bird(look, w));
        out.Frames(std::string("critter/bird/") + name + "/fly", std::move(frames), 9.5f, 7.5f, 10, true);
    }
    AddHens(out);
    constexpr int PEN_PX = 11 * PIXELS_PER_UNIT;
    const int backRails[2] = {5, 13}, frontRail[1] = {4};
    // The winter level's builder finds "winter/<name>" by itself (WinterSprites).
    for (bool winter : {false, true}) {
        const std::string prefix = winter ? "winter/" : "";
        out.Grounded(prefix + "critter/fence/back", Fence(PEN_PX, 22, backRails, 2, winter));
        out.Grounded(prefix + "critter/fence/front", Fence(PEN_PX, 12, frontRail, 1, winter));
    }
    Image coop = Coop();
    out.Grounded("winter/critter/coop", WinterDress(coop));
    out.Grounded("critter/coop", std::move(coop));
}

}  // namespace game::art
