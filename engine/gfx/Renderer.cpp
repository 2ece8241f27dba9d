/*
 * Turns a scene into a flat, ordered list of quads in target pixels, without touching a graphics
 * API. Enabled sprites and emitters with living particles are collected, sorted back to front,
 * turned into quads and dropped if off target. A draw list stores quads and texts apart, and its
 * commands index into them, so replaying the commands in order reproduces the painting order.
 * World space has y up and the target has y down; FrameQuad makes that switch for sprites and
 * particles alike.
 */
#include "engine/gfx/Renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.hpp"
#include "engine/core/Scene.hpp"
#include "engine/gfx/Particles.hpp"
#include "engine/gfx/SpriteRenderer.hpp"

namespace engine {

void DrawList::Clear() {
    // Clearing vectors keeps their capacity, so a list reused each frame soon stops allocating.
    quads.clear();
    texts.clear();
    commands.clear();
    culled = 0;
}

void DrawList::AddQuad(const DrawQuad& q) {
    const int index = static_cast<int>(quads.size());
    quads.push_back(q);
    // Extends the current run when the last command is also quads. Two quads, a text and a quad
    // give runs of 2, 1 and 1. This relies on quads being appended only together with their
    // command, so that a run stays contiguous.
    if (!commands.empty() && commands.back().kind == DrawCommand::Kind::Quads) ++commands.back().count;
    else commands.push_back({DrawCommand::Kind::Quads, index, 1});
}

void DrawList::AddText(DrawText t) {
    // The index is taken before the text is pushed, so it names the slot the text is about to
    // fill.
    commands.push_back({DrawCommand::Kind::Text, static_cast<int>(texts.size()), 1});
    texts.push_back(std::move(t));
}

void DrawList::AddRect(float x, float y, float w, float h, Color c, int page, float u, float v, float uw, float vh) {
    DrawQuad q;
    q.page = page;
    const Rgba col = ToRgba(c);
    // Corners go clockwise from the top left, the order FrameQuad uses too. uw and vh are extents
    // added to u and v, not end coordinates.
    q.v[0] = {x, y, u, v, col};
    q.v[1] = {x + w, y, u + uw, v, col};
    q.v[2] = {x + w, y + h, u + uw, v + vh, col};
    q.v[3] = {x, y + h, u, v + vh, col};
    AddQuad(q);
}

Rgba ToRgba(Color c) {
    // Clamps first, since tints outside 0..1 would otherwise wrap in the cast; 0.5 becomes 128.
    const auto byte = [](float f) { return static_cast<std::uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255)); };
    return {byte(c.r), byte(c.g), byte(c.b), byte(c.a)};
}

