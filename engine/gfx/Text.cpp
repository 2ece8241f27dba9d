/*
 * Turns a string into positioned runs of text and icons, and supplies the measurements this needs.
 * Widths and line heights come from a pair of callbacks, backed either by a fixed-ratio estimate
 * or by a bitmap font's own glyph advances. The layout cuts the text at line breaks, splits each
 * line into words and icons, wraps them, joins neighbouring words into runs and finally shifts the
 * runs for alignment. Lookups that miss do not fail: a font answers with its fallback glyph and a
 * tag table with null, which leaves the tag as plain text.
 */
#include "engine/gfx/Text.hpp"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace engine {

// Estimates width from the number of codepoints alone: "abc" at size 20, not bold, gives 3 * 20 *
// 0.56 = 33.6.
TextMeasure TextMeasure::Fallback() {
    TextMeasure m;
    m.width = [](std::string_view text, float size, bool bold) {
        int codepoints = 0;
        for (unsigned char c : text)
            if ((c & 0xC0) != 0x80) ++codepoints;  // continuation bytes are not characters
        return codepoints * size * (bold ? 0.62f : 0.56f);
    };
    m.lineHeight = [](float size, bool) { return size * 1.17f; };
    return m;
}

// The callbacks and the `font` pointer refer to the caller's font, so it must outlive the returned
// measure.
TextMeasure TextMeasure::For(const BitmapFont& font) {
    TextMeasure m;
    m.width = [&font](std::string_view text, float size, bool) { return font.Width(text, size); };
    m.lineHeight = [&font](float size, bool) { return font.LineHeight(size); };
    m.font = &font;
    return m;
}

void BitmapFont::Set(char32_t code, BitmapGlyph glyph) {
    if (code >= 32 && code < 128) {
        m_ascii[code - 32] = glyph;
        return;
    }
    if (code < 32) return;
    // Replacing an existing entry keeps each code in the list once.
    for (auto& [c, g] : m_others)
        if (c == code) {
            g = glyph;
            return;
        }
    m_others.emplace_back(code, glyph);
}

const BitmapGlyph& BitmapFont::Glyph(char32_t code) const {
    // A space has no picture to draw, so it is returned for its advance alone; other ASCII codes
    // without a frame end at the fallback.
    if (code >= 32 && code < 128 && (m_ascii[code - 32].frame || code == ' ')) return m_ascii[code - 32];
    for (const auto& [c, g] : m_others)
        if (c == code && g.frame) return g;
    return m_fallback;
}

bool BitmapFont::Complete() const {
    for (char32_t c = 33; c < 127; ++c)
        if (!m_ascii[c - 32].frame || m_ascii[c - 32].advance <= 0) return false;
    // Slot 0 is the space, which needs only an advance.
    return m_ascii[0].advance > 0 && m_fallback.frame;
}

int BitmapFont::Scale(float size) const {
    const float x = size / (sizePerPixel > 0 ? sizePerPixel : 10);
    if (!(x > 1)) return 1;  // also NaN
    // The fraction from which x rounds up is `roundUpFrom`: at 0.75, x = 2.7 gives floor(2.95) = 2
    // and x = 2.8 gives floor(3.05) = 3.
    return static_cast<int>(std::min(64.0f, std::floor(x + (1 - roundUpFrom))));
}

float BitmapFont::Width(std::string_view text, float size) const {
    int last = 0;
    // Each glyph overwrites `last`, leaving the right end of the final one in unscaled font
    // pixels; empty text stays 0.
    ForEachGlyph(text, [&](const BitmapGlyph& g, int x) { last = x + g.advance; });
    // The last glyph's trailing gap is part of its advance; a block ends with it, as TTF's does.
    return static_cast<float>(last * Scale(size));
}

// Decodes the UTF-8 sequence at `i`, which must be inside `s`, and moves `i` past it. Every path
// advances at least one byte, so a caller's loop ends even on malformed input. For E2 82 AC,
// `extra` is 2, the lead contributes 2, and the code grows to 0x82, then 0x20AC.
char32_t BitmapFont::NextCodepoint(std::string_view s, size_t& i) {
    const auto b = [&](size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    if (extra < 0 || i + extra >= s.size()) {
        ++i;
        return 0xFFFD;
    }
    char32_t code = extra == 0 ? c : c & (0x3F >> extra);
    for (int k = 1; k <= extra; ++k) {
        if ((b(i + k) & 0xC0) != 0x80) {
            // Stops at the offending byte, not after it, since it may begin a valid character.
            i += k;
            return 0xFFFD;
        }
        code = (code << 6) | (b(i + k) & 0x3F);
    }
    i += extra + 1;
    return code;
}

void SpriteTagTable::Set(int index, const SpriteFrame* frame) {
    if (index < 0) return;
    // Gaps opened by the resize hold null, so Get treats them like unknown indices.
    if (static_cast<size_t>(index) >= m_frames.size()) m_frames.resize(index + 1, nullptr);
    m_frames[index] = frame;
}

const SpriteFrame* SpriteTagTable::Get(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= m_frames.size()) return nullptr;
    return m_frames[index];
}

