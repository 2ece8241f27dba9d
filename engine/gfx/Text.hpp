#pragma once
// Text layout with inline sprite tags, independent of any font library: the backend supplies a
// TextMeasure, the layout splits the text into runs of text and icons, breaks lines and aligns
// them. `<sprite=N>` becomes an icon (sprite N of a SpriteTagTable) as tall as the line; a tag
// whose number the table does not know, or a malformed tag, stays in the text as written.
//
// Also here: WorldText, a text placed in the world (signs over buildings), drawn at the window's
// resolution over the world picture.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Vec2.hpp"
#include "engine/gfx/Atlas.hpp"

namespace engine {

enum class TextAlign { Left, Center, Right };

// Pixel measurements of a font; `size` is the font size in pixels.
struct TextMeasure {
    std::function<float(std::string_view text, float size, bool bold)> width;
    std::function<float(float size, bool bold)> lineHeight;
    // An estimate without a font (0.56 em a character, 1.17 em a line), so layouts still work.
    static TextMeasure Fallback();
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
    bool bold = false;
    float maxWidth = 0;           // world units, 0 for no wrapping
    int order = 0;                // among screen elements and world texts

    void SetText(std::string t) { text = std::move(t); }
};

}  // namespace engine
