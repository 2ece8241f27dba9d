// The screen list: world texts, panels, buttons, screen texts, touch buttons (window pixels).
#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/gfx/Renderer.hpp"
#include "engine/gfx/Ui.hpp"
#include "engine/input/TouchLayer.hpp"

namespace engine {

namespace {

// The part (u, v, uw, vh, in the sprite's own pixels) of a sprite onto (x, y, w, h): only what is stored.
void AddSpritePiece(DrawList& out, float x, float y, float w, float h, Color c, const SpriteFrame& f, float u, float v,
                    float uw, float vh) {
    SpritePiece p{x, y, w, h, u, v, uw, vh};
    if (ClipToStored(f, p)) out.AddRect(p.dx, p.dy, p.dw, p.dh, c, f.page, p.u, p.v, p.uw, p.vh);
}

void AddSpriteRect(DrawList& out, const UiRect& r, const SpriteFrame& f, Color c) {
    AddSpritePiece(out, r.x, r.y, r.width, r.height, c, f, 0, 0, static_cast<float>(f.w), static_cast<float>(f.h));
}

// A sprite cut in nine: corners keep their size (`border` sprite pixels drawn `px` screen pixels
// each), edges stretch one way, the middle both.
void AddSlicedRect(DrawList& out, const UiRect& r, const SpriteFrame& f, int border, float px, Color c) {
    const float b = std::min({float(border) * px, r.width / 2, r.height / 2});
    const float sb = float(border);
    const float xs[4] = {r.x, r.x + b, r.x + r.width - b, r.x + r.width};
    const float ys[4] = {r.y, r.y + b, r.y + r.height - b, r.y + r.height};
    const float us[4] = {0, sb, float(f.w) - sb, float(f.w)};
    const float vs[4] = {0, sb, float(f.h) - sb, float(f.h)};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            AddSpritePiece(out, xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j], c, f, us[i], vs[j], us[i + 1] - us[i],
                           vs[j + 1] - vs[j]);
        }
}

// A one-pixel-wide (times `thickness`) frame around a rectangle.
void AddFrame(DrawList& out, const UiRect& r, float t, Color c) {
    out.AddRect(r.x, r.y, r.width, t, c);
    out.AddRect(r.x, r.y + r.height - t, r.width, t, c);
    out.AddRect(r.x, r.y + t, t, r.height - 2 * t, c);
    out.AddRect(r.x + r.width - t, r.y + t, t, r.height - 2 * t, c);
}

// The look of a text block beyond its layout.
struct TextLook {
    Color color{1, 1, 1, 1};
    Color shadow{0, 0, 0, 0};
    Color outline{0, 0, 0, 0};
    const Behaviour* source = nullptr;
};

void Tag(DrawList& out, const Behaviour* source) {
    if (source && !out.quads.empty()) out.quads.back().source = source;
}

// An inline picture on its line: a whole multiple of its own pixels where one fits the line, so
// it stays as sharp as the glyphs beside it; otherwise scaled to the line.
void AddInlineIcon(DrawList& out, const TextRun& run, Vec2 at, Color tint, const Behaviour* source) {
    const SpriteFrame& f = *run.icon;
    if (f.w <= 0 || f.h <= 0) return;
    const float target = run.height * 0.95f;
    const int whole = static_cast<int>(std::floor(target / f.h));
    const bool sharp = whole >= 1 && whole * f.h >= 0.8f * target;
    const float side = sharp ? static_cast<float>(whole * f.h) : std::round(target);
    const float w = sharp ? static_cast<float>(whole * f.w) : std::round(side * f.w / f.h);
    AddSpriteRect(out, {at.x + std::round((run.width - w) / 2), at.y + std::round((run.height - side) / 2), w, side}, f,
                  tint);
    Tag(out, source);
}

