#pragma once
// What a frame draws, independent of the backend: lists of textured quads (atlas pages or solid
// colour) and text blocks, in drawing order. The backend batches neighbouring quads of the same
// page into one draw call.
//
// World list (target pixels): the scene's visible SpriteRenderers and ParticleSystems, sorted by
// `order` (higher in front), then depth z (lower z in front), then creation order; quads entirely
// outside the target are culled.
// Screen list (window pixels): world texts, panels, buttons, screen texts by `order` (then
// creation), and the touch layer's buttons on top. A touch button shows its icon with its label
// as a count in the corner, or, without an icon, its label large in the middle.
#include <array>
#include <vector>

#include "engine/core/Vec2.hpp"
#include "engine/gfx/Camera.hpp"
#include "engine/gfx/Image.hpp"
#include "engine/gfx/Text.hpp"

namespace engine {

class Behaviour;
class Scene;
class TouchLayer;
struct UiCanvas;

inline constexpr int SOLID_PAGE = -1;  // an untextured quad of its vertex colour

struct DrawVertex {
    float x = 0, y = 0;  // pixels of the list's space
    float u = 0, v = 0;  // page pixels
    Rgba color{255, 255, 255, 255};
};

struct DrawQuad {
    int page = SOLID_PAGE;
    std::array<DrawVertex, 4> v;  // top-left, top-right, bottom-right, bottom-left of the picture
    const Behaviour* source = nullptr;
};

struct DrawText {
    TextLayout layout;
    Vec2 origin;  // the block's top-left, window pixels
    float size = 24;
    bool bold = false;
    Color color{1, 1, 1, 1};
    Color shadow{0, 0, 0, 0};
    Color outline{0, 0, 0, 0};  // drawn round the text first; alpha 0 for none
    float shadowOffset = 1;
};

struct DrawCommand {
    enum class Kind { Quads, Text };
    Kind kind = Kind::Quads;
    int first = 0, count = 0;  // a range of quads, or one text (first = its index)
};

struct DrawList {
    std::vector<DrawQuad> quads;
    std::vector<DrawText> texts;
    std::vector<DrawCommand> commands;
    int culled = 0;

    void Clear();
    void AddQuad(const DrawQuad& q);
    void AddText(DrawText t);
    // An axis-aligned rectangle: solid, or a whole sprite stretched over it.
    void AddRect(float x, float y, float w, float h, Color c, int page = SOLID_PAGE, float u = 0, float v = 0,
                 float uw = 0, float vh = 0);
};

Rgba ToRgba(Color c);

struct WorldDrawOptions {
    float spritePixelsPerUnit = 32;  // sprite pixels that make one world unit at zoom 1
};

// The world picture of `scene` seen through `layout` (from Camera::Layout).
void BuildWorldDrawList(const Scene& scene, const ViewLayout& layout, DrawList& out,
                        const WorldDrawOptions& options = {});

// The screen picture: world texts (placed with `layout`), panels, buttons and screen texts laid
// out on `canvas`, measured with `measure`; `tags` are the pictures of `<sprite=N>`.
void BuildScreenDrawList(const Scene& scene, const ViewLayout& layout, const UiCanvas& canvas,
                         const TextMeasure& measure, const SpriteTagTable* tags, DrawList& out);

// The touch layer's visible buttons, large and translucent over `screen` (the rectangle its
// normalized coordinates refer to). `icons` maps a button's icon id to a picture.
void AddTouchButtons(const TouchLayer& layer, const PixelRect& screen, const SpriteTagTable* icons,
                     const TextMeasure& measure, DrawList& out);

}  // namespace engine
