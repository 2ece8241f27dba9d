// Writes the game's desktop icon, drawn from its own art: the hero's head and shoulders over the
// gold coin, enlarged with whole pixels. Run by the build; the install rules ship its output.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "engine/gfx/PngWriter.hpp"
#include "game/art/ArtLibrary.hpp"

int main(int argc, char** argv) {
    constexpr const char* USAGE = "usage: makeicon OUT.png\n  writes the game's 64x64 desktop icon to OUT.png\n";
    if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
        std::fputs(USAGE, stdout);
        return 0;
    }
    // An option is no file name: "makeicon --help" must not write a file called "--help".
    if (argc != 2 || argv[1][0] == '\0' || argv[1][0] == '-') {
        std::fprintf(stderr, "%s", USAGE);
        return 2;
    }
    const game::art::ArtLibrary art = game::art::BuildAtlas();
    const engine::Image coin = art.atlas.Extract("hud/coin");
    const engine::Image hero = art.atlas.Extract("hero/idle/0");
    if (coin.Empty() || hero.Empty()) {
        std::fprintf(stderr, "makeicon: the art has no coin or hero picture\n");
        return 1;
    }
    constexpr int SIZE = 64;
    engine::Image icon(SIZE, SIZE);
    auto stamp = [&icon](const engine::Image& src, int srcX, int srcY, int w, int h, int scale, int atX, int atY) {
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const engine::Rgba c = src.Get(srcX + x, srcY + y);
                for (int dy = 0; dy < scale; ++dy)
                    for (int dx = 0; dx < scale; ++dx) icon.Blend(atX + x * scale + dx, atY + y * scale + dy, c);
            }
    };
    // The hero's head and shoulders: the top of his drawn pixels, at twice the size.
    int top = hero.Height(), left = hero.Width(), right = 0;
    for (int y = 0; y < hero.Height(); ++y)
        for (int x = 0; x < hero.Width(); ++x)
            if (hero.Get(x, y).a > 0) {
                top = std::min(top, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
    const int w = std::min(right - left + 1, 32), h = 30;
    stamp(hero, left + (right - left + 1 - w) / 2, top, w, h, 2, 0, 4);
    // The coin over his shoulder, bottom right.
    const int coinScale = std::max(1, 26 / std::max(coin.Width(), coin.Height()));
    stamp(coin, 0, 0, coin.Width(), coin.Height(), coinScale, SIZE - coin.Width() * coinScale,
          SIZE - coin.Height() * coinScale);
    return engine::WritePng(argv[1], icon) ? 0 : 1;
}
