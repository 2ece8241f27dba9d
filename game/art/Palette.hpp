#pragma once
// The game's colours. Every generator takes its colours from here so the whole picture keeps one
// look; see game/art/README.md for the rules. Kingdom and enemy materials are the same in both
// seasons; the landscape materials change with the season.
#include "engine/gfx/Image.hpp"
#include "engine/gfx/PixelArt.hpp"

namespace game::art {

using engine::Hex;
using engine::Ramp;
using engine::Rgba;

enum class Season { Summer, Winter };

// The one outline colour of characters, props and icons: a deep purple-black, never pure black.
constexpr Rgba OUTLINE = Hex(0x1b1526);
// Landscape layers get a softer outline (or none) so they sit behind the characters.
constexpr Rgba OUTLINE_SOFT = Hex(0x2a2a3d);

// Kingdom (warm, friendly): blue cloth, gold, white cloth, brown wood, grey stone.
constexpr Ramp BLUE{Hex(0x22356b), Hex(0x3660a8), Hex(0x5b90d6)};
constexpr Ramp BLUE_DEEP{Hex(0x18224a), Hex(0x253f7c), Hex(0x3660a8)};  // capes, back limbs
constexpr Ramp GOLD{Hex(0xa8641b), Hex(0xe2a72e), Hex(0xf8dc6a)};
constexpr Rgba GOLD_SHINE = Hex(0xfff5c0);
constexpr Ramp CLOTH{Hex(0xa9a4b8), Hex(0xd8d4e2), Hex(0xf6f4fa)};
constexpr Ramp WOOD{Hex(0x4d2f1f), Hex(0x7c4f2e), Hex(0xa8713f)};
constexpr Ramp STONE{Hex(0x5a5c6e), Hex(0x8a8c9c), Hex(0xb7b9c6)};
constexpr Ramp STEEL{Hex(0x5d6a7e), Hex(0x9aa8b8), Hex(0xdfe8f0)};
constexpr Ramp LEATHER{Hex(0x3f2419), Hex(0x6e4130), Hex(0x94603f)};
constexpr Ramp SKIN{Hex(0xa5603f), Hex(0xd99a6c), Hex(0xf2c79b)};
constexpr Ramp HAIR{Hex(0x3a2216), Hex(0x5e3a22), Hex(0x8a5a34)};
constexpr Rgba MAGIC_GLOW = Hex(0xfff1a0);

// Enemies (contrasting): greens, dark reds, purples.
constexpr Ramp ENEMY_GREEN{Hex(0x2e5a2c), Hex(0x4f8a3a), Hex(0x86c052)};
constexpr Ramp ENEMY_RED{Hex(0x5a1622), Hex(0x8e2a34), Hex(0xc64a44)};
constexpr Ramp ENEMY_PURPLE{Hex(0x32204a), Hex(0x5a3680), Hex(0x8c60b8)};

// Landscape materials of one season.
struct Landscape {
    Rgba sky[5];          // top to horizon
    Rgba cloud[3];        // dark, mid, light
    Rgba mountain[4];     // far range: shadow, body, lit face, cap (snow or rock)
    Rgba hill[3];         // nearer hills: dark, mid, light
    Ramp treeLeaf;        // middle layer trees
    Rgba treeShadow;      // the ground band under the trees
    Ramp trunk;
    Ramp grass;           // the walking surface's top (snow in winter)
    Rgba grassTip;        // single bright blades / sparkle
    Ramp dirt;            // the soil under it
    Rgba dirtDeep;        // bottom of the strip
    Rgba flower[2];       // summer flowers, winter: frost speckles
    bool snow = false;    // draw snow caps on trees and hills
};

const Landscape& LandscapeFor(Season season);

}  // namespace game::art
