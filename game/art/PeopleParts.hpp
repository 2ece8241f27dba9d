#pragma once
// Pieces shared by the kingdom's people (soldiers, archers, villagers, healers), all drawn on the
// figure rig (Figure.hpp): where the rig puts its joints for a pose, a frame composed of gear behind
// the body + the figure + gear in front (each outlined on its own, so a shield reads against the
// body), the gear itself, and the tipping-over of a falling figure.
//
// Coordinates are pixels of the composed frame, y down, facing RIGHT. Angles of held things are
// degrees from straight up, positive towards the facing side (90: level, pointing forward).
#include <functional>
#include <vector>

#include "engine/gfx/Image.hpp"
#include "engine/gfx/PixelArt.hpp"
#include "game/art/Figure.hpp"
#include "game/art/Palette.hpp"

namespace game::art::people {

using engine::Image;
using engine::Ramp;
using engine::Rgba;
using engine::Vec2;
// The drawing calls every person's gear is made of.
using engine::FillCapsule;
using engine::FillEllipse;
using engine::FillPolygon;
using engine::FillRect;
using engine::PaintShaded;

// Materials of the kingdom's people mixed from the palette's ramps.
inline const Ramp MAIL{engine::Darken(STEEL.dark, 0.3f), STEEL.dark, engine::Mix(STEEL.dark, STEEL.mid, 0.5f)};
inline const Ramp FUR{engine::Mix(HAIR.dark, STONE.dark, 0.5f), engine::Mix(HAIR.light, STONE.mid, 0.5f),
                      engine::Mix(CLOTH.dark, HAIR.light, 0.35f)};
inline const Ramp GINGER{engine::Darken(GOLD.dark, 0.3f), GOLD.dark, engine::Mix(GOLD.dark, GOLD.mid, 0.55f)};
inline const Ramp IVORY{CLOTH.dark, engine::Mix(CLOTH.mid, GOLD.light, 0.3f), CLOTH.light};
inline const Ramp STRAW{engine::Mix(GOLD.dark, WOOD.light, 0.5f), engine::Mix(GOLD.mid, CLOTH.mid, 0.35f),
                        engine::Mix(GOLD.light, CLOTH.light, 0.4f)};
inline const Ramp TAN{LEATHER.light, engine::Mix(LEATHER.light, GOLD.mid, 0.3f), engine::Mix(LEATHER.light, GOLD.light, 0.55f)};
inline const Ramp IRON{engine::Darken(STEEL.dark, 0.35f), STEEL.dark, STEEL.mid};
inline const Rgba RUNE = engine::Lighten(BLUE.light, 0.55f);  // the summoned warrior's glowing runes
inline const Rgba RUNE_HALO = BLUE.light;

// Where DrawFigure puts the body for a pose (the same measurements as the rig).
struct Joints {
    Vec2 head, hip;
    Vec2 frontShoulder, frontElbow, frontHand;
    Vec2 backShoulder, backElbow, backHand;
    Vec2 frontFoot, backFoot;
};
Joints JointsOf(const Pose& pose, Vec2 offset = {}, float scale = 1);

// Unit vector for an angle measured from straight up, + forward.
Vec2 Along(float degreesFromUp);

// The composed frame: its size and where the rig's 72x60 frame lands in it. The pivot of a
// composed frame is always (w / 2, h): keep ox = (w - 72) / 2 and oy = h - 60.
// `scale` > 1 enlarges the rig's body (the summoned warrior) before the gear goes on.
struct Canvas {
    int w = FIGURE_WIDTH, h = FIGURE_HEIGHT;
    float scale = 1;
    int ox() const { return (w - FIGURE_WIDTH) / 2; }
    int oy() const { return h - FIGURE_HEIGHT; }
};

// Draws unoutlined gear into the layer behind the body (`back`) and in front of it (`front`).
using GearFn = std::function<void(Image& back, Image& front, const Joints& j)>;
// Light drawn after every outline (glows, runes, sparkles).
using LightFn = std::function<void(Image& img, const Joints& j)>;
// `fix` runs on the rig's own frame before it is placed (recolouring, textures).
using FixFn = std::function<void(Image& figure)>;

Image Compose(const FigureLook& look, const Pose& pose, const Canvas& canvas, const GearFn& gear,
              const LightFn& light = {}, const FixFn& fix = {});

// Gear (each paints shaded parts; the caller's Compose outlines the layer).
void Sword(Image& layer, Vec2 hand, float angle, float length, const Ramp& hilt);
void RoundShield(Image& layer, Vec2 centre, float r, const Ramp& face, const Ramp& rim, const Ramp& boss);
// A kite shield hung from its top middle, `w` wide and `h` tall; `cross` paints a gold cross on it.
void KiteShield(Image& layer, Vec2 top, float w, float h, const Ramp& face, const Ramp& trim, bool cross);
// A two-handed axe held at `hand` (the upper hand), the blade at the far end of a `haft`-long shaft.
void GreatAxe(Image& layer, Vec2 hand, float angle, float haft);
// A bow held upright at `grip`, its tips bending back more as `draw` (0..1) rises. `stringHand`
// is where the string is pulled to (unused here: draw the string with BowString after the outline).
void Bow(Image& layer, Vec2 grip, float halfLength, float draw, Vec2 stringHand, const Ramp& wood);
// The bow's string, one pixel wide, drawn after the outlines: tip to `stringHand` to tip.
void BowString(Image& img, Vec2 grip, float halfLength, float draw, Vec2 stringHand, bool pulled);
// An arrow lying from its nock at `nock` along `angle`.
void ArrowShaft(Image& layer, Vec2 nock, float angle, float length);
void Hammer(Image& layer, Vec2 hand, float angle);
void Staff(Image& layer, Vec2 hand, float below, float above);

// A soft glow: halo, core and a white heart (after the outline).
void Glow(Image& img, Vec2 at, float radius, Rgba core, Rgba halo);

// A standing frame tipped back (to the left) by `degrees` about the point under its feet, then
// settled so its lowest pixel rests on the bottom row and its middle moves `slide` pixels back.
Image Topple(const Image& standing, float degrees, float slide);
// Outline pixels only where the body meets the air and no outline is yet (after a rotation).
void MendOutline(Image& img);
// A ring pattern over the pixels of the ramp's middle shade (mail).
void MailTexture(Image& img, const Ramp& mail);
// Recolours every shade of `from` into the matching shade of `to`.
void RecolorRamp(Image& img, const Ramp& from, const Ramp& to);

// The walk cycle of the rig's legs for frame i of n (also bob and lean); arms are left to the caller.
Pose WalkLegs(Pose base, int i, int n);
// The knees give way: the body drops onto the front knee.
Pose Kneel(Pose base);

}  // namespace game::art::people
