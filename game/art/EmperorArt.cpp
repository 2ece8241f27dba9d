// The emperor and his place in the middle of the village: an old ruler in a long blue robe with
// an ermine collar, a gold crown and sceptre, standing on a small dais; behind him a pavilion with
// a striped canopy over the throne. His hurt frames flash red and recoil.
#include <algorithm>
#include <cmath>
#include <vector>

#include "game/art/ArtLibrary.hpp"
#include "game/art/BuildingKit.hpp"
#include "game/art/PeopleParts.hpp"

namespace game::art {
namespace {

using engine::Image;
using engine::Ramp;
using engine::Rgba;
using engine::Vec2;

const Ramp SILVER_HAIR{STONE.mid, CLOTH.dark, CLOTH.light};
const Ramp CARPET{engine::Darken(ENEMY_RED.dark, 0.1f), engine::Mix(ENEMY_RED.mid, GOLD.dark, 0.2f),
                  engine::Mix(ENEMY_RED.light, GOLD.mid, 0.2f)};

constexpr int DAIS = 6;  // rows of the dais under his feet

FigureLook EmperorLook() {
    FigureLook look;
    look.skin = SKIN;
    look.hair = SILVER_HAIR;
    look.tunic = BLUE;
    look.sleeve = BLUE;
    look.trousers = BLUE_DEEP;
    look.boots = GOLD;
    look.belt = GOLD;
    look.cape = BLUE_DEEP;
    look.headgear = GOLD;
    look.head = Headgear::Hair;
    look.hasCape = true;
    return look;
}

// Robe, beard, crown and sceptre go on over the rig's body.
void Regalia(Image& back, Image& front, const people::Joints& j, float sceptreAngle) {
    (void)back;
    // The robe falls from the belt to the ankles, its hem trimmed with gold.
    const float hem = std::max(j.frontFoot.y, j.backFoot.y) - 1.5f;
    engine::PaintShaded(front, BLUE, [&](Image& l, Rgba c) {
        engine::FillPolygon(l, {{j.hip.x - 5.5f, j.hip.y - 2}, {j.hip.x + 6, j.hip.y - 2}, {j.hip.x + 8.5f, hem},
                                {j.hip.x - 8, hem}}, c);
    }, 1, 2);
    for (int x = static_cast<int>(j.hip.x - 8); x < j.hip.x + 8.5f; ++x) front.Set(x, static_cast<int>(hem) - 1, GOLD.mid);
    for (int y = static_cast<int>(j.hip.y); y < hem - 1; ++y) front.Set(static_cast<int>(j.hip.x + 2), y, GOLD.dark);
    // Ermine collar: white with black tail tips.
    engine::PaintShaded(front, CLOTH, [&](Image& l, Rgba c) {
        engine::FillEllipse(l, j.frontShoulder.x - 1.5f, j.frontShoulder.y + 0.5f, 6.5f, 2.6f, c);
    });
    front.Set(static_cast<int>(j.frontShoulder.x - 4), static_cast<int>(j.frontShoulder.y + 1), OUTLINE);
    front.Set(static_cast<int>(j.frontShoulder.x + 1), static_cast<int>(j.frontShoulder.y + 1), OUTLINE);
    // A white beard under the chin.
    engine::PaintShaded(front, SILVER_HAIR, [&](Image& l, Rgba c) {
        engine::FillPolygon(l, {{j.head.x, j.head.y + 3.5f}, {j.head.x + 5.5f, j.head.y + 3.5f}, {j.head.x + 4, j.head.y + 9},
                                {j.head.x + 1.5f, j.head.y + 9.5f}}, c);
    });
    // The crown: a gold band with three points and a blue jewel.
    engine::PaintShaded(front, GOLD, [&](Image& l, Rgba c) {
        const float x = j.head.x, y = j.head.y - 4.5f;
        engine::FillPolygon(l, {{x - 5, y + 2}, {x - 5, y - 2.5f}, {x - 2.5f, y}, {x, y - 4}, {x + 2.5f, y}, {x + 5, y - 2.5f},
                                {x + 5, y + 2}}, c);
    });
    front.Set(static_cast<int>(j.head.x), static_cast<int>(j.head.y - 4), BLUE.light);
    // The sceptre in the front hand: a gold rod with an orb.
    const Vec2 d = people::Along(sceptreAngle);
    const Vec2 top = j.frontHand + d * 11.0f;
    engine::PaintShaded(front, GOLD, [&](Image& l, Rgba c) { engine::FillCapsule(l, j.frontHand - d * 4.0f, top, 1.6f, c); });
    engine::PaintShaded(front, BLUE, [&](Image& l, Rgba c) { engine::FillEllipse(l, top.x, top.y, 2.2f, 2.2f, c); });
}

void Dais(Image& img) {
    const int base = img.Height() - 1, w = img.Width();
    kit::Bevel(img, 14, base - DAIS, w - 28, DAIS, STONE);
    kit::Bevel(img, 18, base - DAIS - 1, w - 36, 2, CARPET);
    for (int x = 19; x < w - 19; x += 4) img.Set(x, base - DAIS, GOLD.light);
}

Image Frame(Pose p, float sceptreAngle, float redFlash) {
    people::Canvas canvas;
    canvas.w = 64;
    canvas.h = 64;
    canvas.scale = 1.13f;
    Image figure = people::Compose(EmperorLook(), p, canvas,
                                   [&](Image& back, Image& front, const people::Joints& j) { Regalia(back, front, j, sceptreAngle); });
    if (redFlash > 0)
        for (int y = 0; y < figure.Height(); ++y)
            for (int x = 0; x < figure.Width(); ++x)
                if (figure.At(x, y).Opaque() && !(figure.At(x, y) == OUTLINE))
                    figure.At(x, y) = engine::Mix(figure.At(x, y), Hex(0xff4a4a), redFlash);
    Image img(canvas.w, canvas.h + DAIS);
    Dais(img);
    img.Over(figure, 0, 0);
    return kit::Finish(img);
}

Pose Standing() {
    Pose p;
    p.frontLeg = {4, 2};
    p.backLeg = {-4, -2};
    p.frontArm = {25, 80};
    p.backArm = {-6, 8};
    return p;
}

std::vector<Image> Idle() {
    std::vector<Image> frames;
    const float bob[4] = {0, 0, 1, 1}, sway[4] = {0, 1, 2, 1};
    for (int i = 0; i < 4; ++i) {
        Pose p = Standing();
        p.bob = bob[i];
        p.capeSway = sway[i];
        frames.push_back(Frame(p, 6 + bob[i] * 2, 0));
    }
    return frames;
}

std::vector<Image> Hurt() {
    std::vector<Image> frames;
    Pose p = Standing();
    p.lean = -2;
    p.mouthOpen = true;
    p.frontArm = {60, 110};
    p.backArm = {-30, -10};
    p.capeSway = 3;
    frames.push_back(Frame(p, -20, 0.45f));
    p.lean = -3;
    p.bob = 1;
    frames.push_back(Frame(p, -30, 0.15f));
    Pose back = Standing();
    back.lean = -1;
    back.capeSway = 1;
    frames.push_back(Frame(back, 0, 0));
    return frames;
}

// --- The pavilion: a stepped stone platform, two gilded posts, a striped canopy, the throne. -----

Image Throne() {
    Image img(100, 100);
    const int base = img.Height() - 1, w = img.Width();
    // Platform of three steps with the carpet running down the middle.
    kit::Masonry(img, 2, base - 5, w - 2, base, 5, 9, 14, 71);
    kit::Masonry(img, 8, base - 10, w - 8, base - 5, 5, 9, 14, 72);
    kit::Bevel(img, 30, base - 11, 40, 11, CARPET);
    for (int x = 31; x < 69; x += 3) img.Set(x, base - 11, GOLD.light);
    // The throne: a tall gilded back and a blue cushion.
    kit::Bevel(img, 40, base - 44, 20, 33, GOLD);
    kit::Bevel(img, 43, base - 41, 14, 24, BLUE);
    for (int k = 0; k < 3; ++k) img.Set(50 - 1 + k, base - 46 - (k == 1 ? 1 : 0), GOLD.light);  // the crest
    kit::Bevel(img, 38, base - 20, 24, 5, GOLD);
    kit::Bevel(img, 40, base - 24, 20, 4, BLUE);
    // Posts, gilded at head and foot.
    for (int x : {8, 86}) {
        kit::Stake(img, x, 6, base - 82, base - 10, 0, 73 + x);
        kit::Bevel(img, x - 1, base - 14, 8, 4, GOLD);
        kit::Bevel(img, x - 1, base - 84, 8, 4, GOLD);
    }
    // The canopy: a sloped roof of blue and white stripes, a scalloped valance with gold trim.
    const int eave = base - 82, ridge = base - 96;
    for (int y = ridge; y <= eave; ++y) {
        const float t = static_cast<float>(y - ridge) / (eave - ridge);
        const int half = static_cast<int>(14 + t * 34);
        for (int x = w / 2 - half; x < w / 2 + half; ++x) {
            const bool stripe = ((x - w / 2 + 64) / 6) % 2 == 0;
            Rgba c = stripe ? BLUE.mid : CLOTH.mid;
            if (x - (w / 2 - half) < 2) c = stripe ? BLUE.light : CLOTH.light;
            if ((w / 2 + half) - x <= 2) c = stripe ? BLUE.dark : CLOTH.dark;
            img.Set(x, y, c);
        }
    }
    for (int x = 2; x < w - 2; ++x) {
        const bool stripe = ((x - w / 2 + 64) / 6) % 2 == 0;
        const int drop = 5 - static_cast<int>(std::abs(((x + 3) % 6) - 2.5f));  // scallops
        for (int k = 0; k < drop; ++k) img.Set(x, eave + 1 + k, stripe ? BLUE.mid : CLOTH.mid);
        img.Set(x, eave + drop, stripe ? BLUE.dark : CLOTH.dark);
        img.Set(x, eave + 1, GOLD.mid);
    }
    // A gold finial and a pennant on the ridge.
    kit::Stake(img, w / 2 - 1, 2, ridge - 8, ridge, 0, 79);
    img.Set(w / 2 - 1, ridge - 9, GOLD_SHINE), img.Set(w / 2, ridge - 9, GOLD.mid);
    kit::Pennant(img, w / 2, ridge - 8, 12, 5, 0.6f);
    return kit::Finish(img);
}

}  // namespace

void AddEmperorArt(ArtBuilder& out) {
    std::vector<Image> idle = Idle(), hurt = Hurt();
    const float px = idle[0].Width() * 0.5f, py = static_cast<float>(idle[0].Height());
    out.Frames("emperor/idle", std::move(idle), px, py, 4, true);
    out.Frames("emperor/hurt", std::move(hurt), px, py, 10, false, 0);
    out.Grounded("building/throne", Throne());
}

}  // namespace game::art
