// The screen list: world texts, panels, buttons, screen texts, touch buttons (window pixels).
#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/gfx/Renderer.hpp"
#include "engine/gfx/Ui.hpp"
#include "engine/input/TouchLayer.hpp"

namespace engine {

namespace {

void AddSpriteRect(DrawList& out, const UiRect& r, const SpriteFrame& f, Color c) {
    out.AddRect(r.x, r.y, r.width, r.height, c, f.page, static_cast<float>(f.x), static_cast<float>(f.y),
                static_cast<float>(f.w), static_cast<float>(f.h));
}

// A sprite cut in nine: corners keep their size (`border` sprite pixels drawn `px` screen pixels
// each), edges stretch one way, the middle both.
void AddSlicedRect(DrawList& out, const UiRect& r, const SpriteFrame& f, int border, float px, Color c) {
    const float b = std::min({float(border) * px, r.width / 2, r.height / 2});
    const float sb = float(border);
    const float xs[4] = {r.x, r.x + b, r.x + r.width - b, r.x + r.width};
    const float ys[4] = {r.y, r.y + b, r.y + r.height - b, r.y + r.height};
    const float us[4] = {float(f.x), float(f.x) + sb, float(f.x + f.w) - sb, float(f.x + f.w)};
    const float vs[4] = {float(f.y), float(f.y) + sb, float(f.y + f.h) - sb, float(f.y + f.h)};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            out.AddRect(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j], c, f.page, us[i], vs[j], us[i + 1] - us[i],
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

void AddTextBlock(DrawList& out, std::string_view text, const TextOptions& o, Vec2 topLeft, Color color, Color shadow,
                  const TextMeasure& measure, const SpriteTagTable* tags) {
    if (text.empty()) return;
    DrawText t;
    t.layout = LayoutText(text, o, tags, measure);
    t.origin = {std::round(topLeft.x), std::round(topLeft.y)};
    t.size = o.size;
    t.bold = o.bold;
    t.color = color;
    t.shadow = shadow;
    t.shadowOffset = std::max(1.0f, std::round(o.size / 14));
    out.AddText(std::move(t));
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
    if (b.sprite) AddSpriteRect(out, r, *b.sprite, b.interactable ? Color{1, 1, 1, fill.a} : fill);
    else out.AddRect(r.x, r.y, r.width, r.height, fill);
    const float border = std::max(1.0f, std::round(2 * canvas.scale));
    if (b.Focused()) AddFrame(out, r, border, b.focusFrameColor);
    else if (!b.sprite) AddFrame(out, r, border, {0, 0, 0, 0.35f * fill.a});

    TextOptions o;
    o.size = b.labelSize * canvas.scale;
    o.align = TextAlign::Center;
    TextLayout l = LayoutText(b.label, o, tags, measure);
    float iconW = 0, iconH = 0, gap = 0;
    if (b.icon && b.icon->h > 0) {
        iconH = std::min(r.height * 0.7f, b.label.empty() ? r.height * 0.7f : l.lineHeight * 1.2f);
        iconW = iconH * b.icon->w / b.icon->h;
        gap = b.label.empty() ? 0 : 8 * canvas.scale;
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
    AddTextBlock(out, b.label, o, {x, r.y + (r.height - l.height) / 2}, label, {0, 0, 0, 0.6f}, measure, tags);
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

    for (const Item& it : items) {
        if (const auto* button = dynamic_cast<const Button*>(it.b)) {
            AddButton(out, *button, canvas, measure, tags);
        } else if (const auto* p = dynamic_cast<const Panel*>(it.b)) {
            const UiRect r = p->Rect(canvas);
            if (p->sprite && p->sliceBorder > 0)
                AddSlicedRect(out, r, *p->sprite, p->sliceBorder, std::round(p->slicePixel * canvas.scale), p->color);
            else if (p->sprite) AddSpriteRect(out, r, *p->sprite, p->color);
            else out.AddRect(r.x, r.y, r.width, r.height, p->color);
        } else if (const auto* t = dynamic_cast<const ScreenText*>(it.b)) {
            TextOptions o;
            o.size = t->size * canvas.scale;
            o.align = t->align;
            o.bold = t->bold;
            o.maxWidth = t->maxWidth * canvas.scale;
            const TextLayout l = LayoutText(t->text, o, tags, measure);
            const Vec2 at = canvas.AnchorPoint(t->anchor) + t->offset * canvas.scale;
            AddTextBlock(out, t->text, o, BlockTopLeft(t->anchor, at, {l.width, l.height}, canvas), t->color, t->shadow,
                         measure, tags);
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
            AddTextBlock(out, w->text, o, topLeft, w->color, w->shadow, measure, tags);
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
            AddTextBlock(out, b.label, o, at, {1, 1, 1, b.pressed ? 1.0f : 0.8f}, {0, 0, 0, 0.6f}, measure, nullptr);
        }
    }
}

}  // namespace engine
