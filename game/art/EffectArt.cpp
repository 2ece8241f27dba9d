// Construction and damage effects: the scaffold with a worker hammering a post (the stroke is the
// key frame), the dust that kicks up under feet and the smoke of a wall taking damage.
#include <algorithm>
#include <cmath>
#include <vector>

#include "game/art/ArtLibrary.hpp"
#include "game/art/BuildingKit.hpp"
#include "game/art/Figure.hpp"

namespace game::art {
namespace {

using engine::Image;
using engine::Ramp;
using engine::Rgba;
using engine::Vec2;
using namespace kit;

constexpr float PI = 3.14159265f;

const Ramp DUST{engine::Mix(WOOD.light, STONE.mid, 0.5f), engine::Mix(WOOD.light, CLOTH.light, 0.6f),
                engine::Mix(CLOTH.light, WOOD.light, 0.15f)};
const Ramp SMOKE{engine::Mix(OUTLINE, STONE.dark, 0.3f), engine::Mix(OUTLINE, STONE.dark, 0.75f),
                 engine::Mix(STONE.dark, STONE.mid, 0.5f)};

struct PuffShape {
    float x, y, r;
};

// Puffs merged into one cloud, lit on its upper left, each pixel's opacity from `alpha(y)`.
template <class AlphaFn>
void Cloud(Image& img, std::initializer_list<PuffShape> puffs, const Ramp& ramp, AlphaFn&& alpha) {
    Image layer(img.Width(), img.Height());
    for (const PuffShape& p : puffs) engine::FillEllipse(layer, p.x, p.y, p.r, p.r * 0.85f, ramp.mid);
    engine::ShadeLayer(layer, ramp, 2, 2);
    for (int y = 0; y < layer.Height(); ++y)
        for (int x = 0; x < layer.Width(); ++x)
            if (layer.At(x, y).Opaque()) layer.At(x, y).a = alpha(y);
    img.Over(layer, 0, 0);
}

// --- The scaffold ------------------------------------------------------------------------------

FigureLook WorkerLook() {
    FigureLook look;
    look.skin = SKIN;
    look.hair = HAIR;
    look.tunic = LEATHER;  // a leather apron over the shirt
    look.sleeve = CLOTH;
    look.trousers = BLUE_DEEP;
    look.boots = HAIR;
    look.belt = WOOD;
    look.cape = BLUE_DEEP;
    look.headgear = CLOTH;
    look.hasCape = false;
    look.head = Headgear::Hair;
    return look;
}

// Where the rig puts the front hand (the same joint chain Figure.cpp uses), frame pixels.
Vec2 FrontHand(const Pose& p) {
    auto dir = [](float deg) { return Vec2{std::sin(deg * PI / 180), std::cos(deg * PI / 180)}; };
    const Vec2 shoulder{FIGURE_WIDTH / 2.0f + 2.0f + p.lean, 32.5f + p.bob};
    return shoulder + dir(p.frontArm.upper) * 6.0f + dir(p.frontArm.lower) * 5.5f;
}

Image ScaffoldFrame(int frame) {
    Image img(56, 70);
    const int base = img.Height() - 1, deck = base - 21;
    // Braces behind the poles, then poles, the deck and the post being raised.
    Strut(img, {5.5f, base - 2.5f}, {50.5f, deck + 2.5f}, 2.0f, LEATHER);
    Strut(img, {5.5f, deck + 2.5f}, {50.5f, base - 2.5f}, 2.0f, LEATHER);
    Strut(img, {5.5f, deck - 2.5f}, {50.5f, base - 62.5f}, 2.0f, LEATHER);
    Stake(img, 3, 3, base - 66, base, 0, 90);
    Stake(img, 50, 3, base - 66, base, 0, 91);
    Stake(img, 38, 3, base - 60, deck, 2, 92);
    Beam(img, 1, 55, base - 63, 2, 93);
    Beam(img, 1, 55, deck, 3, 94);
    for (int x : {3, 50}) Lashing(img, x + 1, deck, 3), Lashing(img, x + 1, base - 63, 2);
    Lashing(img, 39, base - 47, 2);
    // Materials waiting at the foot: stacked planks, cut stones.
    Beam(img, 40, 55, base - 2, 2, 95);
    Beam(img, 42, 54, base - 4, 2, 96);
    Beam(img, 41, 53, base - 6, 2, 97);
    Bevel(img, 8, base - 5, 7, 5, STONE);
    Bevel(img, 14, base - 4, 6, 4, STONE, engine::Mix(STONE.mid, STONE.light, 0.3f));
    Bevel(img, 10, base - 9, 6, 4, STONE);

    // The worker swings: raised, down, the stroke (key frame), rebound, up again.
    static const LimbPose ARMS[6] = {{150, 190}, {125, 150}, {85, 100}, {80, 84}, {105, 135}, {140, 175}};
    Pose p;
    p.frontLeg = {12, 4};
    p.backLeg = {-10, -6};
    p.backArm = {30, 60};
    p.frontArm = ARMS[frame];
    p.lean = frame == 2 || frame == 3 ? 1.0f : 0.0f;
    p.bob = frame == 2 ? 1.0f : 0.0f;
    p.mouthOpen = frame == 2;
    Image worker = DrawFigure(WorkerLook(), p);
    // The hammer in the front hand, along the forearm.
    const Vec2 hand = FrontHand(p);
    const float a = p.frontArm.lower * PI / 180;
    const Vec2 d{std::sin(a), std::cos(a)}, side{-d.y, d.x};
    const Vec2 head = hand + d * 7.0f;
    Image hammer(worker.Width(), worker.Height());
    Strut(hammer, hand - d * 1.0f, head, 1.6f, WOOD);
    engine::PaintShaded(hammer, STEEL, [&](Image& l, Rgba c) { engine::FillCapsule(l, head - side * 2.0f, head + side * 2.5f, 3.0f, c); });
    engine::Outline(hammer, OUTLINE);
    worker.Over(hammer, 0, 0);
    const int fx = 16, ox = fx - FIGURE_WIDTH / 2, oy = deck - FIGURE_HEIGHT;
    img.Over(worker, ox, oy);
    img = Finish(img);

    // Dust and chips fly from the post at the stroke and settle over the next frames.
    const Vec2 hit{head.x + ox + 1, head.y + oy};
    if (frame >= 2 && frame <= 4) {
        const float t = static_cast<float>(frame - 2);
        const auto a = static_cast<std::uint8_t>(240 - t * 70);
        Cloud(img, {{hit.x + 2 + t, hit.y - 1 - t, 2.8f + t * 1.4f}, {hit.x - 1 - t, hit.y + 2 + t * 0.5f, 2.2f + t}},
              DUST, [a](int) { return a; });
    }
    if (frame == 2) {
        // The stroke's flash: short rays round the point of impact.
        const int hx = static_cast<int>(hit.x), hy = static_cast<int>(hit.y);
        for (int k = 3; k <= 4; ++k) {
            img.Set(hx + k, hy - k, GOLD_SHINE), img.Set(hx - k + 1, hy - k, GOLD_SHINE);
            img.Set(hx + 1, hy - k - 1, GOLD_SHINE);
        }
        img.Set(static_cast<int>(hit.x) + 3, static_cast<int>(hit.y) - 4, GOLD_SHINE);
        img.Set(static_cast<int>(hit.x) + 5, static_cast<int>(hit.y) - 2, FRESH_WOOD);
    }
    if (frame == 3) img.Set(static_cast<int>(hit.x) + 7, static_cast<int>(hit.y) - 5, FRESH_WOOD);
    if (frame == 4) img.Set(static_cast<int>(hit.x) + 8, static_cast<int>(hit.y) - 2, FRESH_WOOD);
    return img;
}

// --- Dust and smoke ----------------------------------------------------------------------------

Image DustFrame(int i) {
    Image img(22, 13);
    const float t = static_cast<float>(i);
    const auto a = static_cast<std::uint8_t>(240 - i * 50);
    Cloud(img, {{7.5f - t, 9.5f - t * 0.8f, 2.6f + t * 0.8f}, {14.0f + t, 9.8f - t * 0.6f, 2.3f + t * 0.7f},
                {11.0f, 10.0f - t * 1.2f, 2.0f + t * 0.6f}},
          DUST, [a](int) { return a; });
    return img;
}

Image SmokeFrame(int i) {
    constexpr int N = 6;
    Image img(28, 44);
    const int base = img.Height() - 1;
    // A column of puffs rising, swelling and thinning; they are N / 4 frames apart, so the loop has
    // no seam. The column is one cloud whose opacity falls with height.
    PuffShape puffs[4];
    for (int k = 0; k < 4; ++k) {
        const float p = std::fmod((i + k * N / 4.0f) / N, 1.0f);
        puffs[k] = {13 + std::sin(p * 5.0f + k) * 2.5f + p * 4, base - 5 - p * 28, 3.5f + p * 5.5f};
    }
    auto alpha = [base](int y) {
        const float h = std::clamp((base - y) / 38.0f, 0.0f, 1.0f);
        return static_cast<std::uint8_t>(235 * (1 - h * h));
    };
    Cloud(img, {puffs[0], puffs[1], puffs[2], puffs[3]}, SMOKE, alpha);
    return img;
}

}  // namespace

void AddPowerArt(ArtBuilder& out);  // PowerArt.cpp

void AddEffectArt(ArtBuilder& out) {
    AddPowerArt(out);
    std::vector<Image> scaffold, dust, smoke;
    for (int i = 0; i < 6; ++i) scaffold.push_back(ScaffoldFrame(i));
    for (int i = 0; i < 4; ++i) dust.push_back(DustFrame(i));
    for (int i = 0; i < 6; ++i) smoke.push_back(SmokeFrame(i));
    const float sw = scaffold[0].Width() * 0.5f, sh = static_cast<float>(scaffold[0].Height());
    out.Frames("build/scaffold", std::move(scaffold), sw, sh, 8, true, 2);
    const float dw = dust[0].Width() * 0.5f, dh = static_cast<float>(dust[0].Height());
    out.Frames("fx/dust", std::move(dust), dw, dh, 12, false);
    const float mw = smoke[0].Width() * 0.5f, mh = static_cast<float>(smoke[0].Height());
    out.Frames("fx/smoke", std::move(smoke), mw, mh, 10, true);
}

}  // namespace game::art
