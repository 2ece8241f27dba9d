// The save-slot screen's pictures: the slot cards (empty, saved, damaged), the buttons (plain and
// the red one that erases), the popup's frame, each to nine-slice, with the normal, highlighted,
// pressed and disabled looks a button shows; and the small icons on a card (played time, last save,
// a new game). Frames are lit from the upper left like everything else.
#include <algorithm>
#include <cmath>
#include <string>

#include "game/art/ArtLibrary.hpp"
#include "game/art/BuildingKit.hpp"

namespace game::art {
namespace {

using engine::Image;
using engine::Ramp;
using engine::Rgba;

struct FrameStyle {
    int size = 30;  // square; the nine-slice border is size / 3
    float radius = 8;
    Ramp frame = WOOD;
    Rgba fill = OUTLINE;
    Rgba rim = GOLD.dark;    // the line inside the frame
    Rgba studs{0, 0, 0, 0};  // alpha 0: none
    bool cracks = false;
};

enum class State { Normal, Highlighted, Pressed, Disabled };

Rgba Grey(Rgba c) {
    const auto v = static_cast<std::uint8_t>(std::lround(0.3f * c.r + 0.55f * c.g + 0.15f * c.b));
    return {v, v, v, c.a};
}

FrameStyle InState(FrameStyle s, State state) {
    auto each = [&s](auto f) {
        s.frame = {f(s.frame.dark), f(s.frame.mid), f(s.frame.light)};
        s.fill = f(s.fill), s.rim = f(s.rim), s.studs = f(s.studs);
    };
    switch (state) {
        case State::Normal:
            break;
        case State::Highlighted: {
            const Rgba fill =
                engine::Lighten(s.fill, 0.07f);  // the frame lights up, the ground only a little
            each([](Rgba c) { return engine::Lighten(c, 0.18f); });
            s.fill = fill;
            s.rim = GOLD.light;
            if (s.studs.a > 0) s.studs = GOLD_SHINE;
            break;
        }
        case State::Pressed:
            each([](Rgba c) { return engine::Darken(c, 0.22f); });
            s.rim = GOLD.mid;
            break;
        case State::Disabled:
            each([](Rgba c) {
                return engine::WithAlpha(Grey(engine::Darken(c, 0.15f)), std::uint8_t(c.a * 0.7f));
            });
            break;
    }
    return s;
}

// A rounded frame: the outline, a shaded band of the frame's material (light where it faces up or
// left), a rim line and the fill. Corners fit inside the nine-slice border; edges and the middle
// are the same all along, so they stretch without a seam.
Image Frame(const FrameStyle& s) {
    const int S = s.size;
    const float R = s.radius;
    Image img(S, S);
    for (int y = 0; y < S; ++y) {
        for (int x = 0; x < S; ++x) {
            const float px = x + 0.5f, py = y + 0.5f;
            const float cx = std::clamp(px, R, S - R), cy = std::clamp(py, R, S - R);
            const float dx = px - cx, dy = py - cy;
            const float depth = R - std::hypot(dx, dy);  // R in the middle, 0 at the outer edge
            if (depth <= 0.3f) continue;
            Rgba c;
            if (depth < 1.3f)
                c = OUTLINE;
            else if (depth < 2.3f)
                c = dx + dy < 0 ? s.frame.light : (dx + dy > 0 ? s.frame.dark : s.frame.mid);
            else if (depth < 4.3f)
                c = s.frame.mid;
            else if (depth < 5.3f)
                c = s.rim;
            else if (depth < 6.3f)
                c = engine::Mix(s.fill, OUTLINE, 0.45f);  // the inner shadow
            else
                c = s.fill;
            img.At(x, y) = c;
        }
    }
    // Grain on the frame's band: a darker pixel every few, the same on every edge's run.
    for (int i = 0; i < S; ++i) {
        if (i % 5 != 2) continue;
        for (const auto& [x, y] :
             {std::pair{i, 3}, std::pair{i, S - 4}, std::pair{3, i}, std::pair{S - 4, i}})
            if (img.At(x, y) == s.frame.mid) img.At(x, y) = engine::Mix(s.frame.mid, s.frame.dark, 0.5f);
    }
    if (s.studs.a > 0) {
        const int a = 3, b = S - 5;
        for (const auto& [x, y] : {std::pair{a, a}, std::pair{b, a}, std::pair{a, b}, std::pair{b, b}}) {
            engine::FillRect(img, x, y, 2, 2, s.studs);
            img.At(x, y) = engine::Lighten(s.studs, 0.5f);
            img.At(x + 1, y + 1) = engine::Darken(s.studs, 0.35f);
        }
    }
    if (s.cracks) {
        // Splits running in from two corners: they stay inside the corners, which never stretch.
        const Rgba split = engine::Darken(s.frame.dark, 0.4f);
        for (const auto& [x, y] : {std::pair{6, 1}, std::pair{6, 2}, std::pair{7, 3}, std::pair{7, 4},
                                   std::pair{8, 5}, std::pair{S - 2, S - 8}, std::pair{S - 3, S - 8},
                                   std::pair{S - 4, S - 7}, std::pair{S - 5, S - 7}, std::pair{S - 6, S - 8}})
            img.At(x, y) = split;
        engine::FillRect(img, 1, S - 9, 3, 2, engine::TRANSPARENT);  // a chip out of the frame
        img.At(3, S - 8) = OUTLINE, img.At(3, S - 9) = OUTLINE;
    }
    return img;
}

void AddStates(ArtBuilder& out, const std::string& base, const FrameStyle& style) {
    static const std::pair<State, const char*> STATES[4] = {{State::Normal, "normal"},
                                                            {State::Highlighted, "highlighted"},
                                                            {State::Pressed, "pressed"},
                                                            {State::Disabled, "disabled"}};
    for (const auto& [state, name] : STATES)
        out.Sprite(base + "/" + name, Frame(InState(style, state)), 0, 0);
}

Image Hourglass() {
    static const engine::GridPalette pal{{'k', OUTLINE},     {'w', WOOD.mid},   {'l', WOOD.light},
                                         {'g', CLOTH.light}, {'s', GOLD.light}, {'d', GOLD.mid}};
    return engine::ImageFromGrid(
        {"kkkkkkkkkk", "klllllllwk", "kkkkkkkkkk", ".kgsssdgk.", ".kgssddgk.", "..kgsdgk..", "...kgdk...",
         "...kggk...", "..kgggsk..", ".kggsdddk.", ".kgsdddsk.", "kkkkkkkkkk", "klllllllwk", "kkkkkkkkkk"},
        pal, "menu hourglass");
}

Image Scroll() {
    static const engine::GridPalette pal{{'k', OUTLINE},    {'p', CLOTH.light}, {'m', CLOTH.mid},
                                         {'d', CLOTH.dark}, {'i', BLUE.dark},   {'r', ENEMY_RED.mid}};
    return engine::ImageFromGrid({".kkkkkkkkkk..", "kmpppppppppk.", "kdkkkkkkkkpmk", ".kpiiiiiipmk.",
                                  ".kppppppppmk.", ".kpiiiiipmk..", ".kppppppppmk.", ".kpiiipprrmk.",
                                  ".kppppprrrk..", "kkkkkkkkkkpk.", "kmppppppppdk.", ".kkkkkkkkkk.."},
                                 pal, "menu scroll");
}

// A new village: a banner on its pole over a plus.
Image NewGame() {
    Image img(22, 22);
    engine::PaintShaded(img, GOLD, [](Image& l, Rgba c) { engine::FillEllipse(l, 11, 11, 9.5f, 9.5f, c); });
    engine::FillEllipse(img, 11, 11, 7.5f, 7.5f, BLUE.mid);
    engine::FillEllipse(img, 10.5f, 10.5f, 6.5f, 6.5f, BLUE.light);
    engine::FillEllipse(img, 11.2f, 11.2f, 6.4f, 6.4f, BLUE.mid);
    engine::FillRect(img, 10, 6, 2, 10, CLOTH.light);
    engine::FillRect(img, 6, 10, 10, 2, CLOTH.light);
    engine::FillRect(img, 11, 7, 1, 9, CLOTH.mid), engine::FillRect(img, 7, 11, 9, 1, CLOTH.mid);
    engine::Outline(img, OUTLINE);
    return img;
}

}  // namespace

void AddMenuArt(ArtBuilder& out) {
    const FrameStyle saved{.frame = WOOD,
                           .fill = engine::WithAlpha(engine::Mix(BLUE_DEEP.dark, OUTLINE, 0.35f), 246),
                           .rim = GOLD.dark,
                           .studs = GOLD.mid};
    const FrameStyle empty{.frame = STONE, .fill = engine::WithAlpha(OUTLINE, 215), .rim = STONE.dark};
    const FrameStyle damaged{
        .frame = {engine::Darken(WOOD.dark, 0.2f), engine::Darken(WOOD.mid, 0.25f), WOOD.mid},
        .fill = engine::WithAlpha(engine::Mix(ENEMY_RED.dark, OUTLINE, 0.55f), 246),
        .rim = ENEMY_RED.mid,
        .cracks = true};
    AddStates(out, "menu/card/saved", saved);
    AddStates(out, "menu/card/empty", empty);
    AddStates(out, "menu/card/damaged", damaged);
    const FrameStyle plain{.size = 24, .radius = 7, .frame = WOOD, .fill = BLUE.dark, .rim = GOLD.dark};
    const FrameStyle danger{.size = 24, .radius = 7, .frame = WOOD, .fill = ENEMY_RED.dark, .rim = GOLD.dark};
    AddStates(out, "menu/button/plain", plain);
    AddStates(out, "menu/button/danger", danger);
    out.Sprite("menu/popup",
               Frame({.frame = WOOD,
                      .fill = engine::Mix(BLUE_DEEP.dark, OUTLINE, 0.5f),
                      .rim = GOLD.mid,
                      .studs = GOLD.mid}),
               0, 0);
    auto centred = [&out](const char* name, Image img) {
        const float x = img.Width() * 0.5f, y = img.Height() * 0.5f;
        out.Sprite(name, std::move(img), x, y);
    };
    centred("menu/icon/hourglass", Hourglass());
    centred("menu/icon/scroll", Scroll());
    centred("menu/icon/new", NewGame());
}

}  // namespace game::art
