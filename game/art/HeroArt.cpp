// The hero: a young lord in the kingdom's blue with a gold circlet, a cape and a spear.
#include <cmath>
#include <vector>

#include "game/art/ArtLibrary.hpp"
#include "game/art/Figure.hpp"
#include "game/art/Palette.hpp"

namespace game::art {
namespace {

using engine::Image;

// A full turn in radians, the unit std::sin and std::cos take. Only Walk's phase uses it; the
// angles stored in a Pose are on another scale, with values such as 70 or -150.
constexpr float TAU = 6.2831853f;

FigureLook HeroLook() {
    // Fields not set here keep the values FigureLook starts with. The boots share the HAIR ramp
    // with the hair, so both change together; `headgear` holds the colours and `head` the kind.
    FigureLook look;
    look.skin = SKIN;
    look.hair = HAIR;
    look.tunic = BLUE;
    look.sleeve = BLUE;
    look.trousers = LEATHER;
    look.boots = HAIR;
    look.belt = GOLD;
    look.cape = BLUE_DEEP;
    look.headgear = GOLD;
    look.head = Headgear::Circlet;
    look.hasCape = true;
    return look;
}

// Standing with the spear upright at his side.
Pose Stand() {
    // Each animation below starts from this pose and overrides parts of it, so a change here shows
    // in all five.
    Pose p;
    p.frontLeg = {4, 2};
    p.backLeg = {-4, -2};
    p.frontArm = {20, 70};
    p.backArm = {-8, 10};
    p.spear = true;
    p.spearAngle = 4;
    p.spearGrip = 0.35f;
    return p;
}

std::vector<Image> Idle(const FigureLook& look) {
    std::vector<Image> frames;
    // The sway's last 1 leads back to frame 0's 0, so the loop closes without a jump. The back
    // forearm follows the bob: 10 in the first two frames, 14 in the last two.
    const float bobs[4] = {0, 0, 1, 1}, sway[4] = {0, 1, 2, 1};
    for (int i = 0; i < 4; ++i) {
        Pose p = Stand();
        p.bob = bobs[i];
        p.capeSway = sway[i];
        p.backArm.lower += bobs[i] * 4;
        frames.push_back(DrawFigure(look, p));
    }
    return frames;
}

std::vector<Image> Walk(const FigureLook& look) {
    std::vector<Image> frames;
    constexpr int N = 6;
    for (int i = 0; i < N; ++i) {
        // TAU is a float, so the division does not truncate and the phase moves by a sixth of a
        // turn; a seventh frame would repeat the first. In frame 1, s is 0.87 and c is 0.5: the
        // thighs stand at 26 and -26, and the front shin at 26 - 25 = 1.
        const float ph = TAU * i / N, s = std::sin(ph), c = std::cos(ph);
        Pose p = Stand();
        p.frontLeg.upper = 30 * s;
        p.backLeg.upper = -30 * s;
        // The leg swinging forward lifts its foot: the shin trails behind the thigh.
        p.frontLeg.lower = p.frontLeg.upper - 50 * std::max(0.0f, c);
        p.backLeg.lower = p.backLeg.upper - 50 * std::max(0.0f, -c);
        // Frames 0 and 3, where the legs pass each other and s is near zero, get 0; the other four
        // have an |s| of 0.87 and get 1.
        p.bob = std::abs(s) > 0.6f ? 1.0f : 0.0f;
        p.lean = 1;
        p.backArm = {22 * s, 22 * s + 25};
        p.frontArm = {20 - 10 * s, 75 - 10 * s};
        p.spearAngle = 12 - 4 * s;
        p.capeSway = 3 + 1.5f * c;
        frames.push_back(DrawFigure(look, p));
    }
    return frames;
}

// Ready, wind-up, release (the key frame: the spear leaves the hand), follow-through.
std::vector<Image> Throw(const FigureLook& look) {
    std::vector<Image> frames;
    Pose ready = Stand();
    ready.frontArm = {-150, -150};
    ready.backArm = {40, 70};
    ready.spearAngle = 55;
    ready.spearGrip = 0.4f;
    ready.lean = -1;
    ready.capeSway = 1;
    frames.push_back(DrawFigure(look, ready));

    // Each pose is a copy of the one before, so whatever is not set again carries on: the
    // follow-through still stands on the legs set here. A change to an early pose reaches the
    // later ones.
    Pose wind = ready;
    wind.frontArm = {-120, -130};
    wind.backArm = {85, 95};
    wind.frontLeg = {22, 10};
    wind.backLeg = {-18, -10};
    wind.lean = -2;
    wind.bob = 1;
    wind.spearAngle = 62;
    wind.capeSway = 3;
    frames.push_back(DrawFigure(look, wind));

    Pose release = wind;
    release.frontArm = {105, 95};
    release.backArm = {-40, -10};
    release.lean = 2;
    release.bob = 0;
    release.spearAngle = 86;
    release.spearGrip = 0.45f;  // keeps the tip inside the frame
    release.mouthOpen = true;
    frames.push_back(DrawFigure(look, release));

    Pose follow = release;
    follow.spear = false;
    follow.frontArm = {55, 60};
    follow.backArm = {-30, -5};
    follow.lean = 2;
    follow.bob = 1;
    follow.mouthOpen = false;
    follow.capeSway = 0;
    frames.push_back(DrawFigure(look, follow));
    return frames;
}

// Both hands raised, a glow that swells and fades: casting a summoned power.
std::vector<Image> Cast(const FigureLook& look) {
    std::vector<Image> frames;
    const float glow[4] = {1.5f, 3.0f, 4.0f, 3.0f};
    for (int i = 0; i < 4; ++i) {
        Pose p = Stand();
        p.spear = false;
        // The arm trembles between 108 and 112. The float factor matters: a run-time int inside
        // the braces would be a narrowing error.
        p.frontArm = {108 + 4.0f * (i % 2), 122};
        p.backArm = {125, 140};
        p.lean = -1;
        p.bob = i == 2 ? 1.0f : 0.0f;
        p.capeSway = 1.0f + i % 2;
        p.glow = glow[i];
        p.mouthOpen = i >= 1;
        frames.push_back(DrawFigure(look, p));
    }
    return frames;
}

// The spear raised high, mouth open: calling the soldiers.
std::vector<Image> Call(const FigureLook& look) {
    std::vector<Image> frames;
    // One pose is changed step by step and drawn in between, so the order of these lines decides
    // what each frame shows. The last frame differs from the second only in bob and cape.
    Pose p = Stand();
    p.frontArm = {110, 150};
    p.spearAngle = 8;
    frames.push_back(DrawFigure(look, p));
    p.frontArm = {165, 178};
    p.spearGrip = 0.3f;
    p.mouthOpen = true;
    p.lean = 1;
    p.capeSway = 2;
    frames.push_back(DrawFigure(look, p));
    p.bob = 1;
    p.capeSway = 3;
    frames.push_back(DrawFigure(look, p));
    return frames;
}

}  // namespace

void AddHeroArt(ArtBuilder& out) {
    const FigureLook look = HeroLook();
    out.Frames("hero/idle", Idle(look), FIGURE_PIVOT_X, FIGURE_PIVOT_Y, 4, true);
    out.Frames("hero/walk", Walk(look), FIGURE_PIVOT_X, FIGURE_PIVOT_Y, 10, true);
    // The closing 2 is the index of the release frame in Throw, as the 1 for the call is that of
    // the raised spear. Adding or moving frames there means changing these too.
    out.Frames("hero/throw", Throw(look), FIGURE_PIVOT_X, FIGURE_PIVOT_Y, 8, false, 2);
    out.Frames("hero/cast", Cast(look), FIGURE_PIVOT_X, FIGURE_PIVOT_Y, 8, true);
    out.Frames("hero/call", Call(look), FIGURE_PIVOT_X, FIGURE_PIVOT_Y, 8, false, 1);
    Image spear = DrawSpear();
    // The size is read before the image is moved away in the next call.
    const float px = spear.Width() * 0.5f, py = spear.Height() * 0.5f;
    out.Sprite("hero/spear", std::move(spear), px, py);  // pivot at its middle: the projectile turns about it
}

}  // namespace game::art
