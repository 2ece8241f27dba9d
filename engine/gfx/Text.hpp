#pragma once
// Text layout with inline sprite tags, independent of any font library: the backend supplies a
// TextMeasure, the layout splits the text into runs of text and icons, breaks lines and aligns
// them. `<sprite=N>` becomes an icon (sprite N of a SpriteTagTable) as tall as the line; a tag
// whose number the table does not know, or a malformed tag, stays in the text as written.
//
// BitmapFont is a pixel font: one picture a character, drawn at a whole number of window pixels a
// font pixel and never smoothed, so texts stay as crisp as the art. Its measurements are plain
// numbers, the same with or without a display.
//
// Also here: WorldText, a text placed in the world (signs over buildings), drawn at the window's
// resolution over the world picture.
#include <array>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/gfx/Atlas.hpp"

namespace engine {

enum class TextAlign { Left, Center, Right };

class BitmapFont;

// Pixel measurements of a font; `size` is the font size in pixels.
struct TextMeasure {
    std::function<float(std::string_view text, float size, bool bold)> width;
    std::function<float(float size, bool bold)> lineHeight;
    // Set when the measurements are a bitmap font's: the screen list then draws its glyphs itself.
    const BitmapFont* font = nullptr;
    // An estimate without a font (0.56 em a character, 1.17 em a line), so layouts still work.
    static TextMeasure Fallback();
    // The font's own measurements (valid while the font lives).
    static TextMeasure For(const BitmapFont& font);
};

// One character of a bitmap font: its picture (glyphHeight font pixels tall, as wide as its ink)
// and how far the pen moves after it, in font pixels.
struct BitmapGlyph {
    const SpriteFrame* frame = nullptr;
    int advance = 0;
};

class BitmapFont {
public:
    int glyphHeight = 9;       // font pixels of every glyph picture: the capitals' 7 and descenders' 2
    int lineHeight = 11;       // font pixels from one line to the next
    int top = 1;               // font pixels of a line above its glyph pictures
    float sizePerPixel = 10;   // the text size drawn at one window pixel a font pixel
    // A size between two whole scales takes the larger one from this fraction on (0.35: a size of
    // 14 draws at 2 window pixels a font pixel, 13 at 1): small windows keep readable letters, and
    // a text grows at most by half past its size (a third from 3 pixels on), never shrinks by more
    // than a third.
    float roundUpFrom = 0.35f;

    // ASCII characters 32..126 and a few others the game's texts use (arrows, dashes); everything
    // else draws as the fallback glyph (a box).
    void Set(char32_t code, BitmapGlyph glyph);
    void SetFallback(BitmapGlyph glyph) { m_fallback = glyph; }
    const BitmapGlyph& Glyph(char32_t code) const;
    // True when every printable ASCII character has a picture.
    bool Complete() const;

    // Window pixels a font pixel for a text size (at least 1). The font has one weight: bold
    // texts look as the others (a doubled stroke closes the one-pixel gaps of its letters).
    int Scale(float size) const;
    float Width(std::string_view text, float size) const;
    float LineHeight(float size) const { return static_cast<float>(lineHeight * Scale(size)); }

    // Calls `f(glyph, x)` for every character of a UTF-8 text, x in font pixels from the start.
    template <class F>
    void ForEachGlyph(std::string_view text, F&& f) const {
        int x = 0;
        for (size_t i = 0; i < text.size();) {
            const BitmapGlyph& g = Glyph(NextCodepoint(text, i));
            f(g, x);
            x += g.advance;
        }
    }
    // Decodes the character at `i` and moves past it; a broken sequence reads as one U+FFFD.
    static char32_t NextCodepoint(std::string_view text, size_t& i);

private:
    std::array<BitmapGlyph, 96> m_ascii{};  // 32..127
    std::vector<std::pair<char32_t, BitmapGlyph>> m_others;  // a handful: a scan beats a map
    BitmapGlyph m_fallback;
};

// The pictures `<sprite=N>` stands for.
class SpriteTagTable {
public:
    void Set(int index, const SpriteFrame* frame);
    const SpriteFrame* Get(int index) const;  // null when unknown

private:
    std::vector<const SpriteFrame*> m_frames;
};

struct TextOptions {
    float size = 24;             // font size, pixels
    TextAlign align = TextAlign::Left;
    bool bold = false;
    float maxWidth = 0;          // > 0: words wrap onto a new line past this width (pixels)
    float lineSpacing = 1;       // factor of the font's line height
};

struct TextRun {
    enum class Kind { Text, Icon };
    Kind kind = Kind::Text;
    std::string text;                  // Kind::Text
    const SpriteFrame* icon = nullptr; // Kind::Icon
    int line = 0;
    float x = 0, y = 0, width = 0, height = 0;  // pixels from the block's top-left, y down
};

struct TextLayout {
    std::vector<TextRun> runs;
    std::vector<float> lineWidths;
    float width = 0, height = 0;  // the block: the widest line (or maxWidth) by the lines' height
    float lineHeight = 0;
};

TextLayout LayoutText(std::string_view text, const TextOptions& options, const SpriteTagTable* tags,
                      const TextMeasure& measure);

// A text in the world: the block's point `pivot` (fractions of its size from the top-left: (0.5,
// 1) is the middle of the bottom line) sits at the object's position.
class WorldText : public Behaviour {
public:
    std::string text;
    float size = 0.3f;            // font size, world units
    TextAlign align = TextAlign::Center;
    Vec2 pivot{0.5f, 1.0f};
    Color color{1, 1, 1, 1};
    Color shadow{0, 0, 0, 0.7f};  // drawn one pixel down-right first; alpha 0 for none
    Color outline{0, 0, 0, 0};    // drawn one pixel all round first; alpha 0 for none
    bool bold = false;
    float maxWidth = 0;           // world units, 0 for no wrapping
    int order = 0;                // among screen elements and world texts

    void SetText(std::string t) { text = std::move(t); }
};

}  // namespace engine