// The glyphs of a laid-out block as quads of the font's pictures, `shift` window pixels away.
void AddGlyphPass(DrawList& out, const TextLayout& l, const BitmapFont& font, int k, Vec2 origin, Vec2 shift, Color c,
                  const Behaviour* source) {
    for (const TextRun& run : l.runs) {
        if (run.kind != TextRun::Kind::Text) continue;
        const float x0 = origin.x + std::round(run.x) + shift.x;
        const float y0 = origin.y + std::round(run.y) + static_cast<float>(font.top * k) + shift.y;
        font.ForEachGlyph(run.text, [&](const BitmapGlyph& g, int x) {
            if (!g.frame) return;
            const SpriteFrame& f = *g.frame;
            AddSpritePiece(out, x0 + static_cast<float>(x * k), y0, static_cast<float>(f.w * k),
                           static_cast<float>(f.h * k), c, f, 0, 0, static_cast<float>(f.w), static_cast<float>(f.h));
            Tag(out, source);
        });
    }
}

// Draws a block whose top-left is `topLeft`; returns its rectangle (window pixels).
UiRect AddTextBlock(DrawList& out, std::string_view text, const TextOptions& o, Vec2 topLeft, const TextLook& look,
                    const TextMeasure& measure, const SpriteTagTable* tags) {
    if (text.empty()) return {std::round(topLeft.x), std::round(topLeft.y), 0, 0};
    TextLayout layout = LayoutText(text, o, tags, measure);
    const Vec2 origin{std::round(topLeft.x), std::round(topLeft.y)};
    const UiRect rect{origin.x, origin.y, layout.width, layout.height};
    if (const BitmapFont* font = measure.font) {
        // Pixel font: outline, shadow and face are quads of the atlas, one font pixel apart.
        const int k = font->Scale(o.size);
        const float p = static_cast<float>(k);
        if (look.outline.a > 0) {
            // Eight overlapping passes: while the text fades, its rim fades faster, or it would thicken.
            const float fade = look.color.a * look.color.a * look.color.a;
            const Color rim{look.outline.r, look.outline.g, look.outline.b, look.outline.a * fade};
            for (const Vec2 d : {Vec2{-p, 0}, Vec2{p, 0}, Vec2{0, -p}, Vec2{0, p}, Vec2{-p, -p}, Vec2{p, -p}, Vec2{-p, p},
                                 Vec2{p, p}})
                AddGlyphPass(out, layout, *font, k, origin, d, rim, look.source);
        }
        if (look.shadow.a > 0) {
            const Color sh{look.shadow.r, look.shadow.g, look.shadow.b, look.shadow.a * look.color.a};
            // Straight down: a shadow to the right would fill the one-pixel gaps between strokes.
            AddGlyphPass(out, layout, *font, k, origin, {0, p}, sh, look.source);
        }
        AddGlyphPass(out, layout, *font, k, origin, {0, 0}, look.color, look.source);
        for (const TextRun& run : layout.runs)
            if (run.kind == TextRun::Kind::Icon)
                AddInlineIcon(out, run, {origin.x + std::round(run.x), origin.y + std::round(run.y)},
                              {1, 1, 1, look.color.a}, look.source);
        return rect;
    }
    DrawText t;
    t.layout = std::move(layout);
    t.origin = origin;
    t.size = o.size;
    t.bold = o.bold;
    t.color = look.color;
    t.shadow = look.shadow;
    t.outline = look.outline;
    t.shadowOffset = std::max(1.0f, std::round(o.size / 14));
    out.AddText(std::move(t));
    return rect;
}

// Where a block of `size` goes so that its point `anchor` sits at `at`.
Vec2 BlockTopLeft(Anchor anchor, Vec2 at, Vec2 size, const UiCanvas& canvas) {
    UiCanvas point = canvas;
    point.area = {at.x, at.y, 0, 0};
    point.scale = 1;
    const UiRect r = point.Place(anchor, {0, 0}, size);
    return {r.x, r.y};
}

struct Item {
    int order;
    int sequence;
    const Behaviour* b;
};

