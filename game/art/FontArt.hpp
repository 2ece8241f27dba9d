#pragma once
// The game's own pixel font: every printable ASCII character drawn on a grid of font pixels, 7 for
// capitals and digits, 5 for small letters, 2 more under the line for descenders; a box for anything
// else. Glyphs are white (texts are tinted when drawn) and go into the atlas as "font/<code>" and
// "font/box"; MakeFont() reads them back as the engine's BitmapFont.
#include "engine/gfx/Text.hpp"
#include "game/art/ArtLibrary.hpp"

namespace game::art {

void AddFontArt(ArtBuilder& out);
// The font over the library's glyphs; incomplete (BitmapFont::Complete() false) when they are missing.
engine::BitmapFont MakeFont(const ArtLibrary& library);

}  // namespace game::art
