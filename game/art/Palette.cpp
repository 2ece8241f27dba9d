/*
 * Keeps one set of landscape colours for each season and hands out the matching one by reference.
 * The sets are filled by position, so their groups must follow the order of Landscape's fields;
 * two swapped groups of the same shape would still compile.
 */
#include "game/art/Palette.hpp"

namespace game::art {
namespace {

const Landscape SUMMER{
    {Hex(0x3a6cc0), Hex(0x5588d4), Hex(0x78a8e2), Hex(0xa2c8ee), Hex(0xd8ead8)},
    {Hex(0xa9bedc), Hex(0xdce8f4), Hex(0xffffff)},
    {Hex(0x5a7aa0), Hex(0x7396b8), Hex(0x94b4cc), Hex(0xb4cadb)},
    {Hex(0x4d7f6c), Hex(0x62957a), Hex(0x7dab86)},
    {Hex(0x24503c), Hex(0x336b48), Hex(0x4d8a52)},
    Hex(0x1f4034),
    {Hex(0x3a261c), Hex(0x5a3a26), Hex(0x7a5234)},
    {Hex(0x2f6b35), Hex(0x4e9a3f), Hex(0x82c454)},
    Hex(0xb8e07a),
    {Hex(0x4e3224), Hex(0x7a4f33), Hex(0x9c6a43)},
    Hex(0x35221a),
    {Hex(0xf2e26a), Hex(0xe86a8a)},
    false,
};

// The fourth mountain colour is a near-white cap here, and the closing true asks for snow caps on
// trees and hills.
const Landscape WINTER{
    {Hex(0x4a5f86), Hex(0x62789e), Hex(0x8296b6), Hex(0xa8b8cc), Hex(0xd6dee8)},
    {Hex(0x9aa6bc), Hex(0xc8d0de), Hex(0xeef2f8)},
    {Hex(0x5a6886), Hex(0x74839f), Hex(0x96a4bc), Hex(0xeef3f8)},
    {Hex(0x7f90a8), Hex(0xa2b2c6), Hex(0xc8d4e2)},
    {Hex(0x1f3a3e), Hex(0x2c4e50), Hex(0x416a66)},
    Hex(0x1c2e36),
    {Hex(0x30221e), Hex(0x4a362c), Hex(0x665042)},
    {Hex(0x94a8c6), Hex(0xcfdbea), Hex(0xf4f8fc)},
    Hex(0xffffff),
    {Hex(0x3e3232), Hex(0x5a4a46), Hex(0x766460)},
    Hex(0x2a2226),
    {Hex(0xffffff), Hex(0xb6c8e0)},
    true,
};

}  // namespace

// Tests for Winter alone, so a season added to the enum would get the summer set.
const Landscape& LandscapeFor(Season season) { return season == Season::Winter ? WINTER : SUMMER; }

}  // namespace game::art