namespace {

constexpr float DEG = 3.14159265358979f / 180.0f;

// One drawable waiting to be sorted. Exactly one of the two pointers is set, and the drawing loop
// picks the path by testing `sprite`. The pointers are borrowed from the scene.
struct Entry {
    int order;
    float z;
    int sequence;
    const SpriteRenderer* sprite;
    const ParticleSystem* particles;
};

// A picture of `frame` with its pivot at world point `at`, scaled (a negative factor mirrors)
// and turned counter-clockwise by `degrees`, in target pixels.
DrawQuad FrameQuad(const SpriteFrame& f, Vec2 at, Vec2 scale, float degrees, const ViewLayout& layout,
                   float spritePixelsPerUnit, bool snap, Rgba color) {
    const float k = layout.pixelsPerUnit / spritePixelsPerUnit;  // target pixels per sprite pixel
    // Corners relative to the pivot, in sprite pixels with y up: of the part the pixels fill.
    const float fx = static_cast<float>(f.fillX), fy = static_cast<float>(f.fillY);
    const float fw = static_cast<float>(f.FillW()), fh = static_cast<float>(f.FillH());
    // With the filled part at (2, 1), 10 by 12 in size, and the pivot at (8, 16), left is -6,
    // right 4, top 15 and bottom 3.
    const float left = fx - f.pivotX, right = fx + fw - f.pivotX, top = f.pivotY - fy, bottom = f.pivotY - fy - fh;
    const Vec2 corners[4] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}};
    const float c = std::cos(degrees * DEG), s = std::sin(degrees * DEG);
    const Vec2 pivot = layout.WorldToTarget(at);
    DrawQuad q;
    q.page = f.page;
    const float u0 = static_cast<float>(f.x) + fx, v0 = static_cast<float>(f.y) + fy;
    // Same corner order as `corners`, so a negative scale moves the positions but not the texture
    // coordinates, which is what mirrors the picture.
    const float uv[4][2] = {{u0, v0}, {u0 + fw, v0}, {u0 + fw, v0 + fh}, {u0, v0 + fh}};
    for (int i = 0; i < 4; ++i) {
        // Scaling comes before turning, so a flip acts along the sprite's own axes and about its
        // pivot.
        const float lx = corners[i].x * scale.x * k, ly = corners[i].y * scale.y * k;
        const float rx = lx * c - ly * s, ry = lx * s + ly * c;
        // Subtracting ry converts from y up to the target's y down.
        q.v[i] = {pivot.x + rx, pivot.y - ry, uv[i][0], uv[i][1], color};
    }
    // The whole quad shifts by its first corner's rounding error, which keeps its size. Turned
    // quads are left alone, as their edges do not follow the pixel grid.
    if (snap && degrees == 0) {
        // Whole target pixels: the sprite's pixels land on the target's, never between them.
        const float dx = std::round(q.v[0].x) - q.v[0].x, dy = std::round(q.v[0].y) - q.v[0].y;
        for (auto& v : q.v) v.x += dx, v.y += dy;
    }
    return q;
}

// A filled square of `side` world units centred on `at`.
DrawQuad SquareQuad(Vec2 at, float side, float degrees, const ViewLayout& layout, bool snap, Rgba color) {
    // A one-pixel frame at one pixel per unit makes the scale equal the side in world units.
    // Snapping is off in the call below because the size is rounded here as well.
    SpriteFrame unit;
    unit.page = SOLID_PAGE;
    unit.w = unit.h = 1;
    unit.pivotX = unit.pivotY = 0.5f;
    DrawQuad q = FrameQuad(unit, at, {side, side}, degrees, layout, 1, false, color);
    if (snap && degrees == 0) {
        // At least one target pixel, so far-away drops and flakes never vanish.
        const float x = std::round(q.v[0].x), y = std::round(q.v[0].y);
        // A side of 0.05 units at 8 pixels per unit is 0.4 pixels, which rounds to 0 and is raised
        // to 1.
        const float w = std::max(1.0f, std::round(q.v[1].x - q.v[0].x)), h = std::max(1.0f, std::round(q.v[3].y - q.v[0].y));
        q.v[0].x = q.v[3].x = x;
        q.v[1].x = q.v[2].x = x + w;
        q.v[0].y = q.v[1].y = y;
        q.v[2].y = q.v[3].y = y + h;
    }
    for (auto& v : q.v) v.u = v.v = 0;
    return q;
}

bool Outside(const DrawQuad& q, const ViewLayout& layout) {
    // Compares the bounding box, because turning or mirroring can make any corner the outermost. A
    // box that only touches the target's edge counts as outside; a turned quad may be kept
    // although just its box overlaps.
    float x0 = q.v[0].x, x1 = x0, y0 = q.v[0].y, y1 = y0;
    for (const auto& v : q.v) {
        x0 = std::min(x0, v.x), x1 = std::max(x1, v.x);
        y0 = std::min(y0, v.y), y1 = std::max(y1, v.y);
    }
    return x1 <= 0 || y1 <= 0 || x0 >= layout.targetWidth || y0 >= layout.targetHeight;
}

void AddCulled(DrawList& out, const DrawQuad& q, const ViewLayout& layout) {
    if (Outside(q, layout)) ++out.culled;
    else out.AddQuad(q);
}