void AddButton(DrawList& out, const Button& b, const UiCanvas& canvas, const TextMeasure& measure,
               const SpriteTagTable* tags) {
    const UiRect r = b.Rect(canvas);
    const Color fill = b.CurrentColor();
    const SpriteFrame* picture = b.CurrentSprite();
    // A disabled picture of its own is drawn as it is; otherwise the disabled fill greys the normal one.
    const bool ownDisabledLook = !b.interactable && b.disabledSprite;
    const Color spriteTint = b.interactable || ownDisabledLook ? Color{1, 1, 1, fill.a} : fill;
    if (picture && b.sliceBorder > 0)
        AddSlicedRect(out, r, *picture, b.sliceBorder, std::round(b.slicePixel * canvas.scale), spriteTint);
    else if (picture) AddSpriteRect(out, r, *picture, spriteTint);
    else out.AddRect(r.x, r.y, r.width, r.height, fill);
    const float border = std::max(1.0f, std::round(2 * canvas.scale));
    if (b.Focused() && b.focusFrameColor.a > 0) AddFrame(out, r, border, b.focusFrameColor);
    else if (!picture) AddFrame(out, r, border, {0, 0, 0, 0.35f * fill.a});

    TextOptions o;
    o.size = b.labelSize * canvas.scale;
    o.align = TextAlign::Center;
    TextLayout l = LayoutText(b.label, o, tags, measure);
    float iconW = 0, iconH = 0, gap = 0;
    const auto placeIcon = [&] {
        if (!b.icon || b.icon->h <= 0) return;
        iconH = std::min(r.height * 0.7f, b.label.empty() ? r.height * 0.7f : l.lineHeight * 1.2f);
        iconW = iconH * b.icon->w / b.icon->h;
        gap = b.label.empty() ? 0 : 8 * canvas.scale;
    };
    placeIcon();
    // The label stays inside the button: a smaller size (a smaller whole scale of a pixel font)
    // until it fits, down to the smallest there is.
    const float padX = 10 * canvas.scale;
    for (int step = 0; step < 32 && !b.label.empty() && o.size > 4 &&
                       (l.width > r.width - 2 * padX - iconW - gap || l.height > r.height * 0.92f);
         ++step) {
        const float before = l.width;
        o.size *= 0.93f;
        l = LayoutText(b.label, o, tags, measure);
        placeIcon();
        if (measure.font && measure.font->Scale(o.size) == 1 && l.width >= before) break;
    }
    const float total = iconW + gap + (b.label.empty() ? 0 : l.width);
    float x = r.x + (r.width - total) / 2;
    const Color tint = b.interactable ? Color{1, 1, 1, 1} : Color{0.6f, 0.6f, 0.6f, 0.8f};
    if (b.icon) {
        AddSpriteRect(out, {std::round(x), std::round(r.y + (r.height - iconH) / 2), std::round(iconW), std::round(iconH)},
                      *b.icon, tint);
        x += iconW + gap;
    }
    const Color label = b.interactable ? b.labelColor : Color{0.7f, 0.7f, 0.7f, 0.9f};
    AddTextBlock(out, b.label, o, {x, r.y + (r.height - l.height) / 2}, {label, {0, 0, 0, 0.6f}, {0, 0, 0, 0}, &b}, measure, tags);
}

}  // namespace