namespace {

// Pieces of one source line: text (words and the spaces after them) or an icon.
struct Atom {
    bool icon = false;
    std::string text;
    const SpriteFrame* frame = nullptr;
};

// A tag at the start of `s`: its length and picture, or 0 when it is not a known tag.
size_t MatchTag(std::string_view s, const SpriteTagTable* tags, const SpriteFrame*& frame) {
    constexpr std::string_view OPEN = "<sprite=";
    if (!tags || s.substr(0, OPEN.size()) != OPEN) return 0;
    size_t i = OPEN.size();
    int index = 0, digits = 0;
    // Six digits at most keep `index` within int; a seventh then fails the check for '>'.
    while (i < s.size() && std::isdigit(static_cast<unsigned char>(s[i])) && digits < 6) {
        index = index * 10 + (s[i] - '0');
        ++i, ++digits;
    }
    if (digits == 0 || i >= s.size() || s[i] != '>') return 0;
    frame = tags->Get(index);
    return frame ? i + 1 : 0;
}

// Splits one line into words (each keeping its trailing spaces) and icons.
std::vector<Atom> SplitLine(std::string_view line, const SpriteTagTable* tags) {
    std::vector<Atom> atoms;
    std::string word;
    auto flush = [&] {
        if (!word.empty()) atoms.push_back({false, std::move(word), nullptr});
        word.clear();
    };
    for (size_t i = 0; i < line.size();) {
        const SpriteFrame* frame = nullptr;
        // Text before a tag is flushed first to keep the atoms in reading order.
        if (const size_t n = MatchTag(line.substr(i), tags, frame)) {
            flush();
            atoms.push_back({true, {}, frame});
            i += n;
            continue;
        }
        const char c = line[i++];
        // A space ends a word after it has been appended, so the space belongs to the word before.
        if (c != ' ' && !word.empty() && word.back() == ' ') flush();
        word += c;
    }
    flush();
    return atoms;
}

float IconWidth(const SpriteFrame& f, float lineHeight) {
    return f.h > 0 ? lineHeight * static_cast<float>(f.w) / f.h : lineHeight;
}

std::string_view TrimRight(std::string_view s) {
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

}  // namespace

TextLayout LayoutText(std::string_view text, const TextOptions& o, const SpriteTagTable* tags,
                      const TextMeasure& measure) {
    TextLayout out;
    const TextMeasure fallback = TextMeasure::Fallback();
    // Both callbacks must be set, otherwise both are replaced, so width and height come from the
    // same source.
    const TextMeasure& m = measure.width && measure.lineHeight ? measure : fallback;
    out.lineHeight = m.lineHeight(o.size, o.bold) * (o.lineSpacing > 0 ? o.lineSpacing : 1);
    const float lh = out.lineHeight;

    // Lines of atoms: hard breaks first, then greedy word wrapping.
    std::vector<std::vector<Atom>> lines;
    size_t start = 0;
    while (true) {
        const size_t nl = text.find('\n', start);
        std::string_view source = text.substr(start, nl == std::string_view::npos ? std::string_view::npos : nl - start);
        if (!source.empty() && source.back() == '\r') source.remove_suffix(1);
        std::vector<Atom> atoms = SplitLine(source, tags);
        if (o.maxWidth <= 0) {
            lines.push_back(std::move(atoms));
        } else {
            std::vector<Atom> current;
            float x = 0;
            for (Atom& a : atoms) {
                // Trailing spaces don't count towards the fit but do advance x. With maxWidth 100
                // and x at 60, a word 40 wide plus its space still fits.
                const float w = a.icon ? IconWidth(*a.frame, lh) : m.width(TrimRight(a.text), o.size, o.bold);
                // The check for a non-empty line puts a word wider than maxWidth on its own line,
                // unbroken, instead of emitting an empty line before it.
                if (!current.empty() && x + w > o.maxWidth) {
                    lines.push_back(std::move(current));
                    current.clear();
                    x = 0;
                }
                x += a.icon ? w : m.width(a.text, o.size, o.bold);
                current.push_back(std::move(a));
            }
            // Pushed even when empty, so a blank source line keeps its height.
            lines.push_back(std::move(current));
        }
        if (nl == std::string_view::npos) break;
        start = nl + 1;
    }

    // Runs: neighbouring words merge into one text run, so the backend draws whole phrases.
    for (size_t li = 0; li < lines.size(); ++li) {
        auto& atoms = lines[li];
        // Spaces at the end of a wrapped or hard line take no room.
        if (!atoms.empty() && !atoms.back().icon) {
            atoms.back().text = std::string(TrimRight(atoms.back().text));
            // An atom of spaces alone occurs at the start of a line or after an icon.
            if (atoms.back().text.empty()) atoms.pop_back();
        }
        float x = 0;
        const float y = static_cast<float>(li) * lh;
        for (size_t i = 0; i < atoms.size();) {
            TextRun run;
            run.line = static_cast<int>(li);
            run.x = x;
            run.y = y;
            run.height = lh;
            if (atoms[i].icon) {
                run.kind = TextRun::Kind::Icon;
                run.icon = atoms[i].frame;
                run.width = IconWidth(*run.icon, lh);
                ++i;
            } else {
                while (i < atoms.size() && !atoms[i].icon) run.text += atoms[i++].text;
                run.width = m.width(run.text, o.size, o.bold);
            }
            x += run.width;
            out.runs.push_back(std::move(run));
        }
        // Empty lines get an entry too, because runs look up their width by line number below.
        out.lineWidths.push_back(x);
    }

    float widest = 0;
    for (float w : out.lineWidths) widest = std::max(widest, w);
    // With a maxWidth the block spans at least that width, giving alignment a fixed box: a 120
    // wide line centred in 200 moves right by 40. Without one, lines align against the widest.
    out.width = o.maxWidth > 0 ? std::max(o.maxWidth, widest) : widest;
    out.height = static_cast<float>(lines.size()) * lh;
    const float share = o.align == TextAlign::Left ? 0.0f : (o.align == TextAlign::Center ? 0.5f : 1.0f);
    for (TextRun& r : out.runs) r.x += (out.width - out.lineWidths[r.line]) * share;
    return out;
}

}  // namespace engine