void AddSprite(const SpriteRenderer& r, const ViewLayout& layout, const WorldDrawOptions& o, bool snap, DrawList& out) {
    const GameObject& obj = r.Object();
    Vec2 scale = obj.WorldScale();
    if (r.flipX) scale.x = -scale.x;
    if (r.flipY) scale.y = -scale.y;
    // Dereferences the sprite unchecked: BuildWorldDrawList only queues renderers that have one.
    DrawQuad q = FrameQuad(*r.sprite, obj.Position().XY(), scale, obj.Rotation(), layout, o.spritePixelsPerUnit, snap,
                           ToRgba(r.EffectiveColor()));
    q.source = &r;
    AddCulled(out, q, layout);
}

void AddParticles(const ParticleSystem& ps, const ViewLayout& layout, const WorldDrawOptions& o, bool snap, DrawList& out) {
    // World-space particles ignore the emitter's rotation; local ones turn with it.
    const float baseRotation = ps.worldSpace ? 0 : ps.Object().Rotation();
    // Drawn oldest first, since emission appends and the simulation keeps the order when it drops
    // dead particles, so newer ones land on top.
    for (const Particle& p : ps.Particles()) {
        const Vec2 at = ps.WorldPosition(p);
        const float size = ps.SizeOf(p);
        const Rgba color = ToRgba(ps.ColorOf(p));
        DrawQuad q;
        if (ps.sprite) {
            Vec2 scale{size, size};
            float rotation = p.rotation + baseRotation;
            if (ps.mirrorByVelocity && p.velocity.x < 0) {
                scale.x = -scale.x;
                // Moving straight left, the particle's rotation is 180; adding 180 makes a full
                // turn, so the mirrored picture stays upright. Without it the picture would point
                // backwards.
                if (ps.alignToVelocity) rotation += 180;  // the mirrored picture already points left
            }
            q = FrameQuad(*ps.sprite, at, scale, rotation, layout, o.spritePixelsPerUnit, snap, color);
        } else {
            q = SquareQuad(at, size, p.rotation + baseRotation, layout, snap, color);
        }
        q.source = &ps;
        AddCulled(out, q, layout);
    }
}

}  // namespace

void BuildWorldDrawList(const Scene& scene, const ViewLayout& layout, DrawList& out, const WorldDrawOptions& options) {
    out.Clear();
    std::vector<Entry> entries;
    int sequence = 0;
    // One pass over every behaviour gives sprites and emitters one shared creation order.
    for (const Behaviour* b : scene.FindObjectsOfType<Behaviour>()) {
        if (!b->Enabled()) continue;
        // Counts enabled behaviours of every type; gaps do no harm, as only the relative order
        // matters.
        ++sequence;
        if (const auto* s = dynamic_cast<const SpriteRenderer*>(b)) {
            if (s->sprite) entries.push_back({s->order, b->Object().Position().z, sequence, s, nullptr});
        } else if (const auto* p = dynamic_cast<const ParticleSystem*>(b)) {
            // Empty emitters are skipped here, while a stopped one still draws the particles it
            // has left.
            if (p->ParticleCount() > 0) entries.push_back({p->order, b->Object().Position().z, sequence, nullptr, p});
        }
    }
    // std::sort is not stable, so the sequence tie-break is what keeps equal drawables in the same
    // order from frame to frame and prevents flicker.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;  // farther (higher z) first, so lower z ends up in front
        return a.sequence < b.sequence;
    });
    // Snapping is used only when a world unit spans a whole number of target pixels, within a
    // small float tolerance: 16 qualifies, 16.5 does not.
    const bool snap = std::abs(layout.pixelsPerUnit - std::round(layout.pixelsPerUnit)) < 1e-4f;
    for (const Entry& e : entries) {
        if (e.sprite) AddSprite(*e.sprite, layout, options, snap, out);
        else AddParticles(*e.particles, layout, options, snap, out);
    }
}

}  // namespace engine