void BuildScreenDrawList(const Scene& scene, const ViewLayout& layout, const UiCanvas& canvas,
                         const TextMeasure& measure, const SpriteTagTable* tags, DrawList& out) {
    out.Clear();
    std::vector<Item> items;
    int sequence = 0;
    for (const Behaviour* b : scene.FindObjectsOfType<Behaviour>()) {
        if (!b->Enabled()) continue;
        ++sequence;
        if (const auto* p = dynamic_cast<const Panel*>(b)) items.push_back({p->order, sequence, b});
        else if (const auto* t = dynamic_cast<const ScreenText*>(b)) items.push_back({t->order, sequence, b});
        else if (const auto* w = dynamic_cast<const WorldText*>(b)) items.push_back({w->order, sequence, b});
    }
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        return a.order != b.order ? a.order < b.order : a.sequence < b.sequence;
    });
    std::unordered_map<const Behaviour*, UiRect> blocks;  // screen texts drawn so far, for `after`

    for (const Item& it : items) {
        // Every quad names the element it belongs to (layout checks and picking read it).
        struct TagRest {
            DrawList& out;
            size_t from;
            const Behaviour* b;
            ~TagRest() {
                for (size_t i = from; i < out.quads.size(); ++i)
                    if (!out.quads[i].source) out.quads[i].source = b;
            }
        } tagRest{out, out.quads.size(), it.b};
        if (const auto* button = dynamic_cast<const Button*>(it.b)) {
            AddButton(out, *button, canvas, measure, tags);
        } else if (const auto* p = dynamic_cast<const Panel*>(it.b)) {
            const UiRect r = p->Rect(canvas);
            if (p->sprite && p->sliceBorder > 0)
                AddSlicedRect(out, r, *p->sprite, p->sliceBorder, std::round(p->slicePixel * canvas.scale), p->color);
            else if (p->sprite) AddSpriteRect(out, r, *p->sprite, p->color);
            else out.AddRect(r.x, r.y, r.width, r.height, p->color);
            if (p->rotation != 0 && !(p->sprite && p->sliceBorder > 0) && !out.quads.empty()) {
                // Turn the quad just added about the rectangle's middle (y points down: clockwise).
                const float a = p->rotation * 3.14159265f / 180, ca = std::cos(a), sa = std::sin(a);
                const float cx = r.x + r.width / 2, cy = r.y + r.height / 2;
                for (DrawVertex& v : out.quads.back().v) {
                    const float dx = v.x - cx, dy = v.y - cy;
                    v.x = cx + dx * ca - dy * sa;
                    v.y = cy + dx * sa + dy * ca;
                }
            }
        } else if (const auto* t = dynamic_cast<const ScreenText*>(it.b)) {
            TextOptions o;
            o.size = t->size * canvas.scale;
            o.align = t->align;
            o.bold = t->bold;
            o.maxWidth = t->maxWidth * canvas.scale;
            const TextLayout l = LayoutText(t->text, o, tags, measure);
            Vec2 topLeft;
            const auto followed = blocks.find(t->after.Get());
            if (t->after.Get() && followed != blocks.end()) {
                const UiRect& prev = followed->second;
                topLeft = {prev.x + prev.width + t->offset.x * canvas.scale,
                           prev.y + prev.height / 2 - std::max(l.height, l.lineHeight) / 2 + t->offset.y * canvas.scale};
            } else {
                const Vec2 at = canvas.AnchorPoint(t->anchor) + t->offset * canvas.scale;
                topLeft = BlockTopLeft(t->anchor, at, {l.width, l.height}, canvas);
                const auto above = blocks.find(t->below.Get());
                if (t->below.Get() && above != blocks.end())
                    topLeft.y = above->second.y + above->second.height + t->offset.y * canvas.scale;
            }
            if (!t->text.empty() && t->background.a > 0 && t->color.a > 0) {
                const Vec2 pad = t->padding * canvas.scale;
                const UiRect plate{std::round(topLeft.x - pad.x), std::round(topLeft.y - pad.y),
                                   std::round(l.width + 2 * pad.x), std::round(l.height + 2 * pad.y)};
                const Color c{t->background.r, t->background.g, t->background.b, t->background.a * t->color.a};
                if (t->backgroundSprite && t->backgroundSlice > 0)
                    AddSlicedRect(out, plate, *t->backgroundSprite, t->backgroundSlice,
                                  std::max(1.0f, std::round(3 * canvas.scale)), c);
                else if (t->backgroundSprite) AddSpriteRect(out, plate, *t->backgroundSprite, c);
                else out.AddRect(plate.x, plate.y, plate.width, plate.height, c);
                Tag(out, t);
            }
            UiRect drawn = AddTextBlock(out, t->text, o, topLeft, {t->color, t->shadow, t->outline, t}, measure, tags);
            if (drawn.height <= 0) drawn.height = l.lineHeight;  // an empty text still holds its place
            blocks[t] = drawn;
        } else if (const auto* w = dynamic_cast<const WorldText*>(it.b)) {
            const float pxPerUnit = layout.ScreenPixelsPerUnit();
            TextOptions o;
            o.size = w->size * pxPerUnit;
            o.align = w->align;
            o.bold = w->bold;
            o.maxWidth = w->maxWidth * pxPerUnit;
            if (o.size < 4) continue;  // too small to read
            const TextLayout l = LayoutText(w->text, o, tags, measure);
            const Vec2 at = layout.WorldToScreen(w->Object().Position().XY());
            const Vec2 topLeft{at.x - l.width * w->pivot.x, at.y - l.height * w->pivot.y};
            // Signs outside the world picture are not drawn (their text would float over the bars).
            const PixelRect& v = layout.world;
            if (topLeft.x > v.x + v.width || topLeft.y > v.y + v.height || topLeft.x + l.width < v.x ||
                topLeft.y + l.height < v.y)
                continue;
            AddTextBlock(out, w->text, o, topLeft, {w->color, w->shadow, w->outline, w}, measure, tags);
        }
    }
}

