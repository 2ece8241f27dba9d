// The weather's pictures: rain streaks and splashes, snowflakes of three sizes, the wind's streaks,
// the lightning bolt's strike and a plain shade for the darkening sky and the flash. All are drawn
// as light on a transparent ground (no outline): they sit over everything else.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "game/art/ArtLibrary.hpp"
#include "game/art/Palette.hpp"

namespace game::art {
namespace {

using engine::Hash01;
using engine::Image;
using engine::Rgba;

constexpr Rgba RAIN = Hex(0xc8d8f0);
constexpr Rgba SNOW = Hex(0xf4f8ff);
constexpr Rgba BOLT_CORE = Hex(0xffffff);
constexpr Rgba BOLT_GLOW = Hex(0xb8d0ff);
constexpr Rgba BOLT_HALO = Hex(0x7a96ff);

// A streak lying along x, tip to the right: faint at the tail, bright at the head (particles
// turn it along their motion).
Image Streak(int length, Rgba colour, int peakAlpha) {
    Image img(length, 1);
    for (int x = 0; x < length; ++x) {
        const float t = float(x + 1) / float(length);
        img.At(x, 0) = engine::WithAlpha(colour, static_cast<std::uint8_t>(peakAlpha * t * t));
    }
    return img;
}

Image Flake(int size) {
    Image img(size, size);
    if (size == 1) {
        img.At(0, 0) = SNOW;
    } else if (size == 2) {
        img.Fill(engine::WithAlpha(SNOW, 200));
        img.At(0, 0) = SNOW;
    } else {
        // A small cross with a bright middle: reads as a flake, not a square.
        const int m = size / 2;
        for (int i = 0; i < size; ++i) {
            img.At(m, i) = engine::WithAlpha(SNOW, 190);
            img.At(i, m) = engine::WithAlpha(SNOW, 190);
        }
        img.At(m, m) = SNOW;
    }
    return img;
}

// A gust: a long thin wisp, thickest in its middle, with a curl at the front.
Image WindStreak(std::uint32_t seed) {
    constexpr int W = 72, H = 5;
    Image img(W, H);
    for (int x = 0; x < W; ++x) {
        const float t = float(x) / float(W - 1);
        const float body = std::sin(t * 3.14159f);
        const float y = 2 + std::sin(t * 6.0f + Hash01(int(seed), 0, seed) * 3) * 1.2f;
        const auto a = static_cast<std::uint8_t>(std::clamp(body * 230.0f, 0.0f, 255.0f));
        img.Set(x, static_cast<int>(std::lround(y)), engine::WithAlpha(SNOW, a));
        if (body > 0.7f) img.Set(x, static_cast<int>(std::lround(y)) + 1, engine::WithAlpha(SNOW, a / 3));
    }
    return img;
}

struct BoltPath {
    std::vector<engine::Vec2> points;
};

// The bolt's main channel from the sky to the ground, and a few forks.
std::vector<BoltPath> BoltPaths(int w, int h, std::uint32_t seed) {
    std::vector<BoltPath> paths;
    BoltPath main;
    float x = w * 0.5f, y = 0;
    main.points.push_back({x, y});
    for (int i = 0; y < h - 1; ++i) {
        y = std::min(float(h - 1), y + 9 + Hash01(i, 0, seed) * 12);
        x = std::clamp(x + (Hash01(i, 1, seed) - 0.5f) * 16, 8.0f, float(w - 9));
        main.points.push_back({x, y});
    }
    main.points.back().x = w * 0.5f;  // strikes where it stands
    paths.push_back(main);
    for (int f = 0; f < 3; ++f) {
        // Forks leave the channel at different heights, to alternate sides, and wander as they thin.
        const size_t from = std::min(main.points.size() - 2, size_t(2 + f * 4 + int(Hash01(f, 2, seed) * 2)));
        BoltPath fork;
        engine::Vec2 p = main.points[from];
        fork.points.push_back(p);
        const float dir = f % 2 == 0 ? -1.0f : 1.0f;
        const int steps = 3 + f % 2;
        for (int i = 0; i < steps; ++i) {
            p = {std::clamp(p.x + dir * (4 + Hash01(f * 7 + i, 4, seed) * 7), 2.0f, float(w - 3)),
                 p.y + 6 + Hash01(f * 7 + i, 5, seed) * 12};
            fork.points.push_back(p);
        }
        paths.push_back(fork);
    }
    return paths;
}

// brightness 0..1: the strike's frames go bright, brighter, then an afterglow.
Image Bolt(const std::vector<BoltPath>& paths, int w, int h, float brightness, bool forks) {
    Image img(w, h);
    const auto scaled = [brightness](Rgba c, float a) {
        return engine::WithAlpha(c, static_cast<std::uint8_t>(std::clamp(a * brightness, 0.0f, 1.0f) * 255));
    };
    for (size_t p = 0; p < paths.size(); ++p) {
        if (p > 0 && !forks) break;
        const auto& pts = paths[p].points;
        const float core = p == 0 ? 2.0f : 1.0f;
        for (size_t i = 1; i < pts.size(); ++i) engine::FillCapsule(img, pts[i - 1], pts[i], core + 4, scaled(BOLT_HALO, 0.35f));
        for (size_t i = 1; i < pts.size(); ++i) engine::FillCapsule(img, pts[i - 1], pts[i], core + 2, scaled(BOLT_GLOW, 0.8f));
        for (size_t i = 1; i < pts.size(); ++i) engine::FillCapsule(img, pts[i - 1], pts[i], core, scaled(BOLT_CORE, 1.0f));
    }
    return img;
}

}  // namespace

void AddWeatherArt(ArtBuilder& out) {
    out.Sprite("fx/weather/shade", Image(4, 4, Hex(0xffffff)), 2, 2);
    out.Sprite("fx/rain/drop", Streak(9, RAIN, 210), 4.5f, 0.5f);
    out.Sprite("fx/rain/drop/far", Streak(5, RAIN, 120), 2.5f, 0.5f);
    for (int s = 1; s <= 3; ++s) out.Sprite("fx/snow/flake/" + std::to_string(s - 1), Flake(s), s * 0.5f, s * 0.5f);
    for (int i = 0; i < 2; ++i) {
        Image streak = WindStreak(17 + i * 5);
        out.Sprite("fx/wind/streak/" + std::to_string(i), streak, streak.Width() * 0.5f, streak.Height() * 0.5f);
    }
    // The strike: a bright channel with its forks, a brighter flicker, the channel alone, an afterglow.
    constexpr int BW = 56, BH = 232;
    const std::vector<BoltPath> paths = BoltPaths(BW, BH, 4242);
    std::vector<Image> strike;
    strike.push_back(Bolt(paths, BW, BH, 0.85f, true));
    strike.push_back(Bolt(paths, BW, BH, 1.0f, true));
    strike.push_back(Bolt(paths, BW, BH, 0.9f, false));
    strike.push_back(Bolt(paths, BW, BH, 0.4f, false));
    out.Frames("fx/lightning/strike", std::move(strike), BW * 0.5f, float(BH), 14, false);
}

}  // namespace game::art