void AddTouchButtons(const TouchLayer& layer, const PixelRect& screen, const SpriteTagTable* icons,
                     const TextMeasure& measure, DrawList& out) {
    if (!layer.Enabled()) return;
    const float unit = std::min(screen.width / 1280.0f, screen.height / 720.0f);
    for (const TouchButton& b : layer.Buttons()) {
        if (!b.visible) continue;
        const UiRect r{screen.x + b.rect.x * screen.width, screen.y + b.rect.y * screen.height,
                       b.rect.width * screen.width, b.rect.height * screen.height};
        // Translucent, brighter while held, so the world stays visible under the thumbs.
        const Color fill = b.pressed ? Color{1, 1, 1, 0.45f} : Color{0.1f, 0.1f, 0.15f, 0.3f};
        out.AddRect(r.x, r.y, r.width, r.height, fill);
        AddFrame(out, r, std::max(1.0f, std::round(3 * unit)), {1, 1, 1, b.pressed ? 0.8f : 0.45f});
        const SpriteFrame* icon = icons ? icons->Get(b.icon) : nullptr;
        const float side = std::min(r.width, r.height) * 0.55f;
        if (icon && icon->h > 0) {
            const float w = side * icon->w / icon->h;
            AddSpriteRect(out, {std::round(r.x + (r.width - w) / 2), std::round(r.y + (r.height - side) / 2 - (b.label.empty() ? 0 : side * 0.15f)),
                                std::round(w), std::round(side)},
                          *icon, {1, 1, 1, b.pressed ? 1.0f : 0.75f});
        }
        if (!b.label.empty()) {
            // With an icon the label is a count in the corner; without one it is the button's face.
            TextOptions o;
            o.size = std::max(12.0f, r.height * (icon ? 0.22f : 0.4f));
            o.bold = true;
            const TextLayout l = LayoutText(b.label, o, nullptr, measure);
            const Vec2 at = icon ? Vec2{r.x + r.width - l.width - 6 * unit, r.y + r.height - l.height - 4 * unit}
                                 : Vec2{r.x + (r.width - l.width) / 2, r.y + (r.height - l.height) / 2};
            AddTextBlock(out, b.label, o, at, {{1, 1, 1, b.pressed ? 1.0f : 0.8f}, {0, 0, 0, 0.6f}}, measure, nullptr);
        }
    }
}

}  // namespace engine
